// Tests of the line editor (TForm6) on a re-opened task file: its rows,
// edits and saves of files the editor itself wrote and of files put together
// byte by byte, long loads and long rows, and the player running what the
// line editor saved.
#include "ReopenFixture.h"
#include "FileSizeLimit.h"
#include "LinuxOnly.h"

#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QDir>
#include <QGuiApplication>
#include <QScrollBar>
#include <csignal>
#ifndef _WIN32
#include <sys/resource.h>
#endif

using namespace reopentest;
using playertest::Player;

namespace {

// Replaces the text of `row` with `text` by keys.
void ReplaceRow(editor::TRowView* memo, int row, const QString& text)
{
    // Relies on GoToRow leaving the caret at the start of the row, so that Shift+End selects the
    // row's whole text and nothing of its neighbours.
    GoToRow(memo, row);
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
    // An empty row leaves no selection. Delete is skipped then, because without a selection it
    // would act on whatever follows the caret instead of on this row's text. An empty `text` thus
    // leaves the row empty but still in place.
    if (memo->HasSelection())
        QTest::keyClick(memo, Qt::Key_Delete);
    TypeText(memo, text);
}

}  // namespace

class EditorReopenEditTest : public QObject, public ReopenFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowLayout();
    void thousandsOfLines();
    void unchangedSaveKeepsTheLines_data();
    void unchangedSaveKeepsTheLines();
    void anyLineSurvivesAnUnchangedSave();
    void edits_data();
    void edits();
    void memoRefusesWhatTheCodePageCannotHold();
    void shiftEnterStartsARow();
    void copiedRowPastesBackWithItsBreaks();
    void exitAndCloseDoNotSave_data();
    void exitAndCloseDoNotSave();
    void failedSaveKeepsTheFile();
    void failedLoadShowsWhatWasRead();
    void longLoadShowsItsProgress();
    void cancelledLoadReturnsToTheMainWindow();
    void exitWhileLoadingEndsTheLoad();
    void keysWhileLoadingReachCancel_data();
    void keysWhileLoadingReachCancel();
    void longRowOpensForViewingOnly_data();
    void longRowOpensForViewingOnly();
    void playerRunsTheSavedFile();

private:
    // Opens `path` and, if the password window comes, types `password`;
    // leaves the line editor on show.
    void OpenToLineEditor(const QString& path, const QString& password = QString());
    // A file of 3,000 knowledge-check questions "Вопрос k" / "Ответ k".
    QString WriteLongTask(const QString& name, const QString& password);
    // Every step of loading reads as little as it can, and the progress
    // shows from the first: a load of a few parts goes on in the event loop.
    void LoadInSmallSteps() { editor_->f6().Pacing = {0, 0, 1024}; }
    // Clicks the save button and checks nothing itself. A save that succeeds ends the program, one
    // that fails leaves the window open with an error recorded, so the callers test for whichever
    // they expect.
    void Save();
    // Authors a file in a fresh editor and saves it to `path`.
    void AuthorTest(const QString& path, const QString& password);
    void AuthorCheck(const QString& path, const QString& password);
};

// QTest calls this before every test function and again before every data row, so no row sees the
// edits or the window state of the one before.
void EditorReopenEditTest::init() { Start(); }

void EditorReopenEditTest::cleanup() { Stop(); }

// The password window comes up only for a file that has a password, so `password` goes unused for
// the others. Typing the right password is enough: the line editor then opens from the event loop
// without a click. The checks here return from this helper only, not from the test that calls it.
void EditorReopenEditTest::OpenToLineEditor(const QString& path, const QString& password)
{
    Open(path);
    if (editor_->f8().isVisible()) {
        TypeText(editor_->f8().Edit1, password);
        QTRY_VERIFY(editor_->f6().isVisible());
    }
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
    // Rows may still be arriving when the window shows. Waiting here lets callers index rows and
    // type at once.
    QTRY_VERIFY(!editor_->f6().IsLoading());
    QVERIFY(editor_->errors.isEmpty());
}

// Each question gives two rows, so the 3,000 questions make 6,000 body rows. With the reads cut to
// a kilobyte by LoadInSmallSteps, that is enough for a test to act while the load is still going.
QString EditorReopenEditTest::WriteLongTask(const QString& name, const QString& password)
{
    QList<playertest::CheckQuestion> questions;
    for (int i = 1; i <= 3000; ++i)
        questions.append({QStringLiteral("Вопрос %1").arg(i), QStringLiteral("Ответ %1").arg(i)});
    return WriteTask(name, playertest::CheckBody(password, questions));
}

void EditorReopenEditTest::Save() { Editor::Click(editor_->f6().Button2); }

// The first question has two lines and both questions have their second answer marked, Москва and
// 4. playerRunsTheSavedFile depends on this when it picks answer index 1 twice and expects a
// result of 2 and 2.
void EditorReopenEditTest::AuthorTest(const QString& path, const QString& password)
{
    // One editor at a time: each answers the test seams while it lives.
    editor_.reset();
    // Declared before `author`, so it runs after `author` is destroyed: the fixture's editor comes
    // back only when the other one is gone. It also runs when a check below returns early, which
    // keeps `editor_` from staying null for the code that follows.
    const auto next = qScopeGuard([this] { editor_ = std::make_unique<Editor>(); });
    Editor author;
    TypeText(author.f1().Edit1, password);
    Editor::Click(author.f1().Panel1);
    editor::TForm4& form = author.f4();
    const QList<QPair<QString, QStringList>> authored = {
        {QStringLiteral("Столица\r\nРоссии?"), {"Киев", "Москва", "Минск", "Рига"}},
        {QStringLiteral("2 + 2 = ?"), {"3", "4", "5", "22"}}};
    for (qsizetype s = 0; s < authored.size(); ++s) {
        TypeQuestion(form.Memo1, authored[s].first);
        for (int i = 0; i < 4; ++i)
            TypeAnswer(form.AnswerBoxes()[i], authored[s].second[i]);
        Editor::Click(form.MarkPanels()[1]);
        // Goes on to a next question only while there is one to type. After the last question the
        // form is saved as it stands, without an empty question at the end.
        if (s + 1 < authored.size())
            Editor::Click(form.Button3);
    }
    // Has to be set before the click on Button6, which leads to the file dialog that this path
    // answers.
    author.dialogAnswer = path;
    Editor::Click(form.Button6);
    Editor::Click(author.f7().Button1);
    // The password is asked for again only when one was given on the first form; without one,
    // Button1 already finishes the save.
    if (!password.isEmpty())
        PLAYER_STEP(ConfirmPassword(author, password));
    QVERIFY(author.program->Ended());
    QVERIFY(author.errors.isEmpty());
}

// The knowledge-check counterpart of AuthorTest: Panel2 leads to TForm5, where a question has one
// typed answer in place of four with a mark. The order of the two editors' lifetimes is kept in
// the same way.
void EditorReopenEditTest::AuthorCheck(const QString& path, const QString& password)
{
    editor_.reset();
    const auto next = qScopeGuard([this] { editor_ = std::make_unique<Editor>(); });
    Editor author;
    TypeText(author.f1().Edit1, password);
    Editor::Click(author.f1().Panel2);
    editor::TForm5& form = author.f5();
    const QList<QPair<QString, QString>> authored = {
        {QStringLiteral("Сколько будет\r\nдважды два?"), QStringLiteral("4")},
        {QStringLiteral("Столица Франции"), QStringLiteral("Париж")}};
    for (qsizetype s = 0; s < authored.size(); ++s) {
        TypeQuestion(form.Memo1, authored[s].first);
        // TypeQuestion leaves the keyboard in the memo, so the answer box is clicked before its
        // text is typed.
        Editor::Click(form.Edit1);
        TypeText(form.Edit1, authored[s].second);
        if (s + 1 < authored.size())
            Editor::Click(form.Button3);
    }
    author.dialogAnswer = path;
    Editor::Click(form.Button6);
    Editor::Click(author.f7().Button1);
    if (!password.isEmpty())
        PLAYER_STEP(ConfirmPassword(author, password));
    QVERIFY(author.program->Ended());
    QVERIFY(author.errors.isEmpty());
}

void EditorReopenEditTest::rowLayout()
{
    const QStringList grades{"095 - 5", "075 - 4", "055 - 3", "035 - 2", "001 - 1"};
    const QString path = WriteTask(
        QStringLiteral("rows.zdn"),
        playertest::CheckBody(QStringLiteral("пароль"), {{"Первый", "1"}, {"Второй", "2"}}), grades);
    OpenToLineEditor(path, QStringLiteral("пароль"));
    editor::TForm6& form = editor_->f6();
    QCOMPARE(form.windowTitle(), QStringLiteral("Редактор вопросов"));
    // Five grades, marker, password, four body rows and four empty rows make the 15 rows that
    // RowCount is held to below. The filler lines of the file are not among them.
    const QStringList expected = grades + QStringList{playertest::CheckMarker(), QStringLiteral("пароль"),
                                                      "Первый", "1", "Второй", "2", "", "", "", ""};
    QCOMPARE(Rows(form), expected);
    QCOMPARE(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(form.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QTRY_VERIFY(form.Memo1->hasFocus());
    QCOMPARE(form.Button2->text(), QStringLiteral("Сохранить изменения"));
    QCOMPARE(form.Button1->text(), QStringLiteral("Выход"));
    const QStringList texts = AccessibleTexts(&form);
    for (const char* name : {"Сохранить изменения", "Выход", "Редактор вопросов"})
        QVERIFY2(texts.contains(QString::fromUtf8(name)), name);

    // A long row stays one row and scrolls sideways.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Row 7 is the first question. If the view wrapped the 400 letters or broke them into rows,
    // RowCount would rise above 15; instead the horizontal scroll range has to grow.
    ReplaceRow(form.Memo1, 7, QString(400, QLatin1Char('w')));
    QCOMPARE(form.Memo1->RowCount(), 15);
    QCOMPARE(form.Row(7), QString(400, QLatin1Char('w')));
    QTRY_VERIFY(form.Memo1->horizontalScrollBar()->maximum() > 0);
}

void EditorReopenEditTest::thousandsOfLines()
{
    QList<playertest::CheckQuestion> questions;
    for (int i = 1; i <= 3000; ++i)
        questions.append({QStringLiteral("Вопрос %1").arg(i), QStringLiteral("Ответ %1").arg(i)});
    const QString path = WriteTask(QStringLiteral("big.zdn"), playertest::CheckBody(NoPassword(), questions));
    OpenToLineEditor(path);
    editor::TForm6& form = editor_->f6();
    // Seven rows ahead of the body, 6,000 body rows and four empty ones: 6,011. The last answer is
    // therefore row 6,006 and row 6,007 is the first of the empty rows.
    QCOMPARE(form.Memo1->RowCount(), 7 + 6000 + 4);
    QCOMPARE(form.Row(7), QStringLiteral("Вопрос 1"));
    QCOMPARE(form.Row(7 + 5999), QStringLiteral("Ответ 3000"));
    QCOMPARE(form.Row(7 + 6000), QString());
    // Saving overwrites the file, so a copy is kept to compare with.
    QVERIFY(QFile::copy(path, path + QStringLiteral(".before")));
    Save();
    QVERIFY(editor_->errors.isEmpty());
    // A save writes one empty line after the body, which the file did not have before. The
    // comparison starts at index 15 and leaves out the grades and the filler.
    QCOMPARE(FileLines(path).mid(15), FileLines(path + QStringLiteral(".before")).mid(15) + QList<QByteArray>{QByteArray()});
}

void EditorReopenEditTest::unchangedSaveKeepsTheLines_data()
{
    QTest::addColumn<bool>("test");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("multiLineRow");  // how the question on several lines shows
    QTest::newRow("test with password") << true << QStringLiteral("Учитель 7")
                                        << QStringLiteral("Столица↵России?");
    QTest::newRow("test without password") << true << QString() << QStringLiteral("Столица↵России?");
    QTest::newRow("knowledge check") << false << QStringLiteral("Пароль")
                                     << QStringLiteral("Сколько будет↵дважды два?");
}

void EditorReopenEditTest::unchangedSaveKeepsTheLines()
{
    QFETCH(bool, test);
    QFETCH(QString, password);
    QFETCH(QString, multiLineRow);
    const QString path = Path(QStringLiteral("authored.zdn"));
    if (test)
        PLAYER_STEP(AuthorTest(path, password));
    else
        PLAYER_STEP(AuthorCheck(path, password));
    const QList<QByteArray> before = FileLines(path);
    // Five grades, ten filler lines, marker and password make 17 lines. Requiring more proves that
    // the authored file has a body, without which the comparisons below would say little.
    QVERIFY(before.size() > 17);

    PLAYER_STEP(OpenToLineEditor(path, password));
    // Row 7 is the first question. Its CR LF shows as one ↵ character, which keeps a question of
    // several lines in a single row.
    QCOMPARE(editor_->f6().Row(7), multiLineRow);
    Save();
    QVERIFY(editor_->errors.isEmpty());
    QVERIFY(editor_->program->Ended());
    const QList<QByteArray> after = FileLines(path);
    // The ten filler lines are checked by a rule of their own rather than against the old file.
    // Only the grades before them and the lines from index 15 on must come back byte for byte,
    // plus the one empty line a save adds.
    PLAYER_STEP(CheckFillerLines(after));
    QCOMPARE(after.mid(0, 5), before.mid(0, 5));
    QCOMPARE(after.mid(15), before.mid(15) + QList<QByteArray>{QByteArray()});
}

// Every character a line can hold and read back whole, line breaks of each
// kind and the no-break space included, is saved as it was read.
void EditorReopenEditTest::anyLineSurvivesAnUnchangedSave()
{
    // Builds one line of "A" and 253 character codes, zero among them. Codes 10 and 13 are in it
    // too, but 12 stands between them, so they count as a lone LF and a lone CR. CR LF pairs are
    // covered by the next line of the body.
    std::string every = "A";
    for (int code = 0; code < 256; ++code)
        if (code != 11 && code != 14 && code != 27)  // stored as LF, CR, end of file
            every += char(code);
    const QStringList body{playertest::TestMarker(), QStringLiteral("пароль"),
                           Cp(every), QStringLiteral("x\ny\rz\r\n\r\nw"), QStringLiteral("a") + QChar(0xA0) + QStringLiteral("b")};
    const QString path = WriteTask(QStringLiteral("every.zdn"), body);
    const QList<QByteArray> before = FileLines(path);
    OpenToLineEditor(path, QStringLiteral("пароль"));
    // Three breaks have three signs: a lone LF shows as ␊, a lone CR as ␍ and a CR LF pair as ↵.
    // Were two of them shown alike, the save could not tell which one to write back.
    QCOMPARE(editor_->f6().Row(8), QStringLiteral("x␊y␍z↵↵w"));
    QCOMPARE(editor_->f6().Row(9), QStringLiteral("a") + QChar(0xA0) + QStringLiteral("b"));
    Save();
    QVERIFY(editor_->errors.isEmpty());
    const QList<QByteArray> after = FileLines(path);
    QCOMPARE(after.mid(0, 5), before.mid(0, 5));
    QCOMPARE(after.mid(15), before.mid(15) + QList<QByteArray>{QByteArray()});
}

void EditorReopenEditTest::edits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");     // typed over the row
    QTest::addColumn<bool>("insertEmpty");  // Enter at the row's end instead
    QTest::addColumn<QStringList>("grades");
    QTest::addColumn<QStringList>("body");  // lines 16 on, plain

    const QString marker = playertest::CheckMarker();
    // With two questions, row 7 is В1, row 8 О1, row 9 В2, row 10 О2 and row 11 the first empty
    // row after the body. The row numbers below count on this.
    const QStringList body{marker, "старый", "В1", "О1", "В2", "О2", ""};
    QTest::newRow("new password") << 6 << QStringLiteral("новый пароль") << false << Grades()
        << QStringList{marker, "новый пароль", "В1", "О1", "В2", "О2", ""};
    // Row 6 is the exception to the rule that an empty row ends the body: empty, it means no
    // password and is saved as NoPassword(), with the questions after it kept.
    QTest::newRow("cleared password") << 6 << QString() << false << Grades()
        << QStringList{marker, NoPassword(), "В1", "О1", "В2", "О2", ""};
    // Enter at the end of row 8 puts an empty row between О1 and В2. The save stops at it, so В2
    // and О2 are dropped although they are still on screen.
    QTest::newRow("empty row inside the body cuts the rest") << 8 << QString() << true << Grades()
        << QStringList{marker, "старый", "В1", "О1", ""};
    // Row 9 is В2. Emptied, it ends the body there, and its answer О2 is lost with it.
    QTest::newRow("emptied body row cuts the rest") << 9 << QString() << false << Grades()
        << QStringList{marker, "старый", "В1", "О1", ""};
    // A grade row the player cannot grade with is refused (tst_lineeditorsave).
    QTest::newRow("grade row rewritten") << 4 << QStringLiteral("010 - 1") << false
        << QStringList{"090 - 5", "070 - 4", "050 - 3", "030 - 2", "010 - 1"} << body;
    QTest::newRow("threshold rewritten") << 1 << QStringLiteral("065 - 4") << false
        << QStringList{"090 - 5", "065 - 4", "050 - 3", "030 - 2", "000 - 1"} << body;
    // Row 11 is the first of the four empty rows after the body. Text typed there follows О2
    // directly, so it is saved as one more line.
    QTest::newRow("line added after the body") << 11 << QStringLiteral("В3") << false << Grades()
        << QStringList{marker, "старый", "В1", "О1", "В2", "О2", "В3", ""};
}

void EditorReopenEditTest::edits()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(bool, insertEmpty);
    QFETCH(QStringList, grades);
    QFETCH(QStringList, body);
    const QString path = WriteTask(
        QStringLiteral("edit.zdn"),
        playertest::CheckBody(QStringLiteral("старый"), {{"В1", "О1"}, {"В2", "О2"}}));
    PLAYER_STEP(OpenToLineEditor(path, QStringLiteral("старый")));
    editor::TRowView* memo = editor_->f6().Memo1;
    // Two kinds of edit share this test: either Enter opens an empty row below `row`, or the text
    // of `row` is replaced, an empty `text` clearing it.
    if (insertEmpty) {
        GoToRow(memo, row);
        QTest::keyClick(memo, Qt::Key_End);
        QTest::keyClick(memo, Qt::Key_Return);
    } else {
        ReplaceRow(memo, row, text);
    }
    Save();
    QVERIFY(editor_->errors.isEmpty());
    QVERIFY(editor_->program->Ended());
    const QList<QByteArray> lines = FileLines(path);
    QStringList head;
    // value() gives an empty array for a line that is not there, so a file that came out short
    // fails the comparison below instead of reading past the list. Grade lines are stored as plain
    // code page text; the body goes through BodyTexts.
    for (int i = 0; i < 5; ++i)
        head << Cp(lines.value(i).toStdString());
    QCOMPARE(head, grades);
    PLAYER_STEP(CheckFillerLines(lines));
    QCOMPARE(BodyTexts(lines), body);
}

void EditorReopenEditTest::memoRefusesWhatTheCodePageCannotHold()
{
    OpenToLineEditor(WriteTask(QStringLiteral("m.zdn"), playertest::TestBody(NoPassword(), {})));
    editor::TRowView* memo = editor_->f6().Memo1;
    GoToRow(memo, 7);
    // Ω has no place in the code page, and ↵ stands for a line break inside a row, so neither may
    // be typed. Both are dropped while the letters around them stay, which leaves "ab".
    TypeText(memo, QStringLiteral("aΩ↵b"));
    QCOMPARE(editor_->f6().Row(7), QStringLiteral("ab"));
}

void EditorReopenEditTest::shiftEnterStartsARow()
{
    OpenToLineEditor(WriteTask(QStringLiteral("n.zdn"), playertest::CheckBody(NoPassword(), {{"В", "О"}})));
    editor::TRowView* memo = editor_->f6().Memo1;
    GoToRow(memo, 7);
    QTest::keyClick(memo, Qt::Key_End);
    // Shift+Enter must not put a break inside the row. It splits off a new row as Enter does: the
    // body grows from two rows to three, and О moves from row 8 to row 9.
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
    TypeText(memo, QStringLiteral("Г"));
    QCOMPARE(memo->RowCount(), 7 + 3 + 4);
    QCOMPARE(editor_->f6().Row(7), QStringLiteral("В"));
    QCOMPARE(editor_->f6().Row(8), QStringLiteral("Г"));
    QCOMPARE(editor_->f6().Row(9), QStringLiteral("О"));
}

void EditorReopenEditTest::copiedRowPastesBackWithItsBreaks()
{
    const QString question = QStringLiteral("Два\r\nряда");
    OpenToLineEditor(WriteTask(QStringLiteral("p.zdn"), playertest::CheckBody(NoPassword(), {{question, "О"}})));
    editor::TRowView* memo = editor_->f6().Memo1;
    GoToRow(memo, 7);
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    // The clipboard gets the row as shown, with ↵ in place of CR LF.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Два↵ряда"));
    GoToRow(memo, 9);
    // Pasting accepts the ↵ that typing refuses. Row 9 is the first empty row after the question
    // and its answer, so the pasted text becomes a new last line.
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor_->f6().Row(9), QStringLiteral("Два↵ряда"));
    Save();
    QVERIFY(editor_->errors.isEmpty());
    // Label1 holds the path of the open file. Both the original and the pasted question are
    // written with a real CR LF, not with the ↵ sign.
    QCOMPARE(BodyTexts(FileLines(editor_->f6().Label1.Caption)),
             (QStringList{playertest::CheckMarker(), NoPassword(), question, "О", question, ""}));
}

void EditorReopenEditTest::exitAndCloseDoNotSave_data()
{
    QTest::addColumn<bool>("exitButton");
    QTest::newRow("Выход") << true;
    QTest::newRow("close box") << false;
}

void EditorReopenEditTest::exitAndCloseDoNotSave()
{
    QFETCH(bool, exitButton);
    const QString path = WriteTask(QStringLiteral("x.zdn"), playertest::TestBody(NoPassword(), {}));
    const QByteArray before = FileBytes(path);
    OpenToLineEditor(path);
    // Without an edit the file would stay the same even if leaving did save it. The changed grade
    // row makes the byte comparison below mean something.
    ReplaceRow(editor_->f6().Memo1, 0, QStringLiteral("изменено"));
    if (exitButton)
        Editor::Click(editor_->f6().Button1);
    else
        editor_->f6().close();
    QVERIFY(editor_->program->Ended());
    QCOMPARE(editor_->VisibleWindows(), QString());
    QCOMPARE(FileBytes(path), before);
    QVERIFY(editor_->errors.isEmpty());
}

void EditorReopenEditTest::failedSaveKeepsTheFile()
{
    // Twenty questions make the body at least 380 characters long, well over the limit of 200
    // bytes set below, so the write is sure to run into it.
    QList<playertest::CheckQuestion> questions;
    for (int i = 1; i <= 20; ++i)
        questions.append({QStringLiteral("Вопрос номер %1").arg(i), QStringLiteral("Ответ")});
    const QString path = WriteTask(QStringLiteral("full.zdn"), playertest::CheckBody(NoPassword(), questions));
    const QByteArray before = FileBytes(path);
    OpenToLineEditor(path);
    editor::TForm6& form = editor_->f6();
    ReplaceRow(form.Memo1, 7, QStringLiteral("Новый вопрос"));
    // Taken after the edit, to show that a failed save leaves the typed rows in the window as well
    // as the old file on disk.
    const QStringList rows = Rows(form);
    {
        LINUX_ONLY("a lowered file size limit");
        // The limit lasts only as long as this object, so the block confines it to the one save.
        // The second save below has to go through.
        FileSizeLimit limit(200);
        QVERIFY(limit.active());
        Save();
    }
    QCOMPARE(editor_->errors, QStringList{QStringLiteral("Disk full")});
    QCOMPARE(FileBytes(path), before);
    // Hidden entries are listed too, so a partly written file left beside the task would be
    // noticed.
    QCOMPARE(QDir(files_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"full.zdn"});
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
    QVERIFY(!editor_->program->Ended());
    QCOMPARE(Rows(form), rows);

    Save();
    QVERIFY(editor_->program->Ended());
    QCOMPARE(BodyTexts(FileLines(path)).value(2), QStringLiteral("Новый вопрос"));
}

void EditorReopenEditTest::failedLoadShowsWhatWasRead()
{
    const QString path = WriteTask(QStringLiteral("gone.zdn"), playertest::TestBody(QStringLiteral("п"), {}));
    Open(path);
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("8"));
    // The file goes away after the password window has opened and before the rows are read.
    // Loading opens the file again, so that is where the error arises.
    QVERIFY(QFile::remove(path));
    TypeText(editor_->f8().Edit1, QStringLiteral("п"));
    QTRY_COMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
    QCOMPARE(editor_->errors, QStringList{QStringLiteral("File not found")});
    // Eleven empty rows: five grades, marker, password and the four that follow the body. The
    // window keeps its fixed rows even when nothing could be read.
    QCOMPARE(Rows(editor_->f6()), QStringList(11));
}

// A load that goes on shows its progress and "Отмена" and lets nothing be
// edited or saved until every row is there; then the rows are as a load at
// once gives them, unchanged, and save as before.
void EditorReopenEditTest::longLoadShowsItsProgress()
{
    const QString path = WriteLongTask(QStringLiteral("long.zdn"), NoPassword());
    QVERIFY(QFile::copy(path, path + QStringLiteral(".before")));
    // Has to come before Open, which starts the load with the pacing it finds. The tests below
    // that cancel or leave a load depend on the same order.
    LoadInSmallSteps();
    Open(path);
    editor::TForm6& form = editor_->f6();
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
    QVERIFY(form.IsLoading());
    QVERIFY(form.ProgressBar1->isVisible());
    QVERIFY(form.Button3->isVisible());
    QCOMPARE(form.Button3->text(), QStringLiteral("Отмена"));
    QVERIFY(!form.Button2->isEnabled());
    const QStringList texts = AccessibleTexts(&form);
    for (const char* name : {"Отмена", "Загрузка строк", "Выход"})
        QVERIFY2(texts.contains(QString::fromUtf8(name)), name);
    // Clicks the save button while it is disabled; the program must not end, since a save now
    // would write only the rows read so far.
    Save();
    QVERIFY(!editor_->program->Ended());

    QTRY_VERIFY(!form.IsLoading());
    QVERIFY(!form.ProgressBar1->isVisible());
    QVERIFY(!form.Button3->isVisible());
    QVERIFY(form.Memo1->isVisible());
    QTRY_VERIFY(form.Memo1->hasFocus());
    QCOMPARE(form.Memo1->RowCount(), 7 + 6000 + 4);
    QCOMPARE(form.Row(7), QStringLiteral("Вопрос 1"));
    QCOMPARE(form.Row(7 + 5999), QStringLiteral("Ответ 3000"));
    // Rows added by the load must not count as edits. Otherwise Undo could take loaded rows away
    // again.
    QVERIFY(!form.Memo1->IsModified());
    QVERIFY(!form.Memo1->CanUndo());
    QVERIFY(editor_->errors.isEmpty());
    Save();
    QVERIFY(editor_->program->Ended());
    QCOMPARE(FileLines(path).mid(15),
             FileLines(path + QStringLiteral(".before")).mid(15) + QList<QByteArray>{QByteArray()});
}

// "Отмена" writes nothing and returns to the main window, where the next
// "Открыть" starts afresh: the password of the cancelled file is gone.
void EditorReopenEditTest::cancelledLoadReturnsToTheMainWindow()
{
    const QString path = WriteLongTask(QStringLiteral("long.zdn"), QStringLiteral("ключ"));
    const QByteArray before = FileBytes(path);
    LoadInSmallSteps();
    Open(path);
    TypeText(editor_->f8().Edit1, QStringLiteral("ключ"));
    QVERIFY(editor_->f8().Button1->isVisible());
    Editor::Click(editor_->f8().Button1);  // no event loop turn, so the load is under way
    editor::TForm6& form = editor_->f6();
    QVERIFY(form.IsLoading());
    QVERIFY(form.Button3->isVisible());
    Editor::Click(form.Button3);
    // VisibleWindows gives the numbers of the forms on show, so "1" means that only the main
    // window is left.
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!form.IsLoading());
    QVERIFY(!editor_->program->Ended());
    QCOMPARE(FileBytes(path), before);
    QCOMPARE(QDir(files_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"long.zdn"});

    const QString other = WriteTask(QStringLiteral("free.zdn"),
                                    playertest::CheckBody(NoPassword(), {{"Вопрос", "Ответ"}}));
    OpenToLineEditor(other);
    // Row 6 is empty because this file has no password. A password kept from the cancelled load
    // would show here.
    QCOMPARE(Rows(form).mid(5, 4), (QStringList{playertest::CheckMarker(), "", "Вопрос", "Ответ"}));
    QCOMPARE(FileBytes(path), before);
    QVERIFY(editor_->errors.isEmpty());
}

// "Выход" while rows load ends the program, and the load with it.
void EditorReopenEditTest::exitWhileLoadingEndsTheLoad()
{
    const QString path = WriteLongTask(QStringLiteral("long.zdn"), NoPassword());
    const QByteArray before = FileBytes(path);
    LoadInSmallSteps();
    Open(path);
    QVERIFY(editor_->f6().IsLoading());
    Editor::Click(editor_->f6().Button1);
    QVERIFY(editor_->program->Ended());
    QVERIFY(!editor_->f6().IsLoading());
    // The timer must be stopped as well; a step still pending could go on reading after the
    // program has ended.
    QVERIFY(!editor_->f6().Timer1.isActive());
    QCOMPARE(FileBytes(path), before);
    QVERIFY(editor_->errors.isEmpty());
}

// Lets the test table carry Qt::Key as a column type. It has to stand at global scope, ahead of
// the first addColumn and QFETCH that use the type.
Q_DECLARE_METATYPE(Qt::Key)

void EditorReopenEditTest::keysWhileLoadingReachCancel_data()
{
    QTest::addColumn<bool>("progressShown");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("cancels");
    QTest::newRow("Отмена shown, Enter") << true << Qt::Key_Return << true;
    QTest::newRow("Отмена shown, Space") << true << Qt::Key_Space << true;
    QTest::newRow("Отмена shown, Escape") << true << Qt::Key_Escape << true;
    QTest::newRow("before Отмена shows, Enter") << false << Qt::Key_Return << false;
    QTest::newRow("before Отмена shows, Space") << false << Qt::Key_Space << false;
    // Escape works without a focused button, so it cancels even before the progress shows, while
    // Enter and Space need "Отмена" to have the keyboard.
    QTest::newRow("before Отмена shows, Escape") << false << Qt::Key_Escape << true;
}

// While rows load, the keyboard is never on "Выход": once the progress
// shows it is on "Отмена", before that on nothing a key would press; Escape
// cancels all the while, and only then.
void EditorReopenEditTest::keysWhileLoadingReachCancel()
{
    QFETCH(bool, progressShown);
    QFETCH(Qt::Key, key);
    QFETCH(bool, cancels);
    // Long enough that the load, a kilobyte a turn of the event loop, is
    // still going once the window has the keyboard.
    QList<playertest::CheckQuestion> questions;
    // The questions and answers come to about 668,000 characters. At a kilobyte a turn that takes
    // several hundred turns of the event loop, which outlasts the wait for the window to become
    // active.
    for (int i = 1; i <= 30000; ++i)
        questions.append({QStringLiteral("Вопрос %1").arg(i), QStringLiteral("Ответ %1").arg(i)});
    const QString path = WriteTask(QStringLiteral("long.zdn"), playertest::CheckBody(NoPassword(), questions));
    const QByteArray before = FileBytes(path);
    editor::TForm6& form = editor_->f6();
    // The second value is the delay before the progress shows. Zero shows it from the start;
    // 3,600,000 keeps it hidden for the whole test, though the load itself goes on at the same
    // pace.
    form.Pacing = {0, progressShown ? 0 : 3600 * 1000, 1024};
    Open(path);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.IsLoading());
    QCOMPARE(form.Button3->isVisible(), progressShown);
    QWidget* focused = playertest::Focused();
    QVERIFY(focused);
    QVERIFY(focused->window() == &form);
    QVERIFY(focused != form.Button1 && focused != form.Button2);
    if (progressShown)
        QCOMPARE(focused, form.Button3);
    PLAYER_STEP(playertest::Press(key));
    QVERIFY(!editor_->program->Ended());
    QCOMPARE(FileBytes(path), before);
    QVERIFY(editor_->errors.isEmpty());
    // A cancelling key leads back to the main window and there are no rows left to check. The
    // other keys must leave the load running, and the test follows it to its end.
    if (cancels) {
        QCOMPARE(editor_->VisibleWindows(), QStringLiteral("1"));
        QVERIFY(!form.IsLoading());
        return;
    }
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
    QVERIFY(form.IsLoading());

    // Loaded, Escape is an ordinary key of the rows again.
    QTRY_VERIFY(!form.IsLoading());
    QTRY_VERIFY(form.Memo1->hasFocus());
    // Escape cancels only a load. If it still acted on the window now, it would throw away the
    // user's edits.
    PLAYER_STEP(playertest::Press(Qt::Key_Escape));
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
}

void EditorReopenEditTest::longRowOpensForViewingOnly_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("viewOnly");
    QTest::addColumn<QString>("shown");
    const QChar ya(0x044F);
    const QString cut = QStringLiteral("…");
    // The limit is counted in characters as shown, not as stored: exactly 100,000 may still be
    // edited, and one more makes the file view-only, with the row cut to 100,000 and "…" added.
    QTest::newRow("100,000 characters") << QString(100000, ya) << false << QString(100000, ya);
    QTest::newRow("100,001 characters") << QString(100001, ya) << true << QString(100000, ya) + cut;
    // CR LF shows as one ↵, so this row is 1 + 1 + 99,999 = 100,001 characters long. The cut keeps
    // "a", ↵ and 99,998 letters, which is 100,000 before the "…".
    QTest::newRow("100,001 shown with a line break")
        << "a\r\n" + QString(99999, ya) << true << "a↵" + QString(99998, ya) + cut;
    // Stored, the line has 1 + 2 + 99,998 = 100,001 characters, but only 100,000 are shown. It
    // stays editable, which a count of stored characters would not allow.
    QTest::newRow("100,001 stored, 100,000 shown")
        << "a\r\n" + QString(99998, ya) << false << "a↵" + QString(99998, ya);
}

// A row too long to lay out whole opens the file for viewing only: the line
// above the rows says so, each long row shows cut, nothing can be typed or
// saved. Up to the limit the file opens and saves as any other.
void EditorReopenEditTest::longRowOpensForViewingOnly()
{
    QFETCH(QString, line);
    QFETCH(bool, viewOnly);
    QFETCH(QString, shown);
    const QString path = WriteTask(
        QStringLiteral("long.zdn"), playertest::CheckBody(NoPassword(), {{"Первый", "1"}, {line, "2"}}));
    const QByteArray before = FileBytes(path);
    OpenToLineEditor(path);
    editor::TForm6& form = editor_->f6();
    QCOMPARE(form.IsViewOnly(), viewOnly);
    QCOMPARE(form.Label2->isVisible(), viewOnly);
    QCOMPARE(form.Label2->text(),
             QStringLiteral("Строки длиннее 100 000 знаков: файл открыт только для просмотра"));
    QCOMPARE(form.Button2->isVisible(), !viewOnly);
    QCOMPARE(form.Button4->isVisible(), !viewOnly);  // no options without a save
    QCOMPARE(Rows(form).mid(7, 4), (QStringList{"Первый", "1", shown, "2"}));

    GoToRow(form.Memo1, 7);
    TypeText(form.Memo1, QStringLiteral("ж"));
    // GoToRow leaves the caret at the start of the row, so an accepted letter lands ahead of the
    // old text.
    QCOMPARE(form.Row(7), viewOnly ? QStringLiteral("Первый") : QStringLiteral("жПервый"));
    if (viewOnly) {
        // Hiding the button is not enough to keep the cut rows from being written over the full
        // line, so the handler itself must do nothing as well.
        form.Button2Click();  // even when called in code
        QVERIFY(AccessibleTexts(&form).contains(form.Label2->text()));
        Editor::Click(form.Button1);
        QCOMPARE(FileBytes(path), before);
    } else {
        Save();
        // Skips the marker and the password. The long line must come back with its CR LF and its
        // full length.
        QCOMPARE(BodyTexts(FileLines(path)).mid(2, 4), (QStringList{"жПервый", "1", line, "2"}));
    }
    QVERIFY(editor_->program->Ended());
    QVERIFY(editor_->errors.isEmpty());
}

// The file the line editor saved, with a new password and an edited question,
// runs in the player.
void EditorReopenEditTest::playerRunsTheSavedFile()
{
    const QString path = Path(QStringLiteral("run.zdn"));
    PLAYER_STEP(AuthorTest(path, QStringLiteral("старый")));
    PLAYER_STEP(OpenToLineEditor(path, QStringLiteral("старый")));
    editor::TRowView* memo = editor_->f6().Memo1;
    ReplaceRow(memo, 6, QStringLiteral("новый"));
    // A test question takes six rows, so the second one starts at row 7 + 6 = 13.
    ReplaceRow(memo, 13, QStringLiteral("2 + 3 = ?"));
    Save();
    QVERIFY(editor_->errors.isEmpty());
    QVERIFY(editor_->program->Ended());
    const QByteArray bytes = FileBytes(path);
    // The bytes are already in memory, so the editor can go before the player starts; the two are
    // not alive together.
    editor_.reset();

    Player p;
    const QString copy = p.Path(QStringLiteral("run.zdn"));
    QVERIFY(playertest::WriteBytes(copy, bytes));
    p.f1().show();
    p.Open(copy);
    QTRY_VERIFY(p.f2().isVisible());
    QCOMPARE(p.f2().StaticText1->text(), QStringLiteral("Столица\nРоссии?"));
    QCOMPARE(p.f2().RadioButton2->text(), QStringLiteral("б) Москва"));
    // Index 1 is the second answer, the one AuthorTest marked in both questions. Only the text of
    // the second question was edited, so its mark still fits.
    PLAYER_STEP(p.ChooseAnswer(1));
    QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
    QCOMPARE(p.f2().StaticText1->text(), QStringLiteral("2 + 3 = ?"));
    PLAYER_STEP(p.ChooseAnswer(1));
    QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
    QVERIFY(p.f4().isVisible());
    // The old password must no longer bring up the button and the new one must. This shows that
    // the edit of row 6 reached the saved file in a form the player reads.
    TypeText(p.f4().Edit1, QStringLiteral("старый"));
    QVERIFY(!p.f4().Button1->isVisible());
    QTest::keyClick(p.f4().Edit1, Qt::Key_Backspace);
    TypeText(p.f4().Edit1, QStringLiteral("новый"));
    QVERIFY(p.f4().Button1->isVisible());
    QTest::mouseClick(p.f4().Button1, Qt::LeftButton);
    QVERIFY(p.f5().isVisible());
    // Two questions, both answered with the marked answer, give 2 in each label.
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("2"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("2"));
    QVERIFY(p.errors.isEmpty());
}

QTEST_MAIN(EditorReopenEditTest)
#include "tst_editorreopenedit.moc"
