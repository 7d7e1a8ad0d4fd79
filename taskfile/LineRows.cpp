/*
 * Holds a text as a list of row numbers and edits it with undo and redo. A plain number picks a
 * line of text_ through ends_, a number with the Own bit picks a string in own_, and EmptyRow
 * stands for a row with no characters. Replace clamps the positions, records the edit in edits_
 * and changes the rows through Put; Undo and Redo call Put with the recorded texts swapped. The
 * first done_ edits are the ones in effect, and those after them wait for Redo.
 */
#include "LineRows.h"

#include <algorithm>
#include <iterator>

namespace taskfile {

RowPosition EndOfText(RowPosition from, const std::vector<std::string>& rows)
{
    if (rows.size() <= 1)
        return {from.row, from.column + (rows.empty() ? 0 : rows.front().size())};
    // The column counts from the start of the last row: from row 2, column 5, the rows "ab" and
    // "cde" end at row 3, column 3.
    return {from.row + rows.size() - 1, rows.back().size()};
}

void LineRows::Reset(std::vector<std::string> head, std::string text, std::vector<std::size_t> ends,
                     std::size_t emptyRows)
{
    text_ = std::move(text);
    ends_ = std::move(ends);
    own_.clear();
    free_.clear();
    rows_.clear();
    longest_ = 0;
    rows_.reserve(head.size() + ends_.size() + emptyRows);
    for (std::string& row : head) {
        longest_ = std::max(longest_, row.size());
        rows_.push_back(Keep(std::move(row)));
    }
    std::size_t start = 0;
    for (std::size_t line = 0; line < ends_.size(); ++line) {
        // Each end is an offset into text_ and the next line starts right there, so ends 3, 3, 5
        // give lengths 3, 0 and 2. The ends must not fall, or the unsigned difference wraps round.
        longest_ = std::max(longest_, ends_[line] - start);
        start = ends_[line];
        rows_.push_back(line);
    }
    rows_.insert(rows_.end(), emptyRows, EmptyRow);
    // An edit always leaves a row; so that undoing it all gives back the very
    // rows of the reset, an empty text is one empty row from the start.
    if (rows_.empty())
        rows_.push_back(EmptyRow);
    edits_.clear();
    done_ = 0;
}

std::string_view LineRows::Row(std::size_t row) const
{
    if (row >= rows_.size() || rows_[row] == EmptyRow)
        return {};
    // EmptyRow has been ruled out above, as it names neither a slot in own_ nor a line in ends_.
    const std::uint64_t kept = rows_[row];
    if (kept & Own)
        return own_[kept & ~Own];
    const std::size_t start = kept == 0 ? 0 : ends_[kept - 1];
    return std::string_view(text_).substr(start, ends_[kept] - start);
}

RowPosition LineRows::End() const
{
    return rows_.empty() ? RowPosition{} : RowPosition{rows_.size() - 1, Row(rows_.size() - 1).size()};
}

RowPosition LineRows::Clamped(RowPosition at) const
{
    if (at.row >= rows_.size())
        return End();  // so that text put past the last row follows it
    at.column = std::min(at.column, Row(at.row).size());
    return at;
}

std::vector<std::string> LineRows::Text(RowPosition from, RowPosition to) const
{
    from = Clamped(from);
    to = Clamped(to);
    // The positions are put in order after clamping, so callers may pass the two ends of a
    // selection either way round.
    if (to < from)
        std::swap(from, to);
    if (from.row == to.row)
        return {std::string(Row(from.row).substr(from.column, to.column - from.column))};
    std::vector<std::string> rows;
    rows.reserve(to.row - from.row + 1);
    rows.emplace_back(Row(from.row).substr(from.column));
    for (std::size_t row = from.row + 1; row < to.row; ++row)
        rows.emplace_back(Row(row));
    rows.emplace_back(Row(to.row).substr(0, to.column));
    return rows;
}

RowPosition LineRows::Replace(RowPosition from, RowPosition to, std::vector<std::string> rows)
{
    // The code below uses front() and back(), so a plain deletion is turned into one empty row.
    if (rows.empty())
        rows.emplace_back();
    from = Clamped(from);
    to = Clamped(to);
    if (to < from)
        std::swap(from, to);
    // Delete at the end or Backspace at the start: no edit to undo, and
    // the rows stay unmodified.
    if (from == to && rows.size() == 1 && rows.front().empty())
        return from;
    const bool joins = JoinsLastEdit(from, to, rows);
    // The removed text has to be copied before Put overwrites it, or Undo would have nothing to
    // bring back.
    std::vector<std::string> removed = Text(from, to);
    const RowPosition end = Put(from, to, rows);
    if (joins) {
        // Text typed on from the last edit extends that edit, so a single Undo takes the whole run
        // back.
        edits_.back().inserted.back() += rows.front();
        return end;
    }
    // A new edit drops the undone ones, whose positions fit only the rows they were taken from.
    edits_.resize(done_);
    edits_.push_back({from, std::move(removed), std::move(rows)});
    ++done_;
    return end;
}

bool LineRows::JoinsLastEdit(RowPosition from, RowPosition to, const std::vector<std::string>& rows) const
{
    if (done_ == 0 || done_ != edits_.size() || from != to || rows.size() != 1)
        return false;
    const Edit& last = edits_.back();
    const bool removedNothing = last.removed.size() == 1 && last.removed.front().empty();
    // After "a" is typed at column 0, "b" at column 1 joins it, while "b" anywhere else starts an
    // edit of its own.
    return removedNothing && last.inserted.size() == 1 && EndOfText(last.from, last.inserted) == from;
}

RowPosition LineRows::Undo()
{
    if (!CanUndo())
        return {};
    const Edit& edit = edits_[--done_];
    // The rows are again as this edit left them, so its inserted text spans exactly from edit.from
    // to the computed end.
    return Put(edit.from, EndOfText(edit.from, edit.inserted), edit.removed);
}

RowPosition LineRows::Redo()
{
    if (!CanRedo())
        return {};
    const Edit& edit = edits_[done_++];
    return Put(edit.from, EndOfText(edit.from, edit.removed), edit.inserted);
}

// The rows from `from`'s to `to`'s become the new ones; rows after them move
// up or down only when the count changes.
RowPosition LineRows::Put(RowPosition from, RowPosition to, const std::vector<std::string>& rows)
{
    if (rows_.empty())
        rows_.push_back(EmptyRow);
    // What stays of the first and last row is joined to the new text: with "abc" and "def",
    // replacing from row 0, column 1 to row 1, column 2 by "X" gives the single row "aXf".
    const std::string before(Row(from.row).substr(0, from.column));
    const std::string after(Row(to.row).substr(to.column));
    std::vector<std::uint64_t> made;
    made.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string row = (i == 0 ? before : std::string()) + rows[i];
        if (i + 1 == rows.size())
            row += after;
        // An edit can only raise longest_; removing the longest row does not lower it.
        longest_ = std::max(longest_, row.size());
        made.push_back(Keep(std::move(row)));
    }
    for (std::size_t row = from.row; row <= to.row; ++row)
        Release(rows_[row]);
    const auto first = rows_.begin() + std::ptrdiff_t(from.row);
    const std::size_t replaced = to.row - from.row + 1;
    if (made.size() > replaced) {
        rows_.insert(first + std::ptrdiff_t(replaced), made.size() - replaced, EmptyRow);
    } else {
        rows_.erase(first + std::ptrdiff_t(made.size()), first + std::ptrdiff_t(replaced));
    }
    // The position is worked out anew because the insert above may have moved the vector's storage
    // and left `first` invalid.
    std::copy(made.begin(), made.end(), rows_.begin() + std::ptrdiff_t(from.row));
    return EndOfText(from, rows);
}

std::uint64_t LineRows::Keep(std::string row)
{
    if (row.empty())
        return EmptyRow;
    if (free_.empty()) {
        own_.push_back(std::move(row));
        return Own | (own_.size() - 1);
    }
    // Slots given up by Release are used again, so own_ grows only when none is free.
    const std::size_t slot = free_.back();
    free_.pop_back();
    own_[slot] = std::move(row);
    return Own | slot;
}

void LineRows::Release(std::uint64_t row)
{
    // Rows still in text_ have nothing to give back, as text_ stays whole until the next Reset.
    if (row == EmptyRow || !(row & Own))
        return;
    // Swapping with a temporary gives up the row's memory, which clear() need not do, and leaves
    // the other slots' numbers as they are.
    std::string().swap(own_[row & ~Own]);
    free_.push_back(row & ~Own);
}

}  // namespace taskfile
