// Tests of a new file in a folder that others can write into: it lands under
// the first free name, replaces nothing and follows no link in the folder,
// whatever a second process does between the steps, and leaves nothing
// behind when it fails.
#include "NewFileInFolder.h"

#include "InOutError.h"

#include <QtTest>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace files;

namespace {

// The ways the file can be made, forced through the hook: a file without a
// name linked in, a hidden temporary one linked in, or, where the file system
// links nothing, the name itself created and written.
enum Way { Unnamed, Temporary, Created };
const char* const WayNames[] = {"unnamed", "temporary", "created"};

std::string NameFor(int attempt)
{
    return attempt == 1 ? std::string("r.csv") : "r_" + std::to_string(attempt) + ".csv";
}

std::string Path(const QString& path) { return QFile::encodeName(path).toStdString(); }

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size();
}

// Every entry of `folder`, hidden ones included, a link as "name -> target".
QStringList Entries(const QString& folder)
{
    QStringList entries;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Path(folder), error)) {
        QString text = QString::fromStdString(entry.path().filename().string());
        if (entry.is_symlink())
            text += QStringLiteral(" -> ") + QString::fromStdString(std::filesystem::read_symlink(entry.path()).string());
        else if (entry.is_directory())
            text += QLatin1Char('/');
        entries << text;
    }
    entries.sort();
    return entries;
}

// What the write answers: the name, or "error: " and the error's text.
QString Outcome(const QString& folder, const QByteArray& bytes)
{
    try {
        return QString::fromStdString(WriteNewFileInFolder(
            Path(folder), NameFor, std::string_view(bytes.constData(), std::size_t(bytes.size()))));
    } catch (const EInOutError& error) {
        return QStringLiteral("error: ") + QString::fromUtf8(error.what());
    }
}

// Sets the hook for one test: `way` forced, then `action` for every step.
class HookFor {
public:
    HookFor(Way way, std::function<int(NewFileStep, const std::string&)> action = {})
    {
        SetNewFileHook([way, action](NewFileStep step, const std::string& name) {
            if (way != Unnamed && step == NewFileStep::OpenUnnamed)
                return EOPNOTSUPP;
            if (way == Created && step == NewFileStep::Link)
                return EPERM;
            return action ? action(step, name) : 0;
        });
    }
    ~HookFor() { SetNewFileHook({}); }
    HookFor(const HookFor&) = delete;
    HookFor& operator=(const HookFor&) = delete;
};

// Root may write anywhere: while one of these lives the test acts as user
// nobody (the effective user only, so root comes back).
class ActAsNobody {
public:
    explicit ActAsNobody(const QString& home) : active_(::geteuid() == 0)
    {
        if (active_) {
            QFile::setPermissions(home, QFileDevice::Permissions(0x7777));
            QVERIFY(::seteuid(65534) == 0);
        }
    }
    ~ActAsNobody()
    {
        if (active_)
            QVERIFY(::seteuid(0) == 0);
    }
    ActAsNobody(const ActAsNobody&) = delete;
    ActAsNobody& operator=(const ActAsNobody&) = delete;

private:
    bool active_;
};

const QByteArray Record = "\xEF\xBB\xBF" "Дата;Время\r\n05.03.2026;09:07:01\r\n";
const QByteArray Teachers = "the teacher's own file\n";

}  // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(files::NewFileStep)

class TestNewFileInFolder : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> home_;
    QString Folder() const { return home_->filePath(QStringLiteral("shared")); }
    QString InFolder(const QString& name) const { return Folder() + QLatin1Char('/') + name; }
    // A file outside the folder that a planted link leads to.
    QString Victim() const { return home_->filePath(QStringLiteral("victim.txt")); }

    // Puts `what` at `name` in the folder, as a second process would.
    void Plant(const QString& what, const QString& name) const
    {
        const std::string path = Path(InFolder(name));
        if (what == QLatin1String("link to a file outside"))
            QVERIFY(::symlink(Path(Victim()).c_str(), path.c_str()) == 0);
        else if (what == QLatin1String("dangling link"))
            QVERIFY(::symlink(Path(home_->filePath(QStringLiteral("nothing"))).c_str(), path.c_str()) == 0);
        else if (what == QLatin1String("another record"))
            QVERIFY(WriteFile(InFolder(name), "another record"));
        else if (what == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(InFolder(name)));
        else
            QFAIL(qPrintable(what));
    }

    // What `Plant` leaves, as Entries shows it.
    QString Planted(const QString& what, const QString& name) const
    {
        if (what == QLatin1String("link to a file outside"))
            return name + QStringLiteral(" -> ") + Victim();
        if (what == QLatin1String("dangling link"))
            return name + QStringLiteral(" -> ") + home_->filePath(QStringLiteral("nothing"));
        if (what == QLatin1String("folder"))
            return name + QLatin1Char('/');
        return name;
    }

    static void AddWayRows(const QStringList& cases, const std::function<void(Way, const QString&)>& row)
    {
        for (const Way way : {Unnamed, Temporary, Created})
            for (const QString& what : cases)
                row(way, what);
    }

private slots:
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(Folder()));
        QVERIFY(WriteFile(Victim(), Teachers));
    }

    void cleanup()
    {
        SetNewFileHook({});
        home_.reset();
    }

    // The file is the writer's to read and write and its group's to read,
    // whatever the writer's umask.
    void writesNewFile_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<int>("umask");
        for (const Way way : {Unnamed, Temporary, Created})
            for (const int mask : {002, 022, 077, 0})
                QTest::addRow("%s, umask %03o", WayNames[way], mask) << way << mask;
    }

    void writesNewFile()
    {
        QFETCH(Way, way);
        QFETCH(int, umask);
        const HookFor hook(way);
        const mode_t saved = ::umask(mode_t(umask));
        const QString written = Outcome(Folder(), Record);
        ::umask(saved);
        QCOMPARE(written, QStringLiteral("r.csv"));
        QCOMPARE(Entries(Folder()), QStringList{QStringLiteral("r.csv")});
        QCOMPARE(FileBytes(InFolder(QStringLiteral("r.csv"))), Record);
        struct stat status {};
        QCOMPARE(::lstat(Path(InFolder(QStringLiteral("r.csv"))).c_str(), &status), 0);
        QVERIFY(S_ISREG(status.st_mode));
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        // The next file takes the next name.
        QCOMPARE(Outcome(Folder(), "second"), QStringLiteral("r_2.csv"));
        QCOMPARE(FileBytes(InFolder(QStringLiteral("r_2.csv"))), QByteArray("second"));
    }

    // Whatever holds a name already keeps it, untouched.
    void takenNameMovesOn_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("what");
        AddWayRows({QStringLiteral("another record"), QStringLiteral("link to a file outside"),
                    QStringLiteral("dangling link"), QStringLiteral("folder")},
                   [](Way way, const QString& what) {
                       QTest::addRow("%s, %s", WayNames[way], qPrintable(what)) << way << what;
                   });
    }

    void takenNameMovesOn()
    {
        QFETCH(Way, way);
        QFETCH(QString, what);
        Plant(what, QStringLiteral("r.csv"));
        if (QTest::currentTestFailed())
            return;
        const HookFor hook(way);
        QCOMPARE(Outcome(Folder(), Record), QStringLiteral("r_2.csv"));
        QCOMPARE(FileBytes(InFolder(QStringLiteral("r_2.csv"))), Record);
        QCOMPARE(Entries(Folder()), (QStringList{Planted(what, QStringLiteral("r.csv")), QStringLiteral("r_2.csv")}));
        QCOMPARE(FileBytes(Victim()), Teachers);
    }

    // A second process takes the name just before it is claimed: the file
    // goes under the next name, and what took the name stays as it is.
    void nameTakenBetweenSteps_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("what");
        AddWayRows({QStringLiteral("another record"), QStringLiteral("link to a file outside"),
                    QStringLiteral("dangling link")},
                   [](Way way, const QString& what) {
                       QTest::addRow("%s, %s", WayNames[way], qPrintable(what)) << way << what;
                   });
    }

    void nameTakenBetweenSteps()
    {
        QFETCH(Way, way);
        QFETCH(QString, what);
        const NewFileStep claim = way == Created ? NewFileStep::Create : NewFileStep::Link;
        bool planted = false;
        const HookFor hook(way, [&](NewFileStep step, const std::string& name) {
            if (step == claim && name == "r.csv" && !planted) {
                planted = true;
                Plant(what, QStringLiteral("r.csv"));
            }
            return 0;
        });
        QCOMPARE(Outcome(Folder(), Record), QStringLiteral("r_2.csv"));
        QVERIFY(planted);
        QCOMPARE(FileBytes(InFolder(QStringLiteral("r_2.csv"))), Record);
        QCOMPARE(Entries(Folder()), (QStringList{Planted(what, QStringLiteral("r.csv")), QStringLiteral("r_2.csv")}));
        QCOMPARE(FileBytes(Victim()), Teachers);
    }

    // A second process swaps the file being written for a link to a file
    // outside the folder: the bytes never reach that file.
    void fileSwappedForLink_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("expected");  // where the bytes land
        QTest::newRow("temporary") << Temporary << "r.csv";
        QTest::newRow("created") << Created << "r_2.csv";
    }

    void fileSwappedForLink()
    {
        QFETCH(Way, way);
        QFETCH(QString, expected);
        QString swapped;
        const HookFor hook(way, [&](NewFileStep step, const std::string& name) {
            // The temporary file, or the name created where nothing links.
            const bool target = way == Created ? name == "r.csv" : name.starts_with(".");
            if (step == NewFileStep::Write && target && swapped.isEmpty()) {
                swapped = QString::fromStdString(name);
                QFile::remove(InFolder(swapped));
                Plant(QStringLiteral("link to a file outside"), swapped);
            }
            return 0;
        });
        QCOMPARE(Outcome(Folder(), Record), expected);
        QVERIFY(!swapped.isEmpty());
        QCOMPARE(FileBytes(Victim()), Teachers);
        QCOMPARE(FileBytes(InFolder(expected)), Record);
        QStringList entries{Planted(QStringLiteral("link to a file outside"), swapped), expected};
        entries.sort();
        QCOMPARE(Entries(Folder()), entries);
    }

    void failureLeavesNothing_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<NewFileStep>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        for (const Way way : {Unnamed, Temporary, Created})
            QTest::addRow("%s, write", WayNames[way]) << way << NewFileStep::Write << ENOSPC << "Disk full";
        QTest::newRow("unnamed, link") << Unnamed << NewFileStep::Link << EIO << "I/O error 5";
        QTest::newRow("temporary, link") << Temporary << NewFileStep::Link << EDQUOT << "Disk full";
        QTest::newRow("created, create") << Created << NewFileStep::Create << EACCES << "File access denied";
    }

    void failureLeavesNothing()
    {
        QFETCH(Way, way);
        QFETCH(NewFileStep, step);
        QFETCH(int, error);
        QFETCH(QString, text);
        // Where nothing links, the write that fails is the one under the name.
        const HookFor hook(way, [&](NewFileStep at, const std::string& name) {
            return at == step && (way != Created || name == "r.csv") ? error : 0;
        });
        QCOMPARE(Outcome(Folder(), Record), QStringLiteral("error: ") + text);
        QCOMPARE(Entries(Folder()), QStringList());
    }

    void folderRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << "missing" << "error: File not found";
        QTest::newRow("a file") << "file" << "error: File not found";
        QTest::newRow("read-only") << "read-only" << "error: File access denied";
        // A drop box: students may add files but not list them.
        QTest::newRow("write only") << "write only" << "r.csv";
        QTest::newRow("a link to the folder") << "link" << "r.csv";
    }

    void folderRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QString folder = Folder();
        if (kind == QLatin1String("missing"))
            folder = home_->filePath(QStringLiteral("missing"));
        if (kind == QLatin1String("file"))
            folder = Victim();
        if (kind == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x5555)));
        if (kind == QLatin1String("write only"))
            QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x3333)));
        if (kind == QLatin1String("link")) {
            QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
            folder = home_->filePath(QStringLiteral("link"));
            QVERIFY(QFile::link(Folder(), folder));
        }
        QString outcome;
        {
            const ActAsNobody nobody(home_->path());
            outcome = Outcome(folder, Record);
        }
        QCOMPARE(outcome, expected);
        QFile::setPermissions(Folder(), QFileDevice::Permissions(0x7700));
        QCOMPARE(Entries(Folder()), expected.startsWith(QLatin1String("error")) ? QStringList()
                                                                                : QStringList{expected});
        QCOMPARE(FileBytes(Victim()), Teachers);
    }

    // The journal folder as the README sets it up, with accounts of their
    // own made for the test (numbers only): the teacher's folder, of the
    // teachers' group, set-group-ID and sticky, that the students may write
    // into but not list (chown teacher:teachers, chmod 3773). A student's
    // record, whatever the student's umask, is read by the teacher and by
    // another teacher of the group, and neither read, replaced nor removed
    // by another student.
    void classFolderAsRecommended_data()
    {
        QTest::addColumn<int>("umask");
        QTest::newRow("umask 002") << 002;
        QTest::newRow("umask 022") << 022;
        QTest::newRow("umask 077") << 077;
    }

    void classFolderAsRecommended()
    {
        QFETCH(int, umask);
        if (::geteuid() != 0)
            QSKIP("needs root to act as the teacher and two students");
        constexpr uid_t Teacher = 61001, OtherTeacher = 61002, Student = 61011, Classmate = 61012;
        constexpr gid_t Teachers = 61100, Students = 61200;
        QVERIFY(::chmod(Path(home_->path()).c_str(), 0755) == 0);
        const std::string folder = Path(Folder());
        QVERIFY(::chown(folder.c_str(), Teacher, Teachers) == 0);
        QVERIFY(::chmod(folder.c_str(), 03773) == 0);
        const std::string record = folder + "/r.csv";

        // 0: the student wrote the record.
        QCOMPARE(AsAccount(Student, Students, mode_t(umask), [&] {
                     return WriteNewFileInFolder(folder, NameFor, "grade 5") == "r.csv" ? 0 : 1;
                 }),
                 0);
        struct stat status {};
        QCOMPARE(::lstat(record.c_str(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        QCOMPARE(status.st_uid, Student);
        QCOMPARE(status.st_gid, Teachers);

        const auto reads = [&] {
            const int fd = ::open(record.c_str(), O_RDONLY | O_CLOEXEC);
            const int error = errno;
            char bytes[16] = {};
            const ssize_t got = fd >= 0 ? ::read(fd, bytes, sizeof bytes) : -1;
            if (fd >= 0)
                ::close(fd);
            if (fd < 0)
                return error == EACCES ? 13 : 1;
            return got == 7 && std::string_view(bytes, 7) == "grade 5" ? 0 : 1;
        };
        QCOMPARE(AsAccount(Teacher, Teachers, 022, reads), 0);
        QCOMPARE(AsAccount(OtherTeacher, Teachers, 022, reads), 0);
        QCOMPARE(AsAccount(Classmate, Students, 022, reads), 13);
        // The classmate cannot list the folder, nor write, rename or remove
        // the record.
        QCOMPARE(AsAccount(Classmate, Students, 022, [&] {
                     const bool listed = ::opendir(folder.c_str()) != nullptr;
                     const bool written = ::open(record.c_str(), O_WRONLY | O_CLOEXEC) >= 0;
                     const bool renamed = ::rename(record.c_str(), (folder + "/x.csv").c_str()) == 0;
                     const bool removed = ::unlink(record.c_str()) == 0;
                     return listed || written || renamed || removed ? 1 : 0;
                 }),
                 0);
        QCOMPARE(::lstat(record.c_str(), &status), 0);
        QCOMPARE(status.st_uid, Student);
        QVERIFY(::chmod(folder.c_str(), 0700) == 0);
    }

private:
    // What `action` answers (0 to 125) in a child process run as the
    // account `uid` of the group `gid` alone, under `mask`; 126 where the
    // account could not be taken.
    static int AsAccount(uid_t uid, gid_t gid, mode_t mask, const std::function<int()>& action)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(126);
            ::umask(mask);
            ::_exit(action());
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return 127;
        return WEXITSTATUS(status);
    }
};

QTEST_GUILESS_MAIN(TestNewFileInFolder)
#include "tst_newfileinfolder.moc"
