/*
 * Presents a limited span of rows as one text with line breaks, and reports changes in it to a
 * screen reader. ReaderWindow computes lengths, offsets and items from the rows on request,
 * without storing the joined text. ReaderChange is built before a change and records the old span,
 * offsets and, for an edit, the text; Tell runs afterwards and compares them with a new window.
 * Both sides measure rows with the same cut, so offsets agree with the text given out.
 */
#include "ReaderWindow.h"

#include "AccessibleEvents.h"
#include "AccessibleText.h"
#include "RowGlyphs.h"

#include <algorithm>
#include <climits>

namespace editor {

using linerows::RowPosition;
using platform::ItemSide;

ReaderWindow::ReaderWindow(const linerows::LineRows& rows, std::size_t cutAfter, ReaderRows span)
    : rows_(rows), cutAfter_(cutAfter), span_(span)
{
}

// Three blocks of rows around the cursor's, of the largest size whose rows
// hold no more than ReaderBytes bytes.
ReaderRows ReaderWindow::Around(const linerows::LineRows& rows, std::size_t row)
{
    // With 2,000 or more rows and the cursor in row 1234, blocks of 500 give block 2 and the span
    // [500, 2000). In block 0 there is no block before, so the span starts at 0 and covers at most
    // two blocks.
    const std::size_t count = rows.Count();
    for (const std::size_t block : {ReaderBlockRows, ReaderBlockRows / 10, ReaderBlockRows / 100}) {
        const std::size_t at = row / block;
        const ReaderRows span{at > 0 ? (at - 1) * block : 0, std::min(count, (at + 2) * block)};
        std::size_t bytes = 0;
        // Counting stops as soon as the limit is passed, so a huge span is not measured to its
        // end. The extra 1 stands for the line break.
        for (std::size_t r = span.first; r < span.last && bytes <= ReaderBytes; ++r)
            bytes += rows.Row(r).size() + 1;
        if (bytes <= ReaderBytes)
            return span;
    }
    // The last resort has no size check: the cursor's row is given even if it alone exceeds the
    // limit.
    return {row, row + 1};
}

std::size_t ReaderWindow::RowLength(std::size_t row) const { return CutRowLength(rows_.Row(row), cutAfter_); }

int ReaderWindow::Length() const
{
    // Needs a span of at least one row: n rows have n - 1 breaks, and the unsigned subtraction
    // would wrap for none.
    std::size_t length = span_.last - span_.first - 1;  // the line breaks
    for (std::size_t row = span_.first; row < span_.last; ++row)
        length += RowLength(row);
    return int(std::min<std::size_t>(length, INT_MAX));
}

// Adds up the rows before the position, each with its break, then the shown length of the bytes
// before the column. For rows "ab" and "cde", row 1, column 2 gives 3 + 2 = 5.
int ReaderWindow::Offset(RowPosition at) const
{
    if (at.row < span_.first)
        return 0;
    if (at.row >= span_.last)
        return Length();
    std::size_t offset = 0;
    for (std::size_t row = span_.first; row < at.row; ++row)
        offset += RowLength(row) + 1;
    const std::string_view bytes = rows_.Row(at.row);
    // A column in the hidden part of a cut row is pulled back to the cut, so it counts as the
    // place before the mark.
    offset += ShownLength(bytes.substr(0, std::min({at.column, CutEnd(bytes, cutAfter_), bytes.size()})));
    return int(std::min<std::size_t>(offset, INT_MAX));
}

// The reverse of Offset. In "ab" and "cde", offset 5 exceeds the first row's 2, so 3 is taken off
// and two steps into row 1 follow.
RowPosition ReaderWindow::Position(int offset) const
{
    std::size_t left = std::size_t(std::max(offset, 0));
    std::size_t row = span_.first;
    for (; row + 1 < span_.last; ++row) {
        const std::size_t length = RowLength(row);
        // An offset equal to the row's length is its end, before the break, so it stays on this
        // row.
        if (left <= length)
            break;
        left -= length + 1;
    }
    const std::string_view bytes = rows_.Row(row);
    const std::size_t end = CutEnd(bytes, cutAfter_);
    std::size_t column = 0;
    // Steps by character, since a column counts bytes. An offset past the end stops at the row's
    // end or cut.
    for (; left > 0 && column < end; --left)
        column = NextColumn(bytes, column);
    return {row, column};
}

// Returns the half-open range [from, to), converting just the rows it touches. From "ab\ncde", the
// range 1 to 4 takes "b\n" from the first row and "c" from the second.
QString ReaderWindow::Text(int from, int to) const
{
    from = std::max(from, 0);
    QString text;
    qsizetype at = 0;  // where the row starts
    for (std::size_t row = span_.first; row < span_.last && at < to; ++row) {
        const qsizetype length = qsizetype(RowLength(row));
        if (at + length >= from) {
            const QString shown = CutRow(rows_.Row(row), cutAfter_);
            const QString line = row + 1 < span_.last ? shown + QLatin1Char('\n') : shown;
            text += QStringView(line).mid(std::max<qsizetype>(from - at, 0), to - std::max<qsizetype>(from, at));
        }
        at += length + 1;
    }
    return text;
}

// Looks no further than the cut, because a word in the hidden part is not in the text the reader
// gets.
bool ReaderWindow::HasWord(std::size_t row) const
{
    const std::string_view bytes = rows_.Row(row);
    const std::size_t end = CutEnd(bytes, cutAfter_);
    for (std::size_t column = 0; column < end; column = NextColumn(bytes, column))
        if (IsWordAt(bytes, column))
            return true;
    return false;
}

// The line of `row` (starting at `rowStart`), or of the row before or after
// it.
QString ReaderWindow::LineNear(std::size_t row, int rowStart, ItemSide side, int* start, int* end) const
{
    std::size_t line = row;
    int lineStart = rowStart;
    if (side == ItemSide::Before) {
        if (row == span_.first) {
            *start = *end = -1;
            return {};
        }
        --line;
        lineStart -= int(RowLength(line)) + 1;
    } else if (side == ItemSide::After) {
        if (row + 1 >= span_.last) {
            *start = *end = -1;
            return {};
        }
        lineStart += int(RowLength(line)) + 1;
        ++line;
    }
    // A line includes its break, but the last row has none, so the end is held to the text's
    // length.
    const int lineEnd = std::min(lineStart + int(RowLength(line)) + 1, Length());
    *start = lineStart;
    *end = lineEnd;
    return Text(lineStart, lineEnd);
}

QString ReaderWindow::TextItemNear(int offset, QAccessible::TextBoundaryType type, ItemSide side, int* start,
                                   int* end) const
{
    const int length = Length();
    // The offset just past the last character is valid: a cursor can stand there.
    if (offset < 0 || offset > length) {
        *start = *end = -1;
        return {};
    }
    if (type == QAccessible::NoBoundary) {
        *start = 0;
        *end = length;
        return Text(0, length);
    }
    // The row holding `offset` (the last row for the end of the text), and
    // where it starts.
    std::size_t row = span_.first;
    int rowStart = 0;
    for (; row + 1 < span_.last; ++row) {
        const int rowLength = int(RowLength(row));
        if (offset <= rowStart + rowLength)
            break;
        rowStart += rowLength + 1;
    }
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary)
        return LineNear(row, rowStart, side, start, end);
    // Characters, words, sentences: read in the row and the rows on either
    // side of it, for words as far as the nearest rows with a word (none
    // reaches across a line break, and these rows hold every item boundary
    // the whole text would give), with the line breaks around them.
    const bool words = type == QAccessible::WordBoundary;
    std::size_t from = row;
    int excerptStart = rowStart;
    // Takes the row before in any case, and for words goes on while the row just taken has none.
    // With the cursor in row 9 and rows 7 and 8 blank, it reaches row 6 if that has a word.
    while (from > span_.first && (from == row || (words && !HasWord(from)))) {
        --from;
        excerptStart -= int(RowLength(from)) + 1;
    }
    std::size_t to = row + 1;
    int excerptEnd = rowStart + int(RowLength(row));
    while (to < span_.last && (to == row + 1 || (words && !HasWord(to - 1)))) {
        excerptEnd += 1 + int(RowLength(to));
        ++to;
    }
    // Taking in the neighbouring break shows the search that the excerpt's edge is a row boundary.
    if (from > span_.first)
        --excerptStart;  // the line break before
    if (to < span_.last)
        ++excerptEnd;  // and after
    const QString excerpt = Text(excerptStart, excerptEnd);
    QString item = platform::TextItemNear(excerpt, offset - excerptStart, type, side, start, end);
    // The search counts from the excerpt's start, so a found item is shifted back to the window's
    // offsets. A start of -1 means no item and must stay as it is.
    if (*start >= 0) {
        *start += excerptStart;
        *end += excerptStart;
    }
    return item;
}

// ---------------------------------------------------------------- events --

ReaderChange::ReaderChange(const linerows::LineRows& rows, std::size_t cutAfter, ReaderCursor at, bool textChanges)
{
    // Without a listener the object stays inactive, and Tell returns even if a reader appears in
    // between, as there is no old state to compare.
    active_ = platform::AccessibleEventsWanted();
    if (!active_)
        return;
    const ReaderWindow window = ReaderWindow::AroundRow(rows, cutAfter, at.cursor.row);
    span_ = window.Span();
    cursor_ = window.Offset(at.cursor);
    anchor_ = window.Offset(at.anchor);
    textChanges_ = textChanges;
    if (textChanges)
        text_ = window.Text(0, INT_MAX);
}

// Text events go out first, so the cursor and selection offsets sent after them refer to the text
// the reader already has.
void ReaderChange::Tell(QObject* object, const linerows::LineRows& rows, std::size_t cutAfter, ReaderCursor at) const
{
    if (!active_ || !platform::AccessibleEventsWanted())
        return;
    const ReaderWindow window = ReaderWindow::AroundRow(rows, cutAfter, at.cursor.row);
    const ReaderRows span = window.Span();
    if (textChanges_) {
        const QString after = window.Text(0, INT_MAX);
        const qsizetype shorter = std::min(text_.size(), after.size());
        qsizetype start = 0;
        while (start < shorter && text_[start] == after[start])
            ++start;
        qsizetype tail = 0;
        // The tail may not overlap the common start. From "aa" to "aaa" the start is 2, which
        // leaves 0 for the tail, so one "a" is reported as inserted at 2.
        while (tail < shorter - start && text_[text_.size() - 1 - tail] == after[after.size() - 1 - tail])
            ++tail;
        const QString removed = text_.mid(start, text_.size() - start - tail);
        const QString inserted = after.mid(start, after.size() - start - tail);
        if (!removed.isEmpty()) {
            QAccessibleTextRemoveEvent event(object, int(start), removed);
            platform::SendAccessibleEvent(event);
        }
        if (!inserted.isEmpty()) {
            QAccessibleTextInsertEvent event(object, int(start), inserted);
            platform::SendAccessibleEvent(event);
        }
    } else if (span != span_) {
        // The old text was not kept for a mere move, but the rows have not changed, so it can be
        // read again through the old span.
        QAccessibleTextUpdateEvent event(object, 0, window.Over(span_).Text(0, INT_MAX), window.Text(0, INT_MAX));
        platform::SendAccessibleEvent(event);
    }
    const int cursor = window.Offset(at.cursor);
    const int anchor = window.Offset(at.anchor);
    // After a change of text or span the same number may mean another place, so an equal cursor
    // offset is still reported.
    const bool moved = textChanges_ || span != span_;
    if (moved || cursor != cursor_) {
        QAccessibleTextCursorEvent event(object, cursor);
        platform::SendAccessibleEvent(event);
    }
    // A selection that begins, changes or ends; an empty one at the cursor
    // is none.
    const bool had = anchor_ != cursor_;
    const bool has = anchor != cursor;
    // Compares the ends in order, so swapping cursor and anchor over the same text counts as the
    // same selection.
    const bool same = std::minmax(anchor, cursor) == std::minmax(anchor_, cursor_);
    // With a selection now, it is told if new, different or moved; with none, just if there was
    // one before. In that case start and end are equal, which tells the reader it has ended.
    if (has ? !had || !same || moved : had) {
        QAccessibleTextSelectionEvent event(object, std::min(anchor, cursor), std::max(anchor, cursor));
        event.setCursorPosition(cursor);
        platform::SendAccessibleEvent(event);
    }
}

}  // namespace editor
