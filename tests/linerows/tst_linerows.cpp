// Tests of the line editor's rows: the reset from loaded lines, the text
// between two places, and each edit with its returned end, undone and redone.
#include <QtTest>  // before LineRows.h: see LineRowsTestSupport.h

#include "LineRowsTestSupport.h"

#include <cstdint>
#include <string>

using namespace std::string_literals;
using namespace linerowstest;

// Resets a LineRows, edits it, and compares its rows, positions and undo flags with what tables or
// literals expect. Qt Test runs a slot once for each row of the table filled by its partner ending
// in _data; resetDropsEdits has no table and runs once. Each test builds its own LineRows, so no
// state passes from one case to the next. Apart from the reset table, the cases start from the
// rows "abc", "defgh" and "ij", so {2, 2} in the tables is the end of the text. Rows are compared
// through shown(), which makes line breaks and NUL bytes readable in a failure.
class TestLineRows : public QObject {
    Q_OBJECT

private slots:
    void reset_data();
    void reset();
    void resetDropsEdits();
    void text_data();
    void text();
    void clamped_data();
    void clamped();
    void replace_data();
    void replace();
    void nothingForNothing_data();
    void nothingForNothing();
};

void TestLineRows::reset_data()
{
    QTest::addColumn<Rows>("head");
    QTest::addColumn<Rows>("lines");
    QTest::addColumn<int>("emptyRows");
    QTest::addColumn<Rows>("expected");
    QTest::addColumn<int>("longestRow");

    // Even with nothing loaded there is one row, so {0, 0} is a valid place and the last row
    // exists.
    QTest::newRow("nothing is one empty row") << Rows{} << Rows{} << 0 << Rows{""} << 0;
    QTest::newRow("head only") << Rows{"ab", "", "cde"} << Rows{} << 0 << Rows{"ab", "", "cde"} << 3;
    // Lengths count bytes, not letters: the four Cyrillic letters take 8 bytes in UTF-8.
    QTest::newRow("loaded only") << Rows{} << Rows{"один", "", "x"} << 0 << Rows{"один", "", "x"}
                                 << int(std::string("один").size());
    QTest::newRow("empty loaded lines") << Rows{} << Rows{"", "", ""} << 0 << Rows{"", "", ""} << 0;
    // Rows end where the loaded ends say, not at line break bytes, so "a\r\nb" stays one row of 4
    // bytes. The s suffix keeps the NUL bytes, at which a plain literal would be cut off.
    QTest::newRow("line break and NUL bytes in lines")
        << Rows{} << Rows{"a\r\nb", "\0\0"s, "\n", "\r", "x\0y"s} << 0
        << Rows{"a\r\nb", "\0\0"s, "\n", "\r", "x\0y"s} << 4;
    // Three empty rows asked for give three, with no extra one added for the missing head and
    // lines.
    QTest::newRow("empty rows only") << Rows{} << Rows{} << 3 << Rows{"", "", ""} << 0;
    QTest::newRow("trailing empty rows") << Rows{} << Rows{"ab"} << 2 << Rows{"ab", "", ""} << 2;
    QTest::newRow("all three") << Rows{"h1", "\r\n"} << Rows{"l1", "", "longest"} << 2
                               << Rows{"h1", "\r\n", "l1", "", "longest", "", ""} << 7;
    QTest::newRow("head row longest") << Rows{"a long head row"} << Rows{"b", "cd"} << 1
                                      << Rows{"a long head row", "b", "cd", ""} << 15;
}

void TestLineRows::reset()
{
    QFETCH(Rows, head);
    QFETCH(Rows, lines);
    QFETCH(int, emptyRows);
    QFETCH(Rows, expected);
    QFETCH(int, longestRow);

    LineRows rows;
    resetLoaded(rows, head, lines, std::size_t(emptyRows));

    QCOMPARE(shown(rows), shown(expected));
    QCOMPARE(rows.Count(), expected.size());
    // Asking for a row past the last gives an empty row, just past the end as well as far beyond
    // it.
    QVERIFY(rows.Row(rows.Count()).empty());
    QVERIFY(rows.Row(rows.Count() + 1000).empty());
    QCOMPARE(rows.LongestRow(), std::size_t(longestRow));
    // The extra parentheses keep the preprocessor from taking the comma inside the braces as one
    // between macro arguments.
    QCOMPARE(rows.End(), (RowPosition{expected.size() - 1, expected.back().size()}));
    QCOMPARE(shown(rows.Text({}, rows.End())), shown(expected));
    QVERIFY(!rows.IsModified());
    QVERIFY(!rows.CanUndo());
    QVERIFY(!rows.CanRedo());
    // With nothing to undo, Undo returns {0, 0} and must leave the rows as they are.
    QCOMPARE(rows.Undo(), RowPosition{});
    QCOMPARE(shown(rows), shown(expected));
}

void TestLineRows::resetDropsEdits()
{
    LineRows rows;
    resetStart(rows);
    // This makes a first row of 26 + 3 = 29 bytes, so the longest row of 2 expected below shows
    // that the reset starts that count afresh.
    rows.Replace({0, 0}, {0, 0}, {"a much longer row than any"});
    rows.Replace({1, 0}, {2, 1}, {""});
    // Undoing one of the two edits leaves one to undo and one to redo, so the reset has both kinds
    // to drop.
    rows.Undo();

    resetLoaded(rows, {}, {"xy", "z"}, 0);

    QCOMPARE(shown(rows), shown(Rows{"xy", "z"}));
    QCOMPARE(rows.LongestRow(), std::size_t(2));
    QVERIFY(!rows.IsModified());
    QVERIFY(!rows.CanUndo());
    QVERIFY(!rows.CanRedo());
    // An edit kept by mistake would be put back here and show in the rows.
    rows.Redo();
    QCOMPARE(shown(rows), shown(Rows{"xy", "z"}));
}

void TestLineRows::text_data()
{
    QTest::addColumn<RowPosition>("from");
    QTest::addColumn<RowPosition>("to");
    QTest::addColumn<Rows>("expected");

    QTest::newRow("nothing") << RowPosition{1, 2} << RowPosition{1, 2} << Rows{""};
    QTest::newRow("inside a row") << RowPosition{1, 1} << RowPosition{1, 4} << Rows{"efg"};
    // A range over a row's end gives two pieces: what follows column 3 of "abc" and what precedes
    // column 0 of "defgh", both empty.
    QTest::newRow("a line break") << RowPosition{0, 3} << RowPosition{1, 0} << Rows{"", ""};
    QTest::newRow("across rows") << RowPosition{0, 1} << RowPosition{2, 1} << Rows{"bc", "defgh", "i"};
    QTest::newRow("everything") << RowPosition{0, 0} << RowPosition{2, 2} << Start;
    QTest::newRow("to before from") << RowPosition{2, 1} << RowPosition{0, 1} << Rows{"bc", "defgh", "i"};
    QTest::newRow("column past the row end") << RowPosition{0, 2} << RowPosition{0, 50} << Rows{"c"};
    // {9, 0} becomes {2, 2}, the end of the last row, so "ij" comes whole; its column 0 is not
    // kept.
    QTest::newRow("past the last row") << RowPosition{1, 3} << RowPosition{9, 0} << Rows{"gh", "ij"};
}

void TestLineRows::text()
{
    QFETCH(RowPosition, from);
    QFETCH(RowPosition, to);
    QFETCH(Rows, expected);

    LineRows rows;
    resetStart(rows);
    QCOMPARE(shown(rows.Text(from, to)), shown(expected));
}

void TestLineRows::clamped_data()
{
    QTest::addColumn<RowPosition>("at");
    QTest::addColumn<RowPosition>("expected");

    QTest::newRow("inside") << RowPosition{1, 2} << RowPosition{1, 2};
    QTest::newRow("row end") << RowPosition{1, 5} << RowPosition{1, 5};
    QTest::newRow("past the row end") << RowPosition{0, 9} << RowPosition{0, 3};
    QTest::newRow("past the last row") << RowPosition{3, 0} << RowPosition{2, 2};
    // With the largest values there are, adding one to a row or column would wrap round to 0.
    QTest::newRow("far past everything") << RowPosition{SIZE_MAX, SIZE_MAX} << RowPosition{2, 2};
}

void TestLineRows::clamped()
{
    QFETCH(RowPosition, at);
    QFETCH(RowPosition, expected);

    LineRows rows;
    resetStart(rows);
    QCOMPARE(rows.Clamped(at), expected);
    QCOMPARE(rows.End(), (RowPosition{2, 2}));
}

void TestLineRows::replace_data()
{
    QTest::addColumn<int>("emptyRows");
    QTest::addColumn<RowPosition>("from");
    QTest::addColumn<RowPosition>("to");
    QTest::addColumn<Rows>("inserted");
    QTest::addColumn<Rows>("expected");
    // What Replace and Redo return: the end of the inserted text. One inserted row ends at the
    // start column plus its size; several end in row from + count - 1, at the size of the last
    // one. Five rows put in at {1, 1}, the last being "4444", end at {5, 4}.
    QTest::addColumn<RowPosition>("end");
    // Where the replaced text ends once undone: `to` inside the rows.
    QTest::addColumn<RowPosition>("undoneEnd");
    // The longest row since the reset, not the longest now: "defgh" counts as 5 even in cases that
    // delete it.
    QTest::addColumn<int>("longestRow");

    using P = RowPosition;
    QTest::newRow("insert in a row") << 0 << P{1, 2} << P{1, 2} << Rows{"XY"}
                                     << Rows{"abc", "deXYfgh", "ij"} << P{1, 4} << P{1, 2} << 7;
    QTest::newRow("replace in a row") << 0 << P{1, 1} << P{1, 4} << Rows{"Z"}
                                      << Rows{"abc", "dZh", "ij"} << P{1, 2} << P{1, 4} << 5;
    QTest::newRow("delete in a row") << 0 << P{0, 0} << P{0, 2} << Rows{""}
                                     << Rows{"c", "defgh", "ij"} << P{0, 0} << P{0, 2} << 5;
    // Line break bytes inside an inserted row do not split it: the three bytes stay in row 0, and
    // the end moves from column 1 to 4.
    QTest::newRow("insert bytes that are line breaks") << 0 << P{0, 1} << P{0, 1} << Rows{"\r\n\0"s}
                                                       << Rows{"a\r\n\0bc"s, "defgh", "ij"} << P{0, 4} << P{0, 1} << 6;
    // Joining is replacing the break between two rows with one empty row: 3 + 5 bytes make a row
    // of 8.
    QTest::newRow("join two rows") << 0 << P{0, 3} << P{1, 0} << Rows{""}
                                   << Rows{"abcdefgh", "ij"} << P{0, 3} << P{1, 0} << 8;
    QTest::newRow("join three rows") << 0 << P{0, 1} << P{2, 1} << Rows{"-"}
                                     << Rows{"a-j"} << P{0, 2} << P{2, 1} << 5;
    QTest::newRow("replace across rows by rows") << 0 << P{0, 2} << P{2, 1} << Rows{"X", "Y"}
                                                 << Rows{"abX", "Yj"} << P{1, 1} << P{2, 1} << 5;
    // Inserted rows have a break between each two, so Enter is two empty rows: "defgh" splits
    // after "de" and the end is the start of the new row.
    QTest::newRow("enter splits a row") << 0 << P{1, 2} << P{1, 2} << Rows{"", ""}
                                        << Rows{"abc", "de", "fgh", "ij"} << P{2, 0} << P{1, 2} << 5;
    QTest::newRow("enter at the start") << 0 << P{0, 0} << P{0, 0} << Rows{"", ""}
                                        << Rows{"", "abc", "defgh", "ij"} << P{1, 0} << P{0, 0} << 5;
    QTest::newRow("enter at the end") << 0 << P{2, 2} << P{2, 2} << Rows{"", ""}
                                      << Rows{"abc", "defgh", "ij", ""} << P{3, 0} << P{2, 2} << 5;
    QTest::newRow("enter replacing a selection") << 0 << P{0, 1} << P{1, 1} << Rows{"", ""}
                                                 << Rows{"a", "efgh", "ij"} << P{1, 0} << P{1, 1} << 5;
    QTest::newRow("insert many rows") << 0 << P{1, 1} << P{1, 1} << Rows{"1", "22", "", "333", "4444"}
                                      << Rows{"abc", "d1", "22", "", "333", "4444efgh", "ij"} << P{5, 4} << P{1, 1}
                                      << 8;
    // Deleting all the text leaves one empty row rather than none.
    QTest::newRow("delete everything") << 0 << P{0, 0} << P{2, 2} << Rows{""}
                                       << Rows{""} << P{0, 0} << P{2, 2} << 5;
    // The far place is clamped before the edit, so undo returns {2, 2}, not the {99, 99} passed
    // in.
    QTest::newRow("delete everything, to far past the end") << 0 << P{0, 0} << P{99, 99} << Rows{""}
                                                            << Rows{""} << P{0, 0} << P{2, 2} << 5;
    QTest::newRow("replace everything") << 0 << P{0, 0} << P{2, 2} << Rows{"new", "text"}
                                        << Rows{"new", "text"} << P{1, 4} << P{2, 2} << 5;
    QTest::newRow("column past the row end") << 0 << P{0, 10} << P{0, 10} << Rows{"!"}
                                             << Rows{"abc!", "defgh", "ij"} << P{0, 4} << P{0, 3} << 5;
    // A row past the last means the end of the text whatever the column, so "!" lands after "ij"
    // and not before it.
    QTest::newRow("past the last row is its end") << 0 << P{9, 0} << P{9, 0} << Rows{"!"}
                                                  << Rows{"abc", "defgh", "ij!"} << P{2, 3} << P{2, 2} << 5;
    QTest::newRow("from past the end, to inside") << 0 << P{5, 5} << P{1, 1} << Rows{""}
                                                  << Rows{"abc", "d"} << P{1, 1} << P{2, 2} << 5;
    // The places may come in either order. Undo returns the later of the two, {1, 3}, though it
    // was passed as the start.
    QTest::newRow("to before from") << 0 << P{1, 3} << P{0, 1} << Rows{"*"}
                                    << Rows{"a*gh", "ij"} << P{0, 2} << P{1, 3} << 5;
    QTest::newRow("to before from in a row") << 0 << P{1, 4} << P{1, 1} << Rows{""}
                                             << Rows{"abc", "dh", "ij"} << P{1, 1} << P{1, 4} << 5;
    // Trailing empty rows can be edited like loaded ones: the first of the two takes the "x" and
    // the second stays.
    QTest::newRow("into a trailing empty row") << 2 << P{3, 0} << P{3, 0} << Rows{"x"}
                                               << Rows{"abc", "defgh", "ij", "x", ""} << P{3, 1} << P{3, 0} << 5;
    QTest::newRow("delete trailing empty rows") << 2 << P{2, 2} << P{4, 0} << Rows{""}
                                                << Rows{"abc", "defgh", "ij"} << P{2, 2} << P{4, 0} << 5;
    // The range covers "ij" and the break after it, so "k" takes the place of both and the row
    // count drops by one.
    QTest::newRow("join a loaded line to an empty row") << 1 << P{2, 0} << P{3, 0} << Rows{"k"}
                                                        << Rows{"abc", "defgh", "k"} << P{2, 1} << P{3, 0} << 5;
    // The 300 bytes go between "i" and "j": the end is at column 1 + 300 and the row is 302 long.
    QTest::newRow("long row") << 0 << P{2, 1} << P{2, 1} << Rows{std::string(300, 'w')}
                              << Rows{"abc", "defgh", "i" + std::string(300, 'w') + "j"} << P{2, 301} << P{2, 1}
                              << 302;
}

// Each edit, then its undo, redo and undo again: every row each time.
void TestLineRows::replace()
{
    QFETCH(int, emptyRows);
    QFETCH(RowPosition, from);
    QFETCH(RowPosition, to);
    QFETCH(Rows, inserted);
    QFETCH(Rows, expected);
    QFETCH(RowPosition, end);
    QFETCH(RowPosition, undoneEnd);
    QFETCH(int, longestRow);

    LineRows rows;
    resetStart(rows, std::size_t(emptyRows));
    // The trailing empty rows belong to the starting state, so undo has to bring them back too.
    const Rows start = withEmptyRows(Start, std::size_t(emptyRows));

    QCOMPARE(rows.Replace(from, to, inserted), end);
    QCOMPARE(shown(rows), shown(expected));
    QCOMPARE(rows.LongestRow(), std::size_t(longestRow));
    QVERIFY(rows.IsModified());
    QVERIFY(rows.CanUndo());
    QVERIFY(!rows.CanRedo());

    // Undo returns the end of the text it put back, which differs from where the edit began when
    // something was replaced.
    QCOMPARE(rows.Undo(), undoneEnd);
    QCOMPARE(shown(rows), shown(start));
    QVERIFY(!rows.IsModified());
    QVERIFY(!rows.CanUndo());
    QVERIFY(rows.CanRedo());
    QCOMPARE(rows.LongestRow(), std::size_t(longestRow));  // the longest there has been

    QCOMPARE(rows.Redo(), end);
    QCOMPARE(shown(rows), shown(expected));
    QVERIFY(rows.IsModified());
    QVERIFY(!rows.CanRedo());

    // A second undo shows that the redo left the edit fit to be undone again.
    rows.Undo();
    QCOMPARE(shown(rows), shown(start));
    QVERIFY(!rows.IsModified());
}

void TestLineRows::nothingForNothing_data()
{
    QTest::addColumn<RowPosition>("at");
    QTest::addColumn<RowPosition>("expected");

    QTest::newRow("at the start") << RowPosition{0, 0} << RowPosition{0, 0};
    QTest::newRow("inside") << RowPosition{1, 2} << RowPosition{1, 2};
    QTest::newRow("at the end") << RowPosition{2, 2} << RowPosition{2, 2};
    // The place returned is the clamped one, even though nothing is edited.
    QTest::newRow("past the end") << RowPosition{7, 7} << RowPosition{2, 2};
}

// Nothing put in place of nothing (Delete at the end, Backspace at the
// start) is no edit: nothing to undo, the redo kept, still unmodified.
void TestLineRows::nothingForNothing()
{
    QFETCH(RowPosition, at);
    QFETCH(RowPosition, expected);

    LineRows rows;
    resetStart(rows);
    QCOMPARE(rows.Replace(at, at, {""}), expected);
    QCOMPARE(shown(rows), shown(Start));
    QVERIFY(!rows.IsModified());
    QVERIFY(!rows.CanUndo());

    // A real edit, then undone, leaves a redo waiting for the empty replacement below to spare.
    rows.Replace({0, 0}, {0, 1}, {"A"});
    rows.Undo();
    rows.Replace(at, at, {""});
    QVERIFY(!rows.IsModified());
    QVERIFY(!rows.CanUndo());
    // If the empty replacement had been recorded as an edit, the redo would be gone and "Abc"
    // would not come back.
    rows.Redo();
    QCOMPARE(shown(rows), shown(Rows{"Abc", "defgh", "ij"}));
}

// The tests need no event loop, so this main creates no application object.
QTEST_APPLESS_MAIN(TestLineRows)
#include "tst_linerows.moc"
