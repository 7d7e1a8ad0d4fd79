// Where a run's record goes: the journal folder the settings name, under a
// name of its own whatever another student planted or took there, and the
// fallback folder when the journal folder cannot take it.
#include "JournalFixture.h"
#include "LinuxOnly.h"

#include "InOutError.h"
#include "NewFileInFolder.h"

#include <QRegularExpression>

#include <cerrno>

using namespace journaltest;

namespace {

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

class PlayerJournalFolderTest : public JournalTestCase {
    Q_OBJECT

private slots:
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

QTEST_MAIN(PlayerJournalFolderTest)
#include "tst_playerjournalfolder.moc"
