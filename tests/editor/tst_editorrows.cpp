// Tests of the line editor's rows (TRowView in TForm6) driven as a user
// drives a text box: keys, clicks and the clipboard on real task files, with
// the rows shown and the bytes saved checked.
#include "AccessibleText.h"
#include "EditorHarness.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeySequence>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>
#include <utility>

using namespace editortest;

namespace linerows {
// For QCOMPARE's messages: "row:column".
char* toString(const RowPosition& at)
{
    return QTest::toString(QStringLiteral("%1:%2").arg(at.row).arg(at.column));
}
}  // namespace linerows

namespace {

using linerows::RowPosition;

// The rows every table below starts from, from row 7 on; after them come
// four empty rows, the last of them row 16.
QStringList StartLines()
{
    return {QStringLiteral("один два  три"), QStringLiteral("ab"), QStringLiteral("Два\r\nряда"),
            QStringLiteral("aaaaaaaaaa"), QStringLiteral("aa"), QStringLiteral("aaaaaaaaaa")};
}
constexpr int FirstRow = 7;
constexpr int LastRow = 16;

// A body with no password: the kind marker, the password line, `lines`.
QStringList Body(const QStringList& lines)
{
    return QStringList{playertest::CheckMarker(), NoPassword()} + lines;
}

// `lines` as the memo shows them: CR LF as "↵", any other control character
// as its picture.
QStringList Shown(const QStringList& lines)
{
    QStringList shown;
    for (QString line : lines) {
        line.replace(QStringLiteral("\r\n"), QStringLiteral("↵"));
        for (QChar& c : line) {
            if (c.unicode() < 0x20)
                c = QChar(char16_t(0x2400 + c.unicode()));
            else if (c.unicode() == 0x7F)
                c = QChar(0x2421);
        }
        shown << line;
    }
    return shown;
}

// Presses `keys` on `widget`, one entry a key as QKeySequence writes it
// ("Ctrl+Shift+Right"), "Right*4" for four presses, "=text" to type text.
void Keys(QWidget* widget, const QStringList& keys)
{
    for (const QString& key : keys) {
        if (key.startsWith(QLatin1Char('='))) {
            TypeText(widget, key.mid(1));
            continue;
        }
        const qsizetype star = key.lastIndexOf(QLatin1Char('*'));
        const int times = star > 0 ? key.mid(star + 1).toInt() : 1;
        const QKeySequence sequence = QKeySequence::fromString(star > 0 ? key.left(star) : key);
        QVERIFY2(sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown, qPrintable(key));
        for (int i = 0; i < times; ++i)
            QTest::keyClick(widget, sequence[0].key(), sequence[0].keyboardModifiers());
    }
}

// The height of a row as the view lays them out, from its font.
int RowHeight(const editor::TRowView* memo)
{
    return std::max(1, int(std::ceil(QFontMetricsF(memo->font()).lineSpacing())));
}

// A point in the middle of the `row`-th row in sight, `x` from the left.
QPoint RowPoint(const editor::TRowView* memo, int row, int x)
{
    return {x, row * RowHeight(memo) + RowHeight(memo) / 2};
}

// Far right of any short row: a click there lands at the row's end.
int FarRight(const editor::TRowView* memo) { return memo->viewport()->width() - 2; }

QString Clipboard() { return QGuiApplication::clipboard()->text(); }
void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// A task file's lines without its filler lines, which every save draws anew.
QList<QByteArray> WithoutFiller(const QString& path)
{
    QList<QByteArray> lines = FileLines(path);
    lines.remove(taskfile::GradeLineCount, std::min<qsizetype>(taskfile::FillerLineCount,
                                                               lines.size() - taskfile::GradeLineCount));
    return lines;
}

// The row view's text interface, as a screen reader asks for it.
QAccessibleTextInterface* TextOf(QWidget* view)
{
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(view);
    return object ? object->textInterface() : nullptr;
}

// What the row view tells a screen reader, one entry an event: "caret 12",
// "inserted 5 «Ж»", "removed 5 «Ж»", "selected 3-7", "updated 0"; the texts
// of the last "updated" kept whole.
class ReaderEvents {
public:
    explicit ReaderEvents(QObject* view) : sender(view)
    {
        editor::SetAccessibleEventHook([this](QAccessibleEvent& event) {
            switch (event.type()) {
            case QAccessible::TextCaretMoved:
                told << QStringLiteral("caret %1").arg(static_cast<QAccessibleTextCursorEvent&>(event).cursorPosition());
                break;
            case QAccessible::TextInserted: {
                const auto& inserted = static_cast<QAccessibleTextInsertEvent&>(event);
                told << QStringLiteral("inserted %1 «%2»").arg(inserted.changePosition()).arg(inserted.textInserted());
                break;
            }
            case QAccessible::TextRemoved: {
                const auto& removed = static_cast<QAccessibleTextRemoveEvent&>(event);
                told << QStringLiteral("removed %1 «%2»").arg(removed.changePosition()).arg(removed.textRemoved());
                break;
            }
            case QAccessible::TextUpdated: {
                const auto& updated = static_cast<QAccessibleTextUpdateEvent&>(event);
                told << QStringLiteral("updated %1").arg(updated.changePosition());
                oldText = updated.textRemoved();
                newText = updated.textInserted();
                break;
            }
            case QAccessible::TextSelectionChanged: {
                const auto& selected = static_cast<QAccessibleTextSelectionEvent&>(event);
                told << QStringLiteral("selected %1-%2").arg(selected.selectionStart()).arg(selected.selectionEnd());
                break;
            }
            default:
                told << QStringLiteral("event %1").arg(int(event.type()));
            }
            QCOMPARE(event.object(), sender);
        });
    }
    ~ReaderEvents() { editor::SetAccessibleEventHook({}); }
    ReaderEvents(const ReaderEvents&) = delete;
    ReaderEvents& operator=(const ReaderEvents&) = delete;

    // What was told since the last call, one event after the other.
    QString Take() { return std::exchange(told, {}).join(QStringLiteral(" | ")); }

    QObject* sender;  // the view every event must come from
    QStringList told;
    QString oldText;
    QString newText;
};

// Where `row` starts in `rows` joined by line breaks.
int RowStart(const QStringList& rows, int row)
{
    int start = 0;
    for (int i = 0; i < row; ++i)
        start += int(rows[i].size()) + 1;
    return start;
}

// The image of the `row`-th row in sight.
QImage RowImage(editor::TRowView* memo, int row)
{
    const QImage view = memo->viewport()->grab().toImage();
    return view.copy(0, row * RowHeight(memo), view.width(), RowHeight(memo));
}

// Where the cursor is drawn, from the left of the view.
int CursorX(QWidget* memo) { return memo->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(); }

}  // namespace

class EditorRowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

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

    void marksDrawDifferently();
    void marksTakeTheirWidth();
    void typedCharacterTheCodePageCannotHold();

    void loadStepsKeepToTheirTime();

private:
    QString Path(const QString& name) const { return files_->filePath(name); }
    QString WriteTask(const QString& name, const QStringList& body) const;
    // Opens `path` from the main window ("Файл" / "Открыть") and waits for
    // the line editor's rows, the memo holding the keyboard.
    void OpenToLineEditor(const QString& path);
    // Writes and opens a file of StartLines().
    void OpenStartFile();
    // Saves, and compares the file with one written straight from `lines`
    // (the rows from row 7 on) by the file writer.
    void SaveAndCompare(const QStringList& lines);
    // Writes and opens a file of `count` rows "Строка 1", "Строка 2", ...
    void OpenNumberedRows(int count);
    editor::TForm6& form() const { return editor_->f6(); }
    editor::TRowView* memo() const { return editor_->f6().Memo1; }

    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<Editor> editor_;
    QString path_;  // the file open in the line editor
};

void EditorRowsTest::init()
{
    files_ = std::make_unique<QTemporaryDir>();
    editor_ = std::make_unique<Editor>();
    SetClipboard(QString());
}

void EditorRowsTest::cleanup()
{
    editor::SetAccessibleEventHook({});
    QToolTip::hideText();
    editor_.reset();
    files_.reset();
}

QString EditorRowsTest::WriteTask(const QString& name, const QStringList& body) const
{
    const QString path = Path(name);
    playertest::WriteTaskFile(path, body);
    return path;
}

void EditorRowsTest::OpenToLineEditor(const QString& path)
{
    path_ = path;
    editor_->dialogAnswer = path;
    editor_->f1().N6->trigger();
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
    QTRY_VERIFY_WITH_TIMEOUT(!form().IsLoading(), 60000);
    QVERIFY(editor_->errors.isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    QTRY_VERIFY(memo()->hasFocus());
}

void EditorRowsTest::OpenStartFile()
{
    PLAYER_STEP(OpenToLineEditor(WriteTask(QStringLiteral("rows.zdn"), Body(StartLines()))));
    QCOMPARE(Rows(form()).mid(FirstRow), Shown(StartLines()) + QStringList(4));
    QCOMPARE(memo()->RowCount(), LastRow + 1);
}

void EditorRowsTest::OpenNumberedRows(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Строка %1").arg(i);
    PLAYER_STEP(OpenToLineEditor(WriteTask(QStringLiteral("numbered.zdn"), Body(lines))));
    QCOMPARE(memo()->RowCount(), FirstRow + count + 4);
}

void EditorRowsTest::SaveAndCompare(const QStringList& lines)
{
    const QString expected = Path(QStringLiteral("expected.zdn"));
    playertest::WriteTaskFile(expected, Body(lines) + QStringList{QString()});
    Editor::Click(form().Button2);
    QVERIFY(editor_->errors.isEmpty());
    QVERIFY(editor_->program->Ended());
    QCOMPARE(WithoutFiller(path_), WithoutFiller(expected));
}

// --------------------------------------------------------------- moving --

void EditorRowsTest::keysMoveTheCursor_data()
{
    QTest::addColumn<int>("row");  // where the keys start, at column 0
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("cursorRow");
    QTest::addColumn<int>("cursorColumn");  // in bytes: CR LF is two
    QTest::addColumn<QString>("selected");

    QTest::newRow("Right at a row's end goes to the next row") << 8 << QStringList{"End", "Right"} << 9 << 0 << "";
    QTest::newRow("Left at a row's start goes to the row above's end") << 9 << QStringList{"Left"} << 8 << 2 << "";
    QTest::newRow("Right on the last row's end stays") << 9 << QStringList{"Ctrl+End", "Right"} << LastRow << 0 << "";
    QTest::newRow("Left at the first row's start stays") << 0 << QStringList{"Left"} << 0 << 0 << "";
    QTest::newRow("Right steps over the line break mark at once") << 9 << QStringList{"Right*4"} << 9 << 5 << "";
    QTest::newRow("Left steps over the line break mark at once") << 9 << QStringList{"End", "Left*5"} << 9 << 3 << "";
    QTest::newRow("Shift+Right selects the mark whole") << 9 << QStringList{"Right*3", "Shift+Right"} << 9 << 5 << "↵";
    QTest::newRow("Down keeps its aim past a shorter row") << 10 << QStringList{"Right*6", "Down"} << 11 << 2 << "";
    QTest::newRow("Down comes back to the aim") << 10 << QStringList{"Right*6", "Down*2"} << 12 << 6 << "";
    QTest::newRow("Up comes back to the aim") << 12 << QStringList{"Right*6", "Up*2"} << 10 << 6 << "";
    QTest::newRow("a move sideways aims anew") << 10 << QStringList{"Right*6", "Down", "Left", "Down"} << 12 << 1 << "";
    QTest::newRow("Down on the last row stays") << 9 << QStringList{"Ctrl+End", "Down"} << LastRow << 0 << "";
    QTest::newRow("Home") << 7 << QStringList{"Right*3", "Home"} << 7 << 0 << "";
    QTest::newRow("End") << 7 << QStringList{"End"} << 7 << 13 << "";
    QTest::newRow("End after the mark") << 9 << QStringList{"End"} << 9 << 9 << "";
    QTest::newRow("Ctrl+End") << 7 << QStringList{"Right*2", "Ctrl+End"} << LastRow << 0 << "";
    QTest::newRow("Ctrl+Home") << 9 << QStringList{"Right*2", "Ctrl+Home"} << 0 << 0 << "";
    QTest::newRow("Ctrl+Right to the next word") << 7 << QStringList{"Ctrl+Right"} << 7 << 5 << "";
    QTest::newRow("Ctrl+Right over two spaces") << 7 << QStringList{"Ctrl+Right*2"} << 7 << 10 << "";
    QTest::newRow("Ctrl+Right to the row's end") << 7 << QStringList{"Ctrl+Right*3"} << 7 << 13 << "";
    QTest::newRow("Ctrl+Right on to the next row") << 7 << QStringList{"Ctrl+Right*4"} << 8 << 0 << "";
    QTest::newRow("Ctrl+Right over the mark") << 9 << QStringList{"Ctrl+Right"} << 9 << 5 << "";
    QTest::newRow("Ctrl+Left to the word's start") << 7 << QStringList{"End", "Ctrl+Left"} << 7 << 10 << "";
    QTest::newRow("Ctrl+Left to the row's start") << 7 << QStringList{"End", "Ctrl+Left*3"} << 7 << 0 << "";
    QTest::newRow("Ctrl+Left on to the row above") << 8 << QStringList{"Ctrl+Left"} << 7 << 13 << "";
    QTest::newRow("Ctrl+Left over the mark") << 9 << QStringList{"End", "Ctrl+Left*2"} << 9 << 0 << "";

    QTest::newRow("Backspace at the first row's start does nothing") << 0 << QStringList{"Backspace"} << 0 << 0 << "";
    QTest::newRow("Delete at the last row's end does nothing") << 9 << QStringList{"Ctrl+End", "Del"} << LastRow << 0
                                                                << "";

    QTest::newRow("Shift+Right") << 7 << QStringList{"Shift+Right*4"} << 7 << 4 << "один";
    QTest::newRow("Shift+Left") << 7 << QStringList{"End", "Shift+Left*3"} << 7 << 10 << "три";
    QTest::newRow("Shift+Left over a row's start selects the break") << 8 << QStringList{"Shift+Left"} << 7 << 13 << "\n";
    QTest::newRow("Ctrl+Shift+Right selects a word") << 7 << QStringList{"Ctrl+Shift+Right"} << 7 << 5 << "один ";
    QTest::newRow("Shift+Down, Shift+End") << 7 << QStringList{"Right*5", "Shift+Down", "Shift+End"} << 8 << 2
                                           << "два  три\nab";
    QTest::newRow("Shift+End across rows with a mark") << 8 << QStringList{"Shift+Down", "Shift+End"} << 9 << 9
                                                       << "ab\nДва↵ряда";
    QTest::newRow("Shift+Home") << 9 << QStringList{"End", "Shift+Home"} << 9 << 0 << "Два↵ряда";
    QTest::newRow("Ctrl+Shift+Home") << 1 << QStringList{"Right*2", "Ctrl+Shift+Home"} << 0 << 0 << "090 - 5\n07";
    QTest::newRow("Right ends a selection at its end") << 7 << QStringList{"Shift+Right*3", "Right"} << 7 << 3 << "";
    QTest::newRow("Left ends a selection at its start") << 7 << QStringList{"Shift+Right*3", "Left"} << 7 << 0 << "";
    QTest::newRow("a move without Shift ends a selection") << 7 << QStringList{"Shift+Right*3", "End"} << 7 << 13 << "";
}

void EditorRowsTest::keysMoveTheCursor()
{
    QFETCH(int, row);
    QFETCH(QStringList, keys);
    QFETCH(int, cursorRow);
    QFETCH(int, cursorColumn);
    QFETCH(QString, selected);
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), row);
    QCOMPARE(memo()->Cursor(), (RowPosition{std::size_t(row), 0}));
    PLAYER_STEP(Keys(memo(), keys));
    QCOMPARE(memo()->Cursor(), (RowPosition{std::size_t(cursorRow), std::size_t(cursorColumn)}));
    QCOMPARE(memo()->HasSelection(), !selected.isEmpty());
    QCOMPARE(memo()->SelectedText(), selected);
    QCOMPARE(Rows(form()).mid(FirstRow), Shown(StartLines()) + QStringList(4));
    QVERIFY(!memo()->IsModified());
}

// Page Down and Page Up move by the rows in sight, keep the column aimed at
// and keep the cursor in sight.
void EditorRowsTest::pagesMoveByWhatIsInSight()
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Строка %1").arg(i, 3, 10, QLatin1Char('0'));
    PLAYER_STEP(OpenToLineEditor(WriteTask(QStringLiteral("pages.zdn"), Body(lines))));
    QScrollBar* scroll = memo()->verticalScrollBar();
    const auto inSight = [&] {
        const int row = int(memo()->Cursor().row);
        return row >= scroll->value() && row < scroll->value() + memo()->viewport()->height() / RowHeight(memo());
    };
    GoToRow(memo(), 0);
    PLAYER_STEP(Keys(memo(), {"Right*3", "PgDown"}));
    const int page = int(memo()->Cursor().row);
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
    PLAYER_STEP(Keys(memo(), {"PgUp*2"}));
    QCOMPARE(memo()->Cursor(), (RowPosition{0, 3}));
    QCOMPARE(scroll->value(), 0);

    // Shift+Page Down selects the page.
    PLAYER_STEP(Keys(memo(), {"Home", "Shift+PgDown"}));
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
    const auto with = [&](int row, const QStringList& replacement, int replaced = 1) {
        QStringList lines = start;
        lines.remove(row - FirstRow, replaced);
        for (qsizetype i = 0; i < replacement.size(); ++i)
            lines.insert(row - FirstRow + i, replacement[i]);
        return lines;
    };
    QTest::newRow("typing after Right over the mark goes after CR LF")
        << 9 << QStringList{"Right*4", "=X"} << with(9, {"Два\r\nXряда"});
    QTest::newRow("typing after Left over the mark goes before CR LF")
        << 9 << QStringList{"End", "Left*5", "=X"} << with(9, {"ДваX\r\nряда"});
    QTest::newRow("typing at a row's end") << 9 << QStringList{"End", "=ь"} << with(9, {"Два\r\nрядаь"});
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
    QTest::newRow("Delete on a selection across rows joins them")
        << 8 << QStringList{"Right", "Shift+Right*4", "Del"} << with(8, {"aа\r\nряда"}, 2);
    QTest::newRow("typing over a selection across rows joins them")
        << 7 << QStringList{"Right*4", "Shift+Down*2", "Shift+End", "=!"} << with(7, {"один!"}, 3);
    QTest::newRow("Backspace at a row's start joins it to the row above")
        << 8 << QStringList{"Backspace"} << with(7, {"один два  триab"}, 2);
    QTest::newRow("Delete at a row's end joins the next row")
        << 7 << QStringList{"End", "Del"} << with(7, {"один два  триab"}, 2);
    QTest::newRow("Delete at the end of a row before a mark row")
        << 8 << QStringList{"End", "Del"} << with(8, {"abДва\r\nряда"}, 2);
    QTest::newRow("Enter splits a row") << 7 << QStringList{"Right*4", "Return"} << with(7, {"один", " два  три"});
    QTest::newRow("Shift+Enter splits a row") << 7 << QStringList{"Right*4", "Shift+Return"}
                                              << with(7, {"один", " два  три"});
    QTest::newRow("keypad Enter splits a row") << 7 << QStringList{"Right*4", "Enter"}
                                               << with(7, {"один", " два  три"});
    QTest::newRow("Enter after the mark splits after CR LF") << 9 << QStringList{"Right*4", "Return"}
                                                             << with(9, {"Два\r\n", "ряда"});
    QTest::newRow("Enter replaces the selection") << 7 << QStringList{"Right*4", "Shift+Right", "Return"}
                                                  << with(7, {"один", "два  три"});
    QTest::newRow("Enter and typing make a new row")
        << 8 << QStringList{"End", "Return", "=новая"} << with(8, {"ab", "новая"});
    QTest::newRow("Ctrl+Backspace deletes the word before") << 7 << QStringList{"End", "Ctrl+Backspace"}
                                                            << with(7, {"один два  "});
    QTest::newRow("Ctrl+Delete deletes to the next word") << 7 << QStringList{"Ctrl+Del"}
                                                          << with(7, {"два  три"});
    QTest::newRow("a character the code page cannot hold is refused")
        << 7 << QStringList{"=яΩя"} << with(7, {"яяодин два  три"});
}

void EditorRowsTest::keysEditAndSave()
{
    QFETCH(int, row);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, lines);
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), row);
    PLAYER_STEP(Keys(memo(), keys));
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
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    QVERIFY(button);
    QCOMPARE(button->text(), focused);
    QCOMPARE(Rows(form()).mid(FirstRow), Shown(StartLines()) + QStringList(4));
    QVERIFY(!memo()->IsModified());
}

// --------------------------------------------------------- undo, redo --

void EditorRowsTest::undoTakesBackATypedWord_data()
{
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
    const QByteArray before = FileBytes(path_);
    GoToRow(memo(), 8);
    PLAYER_STEP(Keys(memo(), {"Right", "=слово"}));
    QCOMPARE(form().Row(8), QStringLiteral("aсловоb"));
    QVERIFY(memo()->IsModified());
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(form().Row(8), QStringLiteral("ab"));
    QVERIFY(!memo()->IsModified());
    QVERIFY(!memo()->CanUndo());
    QCOMPARE(memo()->Cursor(), (RowPosition{8, 1}));

    PLAYER_STEP(Keys(memo(), {redo}));
    QCOMPARE(form().Row(8), QStringLiteral("aсловоb"));
    QVERIFY(memo()->IsModified());
    QCOMPARE(memo()->Cursor(), (RowPosition{8, 6}));
    PLAYER_STEP(Keys(memo(), {redo}));  // nothing more to redo
    QCOMPARE(form().Row(8), QStringLiteral("aсловоb"));

    // A changed memo asks before "Выход" throws it away.
    editor_->questionAnswer = false;
    Editor::Click(form().Button1);
    QCOMPARE(editor_->questions.size(), 1);
    QVERIFY(!editor_->program->Ended());

    memo()->setFocus();
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(Rows(form()).mid(FirstRow), Shown(StartLines()) + QStringList(4));
    QVERIFY(!memo()->IsModified());
    Editor::Click(form().Button1);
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
    PLAYER_STEP(Keys(memo(), {"=12", "End", "=34", "Return", "=56"}));
    QCOMPARE(Rows(form()).mid(8, 2), (QStringList{"12ab34", "56"}));
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(Rows(form()).mid(8, 2), (QStringList{"12ab34", ""}));
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(Rows(form()).mid(8, 2), (QStringList{"12ab34", "Два↵ряда"}));
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(form().Row(8), QStringLiteral("12ab"));
    QVERIFY(memo()->IsModified());
    PLAYER_STEP(Keys(memo(), {"Ctrl+Z"}));
    QCOMPARE(form().Row(8), QStringLiteral("ab"));
    QVERIFY(!memo()->IsModified());

    // A new edit after an undo drops what could be redone.
    PLAYER_STEP(Keys(memo(), {"Ctrl+Y", "=x", "Ctrl+Y"}));
    QCOMPARE(form().Row(8), QStringLiteral("12xab"));
    PLAYER_STEP(SaveAndCompare([] {
        QStringList lines = StartLines();
        lines[1] = QStringLiteral("12xab");
        return lines;
    }()));
}

// ------------------------------------------------------------ clipboard --

void EditorRowsTest::copyAndCutAcrossRows()
{
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), 8);
    PLAYER_STEP(Keys(memo(), {"Shift+Down", "Shift+End", "Ctrl+C"}));
    QCOMPARE(Clipboard(), QStringLiteral("ab\nДва↵ряда"));
    QVERIFY(!memo()->IsModified());

    GoToRow(memo(), 7);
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
    QCOMPARE(memo()->Cursor(), (RowPosition{11, 2}));
    QStringList lines = StartLines();
    lines[3] = QStringLiteral("aaaaaaaaaaдва  три");
    lines.insert(4, QStringLiteral("ab"));
    PLAYER_STEP(SaveAndCompare(lines));
}

// The older clipboard keys do what Ctrl+C, Ctrl+X and Ctrl+V do.
void EditorRowsTest::insertKeysCopyCutAndPaste()
{
    PLAYER_STEP(OpenStartFile());
    GoToRow(memo(), 7);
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

    const QStringList rest = StartLines().mid(2);
    QTest::newRow("one row") << "XY" << QStringList{"aXYb"} + rest << "";
    QTest::newRow("several rows") << "X\nY\nZ" << QStringList{"aX", "Y", "Zb"} + rest << "";
    QTest::newRow("CR LF line ends make rows") << "X\r\nY\r\n" << QStringList{"aX", "Y", "b"} + rest << "";
    QTest::newRow("lone CR makes rows") << "X\rY" << QStringList{"aX", "Yb"} + rest << "";
    QTest::newRow("the mark turns into CR LF") << "X↵Y" << QStringList{"aX\r\nYb"} + rest << "";
    QTest::newRow("pictures turn into their bytes") << "␉␍␊␀␡" << QStringList{QStringLiteral("a\t\r\n")
                                                                                   + QChar(0) + QChar(0x7F) + "b"}
                                                                      + rest
                                                   << "";
    QTest::newRow("Cyrillic") << "Ёлка №1" << QStringList{"aЁлка №1b"} + rest << "";
    const QString one = QStringLiteral("символ «Ω» нельзя записать в кодировке Windows-1251");
    QTest::newRow("a character the code page cannot hold") << "XΩY" << QStringList{"aXYb"} + rest << one;
    QTest::newRow("such a character on a later row") << "X\nY\nΩ" << QStringList{"aX", "Y", "b"} + rest << one;
    QTest::newRow("several such characters, each named once")
        << "×2 π²×" << QStringList{"a2 b"} + rest
        << QStringLiteral("символы «×», «π», «²» нельзя записать в кодировке Windows-1251");
    QTest::newRow("a character beyond the first plane") << "X😀" << QStringList{"aXb"} + rest
                                                        << QStringLiteral("символ «😀» нельзя записать в кодировке Windows-1251");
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
    QToolTip::hideText();
    PLAYER_STEP(Keys(memo(), {"Right", "Ctrl+V"}));
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), note);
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
    QTest::newRow("LF CR") << QStringLiteral("x\n\ry") << QStringLiteral("x␊␍y");
    QTest::newRow("CR CR LF") << QStringLiteral("x\r\r\ny") << QStringLiteral("x␍↵y");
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
    const QStringList lines{line, QStringLiteral("копия")};
    const QString path = WriteTask(QStringLiteral("control.zdn"), Body(lines));
    PLAYER_STEP(OpenToLineEditor(path));
    QCOMPARE(Rows(form()).mid(FirstRow, 2), (QStringList{shown, "копия"}));
    PLAYER_STEP(SaveAndCompare(lines));

    editor_.reset();  // one editor at a time: each holds the test seams while it lives
    editor_ = std::make_unique<Editor>();
    PLAYER_STEP(OpenToLineEditor(path));
    GoToRow(memo(), FirstRow);
    PLAYER_STEP(Keys(memo(), {"Shift+End", "Ctrl+C"}));
    QCOMPARE(Clipboard(), shown);
    PLAYER_STEP(Keys(memo(), {"Down", "Home", "Shift+End", "Ctrl+V"}));
    QCOMPARE(Rows(form()).mid(FirstRow, 2), (QStringList{shown, shown}));
    PLAYER_STEP(SaveAndCompare({line, line}));
}

// ---------------------------------------------------------------- mouse --

void EditorRowsTest::clicksPlaceTheCursor()
{
    PLAYER_STEP(OpenStartFile());
    QWidget* view = memo()->viewport();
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
    QCOMPARE(form().Row(row), Shown(StartLines())[row - FirstRow].replace(word, QStringLiteral("X")));
}

void EditorRowsTest::dragSelects()
{
    PLAYER_STEP(OpenStartFile());
    QWidget* view = memo()->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, RowPoint(memo(), 7, 2));
    QTest::mouseMove(view, RowPoint(memo(), 8, FarRight(memo())));
    QTest::mouseRelease(view, Qt::LeftButton, {}, RowPoint(memo(), 8, FarRight(memo())));
    QCOMPARE(memo()->SelectedText(), QStringLiteral("один два  три\nab"));
    QCOMPARE(memo()->Cursor(), (RowPosition{8, 2}));
}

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
void EditorRowsTest::viewOnlyMovesAndCopies()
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

void EditorRowsTest::viewOnlyChangesNothing_data()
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

void EditorRowsTest::viewOnlyChangesNothing()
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
void EditorRowsTest::bigFileEndsAtOnce()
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

void EditorRowsTest::accessibleAsEditableText()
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
void EditorRowsTest::readerReadsTheRows()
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
            for (const int which : {-1, 0, 1}) {
                int wholeStart = -1;
                int wholeEnd = -1;
                const QString item = platform::TextItem(all, offset, type, which, &wholeStart, &wholeEnd);
                const QString read = which < 0   ? text->textBeforeOffset(offset, type, &start, &end)
                                     : which > 0 ? text->textAfterOffset(offset, type, &start, &end)
                                                 : text->textAtOffset(offset, type, &start, &end);
                const QString at = QStringLiteral("boundary %1, %2 offset %3").arg(int(type)).arg(which).arg(offset);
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
void EditorRowsTest::readerMovesTheCursorAndSelects()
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

void EditorRowsTest::readerEdits_data()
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
void EditorRowsTest::readerEdits()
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
void EditorRowsTest::readerCannotEditWhatIsOnlyViewed()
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

void EditorRowsTest::readerHearsMovesAndEdits_data()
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
void EditorRowsTest::readerHearsMovesAndEdits()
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
void EditorRowsTest::readerGetsTheRowsNearTheCursor()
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
void EditorRowsTest::readerGetsFewerRowsWhenTheyAreLong()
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

// ---------------------------------------------------------------- marks --

// A control byte draws as its own mark whatever the fonts: no installed font
// need have the pictures the rows' text holds.
void EditorRowsTest::marksDrawDifferently()
{
    const QStringList lines{QStringLiteral("x\ty"), QStringLiteral("x\ry"), QStringLiteral("x\ny"),
                            QStringLiteral("x") + QChar(0) + QStringLiteral("y"),
                            QStringLiteral("x") + QChar(0x7F) + QStringLiteral("y")};
    PLAYER_STEP(OpenToLineEditor(WriteTask(QStringLiteral("marks.zdn"), Body(lines))));
    QCOMPARE(Rows(form()).mid(FirstRow, 5), Shown(lines));
    QList<QImage> images;
    for (int row = FirstRow; row < FirstRow + 5; ++row)
        images << RowImage(memo(), row);
    for (int i = 0; i < images.size(); ++i)
        for (int j = i + 1; j < images.size(); ++j)
            QVERIFY2(images[i] != images[j], qPrintable(QStringLiteral("%1 and %2").arg(Shown(lines)[i], Shown(lines)[j])));
}

// The cursor stands after each mark as wide as it is drawn, and a click on
// a mark's left half puts the cursor before it, on its right half after it.
// (A line's leading control bytes are not kept, so the marks follow "a".)
void EditorRowsTest::marksTakeTheirWidth()
{
    const QStringList lines{QStringLiteral("a\t\r") + QChar(0) + QStringLiteral("x"), QStringLiteral("aaaax")};
    PLAYER_STEP(OpenToLineEditor(WriteTask(QStringLiteral("marks.zdn"), Body(lines))));
    QCOMPARE(Rows(form()).mid(FirstRow, 2), Shown(lines));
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
    QCOMPARE(marks[1], plain[1]);
    for (int column = 1; column < 4; ++column) {
        QVERIFY(marks[column + 1] - marks[column] > plain[column + 1] - plain[column]);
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
    PLAYER_STEP(Keys(memo(), {"Right", "=×"}));
    QCOMPARE(form().Row(8), QStringLiteral("ab"));
    QVERIFY(!memo()->IsModified());
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("символ «×» нельзя записать в кодировке Windows-1251"));
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("Ж×π"));
    QApplication::sendEvent(memo(), &composed);
    QCOMPARE(form().Row(8), QStringLiteral("aЖb"));
    QCOMPARE(QToolTip::text(), QStringLiteral("символы «×», «π» нельзя записать в кодировке Windows-1251"));
    QStringList lines = StartLines();
    lines[1] = QStringLiteral("aЖb");
    PLAYER_STEP(SaveAndCompare(lines));
}

// ----------------------------------------------------------------- load --

// Each step of a load reads while its time lasts and then gives the event
// loop back, so what waits there (a screen reader's call) is served between
// steps; the rows read over many steps are shown in a step that reads
// nothing. Each look at the clock here finds 5 ms gone.
void EditorRowsTest::loadStepsKeepToTheirTime()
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

QTEST_MAIN(EditorRowsTest)
#include "tst_editorrows.moc"
