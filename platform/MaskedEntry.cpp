#include "MaskedEntry.h"

#include "BoxNote.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "KeyState.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace platform {

namespace {
const char* const SecretBox = "platformSecretBox";

// A password box as screen readers see it. Qt's own line edit would give
// its text as the value and through a text interface, and the platform
// would pass on each change of it; without a text interface the platform
// passes on none.
class SecretBoxAccessible : public QAccessibleWidget {
public:
    explicit SecretBoxAccessible(QWidget* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.passwordEdit = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? QString() : QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* SecretBoxFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QLineEdit") && IsMaskedEntryBox(object))
        return new SecretBoxAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// The factory goes before Qt's own; an interface Qt made for the box while
// its window was built, with a screen reader already listening, goes.
void HideFromScreenReaders(QLineEdit* box)
{
    QAccessible::installFactory(SecretBoxFactory);
    box->setProperty(SecretBox, true);
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(box);
    if (made && !dynamic_cast<SecretBoxAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
}  // namespace

bool IsMaskedEntryBox(const QObject* box) { return box->property(SecretBox).toBool(); }

void AcceptOnlyMaskedText(QLineEdit* box)
{
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\**")), box));
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
}

MaskedEntry::MaskedEntry(QLineEdit* box, std::function<void(QChar)> keyPress)
    : QObject(box), box_(box), keyPress_(std::move(keyPress))
{
    TrackKeyState();
    // Composed text would reach the box without a key press, in clear.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(this);
    HideFromScreenReaders(box);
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
        const EncodableParts parts = SplitEncodable(key->text());
        for (const QChar character : parts.kept)
            RunHandler(box_->window(), [&] { keyPress_(character); });
        // The character was meant as part of a password: the note does not
        // show it to whoever stands by, nor to a screen reader.
        if (!parts.refused.isEmpty())
            ShowBoxNote(box_, UnencodableSecretNote());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
