// A long pseudo-random run of the line editor's rows: edits, undos and
// redos checked after every step against a plain model of rows and
// snapshots.
#include <QtTest>  // before LineRows.h: see LineRowsTestSupport.h

#include "LineRowsTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;
using namespace linerowstest;

namespace {

std::size_t longest(const Rows& rows)
{
    std::size_t size = 0;
    for (const std::string& row : rows)
        size = std::max(size, row.size());
    return size;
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

class TestLineRowsModel : public QObject {
    Q_OBJECT

private slots:
    void matchesModel();
};

// Thousands of random edits, undos and redos, with mostly typing at the
// place the last edit ended, checked after every step against the model.
void TestLineRowsModel::matchesModel()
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

QTEST_APPLESS_MAIN(TestLineRowsModel)
#include "tst_linerowsmodel.moc"
