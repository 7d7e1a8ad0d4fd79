// Tests of the line editor's rows: the reset from loaded lines, edits with
// their returned ends, undo and redo, the typing kept as one edit, and a long
// pseudo-random run checked against a plain model of rows and snapshots.
// Qt's headers first: moc cannot read libstdc++'s <concepts>, which
// LineRows.h brings in through <compare>, unless a Qt header came before it.
#include <QtTest>

#include "LineRows.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;
using namespace linerows;

using Rows = std::vector<std::string>;

// One Replace call.
struct Change {
    RowPosition from;
    RowPosition to;
    Rows rows;
};
using Changes = std::vector<Change>;

Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(RowPosition)
Q_DECLARE_METATYPE(Changes)

namespace linerows {

// Lets a failed QCOMPARE of two positions show them.
char* toString(const RowPosition& at)
{
    return qstrdup(QByteArray::number(qulonglong(at.row)) + ':' + QByteArray::number(qulonglong(at.column)));
}

}  // namespace linerows

namespace {

// A row with its line breaks and NUL bytes shown, so that a failed
// comparison of rows can be read.
QString shown(std::string_view row)
{
    QString text;
    for (const char byte : row) {
        switch (byte) {
        case '\r': text += QLatin1String("\\r"); break;
        case '\n': text += QLatin1String("\\n"); break;
        case '\0': text += QLatin1String("\\0"); break;
        default: text += QString::fromLatin1(&byte, 1);
        }
    }
    return text;
}

QStringList shown(const Rows& rows)
{
    QStringList list;
    for (const std::string& row : rows)
        list << shown(row);
    return list;
}

// Every row, as the line editor would show them.
QStringList shown(const LineRows& rows)
{
    QStringList list;
    for (std::size_t row = 0; row < rows.Count(); ++row)
        list << shown(rows.Row(row));
    return list;
}

std::size_t longest(const Rows& rows)
{
    std::size_t size = 0;
    for (const std::string& row : rows)
        size = std::max(size, row.size());
    return size;
}

// `lines` one after another in one block, with where each ends, as a file's
// lines are read.
void resetLoaded(LineRows& rows, Rows head, const Rows& lines, std::size_t emptyRows)
{
    std::string text;
    std::vector<std::size_t> ends;
    for (const std::string& line : lines) {
        text += line;
        ends.push_back(text.size());
    }
    rows.Reset(std::move(head), std::move(text), std::move(ends), emptyRows);
}

// The rows most edit tests start from: one head row and two loaded lines.
const Rows Start = {"abc", "defgh", "ij"};

void resetStart(LineRows& rows, std::size_t emptyRows = 0)
{
    resetLoaded(rows, {Start.front()}, Rows(Start.begin() + 1, Start.end()), emptyRows);
}

Rows withEmptyRows(Rows rows, std::size_t emptyRows)
{
    rows.insert(rows.end(), emptyRows, std::string());
    return rows;
}

// A row view plus a stack of snapshots: what LineRows is meant to do,
// written the plain way.
class RowsModel {
public:
    explicit RowsModel(Rows rows) : states_{{std::move(rows), std::nullopt}}, longest_(longest(states_[0].rows)) {}

    const Rows& Current() const { return states_[at_].rows; }
    std::size_t Longest() const { return longest_; }
    bool CanUndo() const { return at_ > 0; }
    bool CanRedo() const { return at_ + 1 < states_.size(); }
    // The reset is the one clean state, and undoing every step reaches it.
    bool Modified() const { return at_ != 0; }
    // How many times typing joined the edit before it.
    int Joined() const { return joined_; }

    RowPosition Clamped(RowPosition at) const
    {
        const Rows& rows = Current();
        if (at.row >= rows.size())
            return {rows.size() - 1, rows.back().size()};
        return {at.row, std::min(at.column, rows[at.row].size())};
    }

    Rows Text(RowPosition from, RowPosition to) const
    {
        from = Clamped(from);
        to = Clamped(to);
        if (to < from)
            std::swap(from, to);
        const Rows& rows = Current();
        Rows text;
        for (std::size_t row = from.row; row <= to.row; ++row) {
            const std::size_t begin = row == from.row ? from.column : 0;
            const std::size_t end = row == to.row ? to.column : rows[row].size();
            text.push_back(rows[row].substr(begin, end - begin));
        }
        return text;
    }

    RowPosition Replace(RowPosition from, RowPosition to, const Rows& inserted, bool typed = false)
    {
        from = Clamped(from);
        to = Clamped(to);
        if (to < from)
            std::swap(from, to);
        if (from == to && inserted.size() == 1 && inserted.front().empty())
            return from;
        const Rows& rows = Current();
        Rows next(rows.begin(), rows.begin() + std::ptrdiff_t(from.row));
        for (std::size_t i = 0; i < inserted.size(); ++i) {
            std::string row = i == 0 ? rows[from.row].substr(0, from.column) : std::string();
            row += inserted[i];
            if (i + 1 == inserted.size())
                row += rows[to.row].substr(to.column);
            next.push_back(row);
        }
        next.insert(next.end(), rows.begin() + std::ptrdiff_t(to.row) + 1, rows.end());
        const RowPosition end = inserted.size() == 1
            ? RowPosition{from.row, from.column + inserted.front().size()}
            : RowPosition{from.row + inserted.size() - 1, inserted.back().size()};
        longest_ = std::max(longest_, longest(next));
        const bool joins = typed && from == to && inserted.size() == 1 && at_ > 0 && !CanRedo()
                        && states_[at_].typedTo == from;
        if (joins) {
            ++joined_;
            states_[at_] = {std::move(next), end};
            return end;
        }
        states_.resize(at_ + 1);
        states_.push_back({std::move(next), typed ? std::optional(end) : std::nullopt});
        ++at_;
        return end;
    }

    void Undo() { at_ -= CanUndo() ? 1 : 0; }
    void Redo() { at_ += CanRedo() ? 1 : 0; }

private:
    struct State {
        Rows rows;
        // Where the typing that made these rows ended, if it was typing.
        std::optional<RowPosition> typedTo;
    };
    std::vector<State> states_;
    std::size_t at_ = 0;
    std::size_t longest_ = 0;
    int joined_ = 0;
};

// Deterministic on every platform: only the engine's raw output is used,
// never a standard distribution.
class Dice {
public:
    std::size_t Below(std::size_t count) { return count == 0 ? 0 : std::size_t(engine_() % count); }
    bool Chance(std::size_t percent) { return Below(100) < percent; }

    std::string Bytes(std::size_t most)
    {
        static const std::string Alphabet = "ab\r\n\0"s;
        std::string bytes(Below(most + 1), ' ');
        for (char& byte : bytes)
            byte = Alphabet[Below(Alphabet.size())];
        return bytes;
    }

    Rows SomeRows(std::size_t most)
    {
        Rows rows(1 + Below(most));
        for (std::string& row : rows)
            row = Bytes(3);
        return rows;
    }

    // A place in or near the rows, past their ends now and then.
    RowPosition Near(const Rows& rows)
    {
        const std::size_t row = Below(rows.size() + 1);
        const std::size_t size = row < rows.size() ? rows[row].size() : 0;
        return {row, Below(size + 3)};
    }

private:
    std::mt19937 engine_{20261216};
};

}  // namespace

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
    void emptyTextBackAfterUndo();
    void undoRedoSteps();
    void newEditDropsRedo();
    void modified_data();
    void modified();
    void typing_data();
    void typing();
    void typingBeforeResetStaysThere();
    void typingAfterUndoIsNewEdit_data();
    void typingAfterUndoIsNewEdit();
    void matchesModel();
};

void TestLineRows::reset_data()
{
    QTest::addColumn<Rows>("head");
    QTest::addColumn<Rows>("lines");
    QTest::addColumn<int>("emptyRows");
    QTest::addColumn<Rows>("expected");
    QTest::addColumn<int>("longestRow");

    QTest::newRow("nothing is one empty row") << Rows{} << Rows{} << 0 << Rows{""} << 0;
    QTest::newRow("head only") << Rows{"ab", "", "cde"} << Rows{} << 0 << Rows{"ab", "", "cde"} << 3;
    QTest::newRow("loaded only") << Rows{} << Rows{"один", "", "x"} << 0 << Rows{"один", "", "x"}
                                 << int(std::string("один").size());
    QTest::newRow("empty loaded lines") << Rows{} << Rows{"", "", ""} << 0 << Rows{"", "", ""} << 0;
    QTest::newRow("line break and NUL bytes in lines")
        << Rows{} << Rows{"a\r\nb", "\0\0"s, "\n", "\r", "x\0y"s} << 0
        << Rows{"a\r\nb", "\0\0"s, "\n", "\r", "x\0y"s} << 4;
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
    QVERIFY(rows.Row(rows.Count()).empty());
    QVERIFY(rows.Row(rows.Count() + 1000).empty());
    QCOMPARE(rows.LongestRow(), std::size_t(longestRow));
    QCOMPARE(rows.End(), (RowPosition{expected.size() - 1, expected.back().size()}));
    QCOMPARE(shown(rows.Text({}, rows.End())), shown(expected));
    QVERIFY(!rows.IsModified());
    QVERIFY(!rows.CanUndo());
    QVERIFY(!rows.CanRedo());
    QCOMPARE(rows.Undo(), RowPosition{});
    QCOMPARE(shown(rows), shown(expected));
}

void TestLineRows::resetDropsEdits()
{
    LineRows rows;
    resetStart(rows);
    rows.Replace({0, 0}, {0, 0}, {"a much longer row than any"});
    rows.Replace({1, 0}, {2, 1}, {""});
    rows.Undo();

    resetLoaded(rows, {}, {"xy", "z"}, 0);

    QCOMPARE(shown(rows), shown(Rows{"xy", "z"}));
    QCOMPARE(rows.LongestRow(), std::size_t(2));
    QVERIFY(!rows.IsModified());
    QVERIFY(!rows.CanUndo());
    QVERIFY(!rows.CanRedo());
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
    QTest::newRow("a line break") << RowPosition{0, 3} << RowPosition{1, 0} << Rows{"", ""};
    QTest::newRow("across rows") << RowPosition{0, 1} << RowPosition{2, 1} << Rows{"bc", "defgh", "i"};
    QTest::newRow("everything") << RowPosition{0, 0} << RowPosition{2, 2} << Start;
    QTest::newRow("to before from") << RowPosition{2, 1} << RowPosition{0, 1} << Rows{"bc", "defgh", "i"};
    QTest::newRow("column past the row end") << RowPosition{0, 2} << RowPosition{0, 50} << Rows{"c"};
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
    QTest::addColumn<RowPosition>("end");
    // Where the replaced text ends once undone: `to` inside the rows.
    QTest::addColumn<RowPosition>("undoneEnd");
    QTest::addColumn<int>("longestRow");

    using P = RowPosition;
    QTest::newRow("insert in a row") << 0 << P{1, 2} << P{1, 2} << Rows{"XY"}
                                     << Rows{"abc", "deXYfgh", "ij"} << P{1, 4} << P{1, 2} << 7;
    QTest::newRow("replace in a row") << 0 << P{1, 1} << P{1, 4} << Rows{"Z"}
                                      << Rows{"abc", "dZh", "ij"} << P{1, 2} << P{1, 4} << 5;
    QTest::newRow("delete in a row") << 0 << P{0, 0} << P{0, 2} << Rows{""}
                                     << Rows{"c", "defgh", "ij"} << P{0, 0} << P{0, 2} << 5;
    QTest::newRow("insert bytes that are line breaks") << 0 << P{0, 1} << P{0, 1} << Rows{"\r\n\0"s}
                                                       << Rows{"a\r\n\0bc"s, "defgh", "ij"} << P{0, 4} << P{0, 1} << 6;
    QTest::newRow("join two rows") << 0 << P{0, 3} << P{1, 0} << Rows{""}
                                   << Rows{"abcdefgh", "ij"} << P{0, 3} << P{1, 0} << 8;
    QTest::newRow("join three rows") << 0 << P{0, 1} << P{2, 1} << Rows{"-"}
                                     << Rows{"a-j"} << P{0, 2} << P{2, 1} << 5;
    QTest::newRow("replace across rows by rows") << 0 << P{0, 2} << P{2, 1} << Rows{"X", "Y"}
                                                 << Rows{"abX", "Yj"} << P{1, 1} << P{2, 1} << 5;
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
    QTest::newRow("delete everything") << 0 << P{0, 0} << P{2, 2} << Rows{""}
                                       << Rows{""} << P{0, 0} << P{2, 2} << 5;
    QTest::newRow("delete everything, to far past the end") << 0 << P{0, 0} << P{99, 99} << Rows{""}
                                                            << Rows{""} << P{0, 0} << P{2, 2} << 5;
    QTest::newRow("replace everything") << 0 << P{0, 0} << P{2, 2} << Rows{"new", "text"}
                                        << Rows{"new", "text"} << P{1, 4} << P{2, 2} << 5;
    QTest::newRow("column past the row end") << 0 << P{0, 10} << P{0, 10} << Rows{"!"}
                                             << Rows{"abc!", "defgh", "ij"} << P{0, 4} << P{0, 3} << 5;
    QTest::newRow("past the last row is its end") << 0 << P{9, 0} << P{9, 0} << Rows{"!"}
                                                  << Rows{"abc", "defgh", "ij!"} << P{2, 3} << P{2, 2} << 5;
    QTest::newRow("from past the end, to inside") << 0 << P{5, 5} << P{1, 1} << Rows{""}
                                                  << Rows{"abc", "d"} << P{1, 1} << P{2, 2} << 5;
    QTest::newRow("to before from") << 0 << P{1, 3} << P{0, 1} << Rows{"*"}
                                    << Rows{"a*gh", "ij"} << P{0, 2} << P{1, 3} << 5;
    QTest::newRow("to before from in a row") << 0 << P{1, 4} << P{1, 1} << Rows{""}
                                             << Rows{"abc", "dh", "ij"} << P{1, 1} << P{1, 4} << 5;
    QTest::newRow("into a trailing empty row") << 2 << P{3, 0} << P{3, 0} << Rows{"x"}
                                               << Rows{"abc", "defgh", "ij", "x", ""} << P{3, 1} << P{3, 0} << 5;
    QTest::newRow("delete trailing empty rows") << 2 << P{2, 2} << P{4, 0} << Rows{""}
                                                << Rows{"abc", "defgh", "ij"} << P{2, 2} << P{4, 0} << 5;
    QTest::newRow("join a loaded line to an empty row") << 1 << P{2, 0} << P{3, 0} << Rows{"k"}
                                                        << Rows{"abc", "defgh", "k"} << P{2, 1} << P{3, 0} << 5;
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
    const Rows start = withEmptyRows(Start, std::size_t(emptyRows));

    QCOMPARE(rows.Replace(from, to, inserted), end);
    QCOMPARE(shown(rows), shown(expected));
    QCOMPARE(rows.LongestRow(), std::size_t(longestRow));
    QVERIFY(rows.IsModified());
    QVERIFY(rows.CanUndo());
    QVERIFY(!rows.CanRedo());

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

    rows.Replace({0, 0}, {0, 1}, {"A"});
    rows.Undo();
    rows.Replace(at, at, {""});
    QVERIFY(!rows.IsModified());
    QVERIFY(!rows.CanUndo());
    rows.Redo();
    QCOMPARE(shown(rows), shown(Rows{"Abc", "defgh", "ij"}));
}

void TestLineRows::emptyTextBackAfterUndo()
{
    LineRows rows;
    rows.Reset({}, {}, {}, 0);
    QCOMPARE(rows.Replace({0, 0}, {0, 0}, {"one", "two"}), (RowPosition{1, 3}));
    QCOMPARE(shown(rows), shown(Rows{"one", "two"}));

    QCOMPARE(rows.Undo(), RowPosition{});
    QCOMPARE(shown(rows), shown(Rows{""}));
    QVERIFY(!rows.IsModified());
    rows.Redo();
    QCOMPARE(shown(rows), shown(Rows{"one", "two"}));
}

// Several edits undone one by one back to the reset, then redone one by one.
void TestLineRows::undoRedoSteps()
{
    LineRows rows;
    resetStart(rows, 1);
    const std::vector<Change> changes = {
        {{1, 2}, {1, 2}, {"", ""}},     // Enter
        {{0, 0}, {0, 1}, {"A"}},        // a letter replaced
        {{2, 0}, {3, 1}, {""}},         // a row and a line break deleted
        {{0, 3}, {0, 3}, {"1", "2", "3"}},
        {{0, 0}, {99, 0}, {"all"}},     // everything replaced
    };
    std::vector<Rows> states = {withEmptyRows(Start, 1)};
    for (const Change& change : changes) {
        rows.Replace(change.from, change.to, change.rows);
        states.push_back(rows.Text({}, rows.End()));
    }
    QCOMPARE(shown(states[1]), shown(Rows{"abc", "de", "fgh", "ij", ""}));
    QCOMPARE(shown(states.back()), shown(Rows{"all"}));

    for (std::size_t undone = 1; undone < states.size(); ++undone) {
        rows.Undo();
        QCOMPARE(shown(rows), shown(states[states.size() - 1 - undone]));
    }
    QVERIFY(!rows.CanUndo());
    QVERIFY(!rows.IsModified());
    rows.Undo();
    QCOMPARE(shown(rows), shown(states.front()));

    for (std::size_t redone = 1; redone < states.size(); ++redone) {
        rows.Redo();
        QCOMPARE(shown(rows), shown(states[redone]));
        QVERIFY(rows.IsModified());
    }
    QVERIFY(!rows.CanRedo());
    QCOMPARE(rows.Redo(), RowPosition{});
    QCOMPARE(shown(rows), shown(states.back()));
}

void TestLineRows::newEditDropsRedo()
{
    LineRows rows;
    resetStart(rows);
    rows.Replace({0, 0}, {0, 1}, {"A"});
    rows.Replace({1, 0}, {1, 1}, {"D"});
    rows.Undo();
    QVERIFY(rows.CanRedo());

    rows.Replace({2, 0}, {2, 1}, {"I"});
    QVERIFY(!rows.CanRedo());
    rows.Redo();
    QCOMPARE(shown(rows), shown(Rows{"Abc", "defgh", "Ij"}));

    rows.Undo();
    QCOMPARE(shown(rows), shown(Rows{"Abc", "defgh", "ij"}));
    QVERIFY(rows.IsModified());
    rows.Undo();
    QCOMPARE(shown(rows), shown(Start));
    QVERIFY(!rows.IsModified());
    QVERIFY(!rows.CanUndo());
    rows.Redo();
    rows.Redo();
    QCOMPARE(shown(rows), shown(Rows{"Abc", "defgh", "Ij"}));
}

void TestLineRows::modified_data()
{
    // e: a letter replaced; t: a letter typed at the start; d: the first
    // letter deleted; u: undo; r: redo.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("canUndo");
    QTest::addColumn<bool>("canRedo");

    QTest::newRow("reset") << "" << false << false << false;
    QTest::newRow("an edit") << "e" << true << true << false;
    QTest::newRow("undone") << "eu" << false << false << true;
    QTest::newRow("redone") << "eur" << true << true << false;
    QTest::newRow("two edits, one undone") << "eeu" << true << true << true;
    QTest::newRow("two edits undone") << "eeuu" << false << false << true;
    QTest::newRow("undo with nothing left") << "euu" << false << false << true;
    QTest::newRow("a new edit after undo") << "eue" << true << true << false;
    QTest::newRow("that edit undone") << "eueu" << false << false << true;
    QTest::newRow("new edit after partial undo") << "eeuue" << true << true << false;
    QTest::newRow("back to clean after a dropped redo") << "eeueuu" << false << false << true;
    QTest::newRow("the redo that was dropped") << "eeueuur" << true << true << true;
    // The same bytes as at the reset, by two edits: still changed.
    QTest::newRow("typed then deleted") << "td" << true << true << false;
    QTest::newRow("typed then deleted, one undone") << "tdu" << true << true << true;
    QTest::newRow("typed then deleted, both undone") << "tduu" << false << false << true;
}

void TestLineRows::modified()
{
    QFETCH(QString, steps);
    QFETCH(bool, modified);
    QFETCH(bool, canUndo);
    QFETCH(bool, canRedo);

    LineRows rows;
    resetStart(rows);
    for (const QChar step : steps) {
        switch (step.toLatin1()) {
        case 'e': rows.Replace({0, 0}, {0, 1}, {"x"}); break;
        case 't': rows.Replace({0, 0}, {0, 0}, {"x"}); break;
        case 'd': rows.Replace({0, 0}, {0, 1}, {""}); break;
        case 'u': rows.Undo(); break;
        case 'r': rows.Redo(); break;
        }
    }
    QCOMPARE(rows.IsModified(), modified);
    QCOMPARE(rows.CanUndo(), canUndo);
    QCOMPARE(rows.CanRedo(), canRedo);
    if (!modified)
        QCOMPARE(shown(rows), shown(Start));
}

void TestLineRows::typing_data()
{
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<Rows>("expected");
    QTest::addColumn<int>("undoSteps");
    // The rows once the last undo step is undone.
    QTest::addColumn<Rows>("oneUndone");

    using P = RowPosition;
    QTest::newRow("letters typed one after another")
        << Changes{{P{0, 3}, P{0, 3}, {"x"}}, {P{0, 4}, P{0, 4}, {"y"}}, {P{0, 5}, P{0, 5}, {"z"}}}
        << Rows{"abcxyz", "defgh", "ij"} << 1 << Start;
    QTest::newRow("pieces typed one after another")
        << Changes{{P{1, 0}, P{1, 0}, {"12"}}, {P{1, 2}, P{1, 2}, {"345"}}, {P{1, 5}, P{1, 5}, {"\r\n"}}}
        << Rows{"abc", "12345\r\ndefgh", "ij"} << 1 << Start;
    QTest::newRow("typed behind, past the row end")
        << Changes{{P{0, 3}, P{0, 3}, {"x"}}, {P{0, 40}, P{0, 40}, {"y"}}}
        << Rows{"abcxy", "defgh", "ij"} << 1 << Start;
    QTest::newRow("typed elsewhere")
        << Changes{{P{0, 3}, P{0, 3}, {"x"}}, {P{1, 0}, P{1, 0}, {"y"}}}
        << Rows{"abcx", "ydefgh", "ij"} << 2 << Rows{"abcx", "defgh", "ij"};
    QTest::newRow("typed in front of the last")
        << Changes{{P{0, 3}, P{0, 3}, {"x"}}, {P{0, 3}, P{0, 3}, {"y"}}}
        << Rows{"abcyx", "defgh", "ij"} << 2 << Rows{"abcx", "defgh", "ij"};
    QTest::newRow("a deletion behind typing")
        << Changes{{P{0, 3}, P{0, 3}, {"x"}}, {P{0, 3}, P{0, 4}, {""}}}
        << Start << 2 << Rows{"abcx", "defgh", "ij"};
    QTest::newRow("typing behind a deletion")
        << Changes{{P{0, 2}, P{0, 3}, {""}}, {P{0, 2}, P{0, 2}, {"z"}}}
        << Rows{"abz", "defgh", "ij"} << 2 << Rows{"ab", "defgh", "ij"};
    QTest::newRow("typing over a selection behind typing")
        << Changes{{P{0, 3}, P{0, 3}, {"x"}}, {P{0, 4}, P{1, 0}, {"y"}}}
        << Rows{"abcxydefgh", "ij"} << 2 << Rows{"abcx", "defgh", "ij"};
    QTest::newRow("typing behind typing over a selection")
        << Changes{{P{0, 1}, P{0, 2}, {"x"}}, {P{0, 2}, P{0, 2}, {"y"}}}
        << Rows{"axyc", "defgh", "ij"} << 1 << Start;
    QTest::newRow("enter behind typing")
        << Changes{{P{0, 3}, P{0, 3}, {"x"}}, {P{0, 4}, P{0, 4}, {"", ""}}}
        << Rows{"abcx", "", "defgh", "ij"} << 2 << Rows{"abcx", "defgh", "ij"};
    QTest::newRow("typing behind enter")
        << Changes{{P{0, 3}, P{0, 3}, {"", ""}}, {P{1, 0}, P{1, 0}, {"x"}}}
        << Rows{"abc", "x", "defgh", "ij"} << 2 << Rows{"abc", "", "defgh", "ij"};
    QTest::newRow("rows pasted behind typing")
        << Changes{{P{0, 3}, P{0, 3}, {"x"}}, {P{0, 4}, P{0, 4}, {"1", "2"}}}
        << Rows{"abcx1", "2", "defgh", "ij"} << 2 << Rows{"abcx", "defgh", "ij"};
    QTest::newRow("typing, enter, typing")
        << Changes{{P{2, 2}, P{2, 2}, {"k"}}, {P{2, 3}, P{2, 3}, {"l"}}, {P{2, 4}, P{2, 4}, {"", ""}},
                   {P{3, 0}, P{3, 0}, {"m"}}, {P{3, 1}, P{3, 1}, {"n"}}}
        << Rows{"abc", "defgh", "ijkl", "mn"} << 3 << Rows{"abc", "defgh", "ijkl", ""};
}

void TestLineRows::typing()
{
    QFETCH(Changes, changes);
    QFETCH(Rows, expected);
    QFETCH(int, undoSteps);
    QFETCH(Rows, oneUndone);

    LineRows rows;
    resetStart(rows);
    // What a text box sends as typing: one row of text, never Enter or a deletion.
    for (const Change& change : changes)
        rows.Replace(change.from, change.to, change.rows, change.rows.size() == 1 && !change.rows.front().empty());
    QCOMPARE(shown(rows), shown(expected));

    rows.Undo();
    QCOMPARE(shown(rows), shown(oneUndone));
    int steps = 1;
    while (rows.CanUndo()) {
        rows.Undo();
        ++steps;
    }
    QCOMPARE(steps, undoSteps);
    QCOMPARE(shown(rows), shown(Start));
    QVERIFY(!rows.IsModified());

    while (rows.CanRedo())
        rows.Redo();
    QCOMPARE(shown(rows), shown(expected));
}

// Typing before a reset is not continued by typing right behind it after.
void TestLineRows::typingBeforeResetStaysThere()
{
    LineRows rows;
    resetStart(rows);
    rows.Replace({0, 0}, {0, 0}, {"x"}, true);
    resetStart(rows);

    rows.Replace({0, 1}, {0, 1}, {"y"}, true);
    QCOMPARE(shown(rows), shown(Rows{"aybc", "defgh", "ij"}));
    rows.Undo();
    QCOMPARE(shown(rows), shown(Start));
    QVERIFY(!rows.CanUndo());
    QVERIFY(!rows.IsModified());
}

void TestLineRows::typingAfterUndoIsNewEdit_data()
{
    QTest::addColumn<Changes>("earlier");
    QTest::addColumn<Rows>("expected");

    QTest::newRow("undone back to the reset") << Changes{} << Rows{"abyc", "defgh", "ij"};
    QTest::newRow("undone back to an earlier edit")
        << Changes{{RowPosition{0, 0}, RowPosition{0, 1}, {"AA"}}} << Rows{"AAybc", "defgh", "ij"};
}

// Typing undone, then typing right where the undone typing ended: a new edit
// that drops the redo, never a part of the undone one.
void TestLineRows::typingAfterUndoIsNewEdit()
{
    QFETCH(Changes, earlier);
    QFETCH(Rows, expected);

    LineRows rows;
    resetStart(rows);
    for (const Change& change : earlier)
        rows.Replace(change.from, change.to, change.rows);
    const Rows before = rows.Text({}, rows.End());
    QCOMPARE(rows.Replace({0, 1}, {0, 1}, {"x"}, true), (RowPosition{0, 2}));
    rows.Undo();
    QCOMPARE(shown(rows), shown(before));

    rows.Replace({0, 2}, {0, 2}, {"y"}, true);
    QCOMPARE(shown(rows), shown(expected));
    QVERIFY(rows.IsModified());
    QVERIFY(!rows.CanRedo());
    rows.Undo();
    QCOMPARE(shown(rows), shown(before));
    QCOMPARE(rows.IsModified(), !earlier.empty());
    QCOMPARE(rows.CanUndo(), !earlier.empty());
    rows.Redo();
    QCOMPARE(shown(rows), shown(expected));
}

// Thousands of random edits, undos and redos, with mostly typing at the
// place the last edit ended, checked after every step against the model.
void TestLineRows::matchesModel()
{
    const Rows head = {"h\r\n", ""};
    const Rows lines = {"ab", "", "\0b\r"s, "a\nb"};
    LineRows rows;
    resetLoaded(rows, head, lines, 2);
    Rows start = head;
    start.insert(start.end(), lines.begin(), lines.end());
    RowsModel model(withEmptyRows(start, 2));

    Dice dice;
    RowPosition cursor;  // where the last edit, undo or redo ended
    RowPosition edited;  // where the last edit ended, even when undone since
    for (int step = 0; step < 5000; ++step) {
        const QByteArray where = "step " + QByteArray::number(step);
        const char* at = where.constData();
        const std::size_t choice = dice.Below(100);
        if (choice < 40) {
            const std::string typed = dice.Bytes(2);
            const RowPosition place = dice.Chance(75) ? cursor : edited;
            const RowPosition expected = model.Replace(place, place, {typed}, true);
            edited = cursor = rows.Replace(place, place, {typed}, true);
            QVERIFY2(cursor == expected, at);
        } else if (choice < 65) {
            const RowPosition from = dice.Near(model.Current());
            const RowPosition to = dice.Chance(30) ? from : dice.Near(model.Current());
            const Rows inserted = dice.Chance(30) ? Rows{""} : dice.SomeRows(3);
            // Typed over a selection, or pasted.
            const bool typed = inserted.size() == 1 && dice.Chance(50);
            const RowPosition expected = model.Replace(from, to, inserted, typed);
            edited = cursor = rows.Replace(from, to, inserted, typed);
            QVERIFY2(cursor == expected, at);
        } else if (choice < 83) {
            model.Undo();
            cursor = rows.Undo();
        } else if (choice < 95) {
            model.Redo();
            cursor = rows.Redo();
        } else {
            const RowPosition from = dice.Near(model.Current());
            const RowPosition to = dice.Near(model.Current());
            QVERIFY2(shown(rows.Text(from, to)) == shown(model.Text(from, to)), at);
            QVERIFY2(rows.Clamped(from) == model.Clamped(from), at);
        }
        QVERIFY2(shown(rows) == shown(model.Current()), at);
        QVERIFY2(rows.Row(rows.Count()).empty(), at);
        QVERIFY2(rows.IsModified() == model.Modified(), at);
        QVERIFY2(rows.CanUndo() == model.CanUndo(), at);
        QVERIFY2(rows.CanRedo() == model.CanRedo(), at);
        QVERIFY2(rows.LongestRow() == model.Longest(), at);
        QVERIFY2(rows.End() == model.Clamped({SIZE_MAX, 0}), at);
    }
    // The run has to have typed on and on for the test to mean anything.
    QVERIFY2(model.Joined() > 200, QByteArray::number(model.Joined()).constData());
}

QTEST_APPLESS_MAIN(TestLineRows)
#include "tst_linerows.moc"
