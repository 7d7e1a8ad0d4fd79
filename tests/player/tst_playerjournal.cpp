// The results journal as a classroom uses it: switched on by the settings,
// the student's name asked for, one record file per finished run, and the
// fallback folder when the journal folder cannot take it.
#include "PlayerHarness.h"
#include "LinuxOnly.h"

#include "InOutError.h"
#include "Journal.h"
#include "NewFileInFolder.h"
#include "ResultRecord.h"
#include "RunPlan.h"
#include "Unit7.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>

#include <cerrno>
#include <random>
#ifndef _WIN32
#include <unistd.h>
#endif

using namespace playertest;

namespace {

const QDateTime FixedMoment(QDate(2026, 3, 5), QTime(9, 7, 1));

// The random part the tests give a record's `attempt`-th try.
std::string TestNamePart(int attempt) { return QStringLiteral("%1").arg(attempt, 16, 10, QLatin1Char('0')).toStdString(); }

// The record file name the player gives the fixed moment, on this computer,
// at the `attempt`-th try in the test.
QString RecordName(int attempt = 1)
{
    return QString::fromStdString(journal::ResultFileName(
        "2026-03-05_09-07-01", TestNamePart(attempt), player::LoginName().toStdString(),
        player::HostName().toStdString()));
}

// A name the player gave before its names had a random part: the stamp,
// login and host, "_2", "_3", ... from the second try on.
QString PredictableName(int attempt)
{
    // "_-_<login>_<host>.csv" without a stamp or a unique part.
    QString loginAndHost = QString::fromStdString(journal::ResultFileName(
        "", "", player::LoginName().toStdString(), player::HostName().toStdString())).mid(3);
    loginAndHost.chop(4);
    const QString attemptPart = attempt > 1 ? QStringLiteral("_%1").arg(attempt) : QString();
    return QStringLiteral("2026-03-05_09-07-01_") + loginAndHost + attemptPart + QStringLiteral(".csv");
}

// The header of a record of `answers` answers.
QByteArray RecordHeader(int answers)
{
    QByteArray header = "\xEF\xBB\xBF"
                        "Дата;Время;Ученик;Компьютер;Пользователь;Файл задания;Вид;Вопросов;"
                        "Верно;Процент;Оценка;Вопросы;Время, с";
    for (int k = 1; k <= answers; ++k)
        header += QStringLiteral(";Ответ %1;Итог %1").arg(k).toUtf8();
    return header + ";Работа;SHA-256 файла задания\r\n";
}

// The SHA-256 of the task file `p` loaded, worked out here from the file's
// bytes on disk, in lowercase hexadecimal digits: the record's last field.
QByteArray TaskSha(const Player& p)
{
    QFile file(p.program->TaskRun.TaskFile());
    if (!file.open(QIODevice::ReadOnly))
        return "<no task file>";
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// "05.03.2026;09:07:01;<name>;<host>;<login>;" as the record's first fields.
QByteArray RecordStart(const QString& name)
{
    return "05.03.2026;09:07:01;" + name.toUtf8() + ";" + player::HostName().toUtf8() + ";"
        + player::LoginName().toUtf8() + ";";
}

// The "Время, с" of a record file, as written. The time a run takes is the
// clock's, so a test takes it from the record; the record reads only when it
// holds whole seconds in digits.
QByteArray RunSeconds(const QByteArray& record)
{
    const auto read = journal::ParseResultRecord(record.toStdString());
    return read && read->seconds ? QByteArray::number(*read->seconds) : QByteArray("<no seconds>");
}

QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing " + path.toUtf8() + ">");
}

// Root writes into a read-only folder: while one of these lives, the test
// acts as user nobody (the effective user only, so root comes back), and
// the folders it names are open to everyone.
class ActAsUser {
public:
    ActAsUser(bool active, const QStringList& openFolders) : active_(active)
    {
        if (!active_)
            return;
        for (const QString& folder : openFolders)
            QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
#ifndef _WIN32
        QVERIFY(::seteuid(65534) == 0);
#endif
    }
    ~ActAsUser()
    {
#ifndef _WIN32
        if (active_)
            QVERIFY(::seteuid(0) == 0);
#endif
    }
    ActAsUser(const ActAsUser&) = delete;
    ActAsUser& operator=(const ActAsUser&) = delete;

private:
    bool active_;
};

// Comes between the steps of a record's writing for one test.
class HookGuard {
public:
    explicit HookGuard(files::NewFileHook hook) { files::SetNewFileHook(std::move(hook)); }
    ~HookGuard() { files::SetNewFileHook({}); }
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;
};

}  // namespace

class PlayerJournalTest : public QObject {
    Q_OBJECT

private:
    // A classroom computer of its own for every test: the system's and the
    // user's settings folders and the user's data folder.
    std::unique_ptr<QTemporaryDir> home_;
#ifdef _WIN32
    const bool root_ = false;  // a user account never writes into a read-only folder
#else
    const bool root_ = ::geteuid() == 0;
#endif
    int tries_ = 0;  // random parts given so far
    QString SystemConfig() const { return home_->filePath(QStringLiteral("etc-xdg")); }
    QString UserConfig() const { return home_->filePath(QStringLiteral("config")); }
    QString Data() const { return home_->filePath(QStringLiteral("data")); }
    QString Fallback() const { return Data() + QStringLiteral("/lompar/journal"); }
    QString Shared() const { return home_->filePath(QStringLiteral("shared")); }

    static void SetFolder(const QString& configFolder, const QString& journal)
    {
        QVERIFY(QDir().mkpath(configFolder + QStringLiteral("/lompar")));
        QFile file(configFolder + QStringLiteral("/lompar/taskplayer.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[journal]\nfolder=" + journal.toUtf8() + "\n");
    }

    void JournalInto(const QString& folder)
    {
        QVERIFY(QDir().mkpath(folder));
        PLAYER_STEP(SetFolder(SystemConfig(), folder));
    }

    // Opens a task file and answers the name window with `name` and Enter.
    static void StartWithName(Player& p, const QStringList& body, const QString& name,
                              QWidget* run, const taskfile::TaskOptions& options = {})
    {
        p.program->Form7->Clock = [] { return FixedMoment; };
        const QString path = p.Path(QStringLiteral("task.zdn"));
        WriteTaskFile(path, body, DefaultGrades(), options);
        p.f1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.f1()));
        p.Open(path);
        QTRY_VERIFY(p.program->Form7->isVisible());
        QCOMPARE(p.VisibleWindows(), QString());
        QVERIFY(QTest::qWaitForWindowActive(p.program->Form7.get()));
        QVERIFY(p.program->Form7->Edit1->hasFocus());
        TypeText(p.program->Form7->Edit1, name);
        QTest::keyClick(p.program->Form7->Edit1, Qt::Key_Return);
        QVERIFY(!p.program->Form7->isVisible());
        QVERIFY(run->isVisible());
    }

    // A three-question test: а (right), nothing (wrong), г (wrong).
    static void RunTest(Player& p, const QString& name)
    {
        PLAYER_STEP(StartWithName(p, TestBody(NoPassword(), NumberedTestQuestions(3)), name, &p.f2()));
        PLAYER_STEP(p.ChooseAnswer(0));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        PLAYER_STEP(p.ChooseAnswer(3));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        QTRY_VERIFY(p.f5().isVisible());
    }

private slots:
    void init()
    {
        tries_ = 0;
        player::SetRecordNamePartHook([this] { return TestNamePart(++tries_); });
        home_ = std::make_unique<QTemporaryDir>();
        player::SetSystemSettingsFolder(SystemConfig());
        qputenv("XDG_CONFIG_HOME", UserConfig().toUtf8());
        qputenv("XDG_DATA_HOME", Data().toUtf8());
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    void cleanup()
    {
        player::SetRecordNamePartHook({});
        home_.reset();
    }

    void journalOffChangesNothing()
    {
        Player p;
        PLAYER_STEP(p.StartTest(TestBody(NoPassword(), NumberedTestQuestions(2))));
        PLAYER_STEP(p.FinishTestRun());
        QTRY_VERIFY(p.f5().isVisible());
        QCOMPARE(p.VisibleWindows(), QStringLiteral("5"));
        QVERIFY(!p.program->Form7->isVisible());
        QCOMPARE(FilesUnder(home_->path()), QStringList());
        QCOMPARE(FilesUnder(p.folder.path()), QStringList{QStringLiteral("task.zdn")});
    }

    void nameWindowRefuses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing") << QString() << QString();
        QTest::newRow("spaces") << QStringLiteral("   ") << QStringLiteral("   ");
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
        QTest::keyClick(name.Edit1, Qt::Key_Return);
        QTest::mouseClick(name.Button1, Qt::LeftButton);
        QVERIFY(name.isVisible());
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
        QTest::newRow("an end-of-file character, then more")
            << QByteArray("\x1A") + QByteArray(100 * 1024, 'x') + "\r\n";
        QTest::newRow("more after a body line of its own") << QByteArray("\r\n\x1A\r\nзатем ещё\r\n");
    }

    void fingerprintOfTheWholeFile()
    {
        QFETCH(QByteArray, tail);
        PLAYER_STEP(JournalInto(Shared()));
        Player p;
        p.program->Form7->Clock = [] { return FixedMoment; };
        const QString path = p.Path(QStringLiteral("task.zdn"));
        WriteTaskFile(path, TestBody(NoPassword(), NumberedTestQuestions(2)), DefaultGrades());
        {
            QFile file(path);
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
        const QByteArray sha = QCryptographicHash::hash(FileBytes(path), QCryptographicHash::Sha256).toHex();
        QVERIFY2(bytes.endsWith(";завершена;" + sha + "\r\n"), bytes.constData());
        const auto read = journal::ParseResultRecord(bytes.toStdString());
        QVERIFY(read);
        QCOMPARE(QByteArray::fromStdString(read->taskFingerprint), sha);
    }

    void testRunWritesRecord()
    {
        PLAYER_STEP(JournalInto(Shared()));
        Player p;
        PLAYER_STEP(RunTest(p, QStringLiteral("Иванова Мария")));
        QCOMPARE(p.f5().Label3->text(), QStringLiteral("33,3333333333333"));
        QCOMPARE(p.f5().Panel1->text(), QStringLiteral("2"));
        QCOMPARE(FilesUnder(Shared()), QStringList{RecordName()});
        const QByteArray bytes = FileBytes(Shared() + QLatin1Char('/') + RecordName());
        QCOMPARE(bytes, RecordHeader(3) + RecordStart(QStringLiteral("Иванова Мария"))
                            + "task.zdn;Тест;3;1;33,3333333333333;2;1 2 3;" + RunSeconds(bytes)
                            + ";а;+;;-;г;-;завершена;" + TaskSha(p) + "\r\n");
        QVERIFY(p.errors.isEmpty());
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
        const auto fits = [&](unsigned tried) {
            std::mt19937 random(tried);
            const taskfile::RunPlan plan = taskfile::PlanRun(3, taskfile::TaskKind::Test, options, random);
            return taskfile::PlaceOf(plan.answers[0], 0) != 0 && plan.answers[1][0] != 0;
        };
        while (!fits(seed))
            ++seed;
        p.program->Random.seed(seed);
        PLAYER_STEP(StartWithName(p, TestBody(NoPassword(), NumberedTestQuestions(3)), QStringLiteral("Ян"),
                                  &p.f2(), options));
        const taskfile::RunPlan& plan = p.f1().Plan;
        const int rightPlace = taskfile::PlaceOf(plan.answers[0], 0);
        const QString rightCaption = p.Radios()[std::size_t(rightPlace)]->text();
        PLAYER_STEP(p.ChooseAnswer(rightPlace));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        const int secondAnswer = plan.answers[1][0];
        const QString secondCaption = p.f2().RadioButton1->text();
        QCOMPARE(secondCaption, Prefix(0) + QStringLiteral("Ответ 2.%1").arg(secondAnswer + 1));
        PLAYER_STEP(p.ChooseAnswer(0));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        QTRY_VERIFY(p.f5().isVisible());

        const QByteArray bytes = FileBytes(Shared() + QLatin1Char('/') + RecordName());
        const QByteArray secondLetter = Cp(taskfile::AnswerLetters[std::size_t(secondAnswer)]).toUtf8();
        const QByteArray secondRight = secondAnswer == 1 ? "+" : "-";
        const QByteArray right = QByteArray::number(secondAnswer == 1 ? 2 : 1);
        const auto read = journal::ParseResultRecord(bytes.toStdString());
        QVERIFY(read);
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
        QTest::addColumn<bool>("started");  // an answer chosen or typed on the question shown
        QTest::addColumn<QByteArray>("values");  // from the kind to the seconds
        QTest::addColumn<QByteArray>("answers");
        QTest::newRow("test, Выход after one")
            << true << "Выход" << 1 << true << QByteArray("Тест;3;1;33,3333333333333;2;1;") << QByteArray(";а;+");
        QTest::newRow("test, close box after two") << true << "close" << 2 << false
            << QByteArray("Тест;3;1;33,3333333333333;2;1 2;") << QByteArray(";а;+;а;-");
        QTest::newRow("test, Выход at once") << true << "Выход" << 0 << false << QByteArray("Тест;3;0;0;1;;")
                                             << QByteArray();
        QTest::newRow("test, close box at once, an answer chosen")
            << true << "close" << 0 << true << QByteArray("Тест;3;0;0;1;;") << QByteArray();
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
                PLAYER_STEP(p.AnswerCheck(k == 0 ? QStringLiteral("да") : QStringLiteral("нет")));
            }
        }
        if (started && test)
            PLAYER_STEP(p.ChooseAnswer(2));
        if (started && !test)
            TypeText(checkRun.Edit1, QStringLiteral("да"));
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
        QCOMPARE(bytes, RecordHeader(answered) + RecordStart(QStringLiteral("Ян")) + "task.zdn;" + values
                            + RunSeconds(bytes) + answers + ";прервана;" + TaskSha(p) + "\r\n");
        QVERIFY(p.errors.isEmpty());
    }

    // "Нет" to leaving keeps the run going, and nothing is written until its
    // end; without a journal, leaving writes nothing.
    void leavingDeclinedOrWithoutJournal()
    {
        {
            PLAYER_STEP(JournalInto(Shared()));
            Player p;
            PLAYER_STEP(StartWithName(p, TestBody(NoPassword(), NumberedTestQuestions(2)), QStringLiteral("Ян"),
                                      &p.f2()));
            PLAYER_STEP(p.ChooseAnswer(0));
            p.questionAnswer = false;
            QTest::mouseClick(p.f2().Button1, Qt::LeftButton);
            p.f2().close();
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
        QVERIFY(QFile::remove(SystemConfig() + QStringLiteral("/lompar/taskplayer.conf")));
        Player p;
        PLAYER_STEP(p.StartTest(TestBody(NoPassword(), NumberedTestQuestions(2))));
        PLAYER_STEP(p.ChooseAnswer(0));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        QTest::mouseClick(p.f2().Button1, Qt::LeftButton);
        QVERIFY(p.program->Ended());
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
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].contains(QStringLiteral(";Оценка;Вопросы;Время, с;Ответ 1;Итог 1;")),
                 qPrintable(lines[0]));
        const QRegularExpression values(QStringLiteral(";Проверочная работа;5;4;80;\\d;1 2 3 4 5;(\\d+);да;\\+;нет;-;"));
        const QRegularExpressionMatch match = values.match(lines[1]);
        QVERIFY2(match.hasMatch(), qPrintable(lines[1]));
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
        p.program->Form7->RecordRun(&p.f5(), outcome);
        const QByteArray second = FileBytes(Shared() + QLatin1Char('/') + RecordName(2));
        QVERIFY2(second.endsWith(";Проверочная работа;3;2;66,6666666666667;3;5 1 3;1234;да;+;нет;-;да;+;завершена;\r\n"),
                 second.constData());
        QVERIFY(p.errors.isEmpty());
    }

    void twoRunsInOneSecondGetTwoFiles()
    {
        PLAYER_STEP(JournalInto(Shared()));
        for (const QString& name : {QStringLiteral("Первый"), QStringLiteral("Второй")}) {
            Player p;
            PLAYER_STEP(RunTest(p, name));
        }
        QCOMPARE(FilesUnder(Shared()), (QStringList{RecordName(), RecordName(2)}));
        QVERIFY(FileBytes(Shared() + QLatin1Char('/') + RecordName()).contains(QStringLiteral(";Первый;").toUtf8()));
        QVERIFY(FileBytes(Shared() + QLatin1Char('/') + RecordName(2)).contains(QStringLiteral(";Второй;").toUtf8()));
    }

    // Another student's program plants a link to a file outside the journal
    // folder under the record's name just before the player takes it: the
    // file it leads to stays as it was, and the record takes the next name.
    void plantedLinkIsLeftAlone()
    {
        LINUX_ONLY("symbolic links made by QFile::link");
        PLAYER_STEP(JournalInto(Shared()));
        const QString victim = home_->filePath(QStringLiteral("teacher.txt"));
        QVERIFY(WriteBytes(victim, "ведомость"));
        const QString first = Shared() + QLatin1Char('/') + RecordName();
        QString takenName;
        bool planted = false;
        const HookGuard guard([&](files::NewFileStep step, const std::string& name) {
            if (step == files::NewFileStep::Link && takenName.isEmpty()) {
                takenName = QString::fromStdString(name);
                planted = QFile::link(victim, first);
            }
            return 0;
        });
        Player p;
        PLAYER_STEP(RunTest(p, QStringLiteral("Ученик")));
        QCOMPARE(takenName, RecordName());
        QVERIFY(planted);
        QCOMPARE(FileBytes(victim), QByteArray("ведомость"));
        QCOMPARE(QFileInfo(first).symLinkTarget(), victim);
        QCOMPARE(FilesUnder(Shared()), (QStringList{RecordName(), RecordName(2)}));
        const QByteArray bytes = FileBytes(Shared() + QLatin1Char('/') + RecordName(2));
        QCOMPARE(bytes, RecordHeader(3) + RecordStart(QStringLiteral("Ученик"))
                            + "task.zdn;Тест;3;1;33,3333333333333;2;1 2 3;" + RunSeconds(bytes)
                            + ";а;+;;-;г;-;завершена;" + TaskSha(p) + "\r\n");
        QVERIFY(p.errors.isEmpty());
        QCOMPARE(FilesUnder(Data()), QStringList());
    }

    // Another student took every name the record could once have had, and
    // every try of the writer meets a taken name, more tries than the
    // writer once made: the record still goes into the journal folder,
    // under a name of its own with a random part.
    void takenNamesDoNotKeepTheRecordOut_data()
    {
        QTest::addColumn<int>("planted");  // names of the old kind made in the folder beforehand
        QTest::addColumn<int>("refused");  // tries answered as taken by the folder
        QTest::newRow("every predictable name") << 10000 << 0;
        QTest::newRow("20,000 tries") << 1 << 20000;
    }

    void takenNamesDoNotKeepTheRecordOut()
    {
        QFETCH(int, planted);
        QFETCH(int, refused);
        PLAYER_STEP(JournalInto(Shared()));
        player::SetRecordNamePartHook({});
        for (int attempt = 1; attempt <= planted; ++attempt)
            QVERIFY(WriteBytes(Shared() + QLatin1Char('/') + PredictableName(attempt), "чужой"));
        int tries = 0;
        const HookGuard guard([&](files::NewFileStep step, const std::string&) {
            if (step != files::NewFileStep::Link && step != files::NewFileStep::Create)
                return 0;
            return ++tries <= refused ? EEXIST : 0;
        });
        Player p;
        PLAYER_STEP(RunTest(p, QStringLiteral("Ученик")));
        QCOMPARE(p.errors, QStringList());
        QCOMPARE(FilesUnder(Data()), QStringList());
        QCOMPARE(tries, refused + 1);
        QStringList records = FilesUnder(Shared());
        QCOMPARE(records.size(), planted + 1);
        for (int attempt = 1; attempt <= planted; ++attempt)
            records.removeOne(PredictableName(attempt));
        QCOMPARE(records.size(), 1);
        const QRegularExpression named(
            QStringLiteral("^2026-03-05_09-07-01_[0-9a-z]{16}_%1$")
                .arg(QRegularExpression::escape(PredictableName(1).mid(20))));
        QVERIFY2(named.match(records[0]).hasMatch(), qPrintable(records[0]));
        QVERIFY(journal::IsResultFileName(records[0].toStdString()));
        QVERIFY(FileBytes(Shared() + QLatin1Char('/') + records[0]).contains(RecordStart(QStringLiteral("Ученик"))));
    }

    void systemSettingsWin_data()
    {
        QTest::addColumn<QString>("system");   // journal folder set by the system file; "-": no file
        QTest::addColumn<QString>("user");     // and by the user's
        QTest::addColumn<QString>("expected"); // where the record goes
        QTest::newRow("both set") << "school" << "mine" << "school";
        QTest::newRow("system only") << "school" << "-" << "school";
        QTest::newRow("user only") << "-" << "mine" << "mine";
        QTest::newRow("system key empty") << "" << "mine" << "mine";
        QTest::newRow("comma in the name") << "Результаты 5А, 5Б" << "mine" << "Результаты 5А, 5Б";
        QTest::newRow("comma in the user's") << "-" << "5А,5Б" << "5А,5Б";
    }

    void systemSettingsWin()
    {
        QFETCH(QString, system);
        QFETCH(QString, user);
        if (user != QLatin1String("-") && system != QStringLiteral("school"))
            LINUX_ONLY("the user's settings folder from XDG_CONFIG_HOME");
        QFETCH(QString, expected);
        const auto folder = [this](const QString& name) { return home_->filePath(name); };
        QStringList others;
        for (const QString& name : {system, user}) {
            if (name.isEmpty() || name == QLatin1String("-"))
                continue;
            QVERIFY(QDir().mkpath(folder(name)));
            if (name != expected)
                others << name;
        }
        // The environment names other system folders: they count for nothing.
        qputenv("XDG_CONFIG_DIRS", (home_->filePath(QStringLiteral("none")) + QLatin1Char(':')
                                    + home_->filePath(QStringLiteral("student"))).toUtf8());
        QVERIFY(QDir().mkpath(folder(QStringLiteral("student-journal"))));
        PLAYER_STEP(SetFolder(home_->filePath(QStringLiteral("student")), folder(QStringLiteral("student-journal"))));
        if (system != QLatin1String("-"))
            PLAYER_STEP(SetFolder(SystemConfig(), system.isEmpty() ? QString() : folder(system)));
        if (user != QLatin1String("-"))
            PLAYER_STEP(SetFolder(UserConfig(), folder(user)));
        Player p;
        PLAYER_STEP(RunTest(p, QStringLiteral("Ученица")));
        QCOMPARE(FilesUnder(folder(expected)), QStringList{RecordName()});
        for (const QString& other : others)
            QCOMPARE(FilesUnder(folder(other)), QStringList());
        QCOMPARE(FilesUnder(folder(QStringLiteral("student-journal"))), QStringList());
        QVERIFY(p.errors.isEmpty());
        QCOMPARE(FilesUnder(Data()), QStringList());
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
        QLocale::setDefault(locale);
        Player p;
        std::vector<std::pair<int, int>> outcomes;  // questions, correct
        for (int questions = 1; questions <= taskfile::MaxQuestions; ++questions)
            for (int correct = 0; correct <= questions; ++correct)
                outcomes.emplace_back(questions, correct);
        for (const int questions : {300, 1000, 9973})
            for (const int correct : {0, 1, 2, questions / 3, questions / 2, 2 * questions / 3,
                                      questions - 1, questions})
                outcomes.emplace_back(questions, correct);
        for (const auto& [questions, correct] : outcomes) {
            p.f5().WriteRunOutcome(player::RunOutcome(questions, correct));
            journal::ResultRecord record{"05.03.2026", "09:07:01", "Ученик", "pc", "u", "t.zdn", "Тест",
                                          p.f5().Label1->text().toStdString(),
                                          p.f5().Label2->text().toStdString(),
                                          p.f5().Label3->text().toStdString(), "3", {}};
            for (int k = 0; k < questions; ++k)
                record.results.push_back({"а", k < correct});
            if (!journal::ParseResultRecord(journal::ResultRecordBytes(record)))
                QFAIL(qPrintable(QStringLiteral("%1 of %2: %3").arg(correct).arg(questions)
                                     .arg(p.f5().Label3->text())));
        }
        QCOMPARE(outcomes.size(), std::size_t(225 * 228 / 2 + 3 * 8));
    }

    // Neither the journal folder nor the fallback folder can take the
    // record: the box says both.
#ifdef _WIN32
    // On Windows the fallback is %LOCALAPPDATA%\lompar\journal, whatever
    // XDG_DATA_HOME says.
    void fallbackFolderIsLocalAppData()
    {
        const QString local = QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"));
        QVERIFY(!local.isEmpty());
        QCOMPARE(QDir(player::FallbackFolder()).absolutePath().toLower(),
                 QDir(local + QStringLiteral("/lompar/journal")).absolutePath().toLower());
        QVERIFY(QFileInfo(player::FallbackFolder()).isDir());
    }
#endif

    void fallbackFailsToo()
    {
        LINUX_ONLY("the fallback folder from XDG_DATA_HOME");
        PLAYER_STEP(SetFolder(SystemConfig(), home_->filePath(QStringLiteral("missing"))));
        QVERIFY(WriteBytes(Data(), "not a folder"));
        Player p;
        PLAYER_STEP(RunTest(p, QStringLiteral("Ученик")));
        QCOMPARE(p.errors, QStringList{QStringLiteral("File not found\n\nСохранить результат в другом месте (")
                                       + Fallback() + QStringLiteral(") тоже не удалось: File not found")});
        QVERIFY(p.f5().isVisible());
        QCOMPARE(FileBytes(Data()), QByteArray("not a folder"));
    }

    void unwritableFolderFallsBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::newRow("missing") << "missing" << ENOENT;
        QTest::newRow("a file") << "file" << ENOTDIR;
        QTest::newRow("read-only") << "read-only" << EACCES;
    }

    void unwritableFolderFallsBack()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        LINUX_ONLY("the fallback folder from XDG_DATA_HOME, POSIX modes of folders");
        const QString folder = home_->filePath(QStringLiteral("away"));
        if (kind == QLatin1String("file"))
            QVERIFY(WriteBytes(folder, "not a folder"));
        if (kind == QLatin1String("read-only")) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                      | QFile::ExeGroup | QFile::ReadOther
                                                      | QFile::ExeOther));
        }
        PLAYER_STEP(SetFolder(SystemConfig(), folder));
        Player p;
        QString recordName;
        QByteArray recordStart;  // the login is the user's who ran the player
        {
            const ActAsUser user(root_ && kind == QLatin1String("read-only"),
                                 {home_->path(), p.folder.path()});
            PLAYER_STEP(RunTest(p, QStringLiteral("Ученик")));
            recordName = RecordName();
            recordStart = RecordStart(QStringLiteral("Ученик"));
        }
        // The box names the file the teacher is to collect.
        QCOMPARE(p.errors, QStringList{QString::fromStdString(files::InOutErrorText(error))
                                       + QStringLiteral("\n\nРезультат сохранён в другом месте:\n")
                                       + Fallback() + QLatin1Char('/') + recordName});
        QCOMPARE(FilesUnder(Fallback()), QStringList{recordName});
        const QByteArray bytes = FileBytes(Fallback() + QLatin1Char('/') + recordName);
        QCOMPARE(bytes, RecordHeader(3) + recordStart + "task.zdn;Тест;3;1;33,3333333333333;2;1 2 3;"
                            + RunSeconds(bytes) + ";а;+;;-;г;-;завершена;" + TaskSha(p) + "\r\n");
        if (kind == QLatin1String("read-only")) {
            QCOMPARE(FilesUnder(folder), QStringList());
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
};

QTEST_MAIN(PlayerJournalTest)
#include "tst_playerjournal.moc"
