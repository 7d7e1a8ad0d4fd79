#include "KeyState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <set>

#ifdef Q_OS_WIN
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace platform {

namespace {
// Watches every key event of the application, ahead of the widgets.
class KeyStateTracker : public QObject {
public:
    using QObject::QObject;
    std::set<int> down;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            down.insert(static_cast<QKeyEvent*>(event)->key());
            break;
        case QEvent::KeyRelease:
            // Auto-repeat can send releases while the key is still held; erasing on those would
            // report it as up for a moment.
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                down.erase(static_cast<QKeyEvent*>(event)->key());
            break;
        case QEvent::ApplicationDeactivate:
            down.clear();  // releases that happen elsewhere never reach us
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The pointer turns null when the application object deletes the tracker, its child, so
// TrackKeyState can then make a new one.
QPointer<KeyStateTracker>& Tracker()
{
    static QPointer<KeyStateTracker> tracker;
    return tracker;
}
}  // namespace

void TrackKeyState()
{
    if (Tracker() || !QCoreApplication::instance())
        return;
    Tracker() = new KeyStateTracker(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(Tracker());
}

namespace {
#ifdef Q_OS_WIN
// Windows' own state of the key, as the thread's messages have left it, for
// the keys that handlers ask about; 0 for the others.
int VirtualKey(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Return: return VK_RETURN;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

bool SystemSaysDown(Qt::Key key)
{
    const int virtualKey = VirtualKey(key);
    return virtualKey != 0 && (::GetKeyState(virtualKey) & 0x8000) != 0;
}
#else
bool SystemSaysDown(Qt::Key) { return false; }
#endif
}  // namespace

// On Windows the system's key state counts too, as it does for every
// Windows program (GetKeyState); the events followed here are what tests
// and the other systems have.
bool IsKeyDown(Qt::Key key)
{
    TrackKeyState();
    return (Tracker() && Tracker()->down.contains(key)) || SystemSaysDown(key);
}

bool DeliversCharacter(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        return !key->text().isEmpty();
    }
}

}  // namespace platform
