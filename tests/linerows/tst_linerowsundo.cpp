// Tests of the line editor's rows' undo and redo: edits undone one by one
// back to the reset, a new edit dropping the redo, whether the rows are
// modified, and the typing kept as one edit.
#include <QtTest>  // before LineRows.h: see LineRowsTestSupport.h

#include "LineRowsTestSupport.h"

#include <vector>

using namespace linerowstest;

// One Replace call.
struct Change {
    RowPosition from;
    RowPosition to;
    // The rows that replace the text between from and to, with a line break between neighbours:
    // {""} only deletes, {"", ""} puts in one line break, {"1", "2"} puts in a break with text on
    // both sides.
    Rows rows;
};
using Changes = std::vector<Change>;

// Qt Test stores a data column's values by their meta type, so Changes needs one before
// addColumn<Changes> and QFETCH can use it.
Q_DECLARE_METATYPE(Changes)

class TestLineRowsUndo : public QObject {
    Q_OBJECT

private slots:
    void emptyTextBackAfterUndo();
    void undoRedoSteps();
    void newEditDropsRedo();
    // Qt Test calls a slot ending in _data to fill the table for the slot of the same name, then
    // runs that slot once per table row; the two names must stay in step.
    void modified_data();
    void modified();
    void typing_data();
    void typing();
    void typingBeforeResetStaysThere();
    void typingAfterUndoIsNewEdit_data();
    void typingAfterUndoIsNewEdit();
};

void TestLineRowsUndo::emptyTextBackAfterUndo()
{
    LineRows rows;
    // A reset with no rows still leaves one empty row, so the undo below ends at {""}, not at no
    // rows at all.
    rows.Reset({}, {}, {}, 0);
    // Replace returns the place right behind what it put in: "two" lands in row 1 and is 3 long,
    // hence {1, 3}. The parentheses around the expected value keep its comma from splitting the
    // macro's arguments.
    QCOMPARE(rows.Replace({0, 0}, {0, 0}, {"one", "two"}), (RowPosition{1, 3}));
    QCOMPARE(shown(rows), shown(Rows{"one", "two"}));

    QCOMPARE(rows.Undo(), RowPosition{});
    QCOMPARE(shown(rows), shown(Rows{""}));
    QVERIFY(!rows.IsModified());
    rows.Redo();
    QCOMPARE(shown(rows), shown(Rows{"one", "two"}));
}

// Several edits undone one by one back to the reset, then redone one by one.
void TestLineRowsUndo::undoRedoSteps()
{
    LineRows rows;
    resetStart(rows, 1);
    // Each change works on the text the one before it left: "Abc", "de", "fgh", "ij", "" after the
    // second, "Abc", "de", "j", "" after the third, since {2, 0} to {3, 1} takes out "fgh", the
    // break and the "i". Row 99 of the last change lies past the end and counts as the end of the
    // text.
    const std::vector<Change> changes = {
        {{1, 2}, {1, 2}, {"", ""}},     // Enter
        {{0, 0}, {0, 1}, {"A"}},        // a letter replaced
        {{2, 0}, {3, 1}, {""}},         // a row and a line break deleted
        {{0, 3}, {0, 3}, {"1", "2", "3"}},
        {{0, 0}, {99, 0}, {"all"}},     // everything replaced
    };
    // states[n] is the text after n changes, with the reset text at 0. With five changes there are
    // six states, so the first undo must give states[4] and the fifth states[0].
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
    // One undo more than there were edits must leave the text alone.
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

void TestLineRowsUndo::newEditDropsRedo()
{
    LineRows rows;
    resetStart(rows);
    rows.Replace({0, 0}, {0, 1}, {"A"});
    rows.Replace({1, 0}, {1, 1}, {"D"});
    rows.Undo();
    QVERIFY(rows.CanRedo());

    // Only the undone "D" edit is dropped; the "A" edit stays below the new one, so two undos lead
    // back to the reset and two redos bring "A" and "I", never "D".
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

void TestLineRowsUndo::modified_data()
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
    // The third e drops the redo left by the first u, so two edits are in place again and two
    // undos reach the reset text.
    QTest::newRow("back to clean after a dropped redo") << "eeueuu" << false << false << true;
    QTest::newRow("the redo that was dropped") << "eeueuur" << true << true << true;
    // The same bytes as at the reset, by two edits: still changed.
    QTest::newRow("typed then deleted") << "td" << true << true << false;
    QTest::newRow("typed then deleted, one undone") << "tdu" << true << true << true;
    QTest::newRow("typed then deleted, both undone") << "tduu" << false << false << true;
}

void TestLineRowsUndo::modified()
{
    QFETCH(QString, steps);
    QFETCH(bool, modified);
    QFETCH(bool, canUndo);
    QFETCH(bool, canRedo);

    LineRows rows;
    resetStart(rows);
    for (const QChar step : steps) {
        switch (step.toLatin1()) {
        // A second e replaces "x" with the same "x" and still counts as an edit of its own, which
        // "eeu" relies on.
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
    // Checked one way only: a clean state must show the reset text, but the reset text need not be
    // clean, as "td" shows.
    if (!modified)
        QCOMPARE(shown(rows), shown(Start));
}

void TestLineRowsUndo::typing_data()
{
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<Rows>("expected");
    QTest::addColumn<int>("undoSteps");
    // The rows once the last undo step is undone.
    QTest::addColumn<Rows>("oneUndone");

    using P = RowPosition;
    // Each letter goes in exactly where the one before ended, at 3, 4 and 5, so the three share
    // one undo step.
    QTest::newRow("letters typed one after another")
        << Changes{{P{0, 3}, P{0, 3}, {"x"}}, {P{0, 4}, P{0, 4}, {"y"}}, {P{0, 5}, P{0, 5}, {"z"}}}
        << Rows{"abcxyz", "defgh", "ij"} << 1 << Start;
    // The line break characters come inside a single row's text here, so they stay bytes of row 1
    // and no new row is made; the piece still counts as typing.
    QTest::newRow("pieces typed one after another")
        << Changes{{P{1, 0}, P{1, 0}, {"12"}}, {P{1, 2}, P{1, 2}, {"345"}}, {P{1, 5}, P{1, 5}, {"\r\n"}}}
        << Rows{"abc", "12345\r\ndefgh", "ij"} << 1 << Start;
    // Row 0 holds four letters after the "x", so column 40 is taken as column 4. That is where the
    // "x" ended, and the "y" joins its step.
    QTest::newRow("typed behind, past the row end")
        << Changes{{P{0, 3}, P{0, 3}, {"x"}}, {P{0, 40}, P{0, 40}, {"y"}}}
        << Rows{"abcxy", "defgh", "ij"} << 1 << Start;
    QTest::newRow("typed elsewhere")
        << Changes{{P{0, 3}, P{0, 3}, {"x"}}, {P{1, 0}, P{1, 0}, {"y"}}}
        << Rows{"abcx", "ydefgh", "ij"} << 2 << Rows{"abcx", "defgh", "ij"};
    // The second letter goes in where the "x" began, not where it ended, so it starts a step of
    // its own.
    QTest::newRow("typed in front of the last")
        << Changes{{P{0, 3}, P{0, 3}, {"x"}}, {P{0, 3}, P{0, 3}, {"y"}}}
        << Rows{"abcyx", "defgh", "ij"} << 2 << Rows{"abcx", "defgh", "ij"};
    QTest::newRow("a deletion behind typing")
        << Changes{{P{0, 3}, P{0, 3}, {"x"}}, {P{0, 3}, P{0, 4}, {""}}}
        << Start << 2 << Rows{"abcx", "defgh", "ij"};
    QTest::newRow("typing behind a deletion")
        << Changes{{P{0, 2}, P{0, 3}, {""}}, {P{0, 2}, P{0, 2}, {"z"}}}
        << Rows{"abz", "defgh", "ij"} << 2 << Rows{"ab", "defgh", "ij"};
    // The "y" starts where the typing ended but also takes out the line break up to {1, 0}.
    // Replacing something starts a new step, even when flagged as typing.
    QTest::newRow("typing over a selection behind typing")
        << Changes{{P{0, 3}, P{0, 3}, {"x"}}, {P{0, 4}, P{1, 0}, {"y"}}}
        << Rows{"abcxydefgh", "ij"} << 2 << Rows{"abcx", "defgh", "ij"};
    // The other way round they join: the first edit replaces the "b", the second only inserts
    // behind it, and one undo brings the "b" back.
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
    // "kl" is one step, the line break the second and "mn" the third; the break keeps the two runs
    // of typing apart.
    QTest::newRow("typing, enter, typing")
        << Changes{{P{2, 2}, P{2, 2}, {"k"}}, {P{2, 3}, P{2, 3}, {"l"}}, {P{2, 4}, P{2, 4}, {"", ""}},
                   {P{3, 0}, P{3, 0}, {"m"}}, {P{3, 1}, P{3, 1}, {"n"}}}
        << Rows{"abc", "defgh", "ijkl", "mn"} << 3 << Rows{"abc", "defgh", "ijkl", ""};
}

void TestLineRowsUndo::typing()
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
    // Starts at 1 for the undo already made above, whose result is compared on its own.
    int steps = 1;
    while (rows.CanUndo()) {
        rows.Undo();
        ++steps;
    }
    QCOMPARE(steps, undoSteps);
    QCOMPARE(shown(rows), shown(Start));
    QVERIFY(!rows.IsModified());

    // Joined typing must also come back whole, not just its first or last piece.
    while (rows.CanRedo())
        rows.Redo();
    QCOMPARE(shown(rows), shown(expected));
}

// Typing before a reset is not continued by typing right behind it after.
void TestLineRowsUndo::typingBeforeResetStaysThere()
{
    LineRows rows;
    resetStart(rows);
    // This typing ends at {0, 1}, the very place where the typing after the reset begins.
    rows.Replace({0, 0}, {0, 0}, {"x"}, true);
    resetStart(rows);

    rows.Replace({0, 1}, {0, 1}, {"y"}, true);
    QCOMPARE(shown(rows), shown(Rows{"aybc", "defgh", "ij"}));
    rows.Undo();
    QCOMPARE(shown(rows), shown(Start));
    QVERIFY(!rows.CanUndo());
    QVERIFY(!rows.IsModified());
}

void TestLineRowsUndo::typingAfterUndoIsNewEdit_data()
{
    QTest::addColumn<Changes>("earlier");
    QTest::addColumn<Rows>("expected");

    QTest::newRow("undone back to the reset") << Changes{} << Rows{"abyc", "defgh", "ij"};
    QTest::newRow("undone back to an earlier edit")
        << Changes{{RowPosition{0, 0}, RowPosition{0, 1}, {"AA"}}} << Rows{"AAybc", "defgh", "ij"};
}

// Typing undone, then typing right where the undone typing ended: a new edit
// that drops the redo, never a part of the undone one.
void TestLineRowsUndo::typingAfterUndoIsNewEdit()
{
    QFETCH(Changes, earlier);
    QFETCH(Rows, expected);

    LineRows rows;
    resetStart(rows);
    for (const Change& change : earlier)
        rows.Replace(change.from, change.to, change.rows);
    const Rows before = rows.Text({}, rows.End());
    // The returned {0, 2} is where the "y" goes in below, so only the undo in between keeps the
    // two apart.
    QCOMPARE(rows.Replace({0, 1}, {0, 1}, {"x"}, true), (RowPosition{0, 2}));
    rows.Undo();
    QCOMPARE(shown(rows), shown(before));

    rows.Replace({0, 2}, {0, 2}, {"y"}, true);
    QCOMPARE(shown(rows), shown(expected));
    QVERIFY(rows.IsModified());
    QVERIFY(!rows.CanRedo());
    rows.Undo();
    QCOMPARE(shown(rows), shown(before));
    // With an earlier edit still in place the text stays changed and undoable; without one this is
    // the reset state.
    QCOMPARE(rows.IsModified(), !earlier.empty());
    QCOMPARE(rows.CanUndo(), !earlier.empty());
    rows.Redo();
    QCOMPARE(shown(rows), shown(expected));
}

// No application object is made, as these tests need neither widgets nor an event loop. The moc
// file is included because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestLineRowsUndo)
#include "tst_linerowsundo.moc"
