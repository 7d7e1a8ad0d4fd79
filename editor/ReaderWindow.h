// What a screen reader is given of the line editor's rows, and what it is
// told when they change.
//
// It is given the rows near the cursor only: whole blocks of ReaderBlockRows
// rows, from the block before the cursor's to the block after it (so at most
// 1,500 rows), joined by line breaks, each row as it shows (cut, marks
// included), offsets counted from the first of them. When those rows hold
// more than ReaderBytes bytes, the same with blocks of 50 rows, then of 5,
// then the cursor's row alone. So whatever the number of rows, and of their
// characters, what a reader asks costs no more than a megabyte of text. The
// text changes as a whole (and the reader is told) only when the cursor
// moves into another block.
#pragma once

#include "AccessibleText.h"
#include "LineRows.h"

#include <QAccessible>
#include <QString>

#include <cstddef>

class QObject;

namespace editor {

constexpr std::size_t ReaderBlockRows = 500;
constexpr std::size_t ReaderBytes = 1024 * 1024;

// Rows [first, last) as a screen reader is given them.
struct ReaderRows {
    std::size_t first = 0;
    std::size_t last = 0;
    friend bool operator==(const ReaderRows&, const ReaderRows&) = default;
};

class ReaderWindow {
public:
    // Rows longer than `cutAfter` characters show cut (0: whole).
    ReaderWindow(const linerows::LineRows& rows, std::size_t cutAfter, ReaderRows span);
    // The rows given to a reader while the cursor is in `row`.
    static ReaderRows Around(const linerows::LineRows& rows, std::size_t row);
    static ReaderWindow AroundRow(const linerows::LineRows& rows, std::size_t cutAfter, std::size_t row)
    {
        return {rows, cutAfter, Around(rows, row)};
    }

    ReaderRows Span() const { return span_; }
    // The same rows' window over `span`.
    ReaderWindow Over(ReaderRows span) const { return {rows_, cutAfter_, span}; }

    int Length() const;
    // Positions outside the rows go to the nearer end of them.
    int Offset(linerows::RowPosition at) const;
    // An offset on a cut row's "…" is the place before it.
    linerows::RowPosition Position(int offset) const;
    QString Text(int from, int to) const;
    // The item of `type` on `side` of `offset`, and where it starts and
    // ends; none (-1, -1) out of the text. A line is a row with its line
    // break; there is none before the first of the rows given, nor after the
    // last. Characters, words and sentences read as platform::TextItemNear
    // reads the whole text.
    QString TextItemNear(int offset, QAccessible::TextBoundaryType type, platform::ItemSide side, int* start,
                         int* end) const;

private:
    std::size_t RowLength(std::size_t row) const;
    bool HasWord(std::size_t row) const;
    QString LineNear(std::size_t row, int rowStart, platform::ItemSide side, int* start, int* end) const;

    const linerows::LineRows& rows_;
    std::size_t cutAfter_;
    ReaderRows span_;
};

// Where the cursor and the selection's other end stand.
struct ReaderCursor {
    linerows::RowPosition cursor;
    linerows::RowPosition anchor;
};

// What a screen reader had before a change of the rows, the cursor or the
// selection, so that Tell can tell it what changed; nothing is kept while no
// reader listens.
class ReaderChange {
public:
    // Of `rows` cut after `cutAfter` characters; `textChanges`: an edit, so
    // the text before it is kept too.
    ReaderChange(const linerows::LineRows& rows, std::size_t cutAfter, ReaderCursor at, bool textChanges);

    // Tells the reader of `object` what changed up to `rows` and `at`: an
    // edit as the text it took out and the text it put in, both where the
    // texts before and after it part; a cursor that moved into another block
    // as the old rows' text replaced by the new; then the cursor, and the
    // selection that begins, changes or ends.
    void Tell(QObject* object, const linerows::LineRows& rows, std::size_t cutAfter, ReaderCursor at) const;

private:
    bool active_ = false;
    ReaderRows span_;
    int cursor_ = 0;
    int anchor_ = 0;
    bool textChanges_ = false;
    QString text_;
};

}  // namespace editor
