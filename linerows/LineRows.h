// The rows of a text being edited, as bytes, with the edits made to them and
// their undo and redo.
//
// The lines a file held stay in the one block of memory they were read into;
// a row gets a copy of its own only once it is changed. The rows are a list
// of runs: loaded lines one after another, a changed row, empty rows. So a
// large file is ready for editing as soon as it is read, whatever its number
// of rows, in little more memory than its size, and an edit costs the rows
// it touches and the runs after them, not the whole text.
//
// A row is any bytes, line breaks included: rows are separated by the
// structure, never by a byte in them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace linerows {

// A place between two bytes of a row, or at either end of it.
struct RowPosition {
    std::size_t row = 0;
    std::size_t column = 0;
    // Spelt out rather than <=>: moc cannot read <compare>.
    friend bool operator==(const RowPosition&, const RowPosition&) = default;
    friend bool operator<(const RowPosition& a, const RowPosition& b)
    {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    }
};

class LineRows {
public:
    // The rows become `head`, then the lines of `text` ending where `ends`
    // says (the first starting at 0), then `emptyRows` empty rows: nothing
    // to undo, and unmodified.
    void Reset(std::vector<std::string> head, std::string text, std::vector<std::size_t> ends,
               std::size_t emptyRows);

    std::size_t Count() const { return count_; }
    // Past the last row, empty.
    std::string_view Row(std::size_t row) const;
    // The longest row there has been since the reset, in bytes.
    std::size_t LongestRow() const { return longest_; }

    // Puts `rows` (at least one) in place of the bytes from `from` to `to`:
    // the first joins what stands before `from` in its row, the last what
    // follows `to` in its. Positions past a row's end or the last row are
    // taken as that end. Returns where the new text ends. Replacing nothing
    // by nothing is no edit.
    //
    // Typing is kept as one edit: `typed` text put directly behind what the
    // last edit put in, replacing nothing, joins that edit when it was typed
    // too. So text typed over a selection is one edit with the selection's
    // removal.
    RowPosition Replace(RowPosition from, RowPosition to, std::vector<std::string> rows,
                        bool typed = false);
    // The bytes from `from` to `to`, as rows.
    std::vector<std::string> Text(RowPosition from, RowPosition to) const;
    // The end of the last row.
    RowPosition End() const;
    // `at` moved inside the rows: to the last row, and to its row's end.
    RowPosition Clamped(RowPosition at) const;

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < edits_.size(); }
    // Undoes the last edit, or redoes the last undone one; returns where
    // the text it put back ends.
    RowPosition Undo();
    RowPosition Redo();
    // Whether an edit since the reset is in effect (the rows may still hold
    // the same bytes: typing a letter and deleting it is two edits).
    bool IsModified() const { return done_ > 0; }

private:
    // An edit: `removed` stood at `from`, and `inserted` stands there now.
    struct Edit {
        RowPosition from;
        std::vector<std::string> removed;
        std::vector<std::string> inserted;
        bool typed;
    };

    // Rows one after another: `count` loaded lines from line `first`, or
    // one row with a copy of its own (Own plus its index in own_), or
    // `count` empty rows (EmptyRow).
    struct Run {
        std::uint64_t first;
        std::size_t count;
    };

    RowPosition Put(RowPosition from, RowPosition to, const std::vector<std::string>& rows);
    bool JoinsLastEdit(RowPosition from, RowPosition to, const std::vector<std::string>& rows, bool typed) const;
    void AddRun(Run run);
    std::size_t RunOf(std::size_t row) const;
    std::size_t SplitAt(std::size_t row);
    Run Keep(std::string row);
    void Release(const Run& run);

    static constexpr std::uint64_t Own = std::uint64_t(1) << 63;
    static constexpr std::uint64_t EmptyRow = ~std::uint64_t(0);

    std::string text_;               // the loaded lines, one after another
    std::vector<std::size_t> ends_;  // where each loaded line ends in text_
    std::vector<std::string> own_;   // rows changed since loading
    std::vector<std::size_t> free_;  // entries of own_ no row uses
    std::vector<Run> runs_;
    std::vector<std::size_t> starts_;  // the row each run starts at
    std::size_t count_ = 0;
    std::size_t longest_ = 0;

    std::vector<Edit> edits_;
    std::size_t done_ = 0;             // edits_[0, done_) are in effect
};

// Where the text of `rows` ends when put at `from`.
RowPosition EndOfText(RowPosition from, const std::vector<std::string>& rows);

}  // namespace linerows
