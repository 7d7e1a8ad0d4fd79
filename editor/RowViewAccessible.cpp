/*
 * Presents a TRowView to Qt's accessibility layer, turning a screen reader's flat character
 * offsets into row positions and back. The offsets count within a ReaderWindow, which
 * View()->Reader() builds anew from the cursor's row at each call. An offset therefore holds only
 * until the cursor or the rows change, so methods that take two offsets resolve both in one window
 * before they act on the view. UseRowViewAccessible must run before Qt can create these objects
 * through the factory.
 */
#include "RowViewAccessible.h"

#include "RowView.h"

namespace editor {

using linerows::RowPosition;

namespace {

QAccessibleInterface* RowViewFactory(const QString&, QObject* object)
{
    // Qt offers the factory other objects too; null leaves them to the other factories.
    if (auto* view = dynamic_cast<TRowView*>(object))
        return new RowViewAccessible(view);
    return nullptr;
}

// -1 stands for the end of the text.
int End(const ReaderWindow& window, int offset) { return offset < 0 ? window.Length() : offset; }

}  // namespace

RowViewAccessible::RowViewAccessible(TRowView* view) : AccessibleTextBox(view, QAccessible::EditableText) {}

TRowView* RowViewAccessible::View() const { return static_cast<TRowView*>(widget()); }

bool RowViewAccessible::OffersEdits() const { return !View()->IsReadOnly(); }

QString RowViewAccessible::text(QAccessible::Text text) const
{
    if (text == QAccessible::Value)
        return View()->CurrentRow();
    return QAccessibleWidget::text(text);
}

QAccessible::State RowViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    state.editable = !View()->IsReadOnly();
    state.readOnly = View()->IsReadOnly();
    return state;
}

bool RowViewAccessible::Selected(int* start, int* end) const
{
    if (!View()->HasSelection())
        return false;
    // The anchor may stand after the cursor when selecting backwards, so the two are put in order:
    // start never follows end.
    const ReaderWindow window = View()->Reader();
    *start = window.Offset(std::min(View()->Anchor(), View()->Cursor()));
    *end = window.Offset(std::max(View()->Anchor(), View()->Cursor()));
    return true;
}

void RowViewAccessible::Select(int start, int end)
{
    const ReaderWindow window = View()->Reader();
    View()->Select(window.Position(start), window.Position(end));
}

// Moving the cursor to where it already is, without select, brings the anchor to it and leaves the
// text as it was.
void RowViewAccessible::Deselect() { View()->MoveCursor(View()->Cursor(), false); }

int RowViewAccessible::cursorPosition() const { return View()->Reader().Offset(View()->Cursor()); }

void RowViewAccessible::setCursorPosition(int position)
{
    View()->MoveCursor(View()->Reader().Position(position), false);
}

QString RowViewAccessible::text(int startOffset, int endOffset) const
{
    const ReaderWindow window = View()->Reader();
    return window.Text(startOffset, End(window, endOffset));
}

int RowViewAccessible::characterCount() const { return View()->Reader().Length(); }

QString RowViewAccessible::TextItemNear(int offset, QAccessible::TextBoundaryType type, platform::ItemSide side,
                                        int* start, int* end) const
{
    return View()->Reader().TextItemNear(offset, type, side, start, end);
}

QRect RowViewAccessible::characterRect(int offset) const
{
    const QRectF place = View()->CharacterRect(View()->Reader().Position(offset));
    return QRect(View()->viewport()->mapToGlobal(place.topLeft().toPoint()), place.size().toSize());
}

int RowViewAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = View()->viewport()->mapFromGlobal(point);
    if (!View()->viewport()->rect().contains(local))
        return -1;
    const ReaderWindow window = View()->Reader();
    const RowPosition at = View()->PositionAt(local);
    // The view may be scrolled far from the cursor, so a visible row can lie outside the window
    // and have no offset. Span().last is exclusive: with a span of 10 to 20, row 19 gets an offset
    // and row 20 gives -1.
    return at.row >= window.Span().first && at.row < window.Span().last ? window.Offset(at) : -1;
}

void RowViewAccessible::scrollToSubstring(int startIndex, int) { View()->EnsureVisible(View()->Reader().Position(startIndex)); }

void RowViewAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    const ReaderWindow window = View()->Reader();
    // With a window of 50 characters, offsets 40 and -1 replace 40 to 50, the window's end and not
    // necessarily the last row's.
    View()->ReplaceText(window.Position(startOffset), window.Position(End(window, endOffset)), text);
}

void UseRowViewAccessible()
{
    // A static local is initialised once, so repeated calls install the factory a single time; the
    // comma expression supplies its value.
    static const bool installed = (QAccessible::installFactory(RowViewFactory), true);
    Q_UNUSED(installed);
}

}  // namespace editor
