/*
 * Keeps multi-line text with Qt's separators inside and CR LF outside, and narrows what is entered
 * to encodable characters. Typed keys, input-method commits and pasted text all pass through
 * Encodable, which also shows the note. Keys and commits then run OnKeyPress before the base class
 * inserts them; pasting does not run it, and SetText bypasses both steps.
 */
#include "Memo.h"

#include "BoxNote.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "KeyState.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

namespace editor {

namespace {
const QString LineBreak = QStringLiteral("\r\n");

bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
}  // namespace

TMemo::TMemo(const QString& accessibleName, QWidget* parent) : QPlainTextEdit(parent)
{
    setAccessibleName(accessibleName);
    setTabChangesFocus(true);
}

// The raw text, not toPlainText(): that one also turns a no-break space
// into a plain space, which would change what the teacher typed.
QString TMemo::Text() const
{
    QString rows = document()->toRawText();
    // The raw text parts blocks with one separator and soft breaks inside a block with the other.
    // Both become CR LF, so two rows "a" and "b" come out as "a\r\nb".
    for (const QChar separator : {QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        rows.replace(separator, LineBreak);
    return rows;
}

void TMemo::SetText(const QString& text)
{
    QString rows = text;
    rows.replace(LineBreak, QStringLiteral("\n"));
    setPlainText(rows);
}

bool TMemo::event(QEvent* event)
{
    // Claims Enter ahead of the window's Default button.
    if (event->type() == QEvent::ShortcutOverride && IsEnter(static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt deliver Enter as an ordinary key press instead of trying
        // it as a shortcut.
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void TMemo::KeyPress(const QString& characters)
{
    if (!OnKeyPress)
        return;
    for (const QChar character : characters)
        platform::RunHandler(window(), [&] { OnKeyPress(character); });
}

QString TMemo::Encodable(const QString& text)
{
    const platform::EncodableParts parts = platform::SplitEncodable(text);
    if (!parts.refused.isEmpty())
        platform::ShowBoxNote(this, platform::UnencodableNote(parts.refused));
    return parts.kept;
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    if (!platform::DeliversCharacter(event)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString kept = Encodable(event->text());
    // Accepted although nothing is inserted, so the refused key does not travel on to the parents.
    if (kept.isEmpty()) {
        event->accept();
        return;
    }
    KeyPress(kept);
    // Equal lengths mean nothing was left out, so the original event can be used.
    if (kept.size() == event->text().size()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent keptKey(event->type(), event->key(), event->modifiers(), kept, event->isAutoRepeat(),
                      ushort(event->count()));
    QPlainTextEdit::keyPressEvent(&keptKey);
    // Qt decides from the original event whether to offer the key to the parents, so the copy's
    // answer is carried back.
    event->setAccepted(keptKey.isAccepted());
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    // A composition still under way commits nothing; its characters are checked when they are
    // committed.
    if (committed.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    const QString kept = Encodable(committed);
    KeyPress(kept);
    if (kept.size() == committed.size()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The composition, its formatting and the replaced range are carried over; just the committed
    // text differs.
    QInputMethodEvent keptInput(event->preeditString(), event->attributes());
    keptInput.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&keptInput);
    event->setAccepted(keptInput.isAccepted());
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void TMemo::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    const QString kept = Encodable(source->text());
    // Inserting an empty string would still delete the selected text, so a paste with nothing left
    // to insert is dropped.
    if (!kept.isEmpty())
        insertPlainText(kept);
}

}  // namespace editor
