// Tests of the line editor's rows (TRowView in TForm6) read: rows too long
// to edit, viewed only; a file of 200,000 rows; loading in steps; and what a
// screen reader reads and hears of them, on real task files.
#include "ReaderEvents.h"
#include "RowsFixture.h"

#include "AccessibleText.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QScrollBar>

using namespace rowstest;
using platform::ItemSide;

namespace {

// The row view's text interface, as a screen reader asks for it.
QAccessibleTextInterface* TextOf(QWidget* view)
{
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(view);
    return object ? object->textInterface() : nullptr;
}

// Where `row` starts in `rows` joined by line breaks.
int RowStart(const QStringList& rows, int row)
{
    int start = 0;
    for (int i = 0; i < row; ++i)
        start += int(rows[i].size()) + 1;
    return start;
}

}  // namespace

class EditorRowsReadTest : public QObject, public RowsFixture {
    Q_OBJECT

private slots:
    void init() { Start(); }
    void cleanup() { Stop(); }

    void viewOnlyMovesAndCopies();
    void viewOnlyChangesNothing_data();
    void viewOnlyChangesNothing();

    void bigFileEndsAtOnce();
    void accessibleAsEditableText();

    void readerReadsTheRows();
    void readerMovesTheCursorAndSelects();
    void readerEdits_data();
    void readerEdits();
    void readerCannotEditWhatIsOnlyViewed();
    void readerHearsMovesAndEdits_data();
    void readerHearsMovesAndEdits();
    void readerGetsTheRowsNearTheCursor();
    void readerGetsFewerRowsWhenTheyAreLong();

    void loadStepsKeepToTheirTime();
};

// ------------------------------------------------------------ view only --

namespace {
const QChar Ya(0x044F);
QString LongLine() { return QString(editor::LongRowLimit + 1, Ya); }
QStringList ViewOnlyLines() { return {QStringLiteral("Первый"), LongLine(), QStringLiteral("Последний")}; }
}  // namespace

// A row too long to edit shows cut; moving, selecting and copying work as
// anywhere. A selection ending in the cut row stops where the row shows
// cut; a row wholly inside a selection copies whole, its bytes and not the
// "…" it shows, so a copy never carries a character the file does not hold.
void EditorRowsReadTest::viewOnlyMovesAndCopies()
{
    PLAYER_STEP(OpenToLineEditor(WriteTask(QStringLiteral("long.zdn"), Body(ViewOnlyLines()))));
    QVERIFY(form().IsViewOnly());
    const QString cut = QString(editor::LongRowLimit, Ya) + QStringLiteral("…");
    QCOMPARE(Rows(form()).mid(FirstRow, 3), (QStringList{"Первый", cut, "Последний"}));

    GoToRow(memo(), 8);
    PLAYER_STEP(Keys(memo(), {"End"}));
    QCOMPARE(memo()->Cursor(), (RowPosition{8, std::size_t(editor::LongRowLimit)}));
    PLAYER_STEP(Keys(memo(), {"Right"}));
    QCOMPARE(memo()->Cursor(), (RowPosition{9, 0}));
    PLAYER_STEP(Keys(memo(), {"Left"}));
    QCOMPARE(memo()->Cursor(), (RowPosition{8, std::size_t(editor::LongRowLimit)}));
    QVERIFY(memo()->horizontalScrollBar()->value() > 0);  // the cut row's end is in sight
    PLAYER_STEP(Keys(memo(), {"Up", "Down"}));
    QCOMPARE(int(memo()->Cursor().row), 8);
    QVERIFY(memo()->Cursor().column <= std::size_t(editor::LongRowLimit));

    PLAYER_STEP(Keys(memo(), {"End", "Shift+Home", "Ctrl+C"}));
    QCOMPARE(Clipboard(), QString(editor::LongRowLimit, Ya));
    QCOMPARE(memo()->horizontalScrollBar()->value(), 0);

    // A click on rows scrolled sideways lands on the character under it.
    PLAYER_STEP(Keys(memo(), {"End"}));
    QTest::mouseClick(memo()->viewport(), Qt::LeftButton, {}, RowPoint(memo(), 8, 2));
    QCOMPARE(memo()->Cursor().row, std::size_t(8));
    QVERIFY(memo()->Cursor().column > 0);
    QVERIFY(memo()->Cursor().column < std::size_t(editor::LongRowLimit));
    QVERIFY(memo()->horizontalScrollBar()->value() > 0);
    QTest::mouseClick(memo()->viewport(), Qt::LeftButton, {}, RowPoint(memo(), 7, 2));
    QCOMPARE(memo()->Cursor(), (RowPosition{7, 6}));  // "Первый" ends left of what is in sight
    PLAYER_STEP(Keys(memo(), {"Ctrl+Home", "Ctrl+A", "Ctrl+C"}));
    QStringList all = Rows(form());
    all[8] = LongLine();
    QCOMPARE(Clipboard(), all.join(QLatin1Char('\n')));
    QVERIFY(!memo()->IsModified());
}

void EditorRowsReadTest::viewOnlyChangesNothing_data()
{
    QTest::addColumn<QStringList>("keys");  // from the start of "Первый"
    QTest::newRow("typing") << QStringList{"=ж"};
    QTest::newRow("typing over a selection") << QStringList{"Shift+Right", "=ж"};
    QTest::newRow("typing what the code page cannot hold") << QStringList{"=×"};
    QTest::newRow("paste") << QStringList{"Ctrl+V"};
    QTest::newRow("paste over a selection") << QStringList{"Shift+Right", "Ctrl+V"};
    QTest::newRow("Ctrl+X") << QStringList{"Shift+Right", "Ctrl+X"};
    QTest::newRow("Ctrl+X of everything") << QStringList{"Ctrl+A", "Ctrl+X"};
    QTest::newRow("Enter") << QStringList{"Return"};
    QTest::newRow("Shift+Enter") << QStringList{"Shift+Return"};
    QTest::newRow("Backspace") << QStringList{"Right", "Backspace"};
    QTest::newRow("Backspace at a row's start") << QStringList{"Down", "Backspace"};
    QTest::newRow("Delete") << QStringList{"Del"};
    QTest::newRow("Delete at the cut row's end") << QStringList{"Down", "End", "Del"};
    QTest::newRow("Delete of a selection across rows") << QStringList{"Shift+Down*2", "Del"};
    QTest::newRow("Ctrl+Backspace") << QStringList{"End", "Ctrl+Backspace"};
    QTest::newRow("Ctrl+Z") << QStringList{"Ctrl+Z"};
    QTest::newRow("Ctrl+Y") << QStringList{"Ctrl+Y"};
}

void EditorRowsReadTest::viewOnlyChangesNothing()
{
    QFETCH(QStringList, keys);
    const QString path = WriteTask(QStringLiteral("long.zdn"), Body(ViewOnlyLines()));
    const QByteArray before = FileBytes(path);
    PLAYER_STEP(OpenToLineEditor(path));
    QVERIFY(form().IsViewOnly());
    const QStringList rows = Rows(form());
    SetClipboard(QStringLiteral("вставка"));
    GoToRow(memo(), FirstRow);
    PLAYER_STEP(Keys(memo(), keys));
    QVERIFY(!QToolTip::isVisible());  // no note on what could not be typed anyway
    QCOMPARE(Rows(form()), rows);
    QVERIFY(!memo()->IsModified());
    QVERIFY(!memo()->CanUndo());
    QCOMPARE(Clipboard(), QStringLiteral("вставка"));
    Editor::Click(form().Button1);
    QVERIFY(editor_->questions.isEmpty());
    QVERIFY(editor_->program->Ended());
    QCOMPARE(FileBytes(path), before);
    QVERIFY(editor_->errors.isEmpty());
}

// ------------------------------------------------------------- big file --

// Ctrl+End goes to the last of 200,000 rows with one key; typing there and
// joining it up to the last line is saved.
void EditorRowsReadTest::bigFileEndsAtOnce()
{
    constexpr int count = 200000;
    QStringList lines;
    lines.reserve(count);
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Строка %1").arg(i);
    const QString path = WriteTask(QStringLiteral("big.zdn"), Body(lines));
    PLAYER_STEP(OpenToLineEditor(path));
    QCOMPARE(memo()->RowCount(), FirstRow + count + 4);

    PLAYER_STEP(Keys(memo(), {"Ctrl+End"}));
    const int last = memo()->RowCount() - 1;
    QCOMPARE(memo()->Cursor(), (RowPosition{std::size_t(last), 0}));
    QCOMPARE(memo()->verticalScrollBar()->value(), memo()->verticalScrollBar()->maximum());
    PLAYER_STEP(Keys(memo(), {"=Конец"}));
    QCOMPARE(form().Row(last), QStringLiteral("Конец"));
    PLAYER_STEP(Keys(memo(), {"Home", "Backspace*4"}));
    QCOMPARE(memo()->RowCount(), FirstRow + count);
    QCOMPARE(form().Row(FirstRow + count - 1), QStringLiteral("Строка 200000Конец"));
    QCOMPARE(memo()->Cursor(), (RowPosition{std::size_t(FirstRow + count - 1), 13}));

    // Ctrl+Home and back to the end, and the row is there.
    PLAYER_STEP(Keys(memo(), {"Ctrl+Home"}));
    QCOMPARE(memo()->verticalScrollBar()->value(), 0);
    PLAYER_STEP(Keys(memo(), {"Ctrl+End"}));
    QCOMPARE(memo()->Cursor(), (RowPosition{std::size_t(FirstRow + count - 1), 18}));

    Editor::Click(form().Button2);
    QVERIFY(editor_->errors.isEmpty());
    QVERIFY(editor_->program->Ended());
    const QList<QByteArray> saved = FileLines(path);
    QCOMPARE(int(saved.size()), 15 + 2 + count + 1);
    QCOMPARE(Cp(taskfile::Unscramble(saved[15 + 2].toStdString())), QStringLiteral("Строка 1"));
    QCOMPARE(Cp(taskfile::Unscramble(saved[15 + 2 + count - 1].toStdString())), QStringLiteral("Строка 200000Конец"));
    QCOMPARE(saved.last(), QByteArray());
}

// -------------------------------------------------------- accessibility --

void EditorRowsReadTest::accessibleAsEditableText()
{
    PLAYER_STEP(OpenStartFile());
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(memo());
    QVERIFY(view);
    QCOMPARE(view->role(), QAccessible::EditableText);
    QCOMPARE(view->text(QAccessible::Name), QStringLiteral("Редактор вопросов"));
    QVERIFY(view->state().editable);
    QVERIFY(view->state().multiLine);
    QVERIFY(!view->state().readOnly);
    QVERIFY(view->state().focused);
    GoToRow(memo(), 9);
    QCOMPARE(view->text(QAccessible::Value), QStringLiteral("Два↵ряда"));
    PLAYER_STEP(Keys(memo(), {"=Ж"}));
    QCOMPARE(view->text(QAccessible::Value), QStringLiteral("ЖДва↵ряда"));
    PLAYER_STEP(Keys(memo(), {"Up"}));
    QCOMPARE(view->text(QAccessible::Value), QStringLiteral("ab"));
    QVERIFY(AccessibleTexts(&form()).contains(QStringLiteral("Редактор вопросов")));

    // Viewing only, it says so.
    editor_.reset();
    editor_ = std::make_unique<Editor>();
    PLAYER_STEP(OpenToLineEditor(WriteTask(QStringLiteral("long.zdn"), Body(ViewOnlyLines()))));
    view = QAccessible::queryAccessibleInterface(memo());
    QVERIFY(view->state().readOnly);
    QVERIFY(!view->state().editable);
}

// ------------------------------------------------------- screen reader --

// The text of any range and the line, word and character at an offset, as
// the rows show (marks included), one line a row; the cursor and the
// selection as offsets in it.
void EditorRowsReadTest::readerReadsTheRows()
{
    PLAYER_STEP(OpenStartFile());
    QAccessibleTextInterface* text = TextOf(memo());
    QVERIFY(text);
    const QStringList rows = Rows(form());
    const QString all = rows.join(QLatin1Char('\n'));
    QCOMPARE(text->characterCount(), int(all.size()));
    QCOMPARE(text->text(0, -1), all);
    const int two = RowStart(rows, 9);  // "Два↵ряда"
    QCOMPARE(text->text(two, two + 8), QStringLiteral("Два↵ряда"));
    QCOMPARE(text->text(two - 3, two + 3), QStringLiteral("ab\nДва"));

    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(two + 4, QAccessible::LineBoundary, &start, &end), QStringLiteral("Два↵ряда\n"));
    QCOMPARE(start, two);
    QCOMPARE(end, two + 9);
    QCOMPARE(text->textAtOffset(two + 8, QAccessible::LineBoundary, &start, &end), QStringLiteral("Два↵ряда\n"));
    QCOMPARE(text->textBeforeOffset(two + 4, QAccessible::LineBoundary, &start, &end), QStringLiteral("ab\n"));
    QCOMPARE(start, two - 3);
    QCOMPARE(text->textAfterOffset(two + 4, QAccessible::LineBoundary, &start, &end), QStringLiteral("aaaaaaaaaa\n"));
    QCOMPARE(start, two + 9);
    QCOMPARE(text->textAtOffset(RowStart(rows, 13), QAccessible::LineBoundary, &start, &end), QStringLiteral("\n"));
    // The last row is empty and ends the text; no line follows it, none
    // comes before the first.
    QCOMPARE(text->textAtOffset(int(all.size()), QAccessible::LineBoundary, &start, &end), QString());
    QCOMPARE(start, int(all.size()));
    QCOMPARE(end, int(all.size()));
    QCOMPARE(text->textAfterOffset(int(all.size()), QAccessible::LineBoundary, &start, &end), QString());
    QCOMPARE(start, -1);
    QCOMPARE(text->textBeforeOffset(5, QAccessible::LineBoundary, &start, &end), QString());
    QCOMPARE(start, -1);
    QCOMPARE(text->textAtOffset(int(all.size()) + 1, QAccessible::LineBoundary, &start, &end), QString());
    QCOMPARE(start, -1);

    QCOMPARE(text->textAtOffset(two + 5, QAccessible::WordBoundary, &start, &end), QStringLiteral("ряда"));
    QCOMPARE(start, two + 4);
    QCOMPARE(end, two + 8);
    QCOMPARE(text->textAtOffset(two + 3, QAccessible::CharBoundary, &start, &end), QStringLiteral("↵"));
    QCOMPARE(text->textAfterOffset(two + 7, QAccessible::CharBoundary, &start, &end), QStringLiteral("\n"));
    QCOMPARE(start, two + 8);
    // Past the last row with words, the line breaks of the empty rows are
    // the last item; at the text's end there is none.
    QCOMPARE(text->textAfterOffset(int(all.size()) - 5, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("\n\n\n\n"));
    QCOMPARE(start, int(all.size()) - 4);
    QCOMPARE(text->textAfterOffset(int(all.size()) - 2, QAccessible::WordBoundary, &start, &end), QString());
    QCOMPARE(start, -1);
    QCOMPARE(text->textAtOffset(int(all.size()), QAccessible::WordBoundary, &start, &end), QString());
    QCOMPARE(start, -1);
    // Characters, words and sentences anywhere as in the whole text: a few
    // rows around an offset read as all of them.
    for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
        for (int offset = 0; offset <= int(all.size()); ++offset) {
            for (const ItemSide side : {ItemSide::Before, ItemSide::At, ItemSide::After}) {
                int wholeStart = -1;
                int wholeEnd = -1;
                const QString item = platform::TextItemNear(all, offset, type, side, &wholeStart, &wholeEnd);
                const QString read = side == ItemSide::Before  ? text->textBeforeOffset(offset, type, &start, &end)
                                     : side == ItemSide::After ? text->textAfterOffset(offset, type, &start, &end)
                                                               : text->textAtOffset(offset, type, &start, &end);
                const QString at =
                    QStringLiteral("boundary %1, side %2, offset %3").arg(int(type)).arg(int(side)).arg(offset);
                QVERIFY2(read == item && start == wholeStart && end == wholeEnd, qPrintable(at));
            }
        }
    }

    GoToRow(memo(), 9);
    QCOMPARE(text->cursorPosition(), two);
    PLAYER_STEP(Keys(memo(), {"Right*4"}));  // past the mark, two bytes
    QCOMPARE(memo()->Cursor(), (RowPosition{9, 5}));
    QCOMPARE(text->cursorPosition(), two + 4);
    QCOMPARE(text->selectionCount(), 0);
    PLAYER_STEP(Keys(memo(), {"Shift+Right*2", "Shift+Down"}));
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(start, two + 4);
    QCOMPARE(end, RowStart(rows, 10) + 6);
    QCOMPARE(text->text(start, end), memo()->SelectedText());
    QCOMPARE(text->cursorPosition(), end);
}

// A screen reader's moves and selections are the view's own: typing goes
// where they leave the cursor.
void EditorRowsReadTest::readerMovesTheCursorAndSelects()
{
    PLAYER_STEP(OpenStartFile());
    QAccessibleTextInterface* text = TextOf(memo());
    const QStringList rows = Rows(form());
    const int two = RowStart(rows, 9);
    text->setCursorPosition(two + 2);
    QCOMPARE(memo()->Cursor(), (RowPosition{9, 2}));
    text->setCursorPosition(two + 4);
    QCOMPARE(memo()->Cursor(), (RowPosition{9, 5}));
    text->setSelection(0, RowStart(rows, 7) + 1, RowStart(rows, 8) + 1);
    QCOMPARE(memo()->SelectedText(), QStringLiteral("дин два  три\na"));
    QCOMPARE(memo()->Cursor(), (RowPosition{8, 1}));
    text->removeSelection(0);
    QVERIFY(!memo()->HasSelection());
    QCOMPARE(memo()->Cursor(), (RowPosition{8, 1}));
    text->addSelection(two + 8, two - 3);
    QCOMPARE(memo()->SelectedText(), QStringLiteral("ab\nДва↵ряда"));
    QCOMPARE(memo()->Cursor(), (RowPosition{8, 0}));
    text->setCursorPosition(two);
    PLAYER_STEP(Keys(memo(), {"=!"}));
    QCOMPARE(form().Row(9), QStringLiteral("!Два↵ряда"));
    QVERIFY(!text->characterRect(two).isEmpty());
    QCOMPARE(text->offsetAtPoint(memo()->viewport()->mapToGlobal(RowPoint(memo(), 9, 2))), two);
}

void EditorRowsReadTest::readerEdits_data()
{
    QTest::addColumn<int>("from");  // offsets from the start of row 8, "ab"; -1: the end of the text
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");  // rows 8 on, as saved
    QTest::addColumn<QString>("note");

    const QStringList rest = StartLines().mid(2);
    QTest::newRow("insert") << 1 << 1 << "XY" << QStringList{"aXYb"} + rest << "";
    QTest::newRow("insert rows") << 1 << 1 << "X\nY" << QStringList{"aX", "Yb"} + rest << "";
    QTest::newRow("insert a mark") << 1 << 1 << "␉" << QStringList{"a\tb"} + rest << "";
    QTest::newRow("delete") << 0 << 1 << "" << QStringList{"b"} + rest << "";
    QTest::newRow("delete across rows") << 1 << 6 << "" << QStringList{"a\r\nряда"} + StartLines().mid(3) << "";
    QTest::newRow("delete to the end") << 1 << -1 << "" << QStringList{"a"} << "";
    QTest::newRow("replace") << 0 << 2 << "Ёж" << QStringList{"Ёж"} + rest << "";
    QTest::newRow("replace with a character the code page cannot hold")
        << 0 << 2 << "Ё×ж" << QStringList{"Ёж"} + rest
        << QStringLiteral("символ «×» нельзя записать в кодировке Windows-1251");
}

// Edits through the editable text interface are the user's: saved, and
// what the code page cannot hold is left out with the note.
void EditorRowsReadTest::readerEdits()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QFETCH(QString, note);
    PLAYER_STEP(OpenStartFile());
    QAccessibleEditableTextInterface* editable = QAccessible::queryAccessibleInterface(memo())->editableTextInterface();
    QVERIFY(editable);
    const int ab = RowStart(Rows(form()), 8);
    const int start = ab + from;
    const int end = to < 0 ? -1 : ab + to;
    if (text.isEmpty())
        editable->deleteText(start, end);
    else if (start == end)
        editable->insertText(start, text);
    else
        editable->replaceText(start, end, text);
    QCOMPARE(Rows(form()).mid(8, rows.size()), Shown(rows));
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), note);
    PLAYER_STEP(SaveAndCompare(QStringList{StartLines()[0]} + rows));
}

// While rows load the view is an empty editable one; once the rows show for
// viewing only, the reader reads them and edits nothing, not even through
// the editable interface it had before.
void EditorRowsReadTest::readerCannotEditWhatIsOnlyViewed()
{
    const QString path = WriteTask(QStringLiteral("long.zdn"), Body(ViewOnlyLines()));
    form().Pacing = {0, 1000000, 1024};  // a part a step
    editor_->dialogAnswer = path;
    editor_->f1().N6->trigger();
    QVERIFY(form().IsLoading());
    QAccessibleEditableTextInterface* before = QAccessible::queryAccessibleInterface(memo())->editableTextInterface();
    QVERIFY(before);
    QTRY_VERIFY(!form().IsLoading());
    QVERIFY(form().IsViewOnly());
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(memo());
    QVERIFY(!view->editableTextInterface());
    QAccessibleTextInterface* text = view->textInterface();
    QVERIFY(text);
    const QStringList rows = Rows(form());
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(RowStart(rows, 8) + 5, QAccessible::LineBoundary, &start, &end), rows[8] + "\n");
    QVERIFY(rows[8].endsWith(QStringLiteral("…")));
    before->insertText(0, QStringLiteral("ж"));
    before->deleteText(0, 3);
    before->replaceText(RowStart(rows, 7), RowStart(rows, 7) + 3, QStringLiteral("ж"));
    QCOMPARE(Rows(form()), rows);
    QVERIFY(!memo()->IsModified());
    // Moving and selecting is still the reader's.
    text->setSelection(0, RowStart(rows, 7), RowStart(rows, 7) + 6);
    QCOMPARE(memo()->SelectedText(), QStringLiteral("Первый"));
}

void EditorRowsReadTest::readerHearsMovesAndEdits_data()
{
    QTest::addColumn<QStringList>("keys");  // from the start of row 9, "Два↵ряда"
    QTest::addColumn<QStringList>("told");  // "@4": 4 from the start of row 9; "$": the end of the text

    QTest::newRow("down a row") << QStringList{"Down"} << QStringList{"caret @9"};
    QTest::newRow("right") << QStringList{"Right"} << QStringList{"caret @1"};
    QTest::newRow("to the row's end") << QStringList{"End"} << QStringList{"caret @8"};
    QTest::newRow("select") << QStringList{"Shift+Right*2"}
                            << QStringList{"caret @1", "selected @0-@1", "caret @2", "selected @0-@2"};
    QTest::newRow("a move ends the selection")
        << QStringList{"Shift+Right", "Right"} << QStringList{"caret @1", "selected @0-@1", "selected @1-@1"};
    QTest::newRow("select all") << QStringList{"Ctrl+A"} << QStringList{"caret $", "selected 0-$"};
    QTest::newRow("type") << QStringList{"=Ж"} << QStringList{"inserted @0 «Ж»", "caret @1"};
    QTest::newRow("Backspace") << QStringList{"Right", "Backspace"}
                               << QStringList{"caret @1", "removed @0 «Д»", "caret @0"};
    QTest::newRow("Enter") << QStringList{"Return"} << QStringList{"inserted @0 «\n»", "caret @1"};
    QTest::newRow("type over a selection")
        << QStringList{"Shift+Right", "=Ж"}
        << QStringList{"caret @1", "selected @0-@1", "removed @0 «Д»", "inserted @0 «Ж»", "caret @1", "selected @1-@1"};
    QTest::newRow("undo") << QStringList{"=Ж", "Ctrl+Z"}
                          << QStringList{"inserted @0 «Ж»", "caret @1", "removed @0 «Ж»", "caret @0"};
    QTest::newRow("cut a row's end") << QStringList{"Shift+Down", "Ctrl+X"}
                                     << QStringList{"caret @9", "selected @0-@9", "removed @0 «Два↵ряда\n»",
                                                    "caret @0", "selected @0-@0"};
}

// The reader hears each move as the cursor's new offset, each selection as
// its ends, and each edit as the text taken out and put in; what it then
// reads at the cursor is the row under it.
void EditorRowsReadTest::readerHearsMovesAndEdits()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, told);
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), 9);
    const int two = RowStart(Rows(form()), 9);
    ReaderEvents events(memo());
    PLAYER_STEP(Keys(memo(), keys));
    const int length = TextOf(memo())->characterCount();
    for (QString& entry : told) {
        static const QRegularExpression relative(QStringLiteral("@(\\d+)"));
        QRegularExpressionMatch match;
        while ((match = relative.match(entry)).hasMatch())
            entry.replace(match.capturedStart(), match.capturedLength(), QString::number(two + match.captured(1).toInt()));
        entry.replace(QLatin1Char('$'), QString::number(length));
    }
    QCOMPARE(events.Take(), told.join(QStringLiteral(" | ")));
    QAccessibleTextInterface* text = TextOf(memo());
    int start = -1;
    int end = -1;
    const QString line = text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    const QString row = form().Row(int(memo()->Cursor().row));
    QCOMPARE(line, memo()->Cursor().row + 1 < std::size_t(memo()->RowCount()) ? row + "\n" : row);
}

// Of 200,000 rows the reader gets the blocks around the cursor's; the text
// changes, and the reader hears it, only when the cursor moves into another
// block.
void EditorRowsReadTest::readerGetsTheRowsNearTheCursor()
{
    constexpr int count = 200000;
    constexpr int block = int(editor::ReaderBlockRows);
    PLAYER_STEP(OpenNumberedRows(count));
    const auto text = [&](int first, int last) {
        QStringList rows;
        for (int row = first; row < last; ++row)
            rows << form().Row(row);
        return rows.join(QLatin1Char('\n'));
    };
    QAccessibleTextInterface* reader = TextOf(memo());
    const QString start = text(0, 2 * block);
    QCOMPARE(reader->characterCount(), int(start.size()));
    QCOMPARE(reader->text(0, -1), start);

    ReaderEvents events(memo());
    PLAYER_STEP(Keys(memo(), {"Ctrl+End"}));
    const int last = memo()->RowCount() - 1;
    const int first = (last / block - 1) * block;
    const QString end = text(first, last + 1);
    QCOMPARE(events.Take(), QStringLiteral("updated 0 | caret %1").arg(end.size()));
    QCOMPARE(events.oldText, start);
    QCOMPARE(events.newText, end);
    QCOMPARE(reader->text(0, -1), end);
    QCOMPARE(reader->cursorPosition(), int(end.size()));

    // Up to the first row of the cursor's block, the text stays.
    const int blockStart = last / block * block;
    for (int row = last - 1; row >= blockStart; --row) {
        PLAYER_STEP(Keys(memo(), {"Up"}));
        QCOMPARE(events.Take(), QStringLiteral("caret %1").arg(RowStart(end.split('\n'), row - first)));
    }
    int lineStart = -1;
    int lineEnd = -1;
    QCOMPARE(reader->textAtOffset(reader->cursorPosition(), QAccessible::LineBoundary, &lineStart, &lineEnd),
             form().Row(blockStart) + "\n");
    PLAYER_STEP(Keys(memo(), {"Up"}));
    const QString before = text(first - block, last + 1);
    QCOMPARE(events.Take(), QStringLiteral("updated 0 | caret %1").arg(RowStart(before.split('\n'), 2 * block - 1)));
    QCOMPARE(reader->text(0, -1), before);
    QCOMPARE(reader->textAtOffset(reader->cursorPosition(), QAccessible::LineBoundary, &lineStart, &lineEnd),
             form().Row(blockStart - 1) + "\n");
}

// Rows of thousands of characters come in smaller blocks, so the text stays
// under a megabyte.
void EditorRowsReadTest::readerGetsFewerRowsWhenTheyAreLong()
{
    QStringList lines;
    for (int i = 1; i <= 700; ++i)
        lines << QStringLiteral("%1 ").arg(i) + QString(2000, QChar(0x044F));
    PLAYER_STEP(OpenToLineEditor(WriteTask(QStringLiteral("wide.zdn"), Body(lines))));
    const auto text = [&](int first, int last) {
        QStringList rows;
        for (int row = first; row < last; ++row)
            rows << form().Row(row);
        return rows.join(QLatin1Char('\n'));
    };
    constexpr int block = int(editor::ReaderBlockRows) / 10;
    QAccessibleTextInterface* reader = TextOf(memo());
    QCOMPARE(reader->text(0, -1), text(0, 2 * block));
    GoToRow(memo(), 300);
    QCOMPARE(reader->text(0, -1), text(300 - block, 300 + 2 * block));
    QVERIFY(reader->characterCount() < int(editor::ReaderBytes));
    QCOMPARE(reader->cursorPosition(), RowStart(text(300 - block, 300).split('\n'), block));
}

// ----------------------------------------------------------------- load --

// Each step of a load reads while its time lasts and then gives the event
// loop back, so what waits there (a screen reader's call) is served between
// steps; the rows read over many steps are shown in a step that reads
// nothing. Each look at the clock here finds 5 ms gone.
void EditorRowsReadTest::loadStepsKeepToTheirTime()
{
    constexpr qint64 budget = 20;
    constexpr qint64 part = 5;
    qint64 now = 0;
    form().LoadClock = [&now] { return now += part; };
    form().Pacing = {budget, 1000000, 1024};
    QStringList lines;
    for (int i = 1; i <= 3000; ++i)
        lines << QStringLiteral("Строка номер %1 из трёх тысяч").arg(i);
    path_ = WriteTask(QStringLiteral("steps.zdn"), Body(lines));
    editor_->dialogAnswer = path_;
    editor_->f1().N6->trigger();
    QVERIFY(form().IsLoading());
    QVERIFY(form().Timer1.isActive());

    bool servedWhileLoading = false;
    QMetaObject::invokeMethod(
        &form(), [&] { servedWhileLoading = form().IsLoading(); }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    QVERIFY(servedWhileLoading);

    QList<qint64> spent;  // by each step, on the clock
    while (form().IsLoading()) {
        QVERIFY(form().Timer1.isActive());
        QVERIFY(!memo()->isVisible());
        form().Timer1.stop();
        const qint64 before = now;
        form().Timer1Timer();
        spent << now - before;
    }
    QVERIFY(spent.size() > 10);
    QCOMPARE(spent.last(), qint64(0));
    // Up to the step that read the last part: the whole budget, and at most
    // the part that used it up and the looks at the clock that begin and end
    // the step.
    for (qsizetype step = 0; step + 2 < spent.size(); ++step) {
        QVERIFY2(spent[step] >= budget, qPrintable(QString::number(spent[step])));
        QVERIFY2(spent[step] <= budget + 2 * part, qPrintable(QString::number(spent[step])));
    }
    QVERIFY(memo()->isVisible());
    QCOMPARE(Rows(form()).mid(FirstRow, 3000), lines);
    QVERIFY(editor_->errors.isEmpty());
}

QTEST_MAIN(EditorRowsReadTest)
#include "tst_editorrowsread.moc"
