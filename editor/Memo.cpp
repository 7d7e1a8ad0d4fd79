/*
 * Keeps the text in Qt's document with Qt's own row separators, and crosses to CR LF in Text() and
 * back in SetText(). Typed characters and input method commits take one path: the code page test,
 * then KeyPress() with the handler, then the base class, which inserts them. Pasted text is tested
 * and inserted without running the handler.
 */
#include "Memo.h"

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
    // Qt ends a row with U+2029 and marks a break inside a paragraph with U+2028; both become CR
    // LF.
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
        // Qt sends an accepted override on as an ordinary key press, which then starts the new
        // row.
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void TMemo::KeyPress(const QString& characters)
{
    if (!OnKeyPress)
        return;
    // A commit of three characters runs the handler three times, before the first of them is
    // inserted.
    for (const QChar character : characters)
        platform::RunHandler(window(), [&] { OnKeyPress(character); });
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (platform::DeliversCharacter(event)) {
        if (!platform::IsCp1251(text)) {
            // Accepted but kept from the base class, so the character is dropped.
            event->accept();
            return;
        }
        KeyPress(text);
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    if (!committed.isEmpty()) {
        if (!platform::IsCp1251(committed)) {
            event->accept();
            return;
        }
        KeyPress(committed);
    }
    QPlainTextEdit::inputMethodEvent(event);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText() && platform::IsCp1251(source->text());
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    if (canInsertFromMimeData(source))
        insertPlainText(source->text());
}

}  // namespace editor
