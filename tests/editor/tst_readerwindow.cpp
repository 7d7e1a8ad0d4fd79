// Tests of what a screen reader is given of the line editor's rows
// (ReaderWindow), built straight from rows, without a window: which rows
// by the block rules, the text, offsets and items of them, and what it is
// told of a change (ReaderChange).
#include "ReaderEvents.h"

#include "editor/ReaderWindow.h"

#include <QTest>

#include <climits>
#include <string>
#include <vector>

using editor::ReaderRows;
using editor::ReaderWindow;
using linerows::LineRows;
using linerows::RowPosition;
using platform::ItemSide;

namespace {

// Rows that are not as wide as the others: row, bytes.
using WideRows = QList<QPair<int, int>>;

// Rows as a file's lines: `count` rows of `width` bytes, but for the rows
// `wide` names, each as wide as said.
LineRows MakeRows(std::size_t count, std::size_t width, const WideRows& wide = {})
{
    std::vector<std::size_t> widths(count, width);
    for (const auto& [row, bytes] : wide)
        widths[std::size_t(row)] = std::size_t(bytes);
    std::string text;
    std::vector<std::size_t> ends;
    for (const std::size_t bytes : widths) {
        text.append(bytes, 'a');
        ends.push_back(text.size());
    }
    LineRows rows;
    rows.Reset({}, std::move(text), std::move(ends), 0);
    return rows;
}

LineRows RowsOf(const std::vector<std::string>& lines)
{
    LineRows rows;
    rows.Reset(lines, {}, {}, 0);
    return rows;
}

// The bytes of the rows of 699 bytes each (with their line breaks) in three
// blocks of 500, and what is left of a megabyte for one more row.
constexpr int Wide = 698;
constexpr int Left = int(editor::ReaderBytes) - 1499 * (Wide + 1) - 1;

}  // namespace

class ReaderWindowTest : public QObject {
    Q_OBJECT

private slots:
    void blocksAroundTheCursor_data();
    void blocksAroundTheCursor();
    void offsetsAndPositions_data();
    void offsetsAndPositions();
    void linesOfTheRows_data();
    void linesOfTheRows();
    void wordsReachAcrossEmptyRows();
    void readerIsToldWhatChanged_data();
    void readerIsToldWhatChanged();
    void readerHearsANewBlockAsNewText();
};

void ReaderWindowTest::blocksAroundTheCursor_data()
{
    QTest::addColumn<int>("count");  // rows
    QTest::addColumn<int>("width");  // bytes of each row
    QTest::addColumn<WideRows>("wide");  // rows of other widths
    QTest::addColumn<int>("cursor");  // the cursor's row
    QTest::addColumn<int>("first");  // the rows given
    QTest::addColumn<int>("last");

    const WideRows none;
    QTest::newRow("a few rows, all") << 10 << 10 << none << 0 << 0 << 10;
    QTest::newRow("first block: it and the next") << 2000 << 10 << none << 0 << 0 << 1000;
    QTest::newRow("last row of the first block") << 2000 << 10 << none << 499 << 0 << 1000;
    QTest::newRow("second block: the one before too") << 2000 << 10 << none << 500 << 0 << 1500;
    QTest::newRow("inside") << 2000 << 10 << none << 1234 << 500 << 2000;
    QTest::newRow("last row") << 2000 << 10 << none << 1999 << 1000 << 2000;
    QTest::newRow("the block after ends with the rows") << 1700 << 10 << none << 1600 << 1000 << 1700;
    QTest::newRow("empty rows") << 3000 << 0 << none << 2500 << 2000 << 3000;
    QTest::newRow("1,500 rows of 1 MB exactly") << 1500 << Wide << WideRows{{700, Left}} << 600 << 0
                                                << 1500;
    QTest::newRow("a byte more: blocks of 50")
        << 1500 << Wide << WideRows{{700, Left + 1}} << 600 << 550 << 700;
    QTest::newRow("blocks of 50 in the first block") << 700 << 2003 << none << 10 << 0 << 100;
    QTest::newRow("blocks of 50") << 700 << 2003 << none << 300 << 250 << 400;
    QTest::newRow("blocks of 5") << 300 << 7000 << none << 100 << 95 << 110;
    QTest::newRow("the cursor's row alone") << 100 << 100000 << none << 42 << 42 << 43;
    QTest::newRow("one huge row near the cursor's: the row alone")
        << 20 << 10 << WideRows{{7, 2000000}} << 12 << 12 << 13;
    QTest::newRow("a huge row out of the blocks of 5")
        << 20 << 10 << WideRows{{7, 2000000}} << 17 << 10 << 20;
    QTest::newRow("the huge row itself, alone") << 20 << 10 << WideRows{{7, 2000000}} << 7 << 7 << 8;
}

void ReaderWindowTest::blocksAroundTheCursor()
{
    QFETCH(int, count);
    QFETCH(int, width);
    QFETCH(WideRows, wide);
    QFETCH(int, cursor);
    QFETCH(int, first);
    QFETCH(int, last);
    const LineRows rows = MakeRows(std::size_t(count), std::size_t(width), wide);
    const ReaderRows span = ReaderWindow::Around(rows, std::size_t(cursor));
    QCOMPARE(QString("%1-%2").arg(span.first).arg(span.last), QString("%1-%2").arg(first).arg(last));
    // Whatever was given, its text is the rows joined by line breaks.
    const ReaderWindow window(rows, 0, span);
    std::size_t bytes = 0;
    for (std::size_t row = span.first; row < span.last; ++row)
        bytes += rows.Row(row).size() + 1;
    QCOMPARE(window.Length(), int(bytes - 1));
}

void ReaderWindowTest::offsetsAndPositions_data()
{
    QTest::addColumn<int>("cut");  // characters a row shows, 0: all
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("offset");  // of the place in "ab\nc↵d\nxyzuvw"
    QTest::addColumn<int>("backRow");  // the place at that offset
    QTest::addColumn<int>("backColumn");

    QTest::newRow("start") << 0 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("a row's end") << 0 << 0 << 2 << 2 << 0 << 2;
    QTest::newRow("past a row's end") << 0 << 0 << 9 << 2 << 0 << 2;
    QTest::newRow("the next row") << 0 << 1 << 0 << 3 << 1 << 0;
    QTest::newRow("after CR LF, one character") << 0 << 1 << 3 << 5 << 1 << 3;
    QTest::newRow("the end") << 0 << 2 << 6 << 13 << 2 << 6;
    QTest::newRow("past the rows") << 0 << 7 << 0 << 13 << 2 << 6;
    QTest::newRow("cut: before the mark") << 3 << 2 << 3 << 10 << 2 << 3;
    QTest::newRow("cut: past what shows, before the mark") << 3 << 2 << 5 << 10 << 2 << 3;
}

void ReaderWindowTest::offsetsAndPositions()
{
    QFETCH(int, cut);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, offset);
    QFETCH(int, backRow);
    QFETCH(int, backColumn);
    const LineRows rows = RowsOf({"ab", "c\r\nd", "xyzuvw"});
    const ReaderWindow window(rows, std::size_t(cut), {0, 3});
    QCOMPARE(window.Text(0, -1), QString());
    QCOMPARE(window.Text(0, window.Length()), cut ? QString("ab\nc↵d\nxyz…") : QString("ab\nc↵d\nxyzuvw"));
    QCOMPARE(window.Offset({std::size_t(row), std::size_t(column)}), offset);
    const RowPosition back = window.Position(offset);
    QCOMPARE(int(back.row), backRow);
    QCOMPARE(int(back.column), backColumn);
    // An offset on the "…" of a cut row, or past the text, is the last
    // place that shows.
    if (cut) {
        QCOMPARE(window.Position(window.Length()), (RowPosition{2, 3}));
        QCOMPARE(window.Position(window.Length() + 5), (RowPosition{2, 3}));
    }
}

void ReaderWindowTest::linesOfTheRows_data()
{
    QTest::addColumn<int>("offset");  // in "ab\nc↵d\nxyz" of rows 3 to 5 of six
    QTest::addColumn<ItemSide>("side");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("at the first") << 1 << ItemSide::At << "ab\n" << 0 << 3;
    QTest::newRow("none before the first given") << 1 << ItemSide::Before << "" << -1 << -1;
    QTest::newRow("after the first") << 2 << ItemSide::After << "c↵d\n" << 3 << 7;
    QTest::newRow("at a row's end") << 6 << ItemSide::At << "c↵d\n" << 3 << 7;
    QTest::newRow("the last: no line break") << 8 << ItemSide::At << "xyz" << 7 << 10;
    QTest::newRow("none after the last given") << 8 << ItemSide::After << "" << -1 << -1;
    QTest::newRow("before the last") << 10 << ItemSide::Before << "c↵d\n" << 3 << 7;
    QTest::newRow("past the text") << 11 << ItemSide::At << "" << -1 << -1;
}

void ReaderWindowTest::linesOfTheRows()
{
    QFETCH(int, offset);
    QFETCH(ItemSide, side);
    QFETCH(QString, line);
    QFETCH(int, start);
    QFETCH(int, end);
    const LineRows rows = RowsOf({"0", "1", "2", "ab", "c\r\nd", "xyz"});
    const ReaderWindow window(rows, 0, {3, 6});
    int itemStart = 0;
    int itemEnd = 0;
    QCOMPARE(window.TextItemNear(offset, QAccessible::LineBoundary, side, &itemStart, &itemEnd), line);
    QCOMPARE(itemStart, start);
    QCOMPARE(itemEnd, end);
    QCOMPARE(window.TextItemNear(offset, QAccessible::ParagraphBoundary, side, &itemStart, &itemEnd), line);
}

// The word after one reaches over the empty rows between, as in the whole
// text, though the rows read for it are only the nearest ones with words.
void ReaderWindowTest::wordsReachAcrossEmptyRows()
{
    const LineRows rows = RowsOf({"one", "", "", "two", "six"});
    const ReaderWindow window(rows, 0, {0, 5});
    int start = 0;
    int end = 0;
    QCOMPARE(window.TextItemNear(2, QAccessible::WordBoundary, ItemSide::At, &start, &end), QString("one"));
    QCOMPARE(window.TextItemNear(2, QAccessible::WordBoundary, ItemSide::After, &start, &end), QString("\n\n\n"));
    QCOMPARE(start, 3);
    QCOMPARE(end, 6);
    QCOMPARE(window.TextItemNear(6, QAccessible::WordBoundary, ItemSide::After, &start, &end), QString("\n"));
    QCOMPARE(start, 9);
    QCOMPARE(window.TextItemNear(4, QAccessible::WordBoundary, ItemSide::Before, &start, &end), QString("one"));
    QCOMPARE(window.TextItemNear(7, QAccessible::WordBoundary, ItemSide::Before, &start, &end), QString("\n\n\n"));
}

void ReaderWindowTest::readerIsToldWhatChanged_data()
{
    QTest::addColumn<QStringList>("before");  // the rows, "|" the cursor, "^" the anchor
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("told");

    QTest::newRow("a move") << QStringList{"|ab", "cd"} << QStringList{"ab", "c|d"} << false << "caret 4";
    QTest::newRow("no move") << QStringList{"a|b"} << QStringList{"a|b"} << false << "";
    QTest::newRow("a selection begins")
        << QStringList{"a|b"} << QStringList{"a^b|"} << false << "caret 2 | selected 1-2";
    QTest::newRow("it grows") << QStringList{"a^b|c"} << QStringList{"a^bc|"} << false << "caret 3 | selected 1-3";
    QTest::newRow("and ends") << QStringList{"a^b|"} << QStringList{"ab|"} << false << "selected 2-2";
    QTest::newRow("the same selection the other way round")
        << QStringList{"a^b|"} << QStringList{"a|b^"} << false << "caret 1";
    QTest::newRow("typed") << QStringList{"a|b"} << QStringList{"aX|b"} << true << "inserted 1 «X» | caret 2";
    QTest::newRow("typed over a selection")
        << QStringList{"^ab|c"} << QStringList{"X|c"} << true << "removed 0 «ab» | inserted 0 «X» | caret 1 | selected 1-1";
    QTest::newRow("a row joined")
        << QStringList{"ab", "|cd"} << QStringList{"ab|cd"} << true << "removed 2 «\n» | caret 2";
    QTest::newRow("an edit of the same text") << QStringList{"a|b"} << QStringList{"a|b"} << true << "caret 1";
}

// The rows, cursor and anchor that `marked` rows stand for: "|" marks the
// cursor, "^" the anchor (the cursor's place when there is none).
static LineRows Unmarked(const QStringList& marked, editor::ReaderCursor* at)
{
    std::vector<std::string> rows;
    bool anchored = false;
    for (int row = 0; row < marked.size(); ++row) {
        std::string bytes;
        for (const QChar c : marked[row]) {
            if (c == QLatin1Char('|'))
                at->cursor = {std::size_t(row), bytes.size()};
            else if (c == QLatin1Char('^')) {
                at->anchor = {std::size_t(row), bytes.size()};
                anchored = true;
            } else
                bytes += char(c.toLatin1());
        }
        rows.push_back(bytes);
    }
    if (!anchored)
        at->anchor = at->cursor;
    return RowsOf(rows);
}

// Between the rows and places before and after, the reader hears an edit as
// the text taken out and put in where the texts part, then the cursor, then
// a selection that begins, changes or ends.
void ReaderWindowTest::readerIsToldWhatChanged()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, edit);
    QFETCH(QString, told);
    QObject view;
    ReaderEvents events(&view);
    editor::ReaderCursor first;
    const LineRows old = Unmarked(before, &first);
    const editor::ReaderChange change(old, 0, first, edit);
    editor::ReaderCursor second;
    const LineRows rows = Unmarked(after, &second);
    change.Tell(&view, rows, 0, second);
    QCOMPARE(events.Take(), told);
}

// A cursor moving into another block: the old rows' text is replaced by the
// new as a whole; with no reader listening nothing is kept or told.
void ReaderWindowTest::readerHearsANewBlockAsNewText()
{
    const LineRows rows = MakeRows(2000, 3);
    QObject view;
    {
        ReaderEvents events(&view);
        const editor::ReaderChange down(rows, 0, {{0, 0}, {0, 0}}, false);
        down.Tell(&view, rows, 0, {{1000, 0}, {1000, 0}});
        QCOMPARE(events.Take(), QString("updated 0 | caret %1").arg(500 * 4));
        QCOMPARE(events.oldText, ReaderWindow(rows, 0, {0, 1000}).Text(0, INT_MAX));
        QCOMPARE(events.newText, ReaderWindow(rows, 0, {500, 2000}).Text(0, INT_MAX));
    }
    const editor::ReaderChange unheard(rows, 0, {{0, 0}, {0, 0}}, true);
    ReaderEvents events(&view);
    unheard.Tell(&view, rows, 0, {{1000, 0}, {1000, 0}});
    QCOMPARE(events.Take(), QString());
}

QTEST_GUILESS_MAIN(ReaderWindowTest)
#include "tst_readerwindow.moc"
