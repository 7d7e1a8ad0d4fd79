/*
 * Lets a screen reader read and edit a QLineEdit through Qt's accessibility interfaces. Once
 * UseAccessibleLineEdits has installed the factory, Qt gets its interface for such a box from
 * there. Reading by offset goes through readable(), which is empty unless the box shows its text
 * as typed, so a hidden text cannot be read piece by piece. Changes to the text, the whole value
 * included, go through replaceText and its checks.
 */
#include "AccessibleLineEdit.h"

#include "AccessibleText.h"
#include "MaskedEntry.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

namespace platform {

namespace {
// A null result lets Qt go on to its other factories; an interface returned here is from then on
// owned by Qt's cache.
QAccessibleInterface* LineEditFactory(const QString& className, QObject* object)
{
    // Qt walks a derived class up to QLineEdit on its own. A password box's
    // interface comes from MaskedEntry's factory, whichever went first.
    if (className != QLatin1String("QLineEdit") || !object->isWidgetType() || IsMaskedEntryBox(object))
        return nullptr;
    auto* box = qobject_cast<QLineEdit*>(object);
    return box ? new AccessibleLineEdit(box) : nullptr;
}
}  // namespace

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* box) : AccessibleTextBox(box, QAccessible::EditableText)
{
    // Qt reports an object connected to one of these signals as controlled by the box.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* AccessibleLineEdit::box() const { return static_cast<QLineEdit*>(widget()); }

QString AccessibleLineEdit::readable() const
{
    return box()->echoMode() == QLineEdit::Normal ? box()->text() : QString();
}

QString AccessibleLineEdit::text(QAccessible::Text kind) const
{
    QString text;
    if (kind == QAccessible::Value) {
        // A hidden text is told by its length alone, as Qt tells it.
        if (box()->echoMode() == QLineEdit::Normal)
            text = box()->text();
        else if (box()->echoMode() != QLineEdit::NoEcho)
            text = QString(box()->text().size(), QLatin1Char('*'));
    }
    if (text.isEmpty())
        text = QAccessibleWidget::text(kind);
    // The placeholder stands in only when the widget has no description of its own.
    if (text.isEmpty() && kind == QAccessible::Description)
        text = box()->placeholderText();
    return text;
}

void AccessibleLineEdit::setText(QAccessible::Text kind, const QString& text)
{
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    // The range is the whole text, so a read-only box refuses a new value just as it refuses any
    // other edit.
    replaceText(0, characterCount(), text);
}

QAccessible::State AccessibleLineEdit::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (box()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    // Covers each echo mode but Normal, the same line that readable() draws.
    if (box()->echoMode() != QLineEdit::Normal)
        state.passwordEdit = true;
    state.selectable = true;
    if (box()->hasSelectedText())
        state.selected = true;
    if (box()->contextMenuPolicy() != Qt::NoContextMenu && box()->contextMenuPolicy() != Qt::PreventContextMenu)
        state.hasPopup = true;
    return state;
}

bool AccessibleLineEdit::Selected(int* start, int* end) const
{
    if (!box()->hasSelectedText())
        return false;
    *start = box()->selectionStart();
    *end = box()->selectionEnd();
    return true;
}

// Qt wants a length here, not an end: 3 to 7 is passed as 3 and 4.
void AccessibleLineEdit::Select(int start, int end) { box()->setSelection(start, end - start); }

void AccessibleLineEdit::Deselect() { box()->deselect(); }

int AccessibleLineEdit::cursorPosition() const { return box()->cursorPosition(); }

void AccessibleLineEdit::setCursorPosition(int position) { box()->setCursorPosition(position); }

QString AccessibleLineEdit::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return {};
    return readable().mid(startOffset, endOffset - startOffset);
}

QString AccessibleLineEdit::TextItemNear(int offset, QAccessible::TextBoundaryType type, ItemSide side, int* start,
                                         int* end) const
{
    return platform::TextItemNear(readable(), offset, type, side, start, end);
}

// Counts a hidden text too, though text() gives none of it; replaceText checks its offsets against
// this length.
int AccessibleLineEdit::characterCount() const { return int(box()->text().size()); }

QRect AccessibleLineEdit::characterRect(int offset) const
{
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return {};
    // The caret's rectangle is the one place Qt tells where the shown text
    // lies after scrolling; it is centred on the caret.
    const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(box()->font());
    const QString shown = box()->displayText();
    // Measures from the caret: with it at offset 2 and x 50, and characters 8 pixels wide, offset
    // 5 lies at 50 + 40 - 16 = 74. Whole beginnings of the text are measured, so that kerning
    // between characters counts.
    const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset))
        - metrics.horizontalAdvance(shown.left(box()->cursorPosition()));
    const QRect rect(x, caret.top(), metrics.horizontalAdvance(character), metrics.height());
    return rect.translated(box()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex)
{
    // The start comes second, so that the caret is left there.
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

// Through the box's own insert, as typing goes: its validator (what the code
// page holds) and its length limit apply, and a refused edit leaves the
// text as it was.
void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    QLineEdit* const edit = box();
    const int length = characterCount();
    // Offsets outside the text are refused, not clamped, so a caller with an outdated length
    // changes nothing.
    if (edit->isReadOnly() || startOffset < 0 || startOffset > endOffset || endOffset > length)
        return;
    // insert() replaces whatever is selected. An empty range therefore sets the caret, which also
    // drops an older selection that would otherwise be overwritten; replacing 2 to 5 of "abcdefg"
    // by "X" selects "cde" and gives "abXfg".
    if (startOffset == endOffset)
        edit->setCursorPosition(startOffset);
    else
        edit->setSelection(startOffset, endOffset - startOffset);
    edit->insert(text);
}

// Qt keeps the interfaces it has made, so this must run before a box is first asked for its own.
void UseAccessibleLineEdits() { QAccessible::installFactory(LineEditFactory); }

}  // namespace platform
