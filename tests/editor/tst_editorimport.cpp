// Tests of "Файл" / "Импорт из текста…": questions from a text file land in
// the authoring window's slots as if typed, save to the same bytes as typed
// questions, run in the player, and a refused file changes nothing.
#include "EditorHarness.h"
#include "FileNames.h"

#include "AddressSpaceLimit.h"
#include "LinuxOnly.h"

#include <QKeySequence>
#include <QStringEncoder>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace editortest;
using playertest::Player;

namespace {

// One question as the typing helper takes it. The kind is not stored here: the check flag passed
// beside the list decides whether answers and mark, or expected, are read.
struct Question {
    QString text;         // rows joined by CR LF
    QStringList answers;  // a test's а to г; empty for a knowledge check
    int mark = -1;        // a test's correct answer
    QString expected;     // a knowledge check's expected answer
};

// The file's variations must all come out clean in the slots: a separator line holding two spaces,
// a question of two rows whose second row is indented, and the star on a different letter each
// time (б, а, г).
const QString TestFile = QStringLiteral(
    "Сколько будет 2 + 2?\n"
    "а) 3\n*б) 4\nв) 5\nг) 22\n"
    "\n  \n"
    "Столица\n  России?\n"
    "*а) Москва\nб) Тверь\nв) Омск\nг) Тула\n"
    "\n"
    "Самая длинная река?\n"
    "а) Волга\nб) Обь\nв) Лена\n*г) Амур\n");
// What TestFile must turn into, so the two have to be changed together. The star before «б)»
// becomes mark 1, the one before «а)» mark 0 and the one before «г)» mark 3; the indent of "
// России?" is gone and the row break has become CR LF.
const QList<Question> TestQuestions{
    {QStringLiteral("Сколько будет 2 + 2?"), {"3", "4", "5", "22"}, 1, {}},
    {QStringLiteral("Столица\r\nРоссии?"), {"Москва", "Тверь", "Омск", "Тула"}, 0, {}},
    {QStringLiteral("Самая длинная река?"), {"Волга", "Обь", "Лена", "Амур"}, 3, {}}};

const QString CheckFile = QStringLiteral(
    "Самая большая планета?\nОтвет: Юпитер\n\n"
    "Первая строка\nвторая строка\nОтвет: 42\n\n"
    "Ёлка по-английски?\nОтвет: fir tree\n");
// The counterpart of CheckFile, in the same order. The text after «Ответ:» arrives without the
// space that follows the colon, and the second question keeps its two rows.
const QList<Question> CheckQuestions{
    {QStringLiteral("Самая большая планета?"), {}, -1, QStringLiteral("Юпитер")},
    {QStringLiteral("Первая строка\r\nвторая строка"), {}, -1, QStringLiteral("42")},
    {QStringLiteral("Ёлка по-английски?"), {}, -1, QStringLiteral("fir tree")}};

// A task file's lines with the filler lines left out.
QList<QByteArray> LinesBesideFiller(const QString& path)
{
    // The filler lines are checked while they are still in the list, because the callers compare
    // what is left and would not see them. After the removal, indexes past the grade lines are
    // smaller than in the file itself, so an index into this result does not fit a plain FileLines
    // list.
    QList<QByteArray> lines = FileLines(path);
    CheckFillerLines(lines);
    lines.remove(taskfile::GradeLineCount, taskfile::FillerLineCount);
    return lines;
}

}  // namespace

// Every test function works on the editor in editor_, which is built anew for it. The usual path
// is WriteText, then Import, then either checks on the authoring window or Save, which ends the
// program; a test that needs to save twice therefore has to replace editor_ in between.
class EditorImportTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and around each row of a
    // data-driven one, so a window left open or a message collected by one row cannot reach the
    // next.
    void init();
    void cleanup();

    void menuItemsAndDialog();
    void importEqualsTyping_data();
    void importEqualsTyping();
    void slotsCanBeWalkedAndChanged();
    void encodings_data();
    void encodings();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void tooLargeFileIsRefusedUnread();
    void missingFileShowsTheErrorBox();
    void helpDescribesTheFormat();
    void helpDescribesTheMenuAndTheJournal();

private:
    // Returns the full path of the written file, ready to be handed to Import.
    QString WriteText(const QString& name, const QByteArray& bytes);
    void Import(const QString& path);
    void Type(bool check, const QList<Question>& questions);
    // The password typed again where the save asks for it.
    void Save(bool check, const QString& path, const QString& password = QString());

    // Held by pointer so that a test can destroy its editor and start another one halfway through.
    std::unique_ptr<Editor> editor_;
};

void EditorImportTest::init() { editor_ = std::make_unique<Editor>(); }

void EditorImportTest::cleanup() { editor_.reset(); }

QString EditorImportTest::WriteText(const QString& name, const QByteArray& bytes)
{
    const QString path = editor_->Path(name);
    // The function returns a value, so QVERIFY, which leaves with a plain return, cannot be used
    // here; a failed write ends the whole run instead.
    if (!playertest::WriteBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void EditorImportTest::Import(const QString& path)
{
    editor_->dialogAnswer = path;
    QVERIFY(QTest::qWaitForWindowActive(&editor_->f1()));
    QTest::keyClick(&editor_->f1(), Qt::Key_I, Qt::ControlModifier);
}

void EditorImportTest::Type(bool check, const QList<Question>& questions)
{
    // Opens the authoring window from the main window, so the main window must be on show and any
    // password already typed there. Button3 is pressed after every question, the last one too,
    // which leaves an empty slot on show where an import shows question 1; the saved files must be
    // equal all the same.
    Editor::Click(check ? editor_->f1().Panel2 : editor_->f1().Panel1);
    for (qsizetype q = 0; q < questions.size(); ++q) {
        const Question& question = questions[q];
        if (check) {
            editor::TForm5& form = editor_->f5();
            TypeQuestion(form.Memo1, question.text);
            Editor::Click(form.Edit1);
            TypeText(form.Edit1, question.expected);
            Editor::Click(form.Button3);
        } else {
            editor::TForm4& form = editor_->f4();
            TypeQuestion(form.Memo1, question.text);
            for (int i = 0; i < 4; ++i)
                TypeAnswer(form.AnswerBoxes()[std::size_t(i)], question.answers[i]);
            // The mark is used as an array index, so a test question needs a mark from 0 to 3. The
            // default of -1 would turn into a huge unsigned number and is only fit for knowledge
            // checks.
            Editor::Click(form.MarkPanels()[std::size_t(question.mark)]);
            Editor::Click(form.Button3);
        }
    }
}

void EditorImportTest::Save(bool check, const QString& path, const QString& password)
{
    // Button6 only leads to the criteria window; the save dialog comes after Button1 there and
    // takes the path set here. With a password the confirmation comes next. A successful save ends
    // the program, so nothing more can be done with this editor afterwards.
    editor_->dialogAnswer = path;
    Editor::Click(check ? editor_->f5().Button6 : editor_->f4().Button6);
    // VisibleWindows gives the numbers of the windows on show, so "7" also proves that the
    // authoring window has gone.
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));
    Editor::Click(editor_->f7().Button1);
    if (!password.isEmpty())
        PLAYER_STEP(ConfirmPassword(*editor_, password));
    QVERIFY(editor_->program->Ended());
}

void EditorImportTest::menuItemsAndDialog()
{
    Editor& e = *editor_;
    // Position is checked relative to the neighbours, Import right after N6 and Print right after
    // Import, so that other items may be added elsewhere in the menu.
    const QList<QAction*> items = e.f1().N1->actions();
    QCOMPARE(items.indexOf(e.f1().N7), items.indexOf(e.f1().N6) + 1);
    QCOMPARE(items.indexOf(e.f1().N8), items.indexOf(e.f1().N7) + 1);
    QCOMPARE(e.f1().N7->text(), QStringLiteral("&Импорт из текста…"));
    QCOMPARE(e.f1().N8->text(), QStringLiteral("&Печать…"));
    QVERIFY(AccessibleTexts(e.f1().N1).contains(QStringLiteral("Импорт из текста…")));

    QVERIFY(QTest::qWaitForWindowActive(&e.f1()));
    // Without an answer the dialog counts as cancelled. The request is still recorded, which lets
    // its kind, title and filter be checked although no file is opened.
    e.dialogAnswer.reset();
    QTest::keyClick(&e.f1(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(e.requests.size(), 1);
    QCOMPARE(e.requests[0].kind, platform::FileDialogRequest::Kind::Open);
    QCOMPARE(e.requests[0].title, QStringLiteral("Импорт из текста"));
    QCOMPARE(e.requests[0].filter, QStringLiteral("Файлы вопросов (*.txt *.gift *.xml);;Все файлы (*)"));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));  // cancelled: nothing happens
    QVERIFY(e.messages.isEmpty());
}

void EditorImportTest::importEqualsTyping_data()
{
    // One row has a password and the other has none, so between them both ways of saving and of
    // reaching the player's result window are taken.
    QTest::addColumn<bool>("check");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("password");
    QTest::newRow("test") << false << TestFile << QStringLiteral("Учитель");
    QTest::newRow("knowledge check") << true << CheckFile << QString();
}

// Byte for byte, filler aside; then the player runs the imported file with
// one answer wrong and grades it.
void EditorImportTest::importEqualsTyping()
{
    QFETCH(bool, check);
    QFETCH(QString, file);
    QFETCH(QString, password);
    const QList<Question>& questions = check ? CheckQuestions : TestQuestions;

    // The folder belongs to the test and not to an editor, so the imported file is still there
    // once the first editor has been destroyed.
    QTemporaryDir saved;
    const QString imported = saved.filePath(QStringLiteral("imported.zdn"));
    const QString typed = saved.filePath(QStringLiteral("typed.zdn"));

    // The password goes in before the import, because a successful import replaces the main window
    // with the authoring window.
    TypeText(editor_->f1().Edit1, password);
    PLAYER_STEP(Import(WriteText(QStringLiteral("questions.txt"), file.toUtf8())));
    QVERIFY(editor_->messages.isEmpty());
    QCOMPARE(editor_->VisibleWindows(), check ? QStringLiteral("5") : QStringLiteral("4"));
    PLAYER_STEP(Save(check, imported, password));

    editor_.reset();  // its hooks go before the next editor's come
    // A lone assignment would not do in place of the reset above: make_unique would build the new
    // editor while the old one still existed.
    editor_ = std::make_unique<Editor>();
    TypeText(editor_->f1().Edit1, password);
    PLAYER_STEP(Type(check, questions));
    PLAYER_STEP(Save(check, typed, password));
    QVERIFY(editor_->errors.isEmpty());

    const QList<QByteArray> importedLines = LinesBesideFiller(imported);
    QCOMPARE(importedLines, LinesBesideFiller(typed));
    QCOMPARE(Cp(taskfile::Unscramble(importedLines[6].toStdString())),
             password.isEmpty() ? NoPassword() : password);

    Player p;
    p.f1().show();
    p.Open(imported);
    if (check) {
        QTRY_VERIFY(p.f3().isVisible());
        QCOMPARE(p.f3().StaticText1->text(), QStringLiteral("Самая большая планета?"));
        PLAYER_STEP(p.AnswerCheck(QStringLiteral("Юпитер")));
        // The stored CR LF shows up in the player as a single line feed, hence the different row
        // break here.
        QCOMPARE(p.f3().StaticText1->text(), QStringLiteral("Первая строка\nвторая строка"));
        // The wrong answer of this branch: the file says 42. The first and third are right, which
        // gives 2 of 3.
        PLAYER_STEP(p.AnswerCheck(QStringLiteral("41")));
        PLAYER_STEP(p.AnswerCheck(QStringLiteral("fir tree")));
    } else {
        QTRY_VERIFY(p.f2().isVisible());
        QCOMPARE(p.f2().StaticText1->text(), QStringLiteral("Сколько будет 2 + 2?"));
        QCOMPARE(p.f2().RadioButton2->text(), QStringLiteral("б) 4"));
        PLAYER_STEP(p.ChooseAnswer(1));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        QCOMPARE(p.f2().StaticText1->text(), QStringLiteral("Столица\nРоссии?"));
        PLAYER_STEP(p.ChooseAnswer(0));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        // The third question's mark is 3, so choosing 2 is this branch's one wrong answer, after
        // the right choices 1 and 0.
        PLAYER_STEP(p.ChooseAnswer(2));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        QVERIFY(p.f4().isVisible());
        // The test row has a password, so the player stops at a password window before the result.
        // Its button has to be on show once the password is typed; the knowledge check has none
        // and goes straight on.
        TypeText(p.f4().Edit1, password);
        QVERIFY(p.f4().Button1->isVisible());
        QTest::mouseClick(p.f4().Button1, Qt::LeftButton);
    }
    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("3"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("2"));
    QCOMPARE(p.f5().Panel1->text(), QStringLiteral("3"));  // 66,7 % with the default criteria
    QVERIFY(p.errors.isEmpty());
}

// The window shows question 1; "Следующий" and "Предыдущий" walk the slots,
// the marks are set, and a slot can be changed before saving.
void EditorImportTest::slotsCanBeWalkedAndChanged()
{
    Editor& e = *editor_;
    Import(WriteText(QStringLiteral("t.txt"), TestFile.toUtf8()));
    editor::TForm4& form = e.f4();
    QCOMPARE(form.Label2->text(), QStringLiteral("1"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Сколько будет 2 + 2?"));
    QCOMPARE(form.Edit2->text(), QStringLiteral("4"));
    // Writes the four mark panels as a string, plus for shown and minus for hidden. isHidden looks
    // at the panel's own state, so the result does not depend on whether the window around it is
    // on screen.
    const auto shownPanels = [&form] {
        QString shown;
        for (QPushButton* panel : form.MarkPanels())
            shown += panel->isHidden() ? QLatin1Char('-') : QLatin1Char('+');
        return shown;
    };
    // Only the panel of the correct answer stays on show, so the second question file letter,
    // «*б)», gives "-+--".
    QCOMPARE(shownPanels(), QStringLiteral("-+--"));
    Editor::Click(form.Button3);
    QCOMPARE(form.Label2->text(), QStringLiteral("2"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Столица\r\nРоссии?"));
    QCOMPARE(shownPanels(), QStringLiteral("+---"));
    Editor::Click(form.Button3);
    QCOMPARE(form.Edit4->text(), QStringLiteral("Амур"));
    QCOMPARE(shownPanels(), QStringLiteral("---+"));
    // Moves past the last of the three imported questions: the fourth slot exists but must be
    // empty.
    Editor::Click(form.Button3);
    QCOMPARE(form.Label2->text(), QStringLiteral("4"));
    QCOMPARE(form.Memo1->Text(), QString());
    // Three steps back, from slot 4 to slot 1.
    Editor::Click(form.Button5);
    Editor::Click(form.Button5);
    Editor::Click(form.Button5);
    QCOMPARE(form.Label2->text(), QStringLiteral("1"));
    // The prompt is gone: typing adds to the imported question.
    form.Memo1->setFocus();
    // Ctrl+End puts the cursor behind the imported text, so that what is typed is added at its
    // end.
    QTest::keyClick(form.Memo1, Qt::Key_End, Qt::ControlModifier);
    TypeText(form.Memo1, QStringLiteral(" (устно)"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Сколько будет 2 + 2? (устно)"));

    const QString path = e.Path(QStringLiteral("changed.zdn"));
    PLAYER_STEP(Save(false, path));
    const QList<QByteArray> lines = FileLines(path);
    // This is the whole file, filler included: 17 lines come before the first question, so its
    // text is at index 17. Each question of a test takes 6 lines, the one with two rows as well,
    // and three questions make 17 + 18 = 35 lines.
    QCOMPARE(lines[17], Scrambled(QStringLiteral("Сколько будет 2 + 2? (устно)")));
    QCOMPARE(lines.size(), 17 + 3 * 6);
}

void EditorImportTest::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Every character used here also exists in Windows-1251, as that row needs, and each row must
    // give the same two texts. The rows for plain UTF-8 and Windows-1251 have no byte order mark,
    // so the import has only the bytes themselves to tell them apart.
    const QString text = QStringLiteral("Ёжик — «зверь»?\r\nОтвет: ёж №1\r\n");
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8 with a byte order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("Windows-1251") << Plain(text);
    // QStringEncoder writes no byte order mark unless told to, so the flag is needed for these two
    // rows to begin with one.
    QTest::newRow("UTF-16 little-endian")
        << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom).encode(text));
    QTest::newRow("UTF-16 big-endian")
        << QByteArray(QStringEncoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom).encode(text));
}

void EditorImportTest::encodings()
{
    QFETCH(QByteArray, bytes);
    Import(WriteText(QStringLiteral("e.txt"), bytes));
    QVERIFY(editor_->messages.isEmpty());
    QCOMPARE(editor_->f5().Memo1->Text(), QStringLiteral("Ёжик — «зверь»?"));
    QCOMPARE(editor_->f5().Edit1->text(), QStringLiteral("ёж №1"));
}

void EditorImportTest::refusedFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("a missing answer")
        << QStringLiteral("В?\nа) 1\n*б) 2\nг) 4\n").toUtf8()
        << QStringLiteral("Строка 4: у вопроса 1 нет ответа «в)».");
    QTest::newRow("mixed kinds")
        << QStringLiteral("В?\nОтвет: 1\n\nВ2?\n*а) 1\nб) 2\nв) 3\nг) 4\n").toUtf8()
        << QStringLiteral("Строка 5: ответ с буквой в проверочной работе: первый вопрос файла — вопрос "
                          "проверочной работы, а вопросы теста и проверочной работы смешивать нельзя.");
    QTest::newRow("a character outside Windows-1251")
        << QStringLiteral("В?\nОтвет: ∞\n").toUtf8()
        << QStringLiteral("Строка 2: символ «∞» (U+221E) нельзя записать в кодировке Windows-1251.");
    // The length of 24 is given because the literal holds zero bytes, at which a QByteArray made
    // from a bare pointer would stop. The literal is split after \x7F because the E that follows
    // is a hexadecimal digit and would be read as part of the escape.
    QTest::newRow("a program, not text")
        << QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0", 24)
               + QByteArray(64 * 1024, '\xE8')
        << QStringLiteral("Строка 1: управляющий символ с кодом 127 недопустим.");
    QTest::newRow("an answer the player would lose")
        << QStringLiteral("Ура?\nОтвет: !\n").toUtf8()
        << QStringLiteral("Строка 2: у вопроса 1 ответ после «Ответ:» начинается с «!», а такое начало "
                          "строки пропадает при чтении задания.");
    // The letter in «a)» on the second line is the Latin one, though it looks just like the
    // Russian. Retyping this row with a Russian keyboard would make the file valid and the test
    // fail.
    QTest::newRow("a Latin letter")
        << QStringLiteral("В?\na) 1\n*б) 2\nв) 3\nг) 4\n").toUtf8()
        << QStringLiteral("Строка 2: «a)» — латинская буква; нужна русская «а)».");
    QTest::newRow("a capital letter")
        << QStringLiteral("В?\nа) 1\n*б) 2\nВ) 3\nг) 4\n").toUtf8()
        << QStringLiteral("Строка 4: «В)» — заглавная буква; нужна строчная «в)».");
}

void EditorImportTest::refusedFileChangesNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    Editor& e = *editor_;
    // A password is typed first so that the checks below can show it is still in the main window
    // and has not been passed on to either authoring window.
    TypeText(e.f1().Edit1, QStringLiteral("пароль"));
    Import(WriteText(QStringLiteral("bad.txt"), file));
    // A message is recorded as its box's title, a colon and the text. Comparing the whole list
    // also proves that there was only one.
    QCOMPARE(e.messages, QStringList{QStringLiteral("Импорт из текста: ") + message});
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QCOMPARE(e.f1().Label1.Caption, QStringLiteral("пароль"));
    QCOMPARE(e.f4().Label7.Caption, NoPassword());
    QCOMPARE(e.f5().Label1.Caption, NoPassword());
    QVERIFY(e.errors.isEmpty());
}

// A sparse file of 17 MiB, in less memory than it holds: refused at once in
// the import's own message, and the editor goes on.
void EditorImportTest::tooLargeFileIsRefusedUnread()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer ends the process where memory runs out instead of throwing");
#endif
    LINUX_ONLY("sparse files and a lowered address space limit");
#ifndef _WIN32
    Editor& e = *editor_;
    const QString path = e.Path(QStringLiteral("вопросы.txt"));
    // The file gets its size from ftruncate alone, with no data written. At 17 MiB it is just over
    // the limit of 16 that the message names.
    const int fd = ::open(platform::EncodeFileName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    // The result is kept until the descriptor is closed, because a failing QVERIFY would return at
    // once and leave it open.
    const bool sized = ::ftruncate(fd, 17 * 1024 * 1024) == 0;
    ::close(fd);
    QVERIFY(sized);
    // Import waits for the window as well, but waiting here first gets that done before memory is
    // made scarce.
    QVERIFY(QTest::qWaitForWindowActive(&e.f1()));
    {
        LINUX_ONLY("a lowered address space limit");
        // The limit applies only inside this block, so the checks and the second import below run
        // without it. Its 8 MiB are less than half the file, and active() makes sure the test does
        // not pass with no limit in force.
        AddressSpaceLimit limit(8 * 1024 * 1024);
        QVERIFY(limit.active());
        Import(path);
    }
    QCOMPARE(e.messages, QStringList{QStringLiteral("Импорт из текста: Строка 1: файл больше 16 МБ — это не "
                                                    "текст вопросов.")});
    QVERIFY(e.errors.isEmpty());
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    // Proof that the editor goes on: an ordinary import in the same editor still opens the test
    // window.
    Import(WriteText(QStringLiteral("t.txt"), TestFile.toUtf8()));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("4"));
#endif
}

void EditorImportTest::missingFileShowsTheErrorBox()
{
    Editor& e = *editor_;
    // No file of this name is written, so opening it fails. That is reported through the error box
    // and not as an import message, which is why errors is filled and messages stays empty.
    Import(e.Path(QStringLiteral("нет такого.txt")));
    QCOMPARE(e.errors, QStringList{QStringLiteral("File not found")});
    QVERIFY(e.messages.isEmpty());
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
}

// The Help window keeps its instructions and describes the format with an
// example of each kind.
void EditorImportTest::helpDescribesTheFormat()
{
    Editor& e = *editor_;
    e.f1().N5->trigger();
    QCOMPARE(e.VisibleWindows(), QStringLiteral("3"));
    QVERIFY(e.f3().StaticText1->text().startsWith(QStringLiteral("В первом окне")));
    // Heading and text are joined, so a part may stand in either of them.
    const QString help = e.f3().Headings[0]->text() + e.f3().Sections[0]->text();
    for (const QString& part : {QStringLiteral("Импорт из текста"), QStringLiteral("UTF-8"),
                                QStringLiteral("Windows-1251"), QStringLiteral("*б) 4"),
                                QStringLiteral("Ответ: Юпитер"), QStringLiteral("225"),
                                QStringLiteral("UTF-16"), QStringLiteral("16 МБ"), QStringLiteral("«!»")})
        QVERIFY2(help.contains(part), qPrintable(part));
}

// After the format: what the other items of "Файл" do and how a classroom
// switches the journal on, each named as the menu and the settings file name
// it.
void EditorImportTest::helpDescribesTheMenuAndTheJournal()
{
#ifdef _WIN32
    const QString SettingsForAll = QStringLiteral("%ProgramData%\\lompar\\taskplayer.conf");
    const QString SettingsForOne = QStringLiteral("%APPDATA%\\lompar\\taskplayer.conf");
#else
    const QString SettingsForAll = QStringLiteral("/etc/xdg/lompar/taskplayer.conf");
    const QString SettingsForOne = QStringLiteral("~/.config/lompar/taskplayer.conf");
#endif
    Editor& e = *editor_;
    e.f1().N5->trigger();
    QCOMPARE(e.VisibleWindows(), QStringLiteral("3"));
    const QString format = e.f3().Sections[0]->text();
    // The format is in section 0 and this text in section 2; the heading with the same index
    // belongs to it.
    const QString more = e.f3().Sections[2]->text();
    QVERIFY(!format.isEmpty());
    for (const QString& part :
         {QStringLiteral("«Импорт из текста…»"), QStringLiteral("«Печать…»"), QStringLiteral("Ключ ответов"),
          QStringLiteral("«Результаты…»"), SettingsForAll, SettingsForOne, QStringLiteral("[journal]"),
          QStringLiteral("folder=")})
        QVERIFY2(more.contains(part), qPrintable(part));
    QCOMPARE(e.f3().Headings[2]->text(), QStringLiteral("Печать, результаты и журнал"));
    const auto texts = e.f3().findChildren<QLabel*>();
    // The order is checked twice, among the window's labels and by height on the window, so the
    // sections must follow each other both in the widget tree and to the eye.
    QVERIFY(texts.indexOf(e.f3().Sections[2]) > texts.indexOf(e.f3().Sections[0]));
    QVERIFY(e.f3().Sections[2]->y() > e.f3().Sections[0]->y());
}

QTEST_MAIN(EditorImportTest)
#include "tst_editorimport.moc"
