// Tests of the writers behind the hidden Button4 of the authoring windows:
// the save dialog, the bytes of the written task file, the missing-line
// rules, a cancelled dialog, failed saves, and round trips in which the
// player's windows run what the editor wrote.
#include "EditorHarness.h"
#include "FileSizeLimit.h"
#include "LinuxOnly.h"

#include "editor/UpDown.h"

#include <QToolButton>
#include <csignal>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace editortest;
using playertest::Player;

namespace {

// One question as the tests type it. The answers are indexed 0 to 3 for а to г and mark uses the
// same index, so mark 1 is expected in the file as «Правильный ответ: б) ».
struct Slot {
    QString question;
    QStringList answers;  // а to г
    int mark;             // 0 to 3, or -1 for none
};

// The grade lines of a save whose thresholds nobody changed: three digits, then the grade, from
// the highest threshold down. The order matters, since CheckHead compares them by position.
QList<QByteArray> DefaultGradeLines()
{
    return {"090 - 5", "070 - 4", "050 - 3", "030 - 2", "000 - 1"};
}

// Lines 1 to 15: the grade lines and ten filler lines of ten characters
// from 32 to 225.
void CheckHead(const QList<QByteArray>& lines, const QList<QByteArray>& grades)
{
    // The bound keeps the indexing below in range. It is 17 rather than 15 because the kind of
    // task and the password follow the head and callers read them as lines[15] and lines[16].
    QVERIFY(lines.size() >= 17);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(lines[i], grades[i]);
    CheckFillerLines(lines);
}

}  // namespace

// Each test drives the editor's windows as a user would: StartTest opens the authoring window,
// Author fills slots, and Save goes through the criteria window to the dialog. The written file is
// then read back. After the 15 head lines come the kind of task and the password, then up to six
// lines for each question: its text, four answers and the right answer.
class EditorWriterTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void testWriterBytes();
    void testMissingLines();
    void testEmptyPasswordHolderWritesTheMarker_data();
    void testEmptyPasswordHolderWritesTheMarker();
    void saveDialog();
    void defaultExtension_data();
    void defaultExtension();
    void cancelWritesNothing();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void diskFullKeepsTheOldFile();
    void existingFileIsReplaced();
    void lastSlotIsSavedOnce();
    void testRoundTrip();

private:
    editor::TForm4& StartTest(const QString& password = QString());
    void Author(const QList<Slot>& authored);
    // "Готово" of the authoring window, then of the criteria window, with
    // the save dialog answering `answer`; `password` is typed again where
    // the save asks for it.
    void Save(QPushButton* authoringDone, const std::optional<QString>& answer,
              const QString& password = QString());
    // The writer alone, run by the criteria window's "Готово" as if the
    // authoring window's had let it: what that refuses is written this way.
    void SaveRefusedTest(const QString& path);

    // Owned here and replaced for each test. References such as the form StartTest returns die
    // with it.
    std::unique_ptr<Editor> editor_;
};

// Qt Test calls this before each test function and each data row, so the folder, errors, messages
// and requests start fresh. Tests that compare those lists whole depend on it.
void EditorWriterTest::init() { editor_ = std::make_unique<Editor>(); }

// Also runs after testRoundTrip, which has dropped the editor already; resetting an empty pointer
// does nothing.
void EditorWriterTest::cleanup() { editor_.reset(); }

// Types the password before the click that leaves the main window. An empty password types
// nothing, which lets a test fill the box itself beforehand.
editor::TForm4& EditorWriterTest::StartTest(const QString& password)
{
    if (!password.isEmpty())
        TypeText(editor_->f1().Edit1, password);
    Editor::Click(editor_->f1().Panel1);
    return editor_->f4();
}

// Types each slot and moves on with "Следующий", except after the last one,
// which stays on show.
void EditorWriterTest::Author(const QList<Slot>& authored)
{
    // Filling starts at whichever slot is on show, so lastSlotIsSavedOnce can first walk to slot
    // 225 and then use this.
    editor::TForm4& form = editor_->f4();
    for (qsizetype s = 0; s < authored.size(); ++s) {
        const Slot& slot = authored[s];
        TypeQuestion(form.Memo1, slot.question);
        // value() gives an empty string past the end of the list, so a short list of answers
        // leaves the remaining boxes empty.
        for (int i = 0; i < 4; ++i)
            TypeAnswer(form.AnswerBoxes()[i], slot.answers.value(i));
        if (slot.mark >= 0)
            Editor::Click(form.MarkPanels()[std::size_t(slot.mark)]);
        // Three slots take two clicks. The last slot therefore has to reach the file without
        // «Следующий» ever being clicked on it.
        if (s + 1 < authored.size())
            Editor::Click(form.Button3);
    }
}

void EditorWriterTest::Save(QPushButton* authoringDone, const std::optional<QString>& answer,
                            const QString& password)
{
    // The answer has to be in place before the clicks, because the dialog is answered while the
    // click on the criteria window's button is still being handled. std::nullopt stands for a
    // cancelled dialog.
    editor_->dialogAnswer = answer;
    Editor::Click(authoringDone);
    // Only the criteria window may be showing now. A refused test would have left the authoring
    // window up and nothing would be saved.
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));
    Editor::Click(editor_->f7().Button1);
    if (!password.isEmpty())
        ConfirmPassword(*editor_, password);
}

void EditorWriterTest::SaveRefusedTest(const QString& path)
{
    editor_->dialogAnswer = path;
    // The caption and the two visibility changes set up by hand the state in which an accepted
    // test would have left the criteria window, since the refused click never got that far.
    editor_->f7().Label8.Caption = QStringLiteral("4");
    editor_->f4().hide();
    editor_->f7().show();
    Editor::Click(editor_->f7().Button1);
}

void EditorWriterTest::testWriterBytes()
{
    editor::TForm4& form = StartTest(QStringLiteral("Пароль"));
    // The marks 1 and 3 differ so that a fixed letter in the answer line would be noticed. The
    // first question holds a line break to show that it stays inside one line of the file.
    Author({{QStringLiteral("Первый\r\nвопрос"), {"один", "два", "три", "четыре"}, 1},
            {QStringLiteral("Второй"), {"a", "b", "c", "d"}, 3}});
    const QString path = editor_->Path(QStringLiteral("test.zdn"));
    Save(form.Button6, path, QStringLiteral("Пароль"));
    QVERIFY(editor_->errors.isEmpty());
    QVERIFY(editor_->program->Ended());

    const QList<QByteArray> lines = FileLines(path);
    CheckHead(lines, DefaultGradeLines());
    QCOMPARE(lines[15], Scrambled(QStringLiteral("тест")));
    QCOMPARE(lines[16], Scrambled(QStringLiteral("Пароль")));
    const QStringList expected{
        QStringLiteral("Первый\r\nвопрос"), QStringLiteral("а) один"), QStringLiteral("б) два"),
        QStringLiteral("в) три"), QStringLiteral("г) четыре"), QStringLiteral("Правильный ответ: б) "),
        QStringLiteral("Второй"), QStringLiteral("а) a"), QStringLiteral("б) b"),
        QStringLiteral("в) c"), QStringLiteral("г) d"), QStringLiteral("Правильный ответ: г) ")};
    // mid(2) drops the kind of task and the password, which were checked above as bytes, and
    // leaves 2 × 6 = 12 texts.
    QCOMPARE(BodyTexts(lines).mid(2), expected);
    // The question's line break is scrambled with it: one line of the file.
    QCOMPARE(lines[17], Scrambled(QStringLiteral("Первый\r\nвопрос")));
    // The last line ends with a line break too, and nothing follows it.
    QVERIFY(FileBytes(path).endsWith(Scrambled(QStringLiteral("Правильный ответ: г) ")) + "\r\n"));
}

void EditorWriterTest::testMissingLines()
{
    editor::TForm4& form = StartTest();
    // Each slot lacks something different: one answer, the mark, everything, the question with
    // three answers, and three answers alone.
    Author({{QStringLiteral("Без ответа б"), {"1", "", "3", "4"}, 0},
            {QStringLiteral("Без отметки"), {"1", "2", "3", "4"}, -1},
            {QString(), {"", "", "", ""}, -1},
            {QString(), {"x", "", "", ""}, 2},
            {QStringLiteral("После пустых"), {"", "", "", "г"}, 3}});
    const QString path = editor_->Path(QStringLiteral("gaps.zdn"));
    Editor::Click(form.Button6);
    // Only the first gap is reported, although the later slots have gaps as well.
    QCOMPARE(editor_->messages, QStringList{QStringLiteral("Тест: Вопрос 1: нет ответа «б)».")});
    SaveRefusedTest(path);
    QVERIFY(editor_->errors.isEmpty());
    const QList<QByteArray> lines = FileLines(path);
    CheckHead(lines, DefaultGradeLines());
    // A missing part leaves no blank line, it is simply absent. The five slots give 5, 5, 0, 2 and
    // 3 lines, which with the two leading ones makes 17.
    const QStringList expected{
        QStringLiteral("тест"), NoPassword(),
        QStringLiteral("Без ответа б"), QStringLiteral("а) 1"), QStringLiteral("в) 3"),
        QStringLiteral("г) 4"), QStringLiteral("Правильный ответ: а) "),
        QStringLiteral("Без отметки"), QStringLiteral("а) 1"), QStringLiteral("б) 2"),
        QStringLiteral("в) 3"), QStringLiteral("г) 4"),
        QStringLiteral("а) x"), QStringLiteral("Правильный ответ: в) "),
        QStringLiteral("После пустых"), QStringLiteral("г) г"), QStringLiteral("Правильный ответ: г) ")};
    QCOMPARE(BodyTexts(lines), expected);
}

void EditorWriterTest::testEmptyPasswordHolderWritesTheMarker_data()
{
    QTest::addColumn<QStringList>("keys");  // typed in the main window; "<BS>" is Backspace
    QTest::addColumn<QString>("line17");
    QTest::newRow("nothing typed") << QStringList{} << NoPassword();
    // A box emptied by hand must count the same as one never touched.
    QTest::newRow("typed, then erased") << QStringList{"a", "b", "<BS>"} << NoPassword();
    QTest::newRow("typed") << QStringList{"К", "о", "д"} << QStringLiteral("Код");
}

void EditorWriterTest::testEmptyPasswordHolderWritesTheMarker()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, line17);
    // Keys go in one at a time so that Backspace acts on a box that already holds typed
    // characters.
    for (const QString& key : keys) {
        if (key == QLatin1String("<BS>"))
            QTest::keyClick(editor_->f1().Edit1, Qt::Key_Backspace);
        else
            TypeText(editor_->f1().Edit1, key);
    }
    editor::TForm4& form = StartTest();
    Author({{QStringLiteral("В"), {"1", "2", "3", "4"}, 0}});
    const QString path = editor_->Path(QStringLiteral("p.zdn"));
    // line17 doubles as the password to confirm. With the marker there is no password, so Save
    // gets an empty one and skips the confirmation.
    Save(form.Button6, path, line17 == NoPassword() ? QString() : line17);
    const QList<QByteArray> lines = FileLines(path);
    QVERIFY(lines.size() > 16);
    QCOMPARE(lines[16], Scrambled(line17));
}

void EditorWriterTest::saveDialog()
{
    editor::TForm4& form = StartTest();
    QCOMPARE(form.SaveDialog1.Filter, QStringLiteral("Только файлы ЛОМПАРа (*.zdn |*.zdn"));
    Author({{QStringLiteral("В"), {"1", "2", "3", "4"}, 0}});
    // Cancelling is enough here, as only the request made to the dialog is examined.
    Save(form.Button6, std::nullopt);
    QCOMPARE(editor_->requests.size(), 1);
    const platform::FileDialogRequest& request = editor_->requests[0];
    QVERIFY(request.kind == platform::FileDialogRequest::Kind::Save);
    QCOMPARE(request.title, QStringLiteral("Тест1"));
    // Both sides pass through the same conversion, so this shows that the form's own filter is
    // what reaches the dialog.
    QCOMPARE(request.filter, platform::QtFilter(form.SaveDialog1.Filter));
    QVERIFY(request.patternsAdded);  // the list shows the description as written
    QCOMPARE(request.fileName, QString());
}

void EditorWriterTest::defaultExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // The extension is added only when the typed name has none; «work.txt» keeps its own.
    QTest::newRow("no extension") << "work" << "work.zdn";
    QTest::newRow("zdn") << "work.zdn" << "work.zdn";
    QTest::newRow("other extension") << "work.txt" << "work.txt";
}

void EditorWriterTest::defaultExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    editor::TForm4& form = StartTest();
    Author({{QStringLiteral("В"), {"1", "2", "3", "4"}, 0}});
    Save(form.Button6, editor_->Path(typed));
    QVERIFY(editor_->errors.isEmpty());
    // Listing the whole folder proves both that the expected name exists and that no second file,
    // such as a bare «work», was left beside it.
    QCOMPARE(QDir(editor_->folder.path()).entryList(QDir::Files), QStringList{written});
}

void EditorWriterTest::cancelWritesNothing()
{
    editor::TForm4& form = StartTest();
    Author({{QStringLiteral("В"), {"1", "2", "3", "4"}, 0}});
    Save(form.Button6, std::nullopt);
    // After a cancel the criteria window stays open and the program keeps running, so the authored
    // test is not lost.
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));
    QVERIFY(!editor_->program->Ended());
    QVERIFY(QDir(editor_->folder.path()).isEmpty());
    // An empty name is a cancel too.
    editor_->dialogAnswer = QString();
    Editor::Click(editor_->f7().Button1);
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));
    QVERIFY(QDir(editor_->folder.path()).isEmpty());
    // "Готово" asks again and this time saves.
    const QString path = editor_->Path(QStringLiteral("second.zdn"));
    editor_->dialogAnswer = path;
    Editor::Click(editor_->f7().Button1);
    // One request each for the cancel, the empty name and the successful save.
    QCOMPARE(editor_->requests.size(), 3);
    QVERIFY(editor_->program->Ended());
    // Index 2 is the first question, after the kind of task and the password. value() yields an
    // empty string if the body is too short, so the comparison fails instead of reading out of
    // range.
    QCOMPARE(BodyTexts(FileLines(path)).value(2), QStringLiteral("В"));
}

void EditorWriterTest::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("name");  // relative to the test folder
    QTest::addColumn<QString>("error");
    QTest::newRow("missing folder") << "missing/task.zdn" << "File not found";
    // The name has no extension, yet a refusal is expected and not a new folder.zdn, which the
    // listing below would reveal.
    QTest::newRow("folder chosen as the file") << "folder" << "File access denied";
    QTest::newRow("read-only folder") << "locked/task.zdn" << "File access denied";
}

void EditorWriterTest::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    if (name.startsWith(QLatin1String("locked")))
        LINUX_ONLY("POSIX modes of folders");
#ifndef _WIN32
    // Permission bits do not stop the superuser, so the save would succeed and the row would fail
    // for no fault of the writer.
    if (name.startsWith(QLatin1String("locked")) && ::geteuid() == 0)
        QSKIP("the superuser writes into read-only folders");
#endif
    QDir folder(editor_->folder.path());
    // Both folders are made for every row, which lets one expected listing serve them all.
    QVERIFY(folder.mkdir(QStringLiteral("folder")));
    QVERIFY(folder.mkdir(QStringLiteral("locked")));
    const QByteArray old("old task\r\n");
    // The old file must be written before the folder loses its write permission.
    QVERIFY(playertest::WriteBytes(editor_->Path(QStringLiteral("locked/task.zdn")), old));
    // Read and execute remain so that the old file can still be opened for the comparison. The
    // file's own mode is not changed, so the refusal has to come from the folder.
    QVERIFY(QFile::setPermissions(editor_->Path(QStringLiteral("locked")),
                                  QFile::ReadOwner | QFile::ExeOwner));

    editor::TForm4& form = StartTest();
    Author({{QStringLiteral("Вопрос"), {"1", "2", "3", "4"}, 2}});
    Save(form.Button6, editor_->Path(name));
    QCOMPARE(editor_->errors, QStringList{error});
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));
    QVERIFY(!editor_->program->Ended());
    QCOMPARE(FileBytes(editor_->Path(QStringLiteral("locked/task.zdn"))), old);
    // Hidden entries are listed too, so that a temporary file left by the failed save would show.
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"folder", "locked"}));
    // Write permission is given back so that the temporary folder and its contents can be deleted
    // afterwards.
    QVERIFY(QFile::setPermissions(editor_->Path(QStringLiteral("locked")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // The authored test is still there: "Готово" again saves it.
    const QString path = editor_->Path(QStringLiteral("good.zdn"));
    editor_->dialogAnswer = path;
    Editor::Click(editor_->f7().Button1);
    QVERIFY(editor_->program->Ended());
    QCOMPARE(BodyTexts(FileLines(path)).mid(2, 2),
             (QStringList{QStringLiteral("Вопрос"), QStringLiteral("а) 1")}));
}

void EditorWriterTest::diskFullKeepsTheOldFile()
{
    const QString path = editor_->Path(QStringLiteral("task.zdn"));
    const QByteArray old("an older task file\r\n");
    QVERIFY(playertest::WriteBytes(path, old));
    editor::TForm4& form = StartTest();
    QList<Slot> authored;
    // Ten questions make the file outgrow the limit set below. The head alone takes 5 × 9 + 10 ×
    // 12 = 165 bytes, so 200 is passed within the questions, when part of the output already
    // exists.
    for (int i = 1; i <= 10; ++i)
        authored.append({QStringLiteral("Вопрос номер %1").arg(i), {"один", "два", "три", "четыре"}, 0});
    Author(authored);
    // The steps of Save are spelled out here because only the last click, the one that writes, may
    // run under the lowered limit.
    editor_->dialogAnswer = path;
    Editor::Click(form.Button6);
    {
        LINUX_ONLY("a lowered file size limit");
        // The limit lasts until the end of this block. The second save below needs it gone.
        FileSizeLimit limit(200);
        QVERIFY(limit.active());
        Editor::Click(editor_->f7().Button1);
    }
    QCOMPARE(editor_->errors, QStringList{QStringLiteral("Disk full")});
    QCOMPARE(FileBytes(path), old);
    QCOMPARE(QDir(editor_->folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"task.zdn"});
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));

    // The same click succeeds once there is room, with no retyping: 2 leading texts and 10 × 6 for
    // the questions.
    Editor::Click(editor_->f7().Button1);
    QVERIFY(editor_->program->Ended());
    QCOMPARE(BodyTexts(FileLines(path)).size(), 2 + 10 * 6);
}

void EditorWriterTest::existingFileIsReplaced()
{
    const QString path = editor_->Path(QStringLiteral("task.zdn"));
    // The old content is longer than the new task, so a file overwritten without being cut short
    // would keep a tail of x.
    QVERIFY(playertest::WriteBytes(path, QByteArray(5000, 'x')));
    editor::TForm4& form = StartTest();
    Author({{QStringLiteral("Новый"), {"1", "2", "3", "4"}, 1}});
    Save(form.Button6, path);
    QVERIFY(editor_->errors.isEmpty());
    QCOMPARE(BodyTexts(FileLines(path)).value(2), QStringLiteral("Новый"));
    QVERIFY(!FileBytes(path).contains("xxxx"));
}

void EditorWriterTest::lastSlotIsSavedOnce()
{
    editor::TForm4& form = StartTest();
    // 224 clicks lead from slot 1 to slot 225.
    for (int i = 1; i < 225; ++i)
        Editor::Click(form.Button3);
    Author({{QStringLiteral("Последний"), {"1", "2", "3", "4"}, 3}});
    // There is no slot after 225, so this click stays on it. The slot must not be written a second
    // time because of it.
    Editor::Click(form.Button3);
    QCOMPARE(form.Label2->text(), QStringLiteral("225"));
    const QString path = editor_->Path(QStringLiteral("last.zdn"));
    // Slot 1 holds the placeholder, stored by the first "Следующий", and no
    // answers: "Готово" refuses it, and the writer alone writes it.
    Editor::Click(form.Button6);
    QCOMPARE(editor_->messages, QStringList{QStringLiteral("Тест: Вопрос 1: нет ответа «а)».")});
    SaveRefusedTest(path);
    QVERIFY(editor_->errors.isEmpty());
    const QStringList body = BodyTexts(FileLines(path));
    // The question of slot 225 appears once, and the untouched slots 2 to 224 leave no lines at
    // all.
    QCOMPARE(body, (QStringList{QStringLiteral("тест"), NoPassword(), QStringLiteral("Введите вопрос"),
                                QStringLiteral("Последний"), QStringLiteral("а) 1"),
                                QStringLiteral("б) 2"), QStringLiteral("в) 3"), QStringLiteral("г) 4"),
                                QStringLiteral("Правильный ответ: г) ")}));
}

// Authored by keys and clicks, saved, then run in the player's windows.
void EditorWriterTest::testRoundTrip()
{
    const QString password = QStringLiteral("Учитель 7");
    editor::TForm4& form = StartTest(password);
    Author({{QStringLiteral("Столица\r\nРоссии?"), {"Киев", "Москва", "Минск", "Рига"}, 1},
            {QStringLiteral("2 + 2 = ?"), {"3", "4", "5", "22"}, 1},
            {QStringLiteral("Последний «вопрос»"), {"нет", "нет", "нет", "да"}, 3}});
    // No extension is given, so the file is looked for below as round.zdn.
    editor_->dialogAnswer = editor_->Path(QStringLiteral("round"));
    Editor::Click(form.Button6);
    editor::TForm7& criteria = editor_->f7();
    // UpDown1 chooses the grade and UpDown2 moves its threshold by one. Grade 4 is changed with
    // the arrows and grade 3 by typing, so both ways of editing reach the file.
    Editor::Click(criteria.UpDown1->DownButton);   // grade 4: 70
    Editor::Click(criteria.UpDown2->UpButton);
    Editor::Click(criteria.UpDown2->UpButton);     // 72
    Editor::Click(criteria.UpDown1->DownButton);   // grade 3: 50
    criteria.Edit2->clear();
    TypeText(criteria.Edit2, QStringLiteral("60"));
    Editor::Click(criteria.Button1);
    PLAYER_STEP(ConfirmPassword(*editor_, password));
    QVERIFY(editor_->errors.isEmpty());
    QVERIFY(editor_->program->Ended());
    const QString path = editor_->Path(QStringLiteral("round.zdn"));
    const QList<QByteArray> lines = FileLines(path);
    PLAYER_STEP(CheckHead(lines, {"090 - 5", "072 - 4", "060 - 3", "030 - 2", "000 - 1"}));
    // The two-line question still counts as one line of the file, so three questions add exactly
    // 18.
    QCOMPARE(lines.size(), 17 + 3 * 6);
    QCOMPARE(lines[16], Scrambled(password));
    QCOMPARE(lines[17], Scrambled(QStringLiteral("Столица\r\nРоссии?")));
    // The first question starts at index 17 and its four answers take 18 to 21, which puts its
    // right answer at 22.
    QCOMPARE(lines[22], Scrambled(QStringLiteral("Правильный ответ: б) ")));
    // The bytes are taken before the editor goes, since they are needed again for the copy in the
    // player's folder.
    const QByteArray bytes = FileBytes(path);
    editor_.reset();

    // The player runs it: right, wrong, right gives 2 of 3, 66.7 %, grade 3.
    Player p;
    QVERIFY(playertest::WriteBytes(p.Path(QStringLiteral("round.zdn")), bytes));
    p.f1().show();
    p.Open(p.Path(QStringLiteral("round.zdn")));
    QTRY_VERIFY(p.f2().isVisible());
    // The break written as \r\n is shown by the player as a plain \n.
    QCOMPARE(p.f2().StaticText1->text(), QStringLiteral("Столица\nРоссии?"));
    QCOMPARE(p.f2().RadioButton2->text(), QStringLiteral("б) Москва"));
    PLAYER_STEP(p.ChooseAnswer(1));
    QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
    QCOMPARE(p.f2().StaticText1->text(), QStringLiteral("2 + 2 = ?"));
    // Index 0 is «3» while the mark is on index 1, so this is the one wrong answer.
    PLAYER_STEP(p.ChooseAnswer(0));
    QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
    QCOMPARE(p.f2().StaticText1->text(), QStringLiteral("Последний «вопрос»"));
    PLAYER_STEP(p.ChooseAnswer(3));
    QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
    QVERIFY(p.f4().isVisible());
    // The player asks for the same password the author typed, and the button that leads to the
    // result has to be visible once it is entered.
    TypeText(p.f4().Edit1, password);
    QVERIFY(p.f4().Button1->isVisible());
    QTest::mouseClick(p.f4().Button1, Qt::LeftButton);
    QVERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("3"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("2"));
    // 66.7 % reaches the edited threshold of 60 for grade 3 and stays below the 72 for grade 4.
    QCOMPARE(p.f5().Panel1->text(), QStringLiteral("3"));
    QVERIFY(p.errors.isEmpty());
}

QTEST_MAIN(EditorWriterTest)
#include "tst_editorwriter.moc"
