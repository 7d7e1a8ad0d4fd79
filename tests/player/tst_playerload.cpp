// Tests of the player's start-up, of loading a task file through the main
// window, of the dispatch on the kind marker, and of leaving the program from
// every window.
#include "AddressSpaceLimit.h"
#include "FileNames.h"
#include "LinuxOnly.h"
#include "PlayerHarness.h"

#include <sys/stat.h>

using namespace playertest;

// Each private slot is a test that Qt Test finds through the meta-object and runs, and a slot
// ending in _data supplies the rows for the slot of the same name. The tests share no state: each
// works on a Player made just before it, loads a file through the main window, then compares the
// visible windows, the loaded lines and the recorded errors. VisibleWindows() gives the numbers of
// the windows on screen as text, so "1" means the main window alone and an empty string means
// none.
class PlayerLoadTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpShowsOnlyTheMainWindow();
    void cancelledOpenChangesNothing_data();
    void cancelledOpenChangesNothing();
    void unopenableFileShowsErrorAndStays_data();
    void unopenableFileShowsErrorAndStays();
    void lineTooLongForMemoryKeepsWhatWasRead();
    void testFileStartsTheTestRun();
    void checkFileStartsTheKnowledgeCheck();
    void passwordLineGoesToTheTestWindow_data();
    void passwordLineGoesToTheTestWindow();
    void unknownKindStartsNothingAndLaterLoadsAppend_data();
    void unknownKindStartsNothingAndLaterLoadsAppend();
    void fileWithoutBodyLoadsWithoutError_data();
    void fileWithoutBodyLoadsWithoutError();
    void lostBodyCharactersShiftLines_data();
    void lostBodyCharactersShiftLines();
    void fillerLinesOfAnyFormAreSkipped_data();
    void fillerLinesOfAnyFormAreSkipped();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();

private:
    // Owned for the length of one test or one data row. The tests take a reference to it first, so
    // nothing may keep that reference past cleanup().
    std::unique_ptr<Player> player_;
};

// Qt Test calls this before every test and again before every data row. Loading appends to
// TaskLines, so a Player reused from an earlier row would still hold that row's lines and start
// from its kind marker.
void PlayerLoadTest::init() { player_ = std::make_unique<Player>(); }

// Runs after a failed or skipped test as well, so the windows of one row are gone before the next
// row builds its own.
void PlayerLoadTest::cleanup() { player_.reset(); }

// Looks at the windows twice: before anything is shown, when all six exist but none is visible,
// and after the main window is shown, when it has to stay the only one.
void PlayerLoadTest::startUpShowsOnlyTheMainWindow()
{
    Player& p = *player_;
    // In window order: entry 0 belongs to window 1, hence the i - 1 below.
    const QStringList titles{QStringLiteral("Открытие файла с заданиями"), QStringLiteral("Тест"),
                             QStringLiteral("Проверочная работа"), QStringLiteral("Введите пароль"),
                             QStringLiteral("Результат"), QStringLiteral("Ошибки")};
    for (int i = 1; i <= 6; ++i) {
        // The pointer is checked first because the next two checks go through it.
        QVERIFY(p.Window(i));
        QCOMPARE(p.Window(i)->windowTitle(), titles[i - 1]);
        // A top-level window, not a child embedded in another one; otherwise hiding the main
        // window could hide it too.
        QVERIFY(p.Window(i)->isWindow());
    }
    QCOMPARE(p.VisibleWindows(), QString());

    p.f1().show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.f1()));
    QTest::qWait(50);  // the start-up dispatch has run and found no task
    QCOMPARE(p.VisibleWindows(), QStringLiteral("1"));
    QVERIFY2(!p.f1().Timer2.isActive(), "a waiting main window must not poll");
    // text() keeps the ampersand that marks the mnemonic letter, so the position of the shortcut
    // letter is checked along with the wording.
    QCOMPARE(p.f1().N2->text(), QStringLiteral("&Открыть"));
    QCOMPARE(p.f1().N2->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(p.f1().N3->text(), QStringLiteral("В&ыход"));
    QVERIFY(p.errors.isEmpty());
    QVERIFY(!p.program->Ended());
}

// The file dialog can report "nothing chosen" in two ways: no answer at all, or an answer that
// holds an empty name. Both rows expect the same outcome.
void PlayerLoadTest::cancelledOpenChangesNothing_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::newRow("cancel") << std::optional<QString>();
    QTest::newRow("empty name") << std::optional<QString>(QString());
}

// The dialog has to be asked once, as an open request with the task file filter, and its empty
// answer must leave the window, the lines and the grades as they were.
void PlayerLoadTest::cancelledOpenChangesNothing()
{
    QFETCH(std::optional<QString>, answer);
    Player& p = *player_;
    p.f1().show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.f1()));

    p.Open(answer);
    // Gives timers and queued events time to run, so that a window opened late by mistake would be
    // seen by the checks below.
    QTest::qWait(50);

    QCOMPARE(p.requests.size(), 1);
    QVERIFY(p.requests[0].kind == platform::FileDialogRequest::Kind::Open);
    QCOMPARE(p.requests[0].filter, QStringLiteral("Файлы ЛОМПАРа (*.zdn)"));
    QCOMPARE(p.VisibleWindows(), QStringLiteral("1"));
    // An untouched list already counts one entry, so 1 here means that nothing was added.
    QCOMPARE(p.f1().TaskLines.Count(), 1);
    // Label12 receives the first grade line of a file, so an empty caption shows that no file was
    // read, not even its first line.
    QCOMPARE(p.f5().Label12.Caption, QString());
    QVERIFY(p.errors.isEmpty());
}

// The error column is compared with the whole recorded text, so rewording a message in the player
// means changing it here too.
void PlayerLoadTest::unopenableFileShowsErrorAndStays_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");

    QTest::newRow("missing file") << "missing" << "File not found";
    QTest::newRow("folder") << "folder" << "File access denied";
    // Opening a pipe nobody writes to would wait for ever.
    QTest::newRow("named pipe") << "pipe" << "File access denied";
    // An endless source would fill the memory with one line.
    QTest::newRow("device /dev/zero") << "zero" << "File access denied";
    // A head line longer than any can be: refused at once, not buffered whole.
    QTest::newRow("4 GB without a line end") << "huge" << "Это не файл задания: строка 1 длиннее 1 МБ.";
}

// Each kind prepares one path that cannot be loaded. The test then expects exactly one error, no
// lines or grades taken over, and a main window that can still load a good file.
void PlayerLoadTest::unopenableFileShowsErrorAndStays()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);

    Player& p = *player_;
    p.f1().show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.f1()));

    // The "missing" row keeps this name, which is never created; the other kinds replace it.
    QString name = p.Path(QStringLiteral("нет такого файла.zdn"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(p.folder.path()).mkdir(QStringLiteral("папка.zdn")));
        name = p.Path(QStringLiteral("папка.zdn"));
    } else if (kind == QLatin1String("pipe")) {
        LINUX_ONLY("named pipes in folders");
#ifndef _WIN32
        name = p.Path(QStringLiteral("канал.zdn"));
        // mkfifo is a system call that knows nothing of QString, so the name is turned into the
        // file system's bytes first. It returns 0 on success.
        QCOMPARE(::mkfifo(platform::EncodeFileName(name).constData(), 0600), 0);
#endif
    } else if (kind == QLatin1String("zero")) {
        LINUX_ONLY("/dev/zero");
        name = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("huge")) {
        name = p.Path(QStringLiteral("огромный.zdn"));
        QFile file(name);
        // resize() extends the file without writing any text, so the whole length is one line with
        // no line end. The qint64 factor comes first because the product, 4294967296, does not fit
        // in a 32-bit int.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(4) * 1024 * 1024 * 1024));
    }
    p.Open(name);
    QTest::qWait(50);

    QCOMPARE(p.errors, QStringList{error});
    QCOMPARE(p.VisibleWindows(), QStringLiteral("1"));
    QCOMPARE(p.f1().TaskLines.Get(0), QString());
    QCOMPARE(p.f5().Label12.Caption, QString());
    QVERIFY(!p.program->Ended());

    // The window still works: the next file loads.
    p.Open(p.Write(QStringLiteral("task.zdn"), TestBody(NoPassword(), NumberedTestQuestions(1))));
    // The test window appears some time after Open() returns, so this polls for it instead of
    // checking once.
    QTRY_VERIFY(p.f2().isVisible());
    // Still the one error from the first attempt: the good file added none.
    QCOMPARE(p.errors.size(), 1);
}

// A line that does not fit in memory is a read error like any other: the
// standard text, the lines before it stay, and the run starts with them.
void PlayerLoadTest::lineTooLongForMemoryKeepsWhatWasRead()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer ends the process where memory runs out instead of throwing");
#endif
    Player& p = *player_;
    QStringList body = TestBody(NoPassword(), NumberedTestQuestions(2));
    const QString path = p.Write(QStringLiteral("task.zdn"), body);
    // Twice the room granted below (96 MB against 48 MB), so the line cannot fit however the
    // reader's buffer grows. Keep that gap if either number changes.
    constexpr qsizetype LongLine = 96 * 1024 * 1024;
    {
        QFile file(path);
        // Append keeps the valid task in front of the long line; WriteOnly alone would truncate
        // the file. The inner block closes the file, and so flushes it, before the player reads
        // it.
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.write(QByteArray(LongLine, 'x')) == LongLine);
    }
    p.f1().show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.f1()));

    // Room for the program and the short lines, not for the long one.
    {
        LINUX_ONLY("a lowered address space limit");
        // The block keeps the limit to the load itself. The windows and comparisons that follow
        // allocate memory too and should not run under it.
        AddressSpaceLimit limit(48 * 1024 * 1024);
        QVERIFY(limit.active());
        p.Open(path);
    }

    QCOMPARE(p.errors, QStringList{QStringLiteral("I/O error 12")});
    QTRY_VERIFY(p.f2().isVisible());
    QCOMPARE(p.f2().StaticText1->text(), QStringLiteral("Вопрос 1"));
}

// Follows a complete test file to all its destinations: the first question on screen, the grade
// lines in the result window, and the body, marker and password included, in TaskLines.
void PlayerLoadTest::testFileStartsTheTestRun()
{
    Player& p = *player_;
    const QStringList grades{QStringLiteral("095 - 5"), QStringLiteral("075 - 4"),
                             QStringLiteral("055 - 3"), QStringLiteral("035 - 2"),
                             QStringLiteral("000 - 1")};
    // The number after each set of answers is the zero-based index of the correct one: 0 picks the
    // first answer, 1 picks "4" in the sum.
    const QStringList body = TestBody(
        QStringLiteral("Секрет123"),
        {{QStringLiteral("Столица России?"),
          {QStringLiteral("Москва"), QStringLiteral("Париж"), QStringLiteral("Лондон"),
           QStringLiteral("Рим")},
          0},
         {QStringLiteral("Сколько будет 2 + 2?"),
          {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("22")},
          1}});
    PLAYER_STEP(p.StartTest(body, grades));

    QCOMPARE(p.f2().StaticText1->text(), QStringLiteral("Столица России?"));
    QCOMPARE(p.f2().Label1->text(), QStringLiteral("1"));
    // The letter prefixes are not in the answers given above. TestBody puts them into the file's
    // lines, and the window shows those lines unchanged.
    QCOMPARE(p.f2().RadioButton1->text(), QStringLiteral("а) Москва"));
    QCOMPARE(p.f2().RadioButton2->text(), QStringLiteral("б) Париж"));
    QCOMPARE(p.f2().RadioButton3->text(), QStringLiteral("в) Лондон"));
    QCOMPARE(p.f2().RadioButton4->text(), QStringLiteral("г) Рим"));
    for (QRadioButton* radio : p.Radios())
        QVERIFY(!radio->isChecked());
    QVERIFY(!p.f1().isVisible());

    // The grade lines wait in the result window, line 1 in Label12.
    QCOMPARE(p.f5().Label12.Caption, grades[0]);
    QCOMPARE(p.f5().Label11.Caption, grades[1]);
    QCOMPARE(p.f5().Label10.Caption, grades[2]);
    QCOMPARE(p.f5().Label9.Caption, grades[3]);
    QCOMPARE(p.f5().Label8.Caption, grades[4]);

    for (int i = 0; i < body.size(); ++i)
        QCOMPARE(p.f1().TaskLines.Get(i), body[i]);
    // Reading one past the last loaded entry gives an empty string, which proves that nothing
    // follows the body.
    QCOMPARE(p.f1().TaskLines.Get(body.size()), QString());
    QVERIFY(p.errors.isEmpty());
}

// The counterpart for the knowledge check, which opens window 3 with an empty answer field in
// place of radio buttons. No grades are passed, so the captions checked at the end are the
// helper's default ones.
void PlayerLoadTest::checkFileStartsTheKnowledgeCheck()
{
    Player& p = *player_;
    const QStringList body = CheckBody(
        QStringLiteral("Секрет123"), {{QStringLiteral("Столица Франции?"), QStringLiteral("Париж")},
                                      {QStringLiteral("Столица Италии?"), QStringLiteral("Рим")}});
    PLAYER_STEP(p.StartCheck(body));

    QCOMPARE(p.f3().StaticText1->text(), QStringLiteral("Столица Франции?"));
    QCOMPARE(p.f3().Label1->text(), QStringLiteral("1"));
    QCOMPARE(p.f3().Edit1->text(), QString());
    QVERIFY(!p.f1().isVisible());
    QCOMPARE(p.f5().Label12.Caption, QStringLiteral("090 - 5"));
    QCOMPARE(p.f5().Label8.Caption, QStringLiteral("000 - 1"));
    QVERIFY(p.errors.isEmpty());
}

// startedWindow is the text expected from VisibleWindows(): 2 for a test, 3 for a knowledge check,
// and 1 where the kind is not recognised and the main window stays.
void PlayerLoadTest::passwordLineGoesToTheTestWindow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("startedWindow");
    QTest::newRow("test") << TestMarker() << QStringLiteral("Секрет123") << QStringLiteral("2");
    QTest::newRow("knowledge check") << CheckMarker() << QStringLiteral("Секрет123")
                                     << QStringLiteral("3");
    QTest::newRow("test without password") << TestMarker() << NoPassword() << QStringLiteral("2");
    QTest::newRow("unknown kind") << QStringLiteral("Контрольная") << QStringLiteral("пароль 7")
                                  << QStringLiteral("1");
}

// The second body line lands in Label3 of the test window whatever the kind is, even when the
// knowledge check runs or nothing starts. Code that needs the password must therefore read it
// there for both kinds.
void PlayerLoadTest::passwordLineGoesToTheTestWindow()
{
    QFETCH(QString, kind);
    QFETCH(QString, password);
    QFETCH(QString, startedWindow);
    Player& p = *player_;
    PLAYER_STEP(p.ShowAndOpen({kind, password, QStringLiteral("Вопрос"), QStringLiteral("Ответ")}));
    QTRY_COMPARE(p.VisibleWindows(), startedWindow);
    QCOMPARE(p.f2().Label3.Caption, password);
}

// Near misses of the two markers. They show that the comparison is exact: letter case, trailing
// spaces, length and alphabet all count.
void PlayerLoadTest::unknownKindStartsNothingAndLaterLoadsAppend_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("capital letter") << QStringLiteral("Тест");
    QTest::newRow("trailing space") << QStringLiteral("тест ");
    QTest::newRow("too short") << QStringLiteral("тес");
    QTest::newRow("latin") << QStringLiteral("test");
    QTest::newRow("check, small letter") << QStringLiteral("проверка знаний");
    QTest::newRow("check, trailing space") << QStringLiteral("Проверка знаний ");
}

// Loads two files in a row to show what a later load replaces and what it adds to. Body lines are
// appended, while the grade captions are overwritten, so after the second load the grades come
// from one file and the marker and password from the other.
void PlayerLoadTest::unknownKindStartsNothingAndLaterLoadsAppend()
{
    QFETCH(QString, kind);
    Player& p = *player_;
    const QStringList first{kind, QStringLiteral("пароль"), QStringLiteral("Вопрос 1"),
                            QStringLiteral("Ответ 1")};
    PLAYER_STEP(p.ShowAndOpen(first));
    QTest::qWait(50);
    QCOMPARE(p.VisibleWindows(), QStringLiteral("1"));
    QCOMPARE(p.f1().TaskLines.Get(0), kind);

    // A valid test loaded afterwards goes behind the first file's lines; the
    // kind marker read is still the first file's.
    const QStringList otherGrades{QStringLiteral("080 - 5"), QStringLiteral("060 - 4"),
                                  QStringLiteral("040 - 3"), QStringLiteral("020 - 2"),
                                  QStringLiteral("000 - 1")};
    const QStringList second = TestBody(QStringLiteral("другой"), NumberedTestQuestions(2));
    p.Open(p.Write(QStringLiteral("second.zdn"), second, otherGrades));
    QTest::qWait(50);
    QCOMPARE(p.VisibleWindows(), QStringLiteral("1"));
    QVERIFY2(!p.f1().Timer2.isActive(), "an unrecognised task must not be polled for");
    QCOMPARE(p.f1().TaskLines.Get(0), kind);
    for (int i = 0; i < first.size(); ++i)
        QCOMPARE(p.f1().TaskLines.Get(i), first[i]);
    // The first file left four entries, 0 to 3, so the second file's own marker sits at entry 4,
    // where the dispatch does not look.
    for (int i = 0; i < second.size(); ++i)
        QCOMPARE(p.f1().TaskLines.Get(first.size() + i), second[i]);
    QCOMPARE(p.f1().TaskLines.Get(first.size() + second.size()), QString());
    // The password is taken from a fixed place in the list, so it remains the first file's even
    // though the second file brought its own.
    QCOMPARE(p.f2().Label3.Caption, QStringLiteral("пароль"));
    // The grades go the other way: "080 - 5" from the second file has replaced the first file's
    // line.
    QCOMPARE(p.f5().Label12.Caption, otherGrades[0]);
    QCOMPARE(p.f5().Label8.Caption, otherGrades[4]);
    QVERIFY(p.errors.isEmpty());
}

// The number of lines after which the file is cut off. Five grade lines and ten filler lines come
// before the body, so even 15 leaves the file without a marker.
void PlayerLoadTest::fileWithoutBodyLoadsWithoutError_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("empty file") << 0;
    QTest::newRow("two grade lines") << 2;
    QTest::newRow("grade lines only") << 5;
    QTest::newRow("some filler") << 9;
    QTest::newRow("fifteen lines") << 15;
}

// A file that ends early is not an error: the lines it has are used, the rest read as empty, and
// no run starts because the marker is missing.
void PlayerLoadTest::fileWithoutBodyLoadsWithoutError()
{
    QFETCH(int, lines);
    Player& p = *player_;
    const QStringList grades{QStringLiteral("091 - 5"), QStringLiteral("071 - 4"),
                             QStringLiteral("051 - 3"), QStringLiteral("031 - 2"),
                             QStringLiteral("001 - 1")};
    const QString path = p.Path(QStringLiteral("short.zdn"));
    QVERIFY(WriteBytes(path, TruncatedTaskFile(grades, lines)));
    p.f1().show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.f1()));

    p.Open(path);
    QTest::qWait(50);

    QVERIFY(p.errors.isEmpty());
    QCOMPARE(p.VisibleWindows(), QStringLiteral("1"));
    const std::array<const platform::HiddenLabel*, 5> holders{
        &p.f5().Label12, &p.f5().Label11, &p.f5().Label10, &p.f5().Label9, &p.f5().Label8};
    // With 2 lines, Label12 and Label11 hold grades and the other three are empty; from 5 lines
    // on, all five are filled.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(holders[std::size_t(i)]->Caption, i < lines ? grades[i] : QString());
    QCOMPARE(p.f1().TaskLines.Get(0), QString());
}

// Body lines lose their leading blanks and exclamation marks, and a line left empty is dropped,
// which moves every later line up by one. In a normal body entry 2 is the question, 3 to 6 are the
// answers and 7 is the correct-answer line; entry7 tells whether a shift took place.
void PlayerLoadTest::lostBodyCharactersShiftLines_data()
{
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("entry7");

    const QString correct = CorrectLine(0);
    // The empty second answer vanishes, so "в) три" moves to entry 4, the correct-answer line
    // takes the place of the fourth answer at entry 6, and "Вопрос 2" arrives at entry 7.
    QTest::newRow("empty answer") << QStringList{TestMarker(), NoPassword(), QStringLiteral("Вопрос"),
                                                 QStringLiteral("а) один"), QString(),
                                                 QStringLiteral("в) три"), QStringLiteral("г) четыре"),
                                                 correct, QStringLiteral("Вопрос 2")}
                                  << QStringLiteral("Вопрос")
                                  << QStringList{QStringLiteral("а) один"), QStringLiteral("в) три"),
                                                 QStringLiteral("г) четыре"), correct}
                                  << QStringLiteral("Вопрос 2");
    // The first question line consists only of dropped characters, so the real question moves up
    // to entry 2 and the rest of the block falls into its normal places.
    QTest::newRow("question of spaces and !")
        << QStringList{TestMarker(), NoPassword(), QStringLiteral("  ! "), QStringLiteral("Вопрос"),
                       QStringLiteral("а) один"), QStringLiteral("б) два"), QStringLiteral("в) три"),
                       QStringLiteral("г) четыре"), correct}
        << QStringLiteral("Вопрос")
        << QStringList{QStringLiteral("а) один"), QStringLiteral("б) два"), QStringLiteral("в) три"),
                       QStringLiteral("г) четыре")}
        << correct;
    // Only the front of the line is stripped: the "!" and the space after the word stay.
    QTest::newRow("leading blanks lost")
        << QStringList{TestMarker(), NoPassword(), QStringLiteral("\t ! Вопрос! "),
                       QStringLiteral("а) один"), QStringLiteral("б) два"), QStringLiteral("в) три"),
                       QStringLiteral("г) четыре"), correct}
        << QStringLiteral("Вопрос! ")
        << QStringList{QStringLiteral("а) один"), QStringLiteral("б) два"), QStringLiteral("в) три"),
                       QStringLiteral("г) четыре")}
        << correct;
}

// Checks the shift on screen and in the list, since the window takes its texts from the list by
// position.
void PlayerLoadTest::lostBodyCharactersShiftLines()
{
    QFETCH(QStringList, body);
    QFETCH(QString, question);
    QFETCH(QStringList, captions);
    QFETCH(QString, entry7);
    Player& p = *player_;
    PLAYER_STEP(p.StartTest(body));

    QCOMPARE(p.f2().StaticText1->text(), question);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(p.Radios()[std::size_t(i)]->text(), captions[i]);
    QCOMPARE(p.f1().TaskLines.Get(2), question);
    QCOMPARE(p.f1().TaskLines.Get(7), entry7);
}

// Lines 6 to 15 are skipped by ten fixed line reads, whatever they hold: the
// body begins at line 16 even when filler lines are blank or made of spaces,
// which the body line read would pass over.
void PlayerLoadTest::fillerLinesOfAnyFormAreSkipped_data()
{
    QTest::addColumn<QStringList>("filler");

    const QStringList plain = PlainFiller();
    const QString spaces(10, QLatin1Char(' '));
    const auto with = [&plain](int line, const QString& text) {
        QStringList filler = plain;
        filler[line - 6] = text;
        return filler;
    };

    QTest::newRow("plain") << plain;
    QStringList ledBySpaces;
    for (int i = 0; i < 10; ++i)
        ledBySpaces << QStringLiteral("   Шум %1 ё").arg(i);
    QTest::newRow("every line led by spaces") << ledBySpaces;
    QTest::newRow("line 6 of spaces") << with(6, spaces);
    QTest::newRow("line 15 of spaces") << with(15, spaces);
    QTest::newRow("every line of spaces") << QStringList(10, spaces);
    QTest::newRow("line 6 blank") << with(6, QString());
    QTest::newRow("line 15 blank") << with(15, QString());
    QStringList someBlank = with(8, QString());
    someBlank[4] = QStringLiteral(" ");
    someBlank[9] = QString();
    QTest::newRow("lines 8, 10 and 15 blank or a space") << someBlank;
    QTest::newRow("every line blank") << QStringList(10, QString());
}

// Plays the whole test to its result, because a body start that is off by one line would show up
// in the questions, the password or the grade.
void PlayerLoadTest::fillerLinesOfAnyFormAreSkipped()
{
    QFETCH(QStringList, filler);
    Player& p = *player_;
    // The letter A in place of a digit makes the final mark recognisable as coming from this
    // file's first line.
    const QStringList grades{QStringLiteral("095 - A"), QStringLiteral("075 - 4"),
                             QStringLiteral("055 - 3"), QStringLiteral("035 - 2"),
                             QStringLiteral("000 - 1")};
    const QList<TestQuestion> questions = NumberedTestQuestions(2);
    // Written as bytes with the row's own filler, so that blank lines and spaces reach the file
    // exactly as given.
    PLAYER_STEP(ShowAndOpenBytes(p, TaskFileBytes(grades, filler,
                                                  TestBody(QStringLiteral("Ключ"), questions))));
    QTRY_VERIFY(p.f2().isVisible());
    QCOMPARE(p.VisibleWindows(), QStringLiteral("2"));

    // Both blocks where they belong: question 1, then question 2.
    for (int k = 1; k <= 2; ++k) {
        QCOMPARE(p.f2().Label1->text(), QString::number(k));
        QCOMPARE(p.f2().StaticText1->text(), QStringLiteral("Вопрос %1").arg(k));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(p.Radios()[std::size_t(i)]->text(),
                     Prefix(i) + QStringLiteral("Ответ %1.%2").arg(k).arg(i + 1));
        // Answering correctly each time is what gives the 2 out of 2 checked at the end. The click
        // on Button2 then moves on, to question 2 the first time and to the password window after
        // the last.
        PLAYER_STEP(p.ChooseAnswer(questions[k - 1].correct));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
    }

    // The password is line 17: it opens the gate.
    QVERIFY(p.f4().isVisible());
    // Typed keys go to the active window, so the test waits for activation and not just for
    // visibility.
    QVERIFY(QTest::qWaitForWindowActive(&p.f4()));
    TypeText(p.f4().Edit1, QStringLiteral("Ключ"));
    // The button has to be visible once the right password is typed; the click on it leads to the
    // result.
    QVERIFY(p.f4().Button1->isVisible());
    QTest::mouseClick(p.f4().Button1, Qt::LeftButton);

    // The grade lines are lines 1 to 5: 100 is at least 95.
    QCOMPARE(p.VisibleWindows(), QStringLiteral("5"));
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("2"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("2"));
    QCOMPARE(p.f5().Panel1->text(), QStringLiteral("A"));
    QVERIFY(p.errors.isEmpty());
}

// Eleven rows: closing each of the six windows, plus the exit control of the five that have one.
void PlayerLoadTest::exitEndsTheProgram_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("byButton");
    for (int window = 1; window <= 6; ++window) {
        QTest::addRow("window %d, close", window) << window << false;
        if (window != 4)  // the gate has no exit button
            QTest::addRow("window %d, exit", window) << window << true;
    }
}

// First brings the requested window up, then leaves through its frame or its own exit control.
// Either way the whole program must end, not just that window. Ended() reports this without
// stopping the test process, so the checks can go on afterwards.
void PlayerLoadTest::exitEndsTheProgram()
{
    QFETCH(int, window);
    QFETCH(bool, byButton);
    Player& p = *player_;

    // Goes to the window the way a user does.
    switch (window) {
    case 1:
        p.f1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.f1()));
        break;
    case 2:
        PLAYER_STEP(p.StartTest(TestBody(QStringLiteral("Abc"), NumberedTestQuestions(2))));
        break;
    case 3:
        PLAYER_STEP(p.StartCheck(CheckBody(QStringLiteral("Abc"),
                                           {{QStringLiteral("Вопрос"), QStringLiteral("Ответ")}})));
        break;
    case 4:
        // The gate appears only for a task with a password, so this path needs a real one.
        PLAYER_STEP(p.ReachGate(QStringLiteral("Abc")));
        break;
    // Window 6 is reached from window 5, so both share this path. NoPassword() lets the run go
    // straight to the result without stopping at the gate.
    case 5:
    case 6:
        PLAYER_STEP(p.StartTest(TestBody(NoPassword(), NumberedTestQuestions(1))));
        PLAYER_STEP(p.FinishTestRun());
        QTRY_VERIFY(p.f5().isVisible());
        if (window == 6) {
            QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
            QVERIFY(p.f6().isVisible());
        }
        break;
    }
    // Makes sure the intended window is the only one open, so that the exit tested below is really
    // the one of this row.
    QCOMPARE(p.VisibleWindows(), QString::number(window));
    QVERIFY(!p.program->Ended());

    if (!byButton) {
        p.Window(window)->close();
    } else {
        // There is no case 4, as the data function makes no button row for that window. The main
        // window leaves through a menu action, the others through a button.
        switch (window) {
        case 1: p.f1().N3->trigger(); break;
        case 2: QTest::mouseClick(p.f2().Button1, Qt::LeftButton); break;
        case 3: QTest::mouseClick(p.f3().Button2, Qt::LeftButton); break;
        case 5: QTest::mouseClick(p.f5().Button1, Qt::LeftButton); break;
        case 6: QTest::mouseClick(p.f6().Button1, Qt::LeftButton); break;
        }
    }

    QVERIFY(p.program->Ended());
    QCOMPARE(p.VisibleWindows(), QString());
    QTest::qWait(50);  // no timer brings a window back
    QCOMPARE(p.VisibleWindows(), QString());
    QVERIFY(p.errors.isEmpty());
}

// Supplies main(), which creates the application object and runs the slots above. The moc output
// is included after it because the Q_OBJECT class is declared in this .cpp and not in a header;
// without it the link fails.
QTEST_MAIN(PlayerLoadTest)
#include "tst_playerload.moc"
