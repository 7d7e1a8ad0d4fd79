// Tests of the line editor's rows (TRowView in TForm6) driven as a user
// drives a text box: keys, clicks and the clipboard on real task files, with
// the rows shown and the bytes saved checked. Rows viewed only, big files,
// loading and the screen reader: tst_editorrowsread.
#include "RowsFixture.h"

#include <QInputMethodEvent>
#include <QScrollBar>

using namespace rowstest;

namespace {

// The image of the `row`-th row in sight.
QImage RowImage(editor::TRowView* memo, int row)
{
    // Taken as a QImage so that two rows can be compared pixel by pixel.
    const QImage view = memo->viewport()->grab().toImage();
    // Rows count from the top of the view, so the number matches the memo's own row only while
    // nothing is scrolled.
    return view.copy(0, row * RowHeight(memo), view.width(), RowHeight(memo));
}

// Where the cursor is drawn, from the left of the view.
int CursorX(QWidget* memo) { return memo->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(); }

}  // namespace

// Most tests go the same way: open the start file, put the cursor on a row, send keys or clicks,
// then compare the cursor, the rows shown and, after an edit, the bytes saved. The start lines
// begin at FirstRow, row 7. A row shows a stored CR LF as the one mark "↵", and that difference
// between what is shown and what is stored runs through all the tests.
class EditorRowsTest : public QObject, public RowsFixture {
    Q_OBJECT

private slots:
    // A fresh editor for every data row: undo history, clipboard notes and the file must not pass
    // from one case to the next.
    void init() { Start(); }
    void cleanup() { Stop(); }

    // Qt Test pairs a slot with its table by the "_data" suffix, so the two names have to change
    // together.
    void keysMoveTheCursor_data();
    void keysMoveTheCursor();
    void pagesMoveByWhatIsInSight();
    void selectAll();
    void keysEditAndSave_data();
    void keysEditAndSave();
    void keysThatTypeNothing_data();
    void keysThatTypeNothing();
    void tabMovesTheFocusOn_data();
    void tabMovesTheFocusOn();

    void undoTakesBackATypedWord_data();
    void undoTakesBackATypedWord();
    void typingOverASelectionIsOneStep();
    void aMoveBetweenTypingMakesTwoSteps();

    void copyAndCutAcrossRows();
    void insertKeysCopyCutAndPaste();
    void paste_data();
    void paste();
    void controlBytesShowAndSurvive_data();
    void controlBytesShowAndSurvive();

    void clicksPlaceTheCursor();
    void doubleClickSelectsAWord_data();
    void doubleClickSelectsAWord();
    void dragSelects();

    void marksDrawDifferently();
    void marksTakeTheirWidth();
    void typedCharacterTheCodePageCannotHold();
};

// --------------------------------------------------------------- moving --

void EditorRowsTest::keysMoveTheCursor_data()
{
    // Rows used below: 7 is "один два  три", 13 bytes; 8 is "ab"; 9 is "Два", CR LF, "ряда", 9
    // bytes; 10 is ten letters "a"; 11 holds two bytes. The last row is empty, so its end is
    // column 0.
    QTest::addColumn<int>("row");  // where the keys start, at column 0
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("cursorRow");
    QTest::addColumn<int>("cursorColumn");  // in bytes: CR LF is two
    QTest::addColumn<QString>("selected");

    QTest::newRow("Right at a row's end goes to the next row") << 8 << QStringList{"End", "Right"} << 9 << 0 << "";
    QTest::newRow("Left at a row's start goes to the row above's end") << 9 << QStringList{"Left"} << 8 << 2 << "";
    QTest::newRow("Right on the last row's end stays") << 9 << QStringList{"Ctrl+End", "Right"} << LastRow << 0 << "";
    QTest::newRow("Left at the first row's start stays") << 0 << QStringList{"Left"} << 0 << 0 << "";
    // The four steps stop at columns 1, 2, 3 and 5. Column 4 lies between CR and LF, where the
    // cursor must not stand, or typing would split the pair.
    QTest::newRow("Right steps over the line break mark at once") << 9 << QStringList{"Right*4"} << 9 << 5 << "";
    // From column 9 the steps go 8, 7, 6, 5 and then 3, over both bytes of the mark.
    QTest::newRow("Left steps over the line break mark at once") << 9 << QStringList{"End", "Left*5"} << 9 << 3 << "";
    QTest::newRow("Shift+Right selects the mark whole") << 9 << QStringList{"Right*3", "Shift+Right"} << 9 << 5 << "↵";
    QTest::newRow("Down keeps its aim past a shorter row") << 10 << QStringList{"Right*6", "Down"} << 11 << 2 << "";
    // The cursor stands at column 2 in the short row 11, but the aim of 6 is remembered and used
    // again in row 12.
    QTest::newRow("Down comes back to the aim") << 10 << QStringList{"Right*6", "Down*2"} << 12 << 6 << "";
    QTest::newRow("Up comes back to the aim") << 12 << QStringList{"Right*6", "Up*2"} << 10 << 6 << "";
    // Row 11 cuts the column to 2 and Left makes it 1. That 1 becomes the new aim, so row 12 is
    // entered at 1 and not at 6.
    QTest::newRow("a move sideways aims anew") << 10 << QStringList{"Right*6", "Down", "Left", "Down"} << 12 << 1 << "";
    QTest::newRow("Down on the last row stays") << 9 << QStringList{"Ctrl+End", "Down"} << LastRow << 0 << "";
    QTest::newRow("Home") << 7 << QStringList{"Right*3", "Home"} << 7 << 0 << "";
    QTest::newRow("End") << 7 << QStringList{"End"} << 7 << 13 << "";
    QTest::newRow("End after the mark") << 9 << QStringList{"End"} << 9 << 9 << "";
    QTest::newRow("Ctrl+End") << 7 << QStringList{"Right*2", "Ctrl+End"} << LastRow << 0 << "";
    QTest::newRow("Ctrl+Home") << 9 << QStringList{"Right*2", "Ctrl+Home"} << 0 << 0 << "";
    // The word stops of row 7 are 0, 5, 10 and 13: a step right passes the word and all the spaces
    // after it. The cases down to "Ctrl+Left to the row's start" use the same stops.
    QTest::newRow("Ctrl+Right to the next word") << 7 << QStringList{"Ctrl+Right"} << 7 << 5 << "";
    QTest::newRow("Ctrl+Right over two spaces") << 7 << QStringList{"Ctrl+Right*2"} << 7 << 10 << "";
    QTest::newRow("Ctrl+Right to the row's end") << 7 << QStringList{"Ctrl+Right*3"} << 7 << 13 << "";
    QTest::newRow("Ctrl+Right on to the next row") << 7 << QStringList{"Ctrl+Right*4"} << 8 << 0 << "";
    // The mark parts words as a space does: one step passes "Два" and the mark to column 5.
    QTest::newRow("Ctrl+Right over the mark") << 9 << QStringList{"Ctrl+Right"} << 9 << 5 << "";
    QTest::newRow("Ctrl+Left to the word's start") << 7 << QStringList{"End", "Ctrl+Left"} << 7 << 10 << "";
    QTest::newRow("Ctrl+Left to the row's start") << 7 << QStringList{"End", "Ctrl+Left*3"} << 7 << 0 << "";
    QTest::newRow("Ctrl+Left on to the row above") << 8 << QStringList{"Ctrl+Left"} << 7 << 13 << "";
    QTest::newRow("Ctrl+Left over the mark") << 9 << QStringList{"End", "Ctrl+Left*2"} << 9 << 0 << "";

    // These two edits change nothing, so they belong here, where the memo must end unmodified;
    // keysEditAndSave demands a change.
    QTest::newRow("Backspace at the first row's start does nothing") << 0 << QStringList{"Backspace"} << 0 << 0 << "";
    QTest::newRow("Delete at the last row's end does nothing") << 9 << QStringList{"Ctrl+End", "Del"} << LastRow << 0
                                                                << "";

    QTest::newRow("Shift+Right") << 7 << QStringList{"Shift+Right*4"} << 7 << 4 << "один";
    QTest::newRow("Shift+Left") << 7 << QStringList{"End", "Shift+Left*3"} << 7 << 10 << "три";
    // A break between rows is selected as "\n", while a CR LF inside a row is "↵"; the two must
    // stay distinct in copied text.
    QTest::newRow("Shift+Left over a row's start selects the break") << 8 << QStringList{"Shift+Left"} << 7 << 13 << "\n";
    QTest::newRow("Ctrl+Shift+Right selects a word") << 7 << QStringList{"Ctrl+Shift+Right"} << 7 << 5 << "один ";
    // Shift+Down aims at column 5 but row 8 has only 2, so the selection runs from row 7 column 5
    // to the end of "ab".
    QTest::newRow("Shift+Down, Shift+End") << 7 << QStringList{"Right*5", "Shift+Down", "Shift+End"} << 8 << 2
                                           << "два  три\nab";
    QTest::newRow("Shift+End across rows with a mark") << 8 << QStringList{"Shift+Down", "Shift+End"} << 9 << 9
                                                       << "ab\nДва↵ряда";
    QTest::newRow("Shift+Home") << 9 << QStringList{"End", "Shift+Home"} << 9 << 0 << "Два↵ряда";
    QTest::newRow("Ctrl+Shift+Home") << 1 << QStringList{"Right*2", "Ctrl+Shift+Home"} << 0 << 0 << "090 - 5\n07";
    // Right goes to the selection's end at column 3, not one step further to 4; Left in the next
    // case goes to its start in the same way.
    QTest::newRow("Right ends a selection at its end") << 7 << QStringList{"Shift+Right*3", "Right"} << 7 << 3 << "";
    QTest::newRow("Left ends a selection at its start") << 7 << QStringList{"Shift+Right*3", "Left"} << 7 << 0 << "";
    QTest::newRow("a move without Shift ends a selection") << 7 << QStringList{"Shift+Right*3", "End"} << 7 << 13 << "";
}

// Runs the keys of one data row, then checks the cursor, the selection and that moving and
// selecting left every row as it was.
void EditorRowsTest::keysMoveTheCursor()
{
    QFETCH(int, row);
    QFETCH(QStringList, keys);
    QFETCH(int, cursorRow);
    QFETCH(int, cursorColumn);
    QFETCH(QString, selected);
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), row);
    // Checks the starting point first, so that a wrong result further down can only come from the
    // keys under test.
    QCOMPARE(memo()->Cursor(), (RowPosition{std::size_t(row), 0}));
    PLAYER_STEP(Keys(memo(), keys));
    QCOMPARE(memo()->Cursor(), (RowPosition{std::size_t(cursorRow), std::size_t(cursorColumn)}));
    QCOMPARE(memo()->HasSelection(), !selected.isEmpty());
    QCOMPARE(memo()->SelectedText(), selected);
    // The file shows four empty rows after the start lines, which QStringList(4) stands for.
    QCOMPARE(Rows(form()).mid(FirstRow), Shown(StartLines()) + QStringList(4));
    QVERIFY(!memo()->IsModified());
}

// Page Down and Page Up move by the rows in sight, keep the column aimed at
// and keep the cursor in sight.
void EditorRowsTest::pagesMoveByWhatIsInSight()
{
    // 200 lines of equal length are enough to fill several views, and every one of them is long
    // enough for the column kept below.
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Строка %1").arg(i, 3, 10, QLatin1Char('0'));
    PLAYER_STEP(OpenToLineEditor(WriteTask(QStringLiteral("pages.zdn"), Body(lines))));
    QScrollBar* scroll = memo()->verticalScrollBar();
    // The scroll bar counts in rows. The integer division drops a row cut off at the bottom edge,
    // so the cursor has to be on a row seen whole.
    const auto inSight = [&] {
        const int row = int(memo()->Cursor().row);
        return row >= scroll->value() && row < scroll->value() + memo()->viewport()->height() / RowHeight(memo());
    };
    GoToRow(memo(), 0);
    PLAYER_STEP(Keys(memo(), {"Right*3", "PgDown"}));
    // The page is measured from the first key and not written down, since it depends on the font
    // and the height of the window. All later positions are multiples of it.
    const int page = int(memo()->Cursor().row);
    // A page of one row or none would let the checks below pass without showing any paging.
    QVERIFY2(page > 1, qPrintable(QString::number(page)));
    QVERIFY(page <= memo()->viewport()->height() / RowHeight(memo()));
    QCOMPARE(memo()->Cursor().column, std::size_t(3));
    QVERIFY(inSight());
    PLAYER_STEP(Keys(memo(), {"PgDown"}));
    QCOMPARE(memo()->Cursor(), (RowPosition{std::size_t(2 * page), 3}));
    QVERIFY(inSight());
    QVERIFY(scroll->value() > 0);
    PLAYER_STEP(Keys(memo(), {"PgUp"}));
    QCOMPARE(memo()->Cursor(), (RowPosition{std::size_t(page), 3}));
    QVERIFY(inSight());
    // The first Page Up reaches row 0 and the second has nowhere to go: the cursor must stay there
    // with its column 3.
    PLAYER_STEP(Keys(memo(), {"PgUp*2"}));
    QCOMPARE(memo()->Cursor(), (RowPosition{0, 3}));
    QCOMPARE(scroll->value(), 0);

    // Shift+Page Down selects the page.
    PLAYER_STEP(Keys(memo(), {"Home", "Shift+PgDown"}));
    // From column 0 to column 0 a page further down there are exactly as many row breaks as rows
    // moved.
    QCOMPARE(memo()->Cursor(), (RowPosition{std::size_t(page), 0}));
    QCOMPARE(int(memo()->SelectedText().count(QLatin1Char('\n'))), page);

    // Down past the rows in sight scrolls them along.
    PLAYER_STEP(Keys(memo(), {"Ctrl+Home", QStringLiteral("Down*%1").arg(page + 5)}));
    QVERIFY(scroll->value() > 0);
    QVERIFY(inSight());
    PLAYER_STEP(Keys(memo(), {"Ctrl+End"}));
    QCOMPARE(int(memo()->Cursor().row), memo()->RowCount() - 1);
    QCOMPARE(scroll->value(), scroll->maximum());
    QVERIFY(inSight());
}

// Ctrl+A takes in the rows ahead of the start lines too, whatever row the cursor was on, and
// leaves the cursor at the very end. Copying gives the same text and counts as no change.
void EditorRowsTest::selectAll()
{
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), 9);
    PLAYER_STEP(Keys(memo(), {"Right*2", "Ctrl+A"}));
    QVERIFY(memo()->HasSelection());
    QCOMPARE(memo()->SelectedText(), Rows(form()).join(QLatin1Char('\n')));
    QCOMPARE(memo()->Cursor(), (RowPosition{LastRow, 0}));
    PLAYER_STEP(Keys(memo(), {"Ctrl+C"}));
    QCOMPARE(Clipboard(), Rows(form()).join(QLatin1Char('\n')));
    QVERIFY(!memo()->IsModified());
}

// ------------------------------------------------------------- editing --

void EditorRowsTest::keysEditAndSave_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("lines");  // from row 7 on, as saved

    const QStringList start = StartLines();
    // Builds the lines expected in the file: `replaced` lines from `row` on make way for
    // `replacement`. The list starts at row 7, so FirstRow is taken off; with(7, {"один "}, 2)
    // drops entries 0 and 1, rows 7 and 8, and puts "один " in their place.
    const auto with = [&](int row, const QStringList& replacement, int replaced = 1) {
        QStringList lines = start;
        lines.remove(row - FirstRow, replaced);
        for (qsizetype i = 0; i < replacement.size(); ++i)
            lines.insert(row - FirstRow + i, replacement[i]);
        return lines;
    };
    // In the key lists "=" stands before text to type and "*4" repeats a key. The cursor is at
    // column 5 here, so the X lands behind both bytes of CR LF. Expected lines are written with
    // the stored bytes, not with the mark.
    QTest::newRow("typing after Right over the mark goes after CR LF")
        << 9 << QStringList{"Right*4", "=X"} << with(9, {"Два\r\nXряда"});
    QTest::newRow("typing after Left over the mark goes before CR LF")
        << 9 << QStringList{"End", "Left*5", "=X"} << with(9, {"ДваX\r\nряда"});
    QTest::newRow("typing at a row's end") << 9 << QStringList{"End", "=ь"} << with(9, {"Два\r\nрядаь"});
    // One key press deletes both bytes; a single one left over would turn the line break into a
    // lone control byte.
    QTest::newRow("Backspace after the mark deletes CR LF") << 9 << QStringList{"Right*4", "Backspace"}
                                                            << with(9, {"Дваряда"});
    QTest::newRow("Delete before the mark deletes CR LF") << 9 << QStringList{"Right*3", "Del"}
                                                          << with(9, {"Дваряда"});
    QTest::newRow("Delete inside a row") << 7 << QStringList{"Del"} << with(7, {"дин два  три"});
    QTest::newRow("Backspace inside a row") << 7 << QStringList{"End", "Backspace"} << with(7, {"один два  тр"});
    QTest::newRow("typing replaces the selection") << 7 << QStringList{"Shift+Right*4", "=ноль"}
                                                   << with(7, {"ноль два  три"});
    QTest::newRow("Backspace on a selection across rows joins them")
        << 7 << QStringList{"Right*5", "Shift+Down", "Shift+End", "Backspace"} << with(7, {"один "}, 2);
    // The selection starts after "a" and takes "b", the row break, "Д" and "в". What is left of
    // the two rows, a Latin "a" and "а" with the rest of row 9, becomes one row.
    QTest::newRow("Delete on a selection across rows joins them")
        << 8 << QStringList{"Right", "Shift+Right*4", "Del"} << with(8, {"aа\r\nряда"}, 2);
    // Shift+End settles the end of the selection at column 9, whatever column Shift+Down*2 reached
    // in row 9.
    QTest::newRow("typing over a selection across rows joins them")
        << 7 << QStringList{"Right*4", "Shift+Down*2", "Shift+End", "=!"} << with(7, {"один!"}, 3);
    QTest::newRow("Backspace at a row's start joins it to the row above")
        << 8 << QStringList{"Backspace"} << with(7, {"один два  триab"}, 2);
    QTest::newRow("Delete at a row's end joins the next row")
        << 7 << QStringList{"End", "Del"} << with(7, {"один два  триab"}, 2);
    QTest::newRow("Delete at the end of a row before a mark row")
        << 8 << QStringList{"End", "Del"} << with(8, {"abДва\r\nряда"}, 2);
    // Enter makes a new row, a line of its own in the file; it does not put a CR LF inside the
    // row.
    QTest::newRow("Enter splits a row") << 7 << QStringList{"Right*4", "Return"} << with(7, {"один", " два  три"});
    QTest::newRow("Shift+Enter splits a row") << 7 << QStringList{"Right*4", "Shift+Return"}
                                              << with(7, {"один", " два  три"});
    QTest::newRow("keypad Enter splits a row") << 7 << QStringList{"Right*4", "Enter"}
                                               << with(7, {"один", " два  три"});
    // The split is at column 5, so the CR LF stays at the end of the first row and still shows
    // there as a mark.
    QTest::newRow("Enter after the mark splits after CR LF") << 9 << QStringList{"Right*4", "Return"}
                                                             << with(9, {"Два\r\n", "ряда"});
    QTest::newRow("Enter replaces the selection") << 7 << QStringList{"Right*4", "Shift+Right", "Return"}
                                                  << with(7, {"один", "два  три"});
    QTest::newRow("Enter and typing make a new row")
        << 8 << QStringList{"End", "Return", "=новая"} << with(8, {"ab", "новая"});
    // Deleting by words uses the stops of Ctrl+Left and Ctrl+Right: from 13 back to 10 takes "три"
    // and leaves the two spaces.
    QTest::newRow("Ctrl+Backspace deletes the word before") << 7 << QStringList{"End", "Ctrl+Backspace"}
                                                            << with(7, {"один два  "});
    QTest::newRow("Ctrl+Delete deletes to the next word") << 7 << QStringList{"Ctrl+Del"}
                                                          << with(7, {"два  три"});
    // Windows-1251 has no "Ω". It alone is left out, and the letters typed around it go in.
    QTest::newRow("a character the code page cannot hold is refused")
        << 7 << QStringList{"=яΩя"} << with(7, {"яяодин два  три"});
}

// Each case has to change something: the memo must be modified, have a step to undo and hold no
// selection. The rows are compared as shown and then, through the save, as bytes.
void EditorRowsTest::keysEditAndSave()
{
    QFETCH(int, row);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, lines);
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), row);
    PLAYER_STEP(Keys(memo(), keys));
    // Only as many rows as there are expected lines; the empty rows at the end are not looked at.
    QCOMPARE(Rows(form()).mid(FirstRow, lines.size()), Shown(lines));
    QVERIFY(memo()->IsModified());
    QVERIFY(memo()->CanUndo());
    QVERIFY(!memo()->HasSelection());
    PLAYER_STEP(SaveAndCompare(lines));
}

void EditorRowsTest::keysThatTypeNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Escape") << "Esc";
    QTest::newRow("Ctrl+Q") << "Ctrl+Q";
    QTest::newRow("Ctrl+Shift+Q") << "Ctrl+Shift+Q";
    QTest::newRow("Ctrl+B") << "Ctrl+B";
    QTest::newRow("Ctrl+Space") << "Ctrl+Space";
    QTest::newRow("Insert") << "Ins";
    QTest::newRow("F2") << "F2";
}

// Keys that stand for no character type none, with or without a
// selection: no control byte, no letter of a Ctrl combination.
void EditorRowsTest::keysThatTypeNothing()
{
    QFETCH(QString, key);
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), 8);
    // The key is tried twice, first with the cursor between "a" and "b", then with "b" selected,
    // where a typed character would replace it and so be noticed even if it did not show.
    PLAYER_STEP(Keys(memo(), {"Right", key, "Shift+Right", key}));
    QCOMPARE(Rows(form()).mid(FirstRow), Shown(StartLines()) + QStringList(4));
    QVERIFY(!memo()->IsModified());
}

void EditorRowsTest::tabMovesTheFocusOn_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("focused");  // the button's caption
    QTest::newRow("Tab") << "Tab" << "Сохранить изменения";
    QTest::newRow("Shift+Tab") << "Shift+Tab" << "Выход";
}

// Tab is no character in the rows: it moves the focus on as in any window.
void EditorRowsTest::tabMovesTheFocusOn()
{
    QFETCH(QString, key);
    QFETCH(QString, focused);
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), 7);
    PLAYER_STEP(Keys(memo(), {key}));
    // The cast gives null when the focus is still in the rows, and the check stops the test before
    // the caption is read.
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    QVERIFY(button);
    QCOMPARE(button->text(), focused);
    QCOMPARE(Rows(form()).mid(FirstRow), Shown(StartLines()) + QStringList(4));
    QVERIFY(!memo()->IsModified());
}

// --------------------------------------------------------- undo, redo --

void EditorRowsTest::undoTakesBackATypedWord_data()
{
    // Both redo shortcuts go through the same course of steps.
    QTest::addColumn<QString>("redo");
    QTest::newRow("Ctrl+Y") << "Ctrl+Y";
    QTest::newRow("Ctrl+Shift+Z") << "Ctrl+Shift+Z";
}

// A word typed is one step back; back at the rows as loaded nothing is
// changed, and "Выход" ends without a question.
void EditorRowsTest::undoTakesBackATypedWord()
{
    QFETCH(QString, redo);
    PLAYER_STEP(OpenStartFile());
    // Kept to show at the end that neither the edits nor leaving wrote to the file.
    const QByteArray before = FileBytes(path_);
    GoToRow(memo(), 8);
    PLAYER_STEP(Keys(memo(), {"Right", "=слово"}));
    QCOMPARE(form().Row(8), QStringLiteral("aсловоb"));
    QVERIFY(memo()->IsModified());
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(form().Row(8), QStringLiteral("ab"));
    // The memo counts as modified by comparison with the loaded state, not because an edit once
    // took place. That nothing is left to undo shows that the five letters were a single step.
    QVERIFY(!memo()->IsModified());
    QVERIFY(!memo()->CanUndo());
    QCOMPARE(memo()->Cursor(), (RowPosition{8, 1}));

    PLAYER_STEP(Keys(memo(), {redo}));
    QCOMPARE(form().Row(8), QStringLiteral("aсловоb"));
    QVERIFY(memo()->IsModified());
    // Redo puts the cursor behind the word, column 1 plus 5 letters, where it stood after typing.
    QCOMPARE(memo()->Cursor(), (RowPosition{8, 6}));
    PLAYER_STEP(Keys(memo(), {redo}));  // nothing more to redo
    QCOMPARE(form().Row(8), QStringLiteral("aсловоb"));

    // A changed memo asks before "Выход" throws it away.
    editor_->questionAnswer = false;
    Editor::Click(form().Button1);
    QCOMPARE(editor_->questions.size(), 1);
    QVERIFY(!editor_->program->Ended());

    // The button was clicked in between, so the rows get the focus back before more keys are sent.
    memo()->setFocus();
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(Rows(form()).mid(FirstRow), Shown(StartLines()) + QStringList(4));
    QVERIFY(!memo()->IsModified());
    Editor::Click(form().Button1);
    // The count is still 1: the second "Выход" asked nothing, because the undo had left no change
    // to lose.
    QCOMPARE(editor_->questions.size(), 1);
    QVERIFY(editor_->program->Ended());
    QCOMPARE(FileBytes(path_), before);
    QVERIFY(editor_->errors.isEmpty());
}

// Text typed over a selection goes back in one step, selection and all.
void EditorRowsTest::typingOverASelectionIsOneStep()
{
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), 8);
    // Shift+End selects "ab", so the deletion and the three letters have to share one step; with
    // two steps, CanUndo would still be true after one Ctrl+Z.
    PLAYER_STEP(Keys(memo(), {"Shift+End", "=xyz"}));
    QCOMPARE(form().Row(8), QStringLiteral("xyz"));
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(form().Row(8), QStringLiteral("ab"));
    QVERIFY(!memo()->IsModified());
    QVERIFY(!memo()->CanUndo());
}

void EditorRowsTest::aMoveBetweenTypingMakesTwoSteps()
{
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), 8);
    // This makes four steps: "12", "34" after the move to the row's end, the row split by Enter,
    // and "56". The undos below take them back one at a time, last first.
    PLAYER_STEP(Keys(memo(), {"=12", "End", "=34", "Return", "=56"}));
    QCOMPARE(Rows(form()).mid(8, 2), (QStringList{"12ab34", "56"}));
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(Rows(form()).mid(8, 2), (QStringList{"12ab34", ""}));
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(Rows(form()).mid(8, 2), (QStringList{"12ab34", "Два↵ряда"}));
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(form().Row(8), QStringLiteral("12ab"));
    // "12" is still in the row, so the memo stays modified until the fourth undo.
    QVERIFY(memo()->IsModified());
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(form().Row(8), QStringLiteral("ab"));
    QVERIFY(!memo()->IsModified());

    // A new edit after an undo drops what could be redone.
    PLAYER_STEP(Keys(memo(), {"Ctrl+Y", "=x", "Ctrl+Y"}));
    QCOMPARE(form().Row(8), QStringLiteral("12xab"));
    PLAYER_STEP(SaveAndCompare([] {
        QStringList lines = StartLines();
        // Entry 1 is row 8, as the list begins at row 7.
        lines[1] = QStringLiteral("12xab");
        return lines;
    }()));
}

// ------------------------------------------------------------ clipboard --

void EditorRowsTest::copyAndCutAcrossRows()
{
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), 8);
    // The copied text parts the rows with "\n" and keeps the stored CR LF as "↵", so pasting can
    // tell one from the other.
    PLAYER_STEP(Keys(memo(), {"Shift+Down", "Shift+End", "Ctrl+C"}));
    QCOMPARE(Clipboard(), QStringLiteral("ab\nДва↵ряда"));
    QVERIFY(!memo()->IsModified());

    GoToRow(memo(), 7);
    // From column 5 of row 7 to the end of row 8: "один " is left, and the mark row moves up
    // behind it.
    PLAYER_STEP(Keys(memo(), {"Right*5", "Shift+Down", "Shift+End", "Ctrl+X"}));
    QCOMPARE(Clipboard(), QStringLiteral("два  три\nab"));
    QCOMPARE(Rows(form()).mid(FirstRow, 2), (QStringList{"один ", "Два↵ряда"}));
    QVERIFY(memo()->IsModified());
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(Rows(form()).mid(FirstRow), Shown(StartLines()) + QStringList(4));
    QVERIFY(!memo()->IsModified());

    // Ctrl+X with nothing selected cuts nothing.
    PLAYER_STEP(Keys(memo(), {"Right", "Ctrl+X"}));
    QCOMPARE(Clipboard(), QStringLiteral("два  три\nab"));
    QVERIFY(!memo()->IsModified());

    // The cut rows paste back as rows, at the end of another.
    GoToRow(memo(), 10);
    PLAYER_STEP(Keys(memo(), {"End", "Ctrl+V"}));
    // The cursor ends behind the last pasted piece, "ab", on the row the paste has added.
    QCOMPARE(memo()->Cursor(), (RowPosition{11, 2}));
    QStringList lines = StartLines();
    // Entry 3 is row 10; the second pasted row goes in as entry 4, ahead of the old row 11.
    lines[3] = QStringLiteral("aaaaaaaaaaдва  три");
    lines.insert(4, QStringLiteral("ab"));
    PLAYER_STEP(SaveAndCompare(lines));
}

// The older clipboard keys do what Ctrl+C, Ctrl+X and Ctrl+V do.
void EditorRowsTest::insertKeysCopyCutAndPaste()
{
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), 7);
    // Copying leaves the selection in place, and the Shift+Del below relies on that to cut the
    // same four letters.
    PLAYER_STEP(Keys(memo(), {"Shift+Right*4", "Ctrl+Ins"}));
    QCOMPARE(Clipboard(), QStringLiteral("один"));
    QVERIFY(!memo()->IsModified());
    PLAYER_STEP(Keys(memo(), {"Shift+Del"}));
    QCOMPARE(form().Row(7), QStringLiteral(" два  три"));
    PLAYER_STEP(Keys(memo(), {"End", "Shift+Ins"}));
    QCOMPARE(form().Row(7), QStringLiteral(" два  триодин"));
    QStringList lines = StartLines();
    lines[0] = QStringLiteral(" два  триодин");
    PLAYER_STEP(SaveAndCompare(lines));
}

void EditorRowsTest::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("rows");  // rows 8 on, where "ab" was, as saved; empty: nothing changed
    QTest::addColumn<QString>("note");      // at the cursor; empty: none

    // The lines from row 9 on. The paste lands between "a" and "b" of row 8, so these must come
    // through unchanged behind it.
    const QStringList rest = StartLines().mid(2);
    QTest::newRow("one row") << "XY" << QStringList{"aXYb"} + rest << "";
    QTest::newRow("several rows") << "X\nY\nZ" << QStringList{"aX", "Y", "Zb"} + rest << "";
    // CR LF from the clipboard ends a row and does not become a mark inside one. The last line end
    // leaves an empty piece, which joins with "b" to make a row of its own.
    QTest::newRow("CR LF line ends make rows") << "X\r\nY\r\n" << QStringList{"aX", "Y", "b"} + rest << "";
    QTest::newRow("lone CR makes rows") << "X\rY" << QStringList{"aX", "Yb"} + rest << "";
    // Only the mark itself is stored as CR LF within a row, which is what lets copied rows come
    // back unchanged.
    QTest::newRow("the mark turns into CR LF") << "X↵Y" << QStringList{"aX\r\nYb"} + rest << "";
    // Each picture becomes one control byte. The CR and LF among them stand side by side, so they
    // form a pair and show as "↵" afterwards.
    QTest::newRow("pictures turn into their bytes") << "␉␍␊␀␡" << QStringList{QStringLiteral("a\t\r\n")
                                                                                   + QChar(0) + QChar(0x7F) + "b"}
                                                                      + rest
                                                   << "";
    QTest::newRow("Cyrillic") << "Ёлка №1" << QStringList{"aЁлка №1b"} + rest << "";
    const QString one = QStringLiteral("символ «Ω» нельзя записать в кодировке Windows-1251");
    QTest::newRow("a character the code page cannot hold") << "XΩY" << QStringList{"aXYb"} + rest << one;
    // Leaving out the character keeps the row break before it, so "b" still ends up alone on a
    // third row.
    QTest::newRow("such a character on a later row") << "X\nY\nΩ" << QStringList{"aX", "Y", "b"} + rest << one;
    // "×", "π", "²" and the second "×" drop out and "2 " remains. The note lists characters in the
    // order they first appear, and the repeated "×" once.
    QTest::newRow("several such characters, each named once")
        << "×2 π²×" << QStringList{"a2 b"} + rest
        << QStringLiteral("символы «×», «π», «²» нельзя записать в кодировке Windows-1251");
    // The character is two code units in a QString; the note has to name it whole and not as two
    // halves.
    QTest::newRow("a character beyond the first plane") << "X😀" << QStringList{"aXb"} + rest
                                                        << QStringLiteral("символ «😀» нельзя записать в кодировке Windows-1251");
    // When no character is left the paste must not count as an edit: no undo step and no change,
    // but the note still appears.
    QTest::newRow("nothing that can be kept") << "Ω×" << QStringList{}
                                              << QStringLiteral("символы «Ω», «×» нельзя записать в кодировке Windows-1251");
    QTest::newRow("an empty clipboard") << "" << QStringList{} << "";
}

void EditorRowsTest::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(QStringList, rows);
    QFETCH(QString, note);
    PLAYER_STEP(OpenStartFile());
    SetClipboard(clipboard);
    GoToRow(memo(), 8);
    // The tool tip belongs to the whole application, so a note from an earlier case is dismissed
    // before this paste is judged.
    QToolTip::hideText();
    PLAYER_STEP(Keys(memo(), {"Right", "Ctrl+V"}));
    // A hidden tip counts as no note, whatever text it had before.
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), note);
    // With no rows expected, the memo has to be as loaded, down to the undo history and the
    // cursor.
    if (rows.isEmpty()) {
        QCOMPARE(Rows(form()).mid(FirstRow), Shown(StartLines()) + QStringList(4));
        QVERIFY(!memo()->IsModified());
        QVERIFY(!memo()->CanUndo());
        QCOMPARE(memo()->Cursor(), (RowPosition{8, 1}));
        return;
    }
    QCOMPARE(Rows(form()).mid(8, rows.size()), Shown(rows));
    // One step back undoes the whole paste.
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(Rows(form()).mid(FirstRow), Shown(StartLines()) + QStringList(4));
    QVERIFY(!memo()->IsModified());
    // The undone paste is redone before saving, so redo is checked against the saved bytes as
    // well. Row 7 is put in front because the saved lines start there.
    PLAYER_STEP(Keys(memo(), {"Ctrl+Y"}));
    PLAYER_STEP(SaveAndCompare(QStringList{StartLines()[0]} + rows));
}

void EditorRowsTest::controlBytesShowAndSurvive_data()
{
    QTest::addColumn<QString>("line");  // as stored, byte for byte in Windows-1251
    QTest::addColumn<QString>("shown");
    QTest::newRow("tab") << QStringLiteral("x\ty") << QStringLiteral("x␉y");
    QTest::newRow("lone CR") << QStringLiteral("x\ry") << QStringLiteral("x␍y");
    QTest::newRow("lone LF") << QStringLiteral("x\ny") << QStringLiteral("x␊y");
    // LF before CR is no line break, so the two bytes show as two marks.
    QTest::newRow("LF CR") << QStringLiteral("x\n\ry") << QStringLiteral("x␊␍y");
    // The first CR stands alone, and the second joins the LF to make the line break mark.
    QTest::newRow("CR CR LF") << QStringLiteral("x\r\r\ny") << QStringLiteral("x␍↵y");
    // NUL is an ordinary byte of the line here: reading and saving must not stop at it.
    QTest::newRow("NUL") << QStringLiteral("x") + QChar(0) + QStringLiteral("y") << QStringLiteral("x␀y");
    QTest::newRow("DEL") << QStringLiteral("x") + QChar(0x7F) + QStringLiteral("y") << QStringLiteral("x␡y");
    QTest::newRow("a picture character itself")
        << QStringLiteral("a\tb…") << QStringLiteral("a␉b…");
}

// Control bytes show as their pictures, survive a save unchanged, and copy
// and paste back as the bytes they stand for.
void EditorRowsTest::controlBytesShowAndSurvive()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    // The second line is there to be replaced by the paste later on.
    const QStringList lines{line, QStringLiteral("копия")};
    const QString path = WriteTask(QStringLiteral("control.zdn"), Body(lines));
    PLAYER_STEP(OpenToLineEditor(path));
    QCOMPARE(Rows(form()).mid(FirstRow, 2), (QStringList{shown, "копия"}));
    // Saved without an edit first, to show that loading and writing alone keep the bytes.
    PLAYER_STEP(SaveAndCompare(lines));

    // Assigning alone would build the new Editor before the old one is destroyed, hence the reset
    // first.
    editor_.reset();  // one editor at a time: each holds the test seams while it lives
    editor_ = std::make_unique<Editor>();
    PLAYER_STEP(OpenToLineEditor(path));
    GoToRow(memo(), FirstRow);
    PLAYER_STEP(Keys(memo(), {"Shift+End", "Ctrl+C"}));
    QCOMPARE(Clipboard(), shown);
    // Selects the whole second row and pastes over it. The clipboard holds pictures, so the bytes
    // saved show whether they were turned back.
    PLAYER_STEP(Keys(memo(), {"Down", "Home", "Shift+End", "Ctrl+V"}));
    QCOMPARE(Rows(form()).mid(FirstRow, 2), (QStringList{shown, shown}));
    PLAYER_STEP(SaveAndCompare({line, line}));
}

// ---------------------------------------------------------------- mouse --

void EditorRowsTest::clicksPlaceTheCursor()
{
    PLAYER_STEP(OpenStartFile());
    QWidget* view = memo()->viewport();
    // Two pixels in is left of the first letter's middle, so the cursor goes before it; FarRight
    // lies beyond the text and gives the row's end.
    QTest::mouseClick(view, Qt::LeftButton, {}, RowPoint(memo(), 9, 2));
    QCOMPARE(memo()->Cursor(), (RowPosition{9, 0}));
    QTest::mouseClick(view, Qt::LeftButton, {}, RowPoint(memo(), 8, FarRight(memo())));
    QCOMPARE(memo()->Cursor(), (RowPosition{8, 2}));
    QVERIFY(!memo()->HasSelection());
    QTest::mouseClick(view, Qt::LeftButton, {}, RowPoint(memo(), 9, FarRight(memo())));
    QCOMPARE(memo()->Cursor(), (RowPosition{9, 9}));

    // Shift+click selects from the cursor to the click, either way.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, RowPoint(memo(), 8, 2));
    QCOMPARE(memo()->Cursor(), (RowPosition{8, 0}));
    QCOMPARE(memo()->SelectedText(), QStringLiteral("ab\nДва↵ряда"));
    // The starting end is still row 9 column 9, although the cursor has been to row 8. From there
    // to the start of row 10 there is just the row break.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, RowPoint(memo(), 10, 2));
    QCOMPARE(memo()->SelectedText(), QStringLiteral("\n"));
    QTest::mouseClick(view, Qt::LeftButton, {}, RowPoint(memo(), 7, 2));
    QVERIFY(!memo()->HasSelection());
    QCOMPARE(memo()->Cursor(), (RowPosition{7, 0}));

    // Typing goes where the click put the cursor.
    QTest::mouseClick(view, Qt::LeftButton, {}, RowPoint(memo(), 8, FarRight(memo())));
    PLAYER_STEP(Keys(memo(), {"=!"}));
    QCOMPARE(form().Row(8), QStringLiteral("ab!"));

    // A click on rows scrolled into sight lands on the row under it.
    PLAYER_STEP(Keys(memo(), {"Ctrl+End"}));
    QScrollBar* scroll = memo()->verticalScrollBar();
    for (int i = 0; i < 60; ++i)
        PLAYER_STEP(Keys(memo(), {"Return"}));
    QVERIFY(scroll->value() > 0);
    // RowPoint counts rows from the top of the view, so row 1 there is the memo's row
    // scroll->value() + 1.
    QTest::mouseClick(view, Qt::LeftButton, {}, RowPoint(memo(), 1, 2));
    QCOMPARE(memo()->Cursor(), (RowPosition{std::size_t(scroll->value() + 1), 0}));
}

void EditorRowsTest::doubleClickSelectsAWord_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("farRight");  // else at the row's start
    QTest::addColumn<QString>("word");
    QTest::newRow("first word") << 7 << false << "один";
    QTest::newRow("last word") << 7 << true << "три";
    // The mark bounds a word as a space does: the selection must not run over it from either side.
    QTest::newRow("word after the mark") << 9 << true << "ряда";
    QTest::newRow("word before the mark") << 9 << false << "Два";
}

void EditorRowsTest::doubleClickSelectsAWord()
{
    QFETCH(int, row);
    QFETCH(bool, farRight);
    QFETCH(QString, word);
    PLAYER_STEP(OpenStartFile());
    QTest::mouseDClick(memo()->viewport(), Qt::LeftButton, {},
                       RowPoint(memo(), row, farRight ? FarRight(memo()) : 2));
    QCOMPARE(memo()->SelectedText(), word);
    QCOMPARE(int(memo()->Cursor().row), row);
    // Typing replaces the word.
    PLAYER_STEP(Keys(memo(), {"=X"}));
    // The word occurs once in its row, so replacing every match in the expected text changes just
    // that one place.
    QCOMPARE(form().Row(row), Shown(StartLines())[row - FirstRow].replace(word, QStringLiteral("X")));
}

void EditorRowsTest::dragSelects()
{
    PLAYER_STEP(OpenStartFile());
    QWidget* view = memo()->viewport();
    // The press fixes one end at row 7 column 0. The move, with the button held, takes the other
    // to the end of "ab", and the release must leave both as they are.
    QTest::mousePress(view, Qt::LeftButton, {}, RowPoint(memo(), 7, 2));
    QTest::mouseMove(view, RowPoint(memo(), 8, FarRight(memo())));
    QTest::mouseRelease(view, Qt::LeftButton, {}, RowPoint(memo(), 8, FarRight(memo())));
    QCOMPARE(memo()->SelectedText(), QStringLiteral("один два  три\nab"));
    QCOMPARE(memo()->Cursor(), (RowPosition{8, 2}));
}

// ---------------------------------------------------------------- marks --

// A control byte draws as its own mark whatever the fonts: no installed font
// need have the pictures the rows' text holds.
void EditorRowsTest::marksDrawDifferently()
{
    // The lines differ only in the byte between "x" and "y", so a difference between two images
    // can come from nothing but the mark.
    const QStringList lines{QStringLiteral("x\ty"), QStringLiteral("x\ry"), QStringLiteral("x\ny"),
                            QStringLiteral("x") + QChar(0) + QStringLiteral("y"),
                            QStringLiteral("x") + QChar(0x7F) + QStringLiteral("y")};
    PLAYER_STEP(OpenToLineEditor(WriteTask(QStringLiteral("marks.zdn"), Body(lines))));
    QCOMPARE(Rows(form()).mid(FirstRow, 5), Shown(lines));
    QList<QImage> images;
    // The file has just been opened and is not scrolled, so the memo's row numbers serve as rows
    // in sight.
    for (int row = FirstRow; row < FirstRow + 5; ++row)
        images << RowImage(memo(), row);
    // Each pair is compared once, ten for the five rows; comparing only neighbours could miss two
    // equal marks further apart.
    for (int i = 0; i < images.size(); ++i)
        for (int j = i + 1; j < images.size(); ++j)
            QVERIFY2(images[i] != images[j], qPrintable(QStringLiteral("%1 and %2").arg(Shown(lines)[i], Shown(lines)[j])));
}

// The cursor stands after each mark as wide as it is drawn, and a click on
// a mark's left half puts the cursor before it, on its right half after it.
// (A line's leading control bytes are not kept, so the marks follow "a".)
void EditorRowsTest::marksTakeTheirWidth()
{
    // CR is followed by NUL here, not LF, so it stays a mark of its own. Each mark is one byte,
    // and both lines have columns 0 to 5 to set side by side.
    const QStringList lines{QStringLiteral("a\t\r") + QChar(0) + QStringLiteral("x"), QStringLiteral("aaaax")};
    PLAYER_STEP(OpenToLineEditor(WriteTask(QStringLiteral("marks.zdn"), Body(lines))));
    QCOMPARE(Rows(form()).mid(FirstRow, 2), Shown(lines));
    // Walks the cursor along a row and notes where it is drawn at each of the six columns;
    // neighbouring values differ by the width of one character. The last key press leaves the row,
    // so each call starts with GoToRow.
    const auto edges = [&](int row) {
        GoToRow(memo(), row);
        QList<int> xs;
        for (int column = 0; column <= 5; ++column) {
            xs << CursorX(memo());
            QTest::keyClick(memo(), Qt::Key_Right);
        }
        return xs;
    };
    const QList<int> marks = edges(FirstRow);
    const QList<int> plain = edges(FirstRow + 1);
    // Both rows start with the same "a", so they must agree up to the first mark.
    QCOMPARE(marks[1], plain[1]);
    // Columns 1, 2 and 3 hold the tab, CR and NUL, each of which must be wider than an "a" in the
    // plain row.
    for (int column = 1; column < 4; ++column) {
        QVERIFY(marks[column + 1] - marks[column] > plain[column + 1] - plain[column]);
        // Two pixels to either side of the middle keep clear of rounding and still fall on the
        // same mark.
        const int middle = (marks[column] + marks[column + 1]) / 2;
        QTest::mouseClick(memo()->viewport(), Qt::LeftButton, {}, RowPoint(memo(), FirstRow, middle - 2));
        QCOMPARE(memo()->Cursor(), (RowPosition{std::size_t(FirstRow), std::size_t(column)}));
        QTest::mouseClick(memo()->viewport(), Qt::LeftButton, {}, RowPoint(memo(), FirstRow, middle + 2));
        QCOMPARE(memo()->Cursor(), (RowPosition{std::size_t(FirstRow), std::size_t(column + 1)}));
    }
    QCOMPARE(marks[5] - marks[4], plain[5] - plain[4]);  // "x" after the marks as wide as anywhere
}

// A typed character the code page cannot hold is left out, and the note at
// the cursor says so; of an input method's text the rest goes in.
void EditorRowsTest::typedCharacterTheCodePageCannotHold()
{
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), 8);
    // The refused character is the only one typed, so the row must stay unmodified and the note is
    // the one thing to notice.
    PLAYER_STEP(Keys(memo(), {"Right", "=×"}));
    QCOMPARE(form().Row(8), QStringLiteral("ab"));
    QVERIFY(!memo()->IsModified());
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("символ «×» нельзя записать в кодировке Windows-1251"));
    // An input method hands over its text in one piece, not key by key. "Ж" is in the code page
    // and goes in; the other two are left out and named together in one note. Sending the event
    // directly needs no input method on the machine.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("Ж×π"));
    QApplication::sendEvent(memo(), &composed);
    QCOMPARE(form().Row(8), QStringLiteral("aЖb"));
    QCOMPARE(QToolTip::text(), QStringLiteral("символы «×», «π» нельзя записать в кодировке Windows-1251"));
    QStringList lines = StartLines();
    lines[1] = QStringLiteral("aЖb");
    // The saved line holds the one accepted letter and nothing in place of those refused.
    PLAYER_STEP(SaveAndCompare(lines));
}

QTEST_MAIN(EditorRowsTest)
#include "tst_editorrows.moc"
