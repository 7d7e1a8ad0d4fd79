// The results journal as a classroom uses it: switched on by the settings,
// the student's name asked for, and one record file per finished or left
// run, holding what the run asked and was answered.
#include "JournalFixture.h"

#include "RunPlan.h"

#include <QRegularExpression>

#include <random>

using namespace journaltest;

// Each slot drives a Player through its windows with key presses and mouse clicks, then compares
// whole files on disk byte for byte. Where a name ends in _data, Qt Test calls that slot first and
// repeats its partner once per row.
class PlayerJournalTest : public JournalTestCase {
    Q_OBJECT

private slots:
    // JournalInto is not called here, so the settings name no journal folder and the run must open
    // without the name window.
    void journalOffChangesNothing()
    {
        Player p;
        PLAYER_STEP(p.StartTest(TestBody(NoPassword(), NumberedTestQuestions(2))));
        PLAYER_STEP(p.FinishTestRun());
        QTRY_VERIFY(p.f5().isVisible());
        QCOMPARE(p.VisibleWindows(), QStringLiteral("5"));
        // Checked apart from VisibleWindows, which does not list the name window:
        // nameWindowRefuses finds that string empty while Form7 is on screen.
        QVERIFY(!p.program->Form7->isVisible());
        QCOMPARE(FilesUnder(home_->path()), QStringList());
        // The folder of the task is looked at as well as the home folder, so a record dropped
        // beside the task file would show up.
        QCOMPARE(FilesUnder(p.folder.path()), QStringList{QStringLiteral("task.zdn")});
    }

    void nameWindowRefuses_data()
    {
        QTest::addColumn<QString>("typed");
        // What the edit holds after typing. It differs from the typed text only where the field
        // drops characters, and the refusal has to follow in either case.
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing") << QString() << QString();
        QTest::newRow("spaces") << QStringLiteral("   ") << QStringLiteral("   ");
        // Neither character gets into the field, so this row ends as an empty name, whereas the
        // spaces row stays visibly filled and is refused all the same.
        QTest::newRow("outside the code page") << QStringLiteral("\u4E2D\u6587") << QString();
    }

    void nameWindowRefuses()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        PLAYER_STEP(JournalInto(Shared()));
        Player p;
        PLAYER_STEP(p.ShowAndOpen(TestBody(NoPassword(), NumberedTestQuestions(1))));
        player::TForm7& name = *p.program->Form7;
        QTRY_VERIFY(name.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&name));
        QCOMPARE(name.windowTitle(), QStringLiteral("Ученик"));
        QCOMPARE(name.Label1->text(), QStringLiteral("Фамилия и имя:"));
        QCOMPARE(name.Button1->text(), QStringLiteral("Начать"));
        const QStringList accessible = AccessibleTexts(&name);
        QVERIFY(accessible.contains(QStringLiteral("Фамилия и имя")));
        QVERIFY(accessible.contains(QStringLiteral("Начать")));
        TypeText(name.Edit1, typed);
        QCOMPARE(name.Edit1->text(), shown);
        // Return and the button are two separate ways to submit. Each is refused once, which is
        // why the message list below holds the same text twice.
        QTest::keyClick(name.Edit1, Qt::Key_Return);
        QTest::mouseClick(name.Button1, Qt::LeftButton);
        QVERIFY(name.isVisible());
        // The click went to the button, so focus in the edit shows that the refusal put the
        // student back where the name is typed.
        QVERIFY(name.Edit1->hasFocus());
        QCOMPARE(p.VisibleWindows(), QString());
        QVERIFY(p.errors.isEmpty());
        // Each refusal says why, in a box titled as the window.
        QCOMPARE(p.messages, QStringList(2, QStringLiteral("Ученик: Введите фамилию и имя.")));

        // A name goes through; the run starts at its first question.
        TypeText(name.Edit1, QStringLiteral("Ян"));
        QTest::mouseClick(name.Button1, Qt::LeftButton);
        QCOMPARE(p.VisibleWindows(), QStringLiteral("2"));
        QCOMPARE(p.f2().Label1->text(), QStringLiteral("1"));
    }

    void closingNameWindowEndsProgram()
    {
        PLAYER_STEP(JournalInto(Shared()));
        Player p;
        PLAYER_STEP(p.ShowAndOpen(CheckBody(NoPassword(), {{QStringLiteral("В?"), QStringLiteral("О")}})));
        QTRY_VERIFY(p.program->Form7->isVisible());
        // Closing the window instead of giving a name must end the program, not start a run
        // without a name: no run window may be left or opened.
        p.program->Form7->close();
        QVERIFY(p.program->Ended());
        QCOMPARE(p.VisibleWindows(), QString());
        QVERIFY(!p.program->Form7->isVisible());
    }

    // The record's fingerprint is the SHA-256 of every byte of the task
    // file, those after an end-of-file character too, which the run never
    // reads: so it is what sha256sum says of the file.
    void fingerprintOfTheWholeFile_data()
    {
        QTest::addColumn<QByteArray>("tail");  // added behind the written task file
        QTest::newRow("as written") << QByteArray();
        // The tail is 1 + 102400 + 2 bytes. A hash that stopped at the end-of-file character, or
        // after a short first read, would differ from that of the whole file.
        QTest::newRow("an end-of-file character, then more")
            << QByteArray("\x1A") + QByteArray(100 * 1024, 'x') + "\r\n";
        QTest::newRow("more after a body line of its own") << QByteArray("\r\n\x1A\r\nзатем ещё\r\n");
    }

    void fingerprintOfTheWholeFile()
    {
        QFETCH(QByteArray, tail);
        PLAYER_STEP(JournalInto(Shared()));
        Player p;
        // Fixes the moment that goes into the record's name, so that RecordName() below finds the
        // file. It has to be set before the name is submitted.
        p.program->Form7->Clock = [] { return FixedMoment; };
        const QString path = p.Path(QStringLiteral("task.zdn"));
        // The file is written by hand and not through ShowAndOpen, because the tail has to be in
        // place before the player opens it.
        WriteTaskFile(path, TestBody(NoPassword(), NumberedTestQuestions(2)), DefaultGrades());
        {
            QFile file(path);
            // The inner scope matters: QFile buffers its writes, and its destructor closes the
            // file, so the whole tail is on disk before the player reads it.
            QVERIFY(file.open(QIODevice::Append));
            QCOMPARE(file.write(tail), tail.size());
        }
        p.f1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.f1()));
        p.Open(path);
        QTRY_VERIFY(p.program->Form7->isVisible());
        TypeText(p.program->Form7->Edit1, QStringLiteral("Ян"));
        QTest::keyClick(p.program->Form7->Edit1, Qt::Key_Return);
        QTRY_VERIFY(p.f2().isVisible());
        PLAYER_STEP(p.ChooseAnswer(0));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        PLAYER_STEP(p.ChooseAnswer(0));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        QTRY_VERIFY(p.f5().isVisible());
        const QByteArray bytes = FileBytes(Shared() + QLatin1Char('/') + RecordName());
        // Computed afresh from the file on disk, tail included, so the expected value does not
        // come from the player's own hashing.
        const QByteArray sha = QCryptographicHash::hash(FileBytes(path), QCryptographicHash::Sha256).toHex();
        QVERIFY2(bytes.endsWith(";завершена;" + sha + "\r\n"), bytes.constData());
        // The same fingerprint must also survive the parser. The result is checked before it is
        // dereferenced, since a refused record gives nothing to read.
        const auto read = journal::ParseResultRecord(bytes.toStdString());
        QVERIFY(read);
        QCOMPARE(QByteArray::fromStdString(read->taskFingerprint), sha);
    }

    void testRunWritesRecord()
    {
        PLAYER_STEP(JournalInto(Shared()));
        Player p;
        PLAYER_STEP(RunTest(p, QStringLiteral("Иванова Мария")));
        // RunTest answers the first question right, leaves the second blank and gets the third
        // wrong: 1 of 3 is 33,3333333333333 percent, grade 2. The record must repeat these figures
        // as the window shows them.
        QCOMPARE(p.f5().Label3->text(), QStringLiteral("33,3333333333333"));
        QCOMPARE(p.f5().Panel1->text(), QStringLiteral("2"));
        QCOMPARE(FilesUnder(Shared()), QStringList{RecordName()});
        const QByteArray bytes = FileBytes(Shared() + QLatin1Char('/') + RecordName());
        // The seconds depend on how fast the test runs, so RunSeconds takes them from the record
        // itself; every other byte is fixed. A blank answer is an empty field followed by "-", as
        // in ";;-".
        QCOMPARE(bytes, RecordHeader(3) + RecordStart(QStringLiteral("Иванова Мария"))
                            + "task.zdn;Тест;3;1;33,3333333333333;2;1 2 3;" + RunSeconds(bytes)
                            + ";а;+;;-;г;-;завершена;" + TaskSha(p) + "\r\n");
        QVERIFY(p.errors.isEmpty());
        // The fallback folder lies under Data(), so an empty listing shows that the record went to
        // the journal folder alone.
        QCOMPARE(FilesUnder(Data()), QStringList());
    }

    // The record is on disk before the gate asks for the password, and holds
    // neither the password nor the expected answers.
    void checkRunWritesRecord()
    {
        PLAYER_STEP(JournalInto(Shared()));
        Player p;
        const QList<CheckQuestion> questions = {{QStringLiteral("Столица Франции?"), QStringLiteral("Париж")},
                                                {QStringLiteral("Дважды два?"), QStringLiteral("четыре")},
                                                {QStringLiteral("Цвет неба?"), QStringLiteral("синий")}};
        // The name holds both the field separator and quotes, so the record has to quote it: the
        // whole field goes in quotes and each inner quote is doubled, as the expected bytes below
        // spell out.
        PLAYER_STEP(StartWithName(p, CheckBody(QStringLiteral("секрет"), questions),
                                  QStringLiteral("Пётр; \"Петя\""), &p.f3()));
        PLAYER_STEP(p.AnswerCheck(QStringLiteral("Париж")));
        PLAYER_STEP(p.AnswerCheck(QStringLiteral("5")));
        PLAYER_STEP(p.AnswerCheck(QStringLiteral("синий")));
        QVERIFY(p.f4().isVisible());
        const QByteArray bytes = FileBytes(Shared() + QLatin1Char('/') + RecordName());
        QCOMPARE(bytes, RecordHeader(3) + RecordStart(QStringLiteral("\"Пётр; \"\"Петя\"\"\""))
                            + "task.zdn;Проверочная работа;3;2;66,6666666666667;3;1 2 3;"
                            + RunSeconds(bytes) + ";Париж;+;5;-;синий;+;завершена;" + TaskSha(p) + "\r\n");
        QVERIFY(!bytes.contains("секрет"));
        // This is the one expected answer the student did not type, having answered "5". The other
        // two stand in the record as the student's own words, so only this one can show a leak.
        QVERIFY(!bytes.contains("четыре"));
        QVERIFY(p.errors.isEmpty());
    }

    // With the answers shuffled, the record names each answer by the letter
    // the task file gives it, as the printed key does; the student's review
    // shows what the student saw.
    void shuffledAnswersRecordTheFilesLetters()
    {
        PLAYER_STEP(JournalInto(Shared()));
        Player p;
        taskfile::TaskOptions options;
        options.shuffleAnswers = true;
        // A seed that shows question 1's correct answer (а) away from place а
        // and another answer than а in place а of question 2.
        unsigned seed = 1;
        // Draws the plan just as the player will: same question count, kind and options, from a
        // fresh generator. If any of these differed from the run below, the seed found here would
        // promise nothing about it.
        const auto fits = [&](unsigned tried) {
            std::mt19937 random(tried);
            const taskfile::RunPlan plan = taskfile::PlanRun(3, taskfile::TaskKind::Test, options, random);
            // plan.answers[q][place] is the file's answer shown at that place, counted from 0, and
            // PlaceOf is the way back. If question 1 is shown as 2, 0, 1, the file's answer 0
            // stands at place 1, so the first condition holds.
            return taskfile::PlaceOf(plan.answers[0], 0) != 0 && plan.answers[1][0] != 0;
        };
        while (!fits(seed))
            ++seed;
        // The seed must be set before the task is opened, because the plan is drawn from this
        // generator when the run starts.
        p.program->Random.seed(seed);
        PLAYER_STEP(StartWithName(p, TestBody(NoPassword(), NumberedTestQuestions(3)), QStringLiteral("Ян"),
                                  &p.f2(), options));
        const taskfile::RunPlan& plan = p.f1().Plan;
        const int rightPlace = taskfile::PlaceOf(plan.answers[0], 0);
        // Captions are kept while their question is on screen: the same radio buttons serve the
        // next one, and the review is compared with these texts at the end.
        const QString rightCaption = p.Radios()[std::size_t(rightPlace)]->text();
        PLAYER_STEP(p.ChooseAnswer(rightPlace));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        const int secondAnswer = plan.answers[1][0];
        const QString secondCaption = p.f2().RadioButton1->text();
        // The letter belongs to the place and the text to the file's answer. With secondAnswer 2,
        // the first button shows the letter of place 0 before "Ответ 2.3".
        QCOMPARE(secondCaption, Prefix(0) + QStringLiteral("Ответ 2.%1").arg(secondAnswer + 1));
        PLAYER_STEP(p.ChooseAnswer(0));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        // Passes question 3 with nothing chosen, which the record shows as ";;-".
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        QTRY_VERIFY(p.f5().isVisible());

        const QByteArray bytes = FileBytes(Shared() + QLatin1Char('/') + RecordName());
        const QByteArray secondLetter = Cp(taskfile::AnswerLetters[std::size_t(secondAnswer)]).toUtf8();
        // In the file, question 2's correct answer is the one at index 1. Question 1 is always
        // right here and question 3 blank, so the total is 2 or 1, depending on this answer alone.
        const QByteArray secondRight = secondAnswer == 1 ? "+" : "-";
        const QByteArray right = QByteArray::number(secondAnswer == 1 ? 2 : 1);
        const auto read = journal::ParseResultRecord(bytes.toStdString());
        QVERIFY(read);
        // Percentage and grade depend on the seed found, so they are taken from the parsed record.
        // What this comparison pins down is the letters, the marks and the count of right answers.
        QCOMPARE(bytes, RecordHeader(3) + RecordStart(QStringLiteral("Ян")) + "task.zdn;Тест;3;" + right + ";"
                            + QByteArray::fromStdString(read->percentage) + ";"
                            + QByteArray::fromStdString(read->grade) + ";1 2 3;" + RunSeconds(bytes)
                            + ";а;+;" + secondLetter + ";" + secondRight + ";;-;завершена;" + TaskSha(p) + "\r\n");
        QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
        QTRY_VERIFY(p.f6().isVisible());
        QCOMPARE(p.f6().StringGrid1->item(1, 0)->text(), rightCaption);
        QCOMPARE(p.f6().StringGrid1->item(2, 0)->text(), secondCaption);
        QVERIFY(p.errors.isEmpty());
    }

    // A run the student leaves, by "Выход" answered "Да" or by the close
    // box, leaves a record of the answers given so far, marked "прервана";
    // its counts are those of the whole run.
    void leftRunLeavesRecord_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answered");  // questions answered before leaving
        // Such an answer is never confirmed. It makes the program ask before leaving but must not
        // reach the record.
        QTest::addColumn<bool>("started");  // an answer chosen or typed on the question shown
        QTest::addColumn<QByteArray>("values");  // from the kind to the seconds
        QTest::addColumn<QByteArray>("answers");
        QTest::newRow("test, Выход after one")
            << true << "Выход" << 1 << true << QByteArray("Тест;3;1;33,3333333333333;2;1;") << QByteArray(";а;+");
        QTest::newRow("test, close box after two") << true << "close" << 2 << false
            << QByteArray("Тест;3;1;33,3333333333333;2;1 2;") << QByteArray(";а;+;а;-");
        // With no question answered, the list of questions is empty, hence the two semicolons in a
        // row, and no answer fields follow the seconds. The three questions of the task still
        // count: 0 of 3, grade 1.
        QTest::newRow("test, Выход at once") << true << "Выход" << 0 << false << QByteArray("Тест;3;0;0;1;;")
                                             << QByteArray();
        QTest::newRow("test, close box at once, an answer chosen")
            << true << "close" << 0 << true << QByteArray("Тест;3;0;0;1;;") << QByteArray();
        // The text left in the field is "да", which would be right. The count staying at 1 shows
        // that it was not taken as an answer.
        QTest::newRow("check, Выход after one, the next typed") << false << "Выход" << 1 << true
            << QByteArray("Проверочная работа;3;1;33,3333333333333;2;1;") << QByteArray(";да;+");
        QTest::newRow("check, close box after two") << false << "close" << 2 << false
            << QByteArray("Проверочная работа;3;1;33,3333333333333;2;1 2;") << QByteArray(";да;+;нет;-");
        QTest::newRow("check, close box at once") << false << "close" << 0 << false
            << QByteArray("Проверочная работа;3;0;0;1;;") << QByteArray();
    }

    void leftRunLeavesRecord()
    {
        QFETCH(bool, test);
        QFETCH(QString, how);
        QFETCH(int, answered);
        QFETCH(bool, started);
        QFETCH(QByteArray, values);
        QFETCH(QByteArray, answers);
        PLAYER_STEP(JournalInto(Shared()));
        Player p;
        player::TForm2& testRun = p.f2();
        player::TForm3& checkRun = p.f3();
        // The two windows are of different classes; the casts give both branches the common type
        // the conditional needs.
        QWidget* run = test ? static_cast<QWidget*>(&testRun) : static_cast<QWidget*>(&checkRun);
        QList<CheckQuestion> questions;
        for (int k = 1; k <= 3; ++k)
            questions.append({QStringLiteral("Вопрос %1?").arg(k), QStringLiteral("да")});
        PLAYER_STEP(StartWithName(p, test ? TestBody(NoPassword(), NumberedTestQuestions(3))
                                          : CheckBody(NoPassword(), questions),
                                  QStringLiteral("Ян"), run));
        for (int k = 0; k < answered; ++k) {
            if (test) {
                PLAYER_STEP(p.ChooseAnswer(0));
                QTest::mouseClick(testRun.Button2, Qt::LeftButton);
            } else {
                // Each question expects "да", so the first answer is right and the second wrong,
                // matching the marks in the rows.
                PLAYER_STEP(p.AnswerCheck(k == 0 ? QStringLiteral("да") : QStringLiteral("нет")));
            }
        }
        if (started && test)
            PLAYER_STEP(p.ChooseAnswer(2));
        if (started && !test)
            TypeText(checkRun.Edit1, QStringLiteral("да"));
        // Nothing is written while the run goes on, so the record found later can only come from
        // leaving.
        QCOMPARE(FilesUnder(Shared()), QStringList());
        if (how == QStringLiteral("Выход"))
            QTest::mouseClick(test ? testRun.Button1 : checkRun.Button2, Qt::LeftButton);
        else
            run->close();
        QVERIFY(p.program->Ended());
        // Asked first only where something would be lost.
        QCOMPARE(p.questions.size(), answered > 0 || started ? 1 : 0);
        QCOMPARE(FilesUnder(Shared()), QStringList{RecordName()});
        const QByteArray bytes = FileBytes(Shared() + QLatin1Char('/') + RecordName());
        // The header has answer columns only for the questions answered, while the counts in
        // values still speak of all three.
        QCOMPARE(bytes, RecordHeader(answered) + RecordStart(QStringLiteral("Ян")) + "task.zdn;" + values
                            + RunSeconds(bytes) + answers + ";прервана;" + TaskSha(p) + "\r\n");
        QVERIFY(p.errors.isEmpty());
    }

    // "Нет" to leaving keeps the run going, and nothing is written until its
    // end; without a journal, leaving writes nothing.
    void leavingDeclinedOrWithoutJournal()
    {
        {
            // The block ends the first Player before the settings file is removed and the second
            // one starts.
            PLAYER_STEP(JournalInto(Shared()));
            Player p;
            PLAYER_STEP(StartWithName(p, TestBody(NoPassword(), NumberedTestQuestions(2)), QStringLiteral("Ян"),
                                      &p.f2()));
            // An answer has to be chosen first: with nothing to lose, the program would end
            // without asking and there would be nothing to decline.
            PLAYER_STEP(p.ChooseAnswer(0));
            p.questionAnswer = false;
            QTest::mouseClick(p.f2().Button1, Qt::LeftButton);
            p.f2().close();
            // One question for the button and one for the close box, both answered "Нет".
            QCOMPARE(p.questions.size(), 2);
            QVERIFY(p.f2().isVisible());
            QCOMPARE(FilesUnder(Shared()), QStringList());
            PLAYER_STEP(p.FinishTestRun());
            QTRY_VERIFY(p.f5().isVisible());
            // The result window closed after the end adds nothing.
            p.f5().close();
            QVERIFY(p.program->Ended());
            QCOMPARE(FilesUnder(Shared()), QStringList{RecordName()});
            QVERIFY(FileBytes(Shared() + QLatin1Char('/') + RecordName()).endsWith(";а;+;;-;завершена;" + TaskSha(p) + "\r\n"));
        }
        // Removing the system settings file switches the journal off for the second player.
        QVERIFY(QFile::remove(SystemConfig() + QStringLiteral("/lompar/taskplayer.conf")));
        Player p;
        PLAYER_STEP(p.StartTest(TestBody(NoPassword(), NumberedTestQuestions(2))));
        PLAYER_STEP(p.ChooseAnswer(0));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        QTest::mouseClick(p.f2().Button1, Qt::LeftButton);
        QVERIFY(p.program->Ended());
        // The first player's record is still there, so the list is not empty. That it holds
        // nothing else shows that the second run, left after one answer, wrote nothing.
        QCOMPARE(FilesUnder(home_->path()), QStringList{QStringLiteral("shared/") + RecordName()});
        QVERIFY(p.errors.isEmpty());
    }

    // The record names the questions in the order the run asked them and
    // the whole seconds it took, between the grade and the answers.
    void recordHasOrderAndTime()
    {
        PLAYER_STEP(JournalInto(Shared()));
        Player p;
        QList<CheckQuestion> questions;
        for (int k = 1; k <= 5; ++k)
            questions.append({QStringLiteral("Вопрос %1?").arg(k), QStringLiteral("да")});
        PLAYER_STEP(StartWithName(p, CheckBody(NoPassword(), questions), QStringLiteral("Ян"), &p.f3()));
        for (int k = 1; k <= 5; ++k)
            PLAYER_STEP(p.AnswerCheck(k == 2 ? QStringLiteral("нет") : QStringLiteral("да")));
        const QString bytes = QString::fromUtf8(FileBytes(Shared() + QLatin1Char('/') + RecordName()));
        const QStringList lines = bytes.split(QStringLiteral("\r\n"));
        // The header, the record, and the empty piece after the closing line break.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].contains(QStringLiteral(";Оценка;Вопросы;Время, с;Ответ 1;Итог 1;")),
                 qPrintable(lines[0]));
        // Four of five right gives 80. The grade may be any digit, and the seconds are captured
        // for the check that follows.
        const QRegularExpression values(QStringLiteral(";Проверочная работа;5;4;80;\\d;1 2 3 4 5;(\\d+);да;\\+;нет;-;"));
        const QRegularExpressionMatch match = values.match(lines[1]);
        QVERIFY2(match.hasMatch(), qPrintable(lines[1]));
        // Accepts a plain "0" but no padding: "12" passes, "07" does not.
        QVERIFY2(match.captured(1) == QLatin1String("0") || !match.captured(1).startsWith(u'0'),
                 qPrintable(match.captured(1)));
        QVERIFY(p.errors.isEmpty());

        // A run that asked the file's questions in another order, and took
        // longer: the record has what the outcome says.
        player::RunOutcome outcome(3, 2);
        outcome.kind = taskfile::TaskKind::Check;
        outcome.taskFile = QStringLiteral("task.zdn");
        outcome.grade = QStringLiteral("3");
        outcome.answers = {{"да", true}, {"нет", false}, {"да", true}};
        outcome.asked = {5, 1, 3};
        outcome.seconds = 1234;
        // Calls the writer directly, as a played run cannot promise this order or duration. The
        // first record has already taken the name for this moment, so this one gets RecordName(2).
        p.program->Form7->RecordRun(&p.f5(), outcome);
        const QByteArray second = FileBytes(Shared() + QLatin1Char('/') + RecordName(2));
        // The questions appear as 5 1 3, unsorted, and the time as 1234. The outcome was given no
        // fingerprint, so the last field is empty but its separator stays.
        QVERIFY2(second.endsWith(";Проверочная работа;3;2;66,6666666666667;3;5 1 3;1234;да;+;нет;-;да;+;завершена;\r\n"),
                 second.constData());
        QVERIFY(p.errors.isEmpty());
    }

    // Every count a run of up to 225 questions (as many as the editor
    // writes) can end with, and a few of longer runs, under either locale:
    // the percentage the result window writes agrees with the counts in the
    // record.
    void everyOutcomeReadsBack_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("comma") << QLocale(QLocale::Russian, QLocale::Russia);
        QTest::newRow("point") << QLocale::c();
    }

    void everyOutcomeReadsBack()
    {
        QFETCH(QLocale, locale);
        // The default is process-wide and is set before the Player is made, so that the percentage
        // is written with this row's decimal sign.
        QLocale::setDefault(locale);
        Player p;
        std::vector<std::pair<int, int>> outcomes;  // questions, correct
        for (int questions = 1; questions <= taskfile::MaxQuestions; ++questions)
            for (int correct = 0; correct <= questions; ++correct)
                outcomes.emplace_back(questions, correct);
        // Integer division picks counts near a third, a half and two thirds: for 1000 questions
        // 333, 500 and 666, whose percentages include both long and short fractions.
        for (const int questions : {300, 1000, 9973})
            for (const int correct : {0, 1, 2, questions / 3, questions / 2, 2 * questions / 3,
                                      questions - 1, questions})
                outcomes.emplace_back(questions, correct);
        for (const auto& [questions, correct] : outcomes) {
            p.f5().WriteRunOutcome(player::RunOutcome(questions, correct));
            // Counts and percentage come from the labels of the result window, not from the loop,
            // so it is the window's own rounding and decimal sign that get tested. The grade is
            // "3" throughout, whatever the percentage.
            journal::ResultRecord record{"05.03.2026", "09:07:01", "Ученик", "pc", "u", "t.zdn", "Тест",
                                          p.f5().Label1->text().toStdString(),
                                          p.f5().Label2->text().toStdString(),
                                          p.f5().Label3->text().toStdString(), "3", {}};
            // The first correct answers are marked right and the rest wrong, so the marks add up
            // to the count on the label.
            for (int k = 0; k < questions; ++k)
                record.results.push_back({"а", k < correct});
            // The parser is the judge here: it must accept the percentage for these counts. A
            // failure stops the row and names the pair and the text that was refused.
            if (!journal::ParseResultRecord(journal::ResultRecordBytes(record)))
                QFAIL(qPrintable(QStringLiteral("%1 of %2: %3").arg(correct).arg(questions)
                                     .arg(p.f5().Label3->text())));
        }
        // Guards against loops that silently cover less. A run of n questions has n + 1 outcomes,
        // and for n from 1 to 225 these add up to 225 * 228 / 2 = 25650; the three longer runs add
        // 8 each, 25674 in all.
        QCOMPARE(outcomes.size(), std::size_t(225 * 228 / 2 + 3 * 8));
    }
};

QTEST_MAIN(PlayerJournalTest)
#include "tst_playerjournal.moc"
