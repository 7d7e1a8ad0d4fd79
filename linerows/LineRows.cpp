/*
 * Edits a text held as runs of rows and records each edit as the rows removed and the rows
 * inserted at a position. Replace clamps its positions, saves the old bytes with Text and leaves
 * the change to Put; Undo and Redo call the same Put with the two texts swapped. starts_ lies
 * parallel to runs_ and must stay its running total of rows, because RunOf searches it by
 * bisection. Rows of their own live in own_, whose freed entries Keep uses again.
 */
#include "LineRows.h"

#include "TaskFileReader.h"

#include <algorithm>
#include <iterator>

namespace linerows {

RowPosition EndOfText(RowPosition from, const std::vector<std::string>& rows)
{
    // Put at row 3, column 5, the single row "ab" ends at row 3, column 7, while "ab", "c" ends at
    // row 4, column 1: only a single row adds to the starting column.
    if (rows.size() <= 1)
        return {from.row, from.column + (rows.empty() ? 0 : rows.front().size())};
    return {from.row + rows.size() - 1, rows.back().size()};
}

void LineRows::Reset(std::vector<std::string> head, std::string text, std::vector<std::size_t> ends,
                     std::size_t emptyRows)
{
    text_ = std::move(text);
    ends_ = std::move(ends);
    own_.clear();
    free_.clear();
    runs_.clear();
    starts_.clear();
    count_ = 0;
    longest_ = 0;
    for (std::string& row : head) {
        longest_ = std::max(longest_, row.size());
        AddRun(Keep(std::move(row)));
    }
    std::size_t start = 0;
    for (const std::size_t end : ends_) {
        longest_ = std::max(longest_, end - start);
        start = end;
    }
    AddRun({0, ends_.size()});
    AddRun({EmptyRow, emptyRows});
    // An edit always leaves a row; so that undoing it all gives back the very
    // rows of the reset, an empty text is one empty row from the start.
    if (count_ == 0)
        AddRun({EmptyRow, 1});
    edits_.clear();
    done_ = 0;
}

void LineRows::AddRun(Run run)
{
    // A run of no rows would give two runs the same start, and RunOf relies on starts that rise
    // strictly.
    if (run.count == 0)
        return;
    runs_.push_back(run);
    starts_.push_back(count_);
    count_ += run.count;
}

std::size_t LineRows::RunOf(std::size_t row) const
{
    // The run before the first one that starts after `row` holds it: with starts 0, 3, 10, row 5
    // finds index 2 and gives 1. Callers check `row` against count_ first.
    return std::size_t(std::upper_bound(starts_.begin(), starts_.end(), row) - starts_.begin()) - 1;
}

std::string_view LineRows::Row(std::size_t row) const
{
    if (row >= count_)
        return {};
    const std::size_t index = RunOf(row);
    const Run& run = runs_[index];
    // EmptyRow has every bit set, Own's included, so it must be ruled out before the Own test, or
    // it would be taken for an index into own_.
    if (run.first == EmptyRow)
        return {};
    if (run.first & Own)
        return own_[run.first & ~Own];
    return taskfile::GatheredLine(text_, ends_, run.first + (row - starts_[index]));
}

RowPosition LineRows::End() const
{
    return count_ == 0 ? RowPosition{} : RowPosition{count_ - 1, Row(count_ - 1).size()};
}

RowPosition LineRows::Clamped(RowPosition at) const
{
    if (at.row >= count_)
        return End();  // so that text put past the last row follows it
    at.column = std::min(at.column, Row(at.row).size());
    return at;
}

std::vector<std::string> LineRows::Text(RowPosition from, RowPosition to) const
{
    from = Clamped(from);
    to = Clamped(to);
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

RowPosition LineRows::Replace(RowPosition from, RowPosition to, std::vector<std::string> rows, bool typed)
{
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
    const bool joins = JoinsLastEdit(from, to, rows, typed);
    // Has to be read before Put replaces these rows; it is what Undo puts back.
    std::vector<std::string> removed = Text(from, to);
    const RowPosition end = Put(from, to, rows);
    if (joins) {
        // A joining edit removes nothing, so what the earlier edit removed still holds and one
        // Undo takes back all the typing.
        edits_.back().inserted.back() += rows.front();
        return end;
    }
    // Edits undone before this one are dropped, since their positions no longer fit the changed
    // rows.
    edits_.resize(done_);
    edits_.push_back({from, std::move(removed), std::move(rows), typed});
    ++done_;
    return end;
}

bool LineRows::JoinsLastEdit(RowPosition from, RowPosition to, const std::vector<std::string>& rows,
                             bool typed) const
{
    // With undone edits waiting, the last entry of edits_ is not the last one in effect, so
    // nothing may join it.
    if (!typed || done_ == 0 || done_ != edits_.size() || from != to || rows.size() != 1)
        return false;
    const Edit& last = edits_.back();
    // After "ab" typed at column 4, a "c" typed at column 6 of that row joins; typed at column 5
    // it starts a new edit.
    return last.typed && last.inserted.size() == 1 && EndOfText(last.from, last.inserted) == from;
}

RowPosition LineRows::Undo()
{
    if (!CanUndo())
        return {};
    const Edit& edit = edits_[--done_];
    // The end of the inserted text is worked out from its rows, so an edit stores only where it
    // starts.
    return Put(edit.from, EndOfText(edit.from, edit.inserted), edit.removed);
}

RowPosition LineRows::Redo()
{
    if (!CanRedo())
        return {};
    const Edit& edit = edits_[done_++];
    return Put(edit.from, EndOfText(edit.from, edit.removed), edit.inserted);
}

// Makes a run start at `row` (at most Count()), splitting the run it falls
// in; gives that run's index.
std::size_t LineRows::SplitAt(std::size_t row)
{
    if (row >= count_)
        return runs_.size();
    const std::size_t index = RunOf(row);
    const std::size_t offset = row - starts_[index];
    if (offset == 0)
        return index;
    Run& run = runs_[index];  // loaded lines or empty rows: a row of its own is a run of one
    const Run rest{run.first == EmptyRow ? EmptyRow : run.first + offset, run.count - offset};
    run.count = offset;
    runs_.insert(runs_.begin() + std::ptrdiff_t(index + 1), rest);
    starts_.insert(starts_.begin() + std::ptrdiff_t(index + 1), row);
    return index + 1;
}

// The rows from `from`'s to `to`'s become the new ones; the runs after them
// move up or down, and only their starts change.
RowPosition LineRows::Put(RowPosition from, RowPosition to, const std::vector<std::string>& rows)
{
    if (count_ == 0)
        AddRun({EmptyRow, 1});
    // Copies, not views: Keep may grow own_ and so move the bytes of a short row, and Release
    // empties the old rows.
    const std::string before(Row(from.row).substr(0, from.column));
    const std::string after(Row(to.row).substr(to.column));
    std::vector<Run> made;
    made.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string row = (i == 0 ? before : std::string()) + rows[i];
        if (i + 1 == rows.size())
            row += after;
        longest_ = std::max(longest_, row.size());
        const Run run = Keep(std::move(row));
        if (run.first == EmptyRow && !made.empty() && made.back().first == EmptyRow)
            ++made.back().count;
        else
            made.push_back(run);
    }
    // The earlier split comes first: the later one adds a run only behind `first`, so both indexes
    // stay right. In the other order the second split could shift `last`.
    const std::size_t first = SplitAt(from.row);
    const std::size_t last = SplitAt(to.row + 1);
    for (std::size_t index = first; index < last; ++index)
        Release(runs_[index]);
    runs_.erase(runs_.begin() + std::ptrdiff_t(first), runs_.begin() + std::ptrdiff_t(last));
    runs_.insert(runs_.begin() + std::ptrdiff_t(first), made.begin(), made.end());
    starts_.resize(runs_.size());
    // Runs before `first` keep their starts. `rows` holds at least one row, so runs_ is not empty
    // when count_ is taken from its last run.
    for (std::size_t index = first; index < runs_.size(); ++index)
        starts_[index] = index == 0 ? 0 : starts_[index - 1] + runs_[index - 1].count;
    count_ = starts_.back() + runs_.back().count;
    return EndOfText(from, rows);
}

LineRows::Run LineRows::Keep(std::string row)
{
    if (row.empty())
        return {EmptyRow, 1};
    if (free_.empty()) {
        own_.push_back(std::move(row));
        return {Own | (own_.size() - 1), 1};
    }
    const std::size_t slot = free_.back();
    free_.pop_back();
    own_[slot] = std::move(row);
    return {Own | slot, 1};
}

void LineRows::Release(const Run& run)
{
    if (run.first == EmptyRow || !(run.first & Own))
        return;
    // The swap gives the row's memory back, where clear() could keep it. The entry itself stays,
    // because other runs refer to own_ by index.
    std::string().swap(own_[run.first & ~Own]);
    free_.push_back(run.first & ~Own);
}

}  // namespace linerows
