// Tests of the task file named when a program starts, as a file manager
// starts it: the player and the editor open it as "Файл" / "Открыть" opens a
// chosen file, and without a name they start as before.
#include "EditorHarness.h"

#include <QApplication>
#include <QDir>

using editortest::Editor;
using playertest::Player;

namespace {

// Valid only once the QApplication made by QTEST_MAIN exists, so it is called inside test
// functions and not in static initialisers.
QApplication& App() { return *qApp; }

}  // namespace

// Qt Test runs each private slot as a test, and calls the slot with the same name plus "_data"
// first to fill its table; the test then runs once per row. The two private helpers are not slots,
// so they are not run as tests. Each test builds a harness of its own, drops the program in it and
// starts another through StartPlayer or StartEditor, so no state passes between rows.
class FileArgumentTest : public QObject {
    Q_OBJECT

private slots:
    void playerRunsTheGivenFile_data();
    void playerRunsTheGivenFile();
    void playerReportsAFileItCannotOpen_data();
    void playerReportsAFileItCannotOpen();
    void playerWithoutAFile_data();
    void playerWithoutAFile();
    void editorOpensTheGivenFile_data();
    void editorOpensTheGivenFile();
    void editorReportsAFileItCannotOpen_data();
    void editorReportsAFileItCannotOpen();
    void editorWithoutAFile_data();
    void editorWithoutAFile();

private:
    static void AddUnopenableRows();
    // Makes the row's unopenable name in `folder`: nothing there, or a folder.
    static QString Unopenable(const QTemporaryDir& dir);
};

// Shared by the player's and the editor's tables. Unopenable() fetches "folder" and the test body
// fetches "error", so renaming a column here means changing both.
void FileArgumentTest::AddUnopenableRows()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing file") << false << "File not found";
    QTest::newRow("folder") << true << "File access denied";
}

// Call it only from a test whose table has the "folder" column, because QFETCH reads the row now
// running.
QString FileArgumentTest::Unopenable(const QTemporaryDir& dir)
{
    QFETCH(bool, folder);
    const QString path = dir.filePath(QStringLiteral("missing.zdn"));
    // For "missing file" the && stops before mkdir, so nothing is created. A failed mkdir ends the
    // run, as otherwise the "folder" row would be testing a missing file. QVERIFY would not
    // compile here: its bare return does not fit a function that returns a QString.
    if (folder && !QDir().mkdir(path))
        qFatal("cannot make %s", qPrintable(path));
    return path;
}

// --------------------------------------------------------------- the player --

void FileArgumentTest::playerRunsTheGivenFile_data()
{
    // The two kinds of task run in different windows: a test in f2, listed as "2", and a knowledge
    // check in f3, listed as "3".
    QTest::addColumn<bool>("test");
    QTest::addColumn<QString>("runWindows");
    QTest::newRow("test") << true << "2";
    QTest::newRow("knowledge check") << false << "3";
}

void FileArgumentTest::playerRunsTheGivenFile()
{
    QFETCH(bool, test);
    QFETCH(QString, runWindows);
    Player player;
    const QStringList body =
        test ? playertest::TestBody(playertest::NoPassword(), playertest::NumberedTestQuestions(2))
             : playertest::CheckBody(playertest::NoPassword(),
                                     {{QStringLiteral("Вопрос 1"), QStringLiteral("Ответ 1")},
                                      {QStringLiteral("Вопрос 2"), QStringLiteral("Ответ 2")}});
    const QString path = player.Write(QStringLiteral("Задание.zdn"), body);

    // Destroys the harness's program before the next is built. With the assignment alone,
    // StartPlayer would run first and two programs would exist at once.
    player.program.reset();
    player.program = player::StartPlayer(App(), path);
    QTRY_COMPARE(player.VisibleWindows(), runWindows);
    QVERIFY(player.errors.isEmpty());
    // No request means that the open dialog was never shown: the name came from the argument
    // alone.
    QVERIFY(player.requests.isEmpty());
    if (test) {
        QCOMPARE(player.f2().StaticText1->text(), QStringLiteral("Вопрос 1"));
        // The buttons count from 0 and the answer texts from 1: answer 2 must read Prefix(2)
        // followed by "Ответ 1.3".
        for (int answer = 0; answer < 4; ++answer)
            QCOMPARE(player.Radios()[std::size_t(answer)]->text(),
                     playertest::Prefix(answer) + QStringLiteral("Ответ 1.%1").arg(answer + 1));
    } else {
        QCOMPARE(player.f3().StaticText1->text(), QStringLiteral("Вопрос 1"));
    }

    // The name stays in the open dialog, as a name chosen there does.
    QCOMPARE(player.f1().OpenDialog1.FileName, path);
}

void FileArgumentTest::playerReportsAFileItCannotOpen_data() { AddUnopenableRows(); }

void FileArgumentTest::playerReportsAFileItCannotOpen()
{
    QFETCH(QString, error);
    Player player;
    const QString path = Unopenable(player.folder);

    player.program.reset();
    player.program = player::StartPlayer(App(), path);
    // Compared without waiting, so the error has to be reported by the time StartPlayer returns.
    QCOMPARE(player.errors, QStringList{error});
    QTRY_VERIFY(!player.f1().Timer2.isActive());
    QCOMPARE(player.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!player.program->Ended());

    // The menu works on: the dialog offers the name, and a task chosen there runs.
    player.Open(player.Write(QStringLiteral("task.zdn"),
                             playertest::TestBody(playertest::NoPassword(),
                                                  playertest::NumberedTestQuestions(1))));
    // The one request comes from Open() above. It carries the name that failed, and the error
    // count of 1 below shows that the second task added no error.
    QCOMPARE(player.requests.size(), 1);
    QCOMPARE(player.requests[0].fileName, path);
    QTRY_COMPARE(player.VisibleWindows(), QStringLiteral("2"));
    QCOMPARE(player.errors.size(), 1);
}

void FileArgumentTest::playerWithoutAFile_data()
{
    QTest::addColumn<bool>("emptyName");
    QTest::newRow("no name") << false;
    QTest::newRow("empty name") << true;
}

void FileArgumentTest::playerWithoutAFile()
{
    QFETCH(bool, emptyName);
    Player player;
    player.program.reset();
    // Leaving the argument out and passing an empty name must give the same start, so both rows
    // share the checks below.
    player.program = emptyName ? player::StartPlayer(App(), QString()) : player::StartPlayer(App());
    QVERIFY(QTest::qWaitForWindowExposed(&player.f1()));
    QTRY_VERIFY(!player.f1().Timer2.isActive());
    QCOMPARE(player.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(player.errors.isEmpty());
    QVERIFY(player.requests.isEmpty());
    QCOMPARE(player.f1().OpenDialog1.FileName, QString());
}

// --------------------------------------------------------------- the editor --

void FileArgumentTest::editorOpensTheGivenFile_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("shown");
    // For a file without a password this differs from the "password" column: the file holds the
    // NoPassword() marker, but the row is shown empty.
    QTest::addColumn<QString>("passwordRow");  // as the line editor shows it
    QTest::newRow("with password") << "Тайна" << "8" << "Тайна";
    QTest::newRow("without password") << playertest::NoPassword() << "6" << "";
}

void FileArgumentTest::editorOpensTheGivenFile()
{
    QFETCH(QString, password);
    QFETCH(QString, shown);
    QFETCH(QString, passwordRow);
    Editor editor;
    const QString path = editor.Path(QStringLiteral("Задание.zdn"));
    playertest::WriteTaskFile(
        path, playertest::CheckBody(password, {{QStringLiteral("Вопрос"), QStringLiteral("Ответ")}}));

    editor.program.reset();
    editor.program = editor::StartEditor(App(), path);
    // Without a wait, unlike the player's run window: the window must already be up when
    // StartEditor returns.
    QCOMPARE(editor.VisibleWindows(), shown);
    QVERIFY(editor.errors.isEmpty());
    QVERIFY(editor.requests.isEmpty());
    QCOMPARE(editor.f1().OpenDialog1.FileName, path);
    QCOMPARE(editor.f8().Label1.Caption, path);
    if (shown == QStringLiteral("8")) {
        QCOMPARE(editor.f8().windowTitle(), QStringLiteral("Введите пароль"));
        QCOMPARE(editor.f8().Label2.Caption, password);
        // The password admits to the line editor, as after the menu.
        playertest::TypeText(editor.f8().Edit1, password);
        // Typing the password is enough, with no button pressed; the wait lets the windows change
        // over. The row without a password skips this block and is in window 6 already.
        QTRY_COMPARE(editor.VisibleWindows(), QStringLiteral("6"));
    }
    QCOMPARE(editor.f6().Label1.Caption, path);
    // Rows count from 0: five grade rows (0 to 4) and the kind of task (5) come first, then the
    // password (6) and the first question (7).
    QCOMPARE(editor.f6().Row(6), passwordRow);
    QCOMPARE(editor.f6().Row(7), QStringLiteral("Вопрос"));
}

void FileArgumentTest::editorReportsAFileItCannotOpen_data() { AddUnopenableRows(); }

void FileArgumentTest::editorReportsAFileItCannotOpen()
{
    QFETCH(QString, error);
    Editor editor;
    const QString path = Unopenable(editor.folder);

    editor.program.reset();
    editor.program = editor::StartEditor(App(), path);
    QCOMPARE(editor.errors, QStringList{error});
    QCOMPARE(editor.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!editor.program->Ended());

    // The dialog keeps the name as if chosen there: a cancel reads it again.
    editor.dialogAnswer = std::nullopt;
    editor.f1().N6->trigger();
    QCOMPARE(editor.requests.size(), 1);
    QCOMPARE(editor.requests[0].fileName, path);
    // One error is from the start and the second from the cancelled dialog, which tried the kept
    // name again.
    QCOMPARE(editor.errors, (QStringList{error, error}));
    QCOMPARE(editor.VisibleWindows(), QStringLiteral("1"));
}

void FileArgumentTest::editorWithoutAFile_data()
{
    QTest::addColumn<bool>("emptyName");
    QTest::newRow("no name") << false;
    QTest::newRow("empty name") << true;
}

void FileArgumentTest::editorWithoutAFile()
{
    QFETCH(bool, emptyName);
    Editor editor;
    editor.program.reset();
    editor.program =
        emptyName ? editor::StartEditor(App(), QString()) : editor::StartEditor(App());
    QVERIFY(QTest::qWaitForWindowExposed(&editor.f1()));
    QCOMPARE(editor.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(editor.errors.isEmpty());
    QVERIFY(editor.requests.isEmpty());
    QCOMPARE(editor.f1().OpenDialog1.FileName, QString());
    QCOMPARE(editor.f8().Label1.Caption, QString());

    // A cancelled first "Открыть" still finds no name to read.
    editor.dialogAnswer = std::nullopt;
    // Here FileName is empty, so the cancel has nothing to open and no error appears, while in
    // editorReportsAFileItCannotOpen the same step repeats the error.
    editor.f1().N6->trigger();
    QCOMPARE(editor.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(editor.errors.isEmpty());
}

// Supplies main(), which creates the QApplication and runs the class. The .moc include has to
// follow because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(FileArgumentTest)
#include "tst_fileargument.moc"
