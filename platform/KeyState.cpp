/*
 * Keeps the set of held keys by filtering the application's events, and answers IsKeyDown from it.
 * The set starts empty when the filter is installed, so a key already held by then counts as up
 * until a press event for it arrives.
 */
#include "KeyState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <set>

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

bool IsKeyDown(Qt::Key key)
{
    TrackKeyState();
    return Tracker() && Tracker()->down.contains(key);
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
