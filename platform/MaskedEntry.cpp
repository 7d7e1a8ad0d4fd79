#include "MaskedEntry.h"

#include "Encoding.h"
#include "ErrorBox.h"
#include "KeyState.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

MaskedEntry::MaskedEntry(QLineEdit* box, std::function<void(QChar)> keyPress)
    : QObject(box), box_(box), keyPress_(std::move(keyPress))
{
    TrackKeyState();
    // Composed text would reach the box without a key press, in clear.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(this);
}

bool MaskedEntry::EraseOnBackspace(QString& buffer) const
{
    if (!IsKeyDown(Qt::Key_Backspace))
        return false;
    buffer.clear();
    box_->clear();
    return true;
}

void MaskedEntry::Take(QChar key, QString& buffer) const
{
    buffer += key;
    box_->insert(QStringLiteral("*"));
}

bool MaskedEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Alt or Ctrl with a letter is a menu key or a shortcut that nothing
        // took: no typed character, and kept out of the box, which would
        // show it (or pasted text) in the clear.
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return !key->text().isEmpty();
        if (!DeliversCharacter(key))
            return false;
        for (const QChar character : key->text())
            if (IsCp1251(QString(character)))
                RunHandler(box_->window(), [&] { keyPress_(character); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
