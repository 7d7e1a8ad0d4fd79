// Tests of saving any file safely (SafeFile.h): what a save writes, and the
// old file kept whole by saves that fail, are destroyed or killed, go
// through links, or must keep the file's owner, permissions and other names.
#include "FileSizeLimit.h"
#include "FileTestSupport.h"
#include "InOutError.h"
#include "SafeFile.h"

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/xattr.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_view_literals;
using namespace files;
using namespace filetest;

namespace {

// Saves `lines`, each ending with CR LF, to `path` with the safe writer.
void saveLines(const QString& path, const QByteArrayList& lines)
{
    SafeFileWriter writer;
    writer.Create(toStd(path.toLocal8Bit()));
    for (const QByteArray& line : lines)
        writer.Write(toStd(line + "\r\n"));
    writer.Close();
}


}  // namespace

class TestSafeFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void writerLargeSaveKeepsEveryByte();
    void saveFileSafelyWritesBytesAsGiven();

    void saveErrors_data();
    void saveErrors();
    void diskFullLeavesOldFile_data();
    void diskFullLeavesOldFile();
    void destroyedWriterLeavesOldFile_data();
    void destroyedWriterLeavesOldFile();
    void successfulSaveReplacesOldFile();

    void killedSaveLeavesNothing_data();
    void killedSaveLeavesNothing();
    void longNameSave_data();
    void longNameSave();
    void saveThroughLinks_data();
    void saveThroughLinks();
    void plantedLinksAreRefused_data();
    void plantedLinksAreRefused();
    void saveThroughLinkKeepsPermissions_data();
    void saveThroughLinkKeepsPermissions();

    // Saves that keep the file's identity
    void saveKeepsIdentity_data();
    void saveKeepsIdentity();
    void inPlaceFailureLeavesOldFile_data();
    void inPlaceFailureLeavesOldFile();

private:
    // The cache folder the in-place saves keep their backups in.
    QTemporaryDir cache_;
};

void TestSafeFile::initTestCase()
{
    QVERIFY(cache_.isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_.path()));
}
// More than the writer keeps in memory at once: every line arrives in order.
void TestSafeFile::writerLargeSaveKeepsEveryByte()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");
    const QByteArrayList lines = numberedLines(3000, 97);  // about 300 KB

    saveLines(path, lines);
    QCOMPARE(fileBytes(path), joinWithCrLf(lines));
    QCOMPARE(folderEntries(dir.path()), QStringList{"task.tsk"});
}

// Other files than task files are saved the same safe way, byte for byte:
// no line ends added, NUL bytes kept, an old longer file gone.
void TestSafeFile::saveFileSafelyWritesBytesAsGiven()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("table.csv");
    QVERIFY(writeFileBytes(path, joinWithCrLf(numberedLines(400, 60))));

    SaveFileSafely(toStd(path.toLocal8Bit()), "\xEF\xBB\xBF" "a;b\n\0\r"sv);
    QCOMPARE(fileBytes(path), raw("\xEF\xBB\xBF" "a;b\n\0\r"sv));
    QCOMPARE(folderEntries(dir.path()), QStringList{"table.csv"});

    const std::string missing = toStd(dir.filePath("missing/x.csv").toLocal8Bit());
    QCOMPARE(errorText([&] { SaveFileSafely(missing, "x"); }), QString("File not found"));
}

// ------------------------------------------------------------ failed saves --

void TestSafeFile::saveErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    QTest::newRow("folder does not exist") << "missing/task.tsk" << "File not found";
    QTest::newRow("target is a directory") << "folder" << "File access denied";
}

void TestSafeFile::saveErrors()
{
    QFETCH(QString, name);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QVERIFY(writeFileBytes(dir.filePath("folder/inside.txt"), "inside\n"));
    const std::string path = toStd(dir.filePath(name).toLocal8Bit());

    QCOMPARE(errorText([&] {
                 SafeFileWriter writer;
                 writer.Create(path);
                 writer.Write("line\r\n");
                 writer.Close();
             }),
             error);
    // Nothing was created or changed.
    QCOMPARE(folderEntries(dir.path()), QStringList{"folder"});
    QCOMPARE(folderEntries(dir.filePath("folder")), QStringList{"inside.txt"});
    QCOMPARE(fileBytes(dir.filePath("folder/inside.txt")), QByteArray("inside\n"));
}

void TestSafeFile::diskFullLeavesOldFile_data()
{
    QTest::addColumn<int>("lineCount");

    // Small enough to stay in memory until Close.
    QTest::newRow("fails when closing") << 20;
    // Big enough to reach the disk while the lines are being written.
    QTest::newRow("fails while writing") << 2000;
}

void TestSafeFile::diskFullLeavesOldFile()
{
    QFETCH(int, lineCount);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");
    const QByteArray old = joinWithCrLf(numberedLines(40, 30));
    QVERIFY(writeFileBytes(path, old));
    const QByteArrayList lines = numberedLines(lineCount, 50);
    QVERIFY(joinWithCrLf(lines).size() > 1000);

    QString error;
    {
        // Nothing is logged while the limit holds: the test log may itself
        // be a file.
        FileSizeLimit limit(200);
        if (limit.active())
            error = errorText([&] { saveLines(path, lines); });
        else
            error = QStringLiteral("could not lower RLIMIT_FSIZE");
    }
    QCOMPARE(error, QStringLiteral("Disk full"));
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(folderEntries(dir.path()), QStringList{"task.tsk"});

    // With the limit gone the same save works.
    saveLines(path, lines);
    QCOMPARE(fileBytes(path), joinWithCrLf(lines));
    QCOMPARE(folderEntries(dir.path()), QStringList{"task.tsk"});
}

namespace {

// Whether the file system of `folder` offers files without a name; where it
// does not, the writer's temporary file has a name from the start.
bool hasUnnamedFiles(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                          0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// How many files without a name this process holds open with bytes in them,
// on the file system of `folder`.
qsizetype unnamedFilesWithData(const QString& folder)
{
    struct stat folderInfo {};
    if (::stat(QFile::encodeName(folder).constData(), &folderInfo) != 0)
        return -1;
    qsizetype count = 0;
    for (int fd = 0; fd < 1024; ++fd) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 0
            && info.st_dev == folderInfo.st_dev && info.st_size > 0)
            ++count;
    }
    return count;
}

// Every entry under a folder, subfolders included, as paths relative to it;
// links are listed, not followed.
QStringList treeEntries(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(folder).relativeFilePath(it.next()));
    entries.sort();
    return entries;
}

QString linkText(const QString& path)
{
    char text[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), text, sizeof text);
    return length < 0 ? QStringLiteral("<not a link>")
                      : QFile::decodeName(QByteArray(text, qsizetype(length)));
}

// Runs `action` in a child process; gives the child's status as waitpid
// reports it, or -1. The child never returns into the test.
int childStatus(const std::function<void()>& action)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        try {
            action();
        } catch (...) {
            ::_exit(125);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

// errorText for `action` run in a child process as the account `uid`, whose
// primary group is the first of `groups`; for uid 0 the child stays root.
// Only root can do this.
QString errorTextAs(uid_t uid, const std::vector<gid_t>& groups, const std::function<void()>& action)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return QStringLiteral("no pipe");
    const int status = childStatus([&] {
        ::close(ends[0]);
        if (uid != 0
            && (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(groups.front()) != 0
                || ::setuid(uid) != 0))
            ::_exit(124);
        const QByteArray text = errorText(action).toUtf8();
        if (::write(ends[1], text.constData(), size_t(text.size())) != text.size())
            ::_exit(123);
    });
    ::close(ends[1]);
    QByteArray text;
    char buffer[256];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, qsizetype(got));
    ::close(ends[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child ended with status %1").arg(status);
    return QString::fromUtf8(text);
}

// errorText for an ordinary user, for whom a read-only file is read-only:
// under root the action runs in a child process that becomes user nobody.
QString errorTextAsUser(const std::function<void()>& action)
{
    if (::geteuid() != 0)
        return errorText(action);
    return errorTextAs(65534, {65534}, action);
}

// Sets an environment variable for the helper's lifetime.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Makes a folder immutable for the helper's lifetime (chattr +i), where the
// file system and the user's rights allow it.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const QString& folder)
        : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        int flags = 0;
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags_ = flags;
            flags |= FS_IMMUTABLE_FL;
            active_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~ImmutableFolder()
    {
        if (active_)
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
        if (fd_ >= 0)
            ::close(fd_);
    }
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool active() const { return active_; }

private:
    int fd_;
    int flags_ = 0;
    bool active_ = false;
};

struct stat fileStatus(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_ino = 0;
    return info;
}

}  // namespace

void TestSafeFile::destroyedWriterLeavesOldFile_data()
{
    QTest::addColumn<int>("lineCount");
    // Whether the lines must already be in a file beside the target.
    QTest::addColumn<bool>("onDisk");

    QTest::newRow("nothing written") << 0 << false;
    QTest::newRow("a few lines") << 5 << false;
    QTest::newRow("past the memory buffer") << 2000 << true;
}

void TestSafeFile::destroyedWriterLeavesOldFile()
{
    QFETCH(int, lineCount);
    QFETCH(bool, onDisk);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");
    const QByteArray old = joinWithCrLf(numberedLines(40, 30));
    QVERIFY(writeFileBytes(path, old));

    {
        SafeFileWriter writer;
        writer.Create(toStd(path.toLocal8Bit()));
        for (const QByteArray& line : numberedLines(lineCount, 50))
            writer.Write(toStd(line + "\r\n"));
        // The new lines go to a file of their own in the target's folder, one
        // without a name where the file system offers that.
        const QStringList entries = folderEntries(dir.path());
        QVERIFY2(entries.size() <= 2 && entries.contains("task.tsk"),
                 qPrintable(entries.join(", ")));
        if (onDisk)
            QCOMPARE(entries.size() + unnamedFilesWithData(dir.path()), qsizetype(2));
        QCOMPARE(fileBytes(path), old);
    }
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(folderEntries(dir.path()), QStringList{"task.tsk"});
}

void TestSafeFile::successfulSaveReplacesOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");
    // The old file is longer than the new one: nothing of it may remain.
    QVERIFY(writeFileBytes(path, joinWithCrLf(numberedLines(400, 60))));
    const QByteArrayList lines{"one", "two", ""};

    saveLines(path, lines);
    QCOMPARE(fileBytes(path), QByteArray("one\r\ntwo\r\n\r\n"));
    QCOMPARE(folderEntries(dir.path()), QStringList{"task.tsk"});

    // A second save over the first one through the same writer object.
    SafeFileWriter writer;
    writer.Create(toStd(path.toLocal8Bit()));
    writer.Write("a\r\n");
    writer.Close();
    writer.Create(toStd(path.toLocal8Bit()));
    writer.Write("b\r\n");
    writer.Close();
    QCOMPARE(fileBytes(path), QByteArray("b\r\n"));
    QCOMPARE(folderEntries(dir.path()), QStringList{"task.tsk"});
}

// ------------------------------------- killed saves, long names, links --

void TestSafeFile::killedSaveLeavesNothing_data()
{
    QTest::addColumn<int>("lineCount");
    // Whether the lines must have reached the disk before the kill.
    QTest::addColumn<bool>("onDisk");

    QTest::newRow("killed right after Create") << 0 << false;
    QTest::newRow("killed with a few lines in memory") << 5 << false;
    QTest::newRow("killed after megabytes written") << 40000 << true;
}

void TestSafeFile::killedSaveLeavesNothing()
{
    QFETCH(int, lineCount);
    QFETCH(bool, onDisk);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!hasUnnamedFiles(dir.path()))
        QSKIP("no files without a name here: a killed save leaves its temporary file");
    const QString path = dir.filePath("task.tsk");
    const QByteArray old = joinWithCrLf(numberedLines(40, 30));
    QVERIFY(writeFileBytes(path, old));
    QVERIFY(writeFileBytes(dir.filePath("other.txt"), "other\n"));
    const QStringList before = folderEntries(dir.path());
    const QByteArrayList lines = numberedLines(lineCount, 98);

    const int status = childStatus([&] {
        SafeFileWriter writer;
        writer.Create(toStd(path.toLocal8Bit()));
        for (const QByteArray& line : lines)
            writer.Write(toStd(line + "\r\n"));
        // The lines are in a file, with a name or without one.
        if (onDisk && unnamedFilesWithData(dir.path()) == 0 && folderEntries(dir.path()) == before)
            ::_exit(3);
        ::raise(SIGKILL);
    });
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
             qPrintable(QStringLiteral("child status %1").arg(status)));
    QCOMPARE(folderEntries(dir.path()), before);
    QCOMPARE(fileBytes(path), old);
}

void TestSafeFile::longNameSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("linked");

    // Cyrillic letters take two bytes each in a file name.
    const QString cyrillic = QStringLiteral("задание");
    auto nameOf = [&](int bytes) {
        QString name;
        while (name.toUtf8().size() + 2 <= bytes)
            name += cyrillic.at(name.size() % cyrillic.size());
        if (name.toUtf8().size() < bytes)
            name += 'a';
        return name;
    };
    for (int bytes : {248, 250, 254, 255})
        QTest::addRow("existing, %d bytes", bytes) << nameOf(bytes) << true << false;
    QTest::newRow("new, 255 bytes") << nameOf(255) << false << false;
    // Rewritten in place: the backup's name, made from the file's, must fit too.
    for (int bytes : {254, 255})
        QTest::addRow("hard-linked, %d bytes", bytes) << nameOf(bytes) << true << true;
}

void TestSafeFile::longNameSave()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(bool, linked);

    QVERIFY(name.toUtf8().size() >= 248 && name.toUtf8().size() <= 255);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    if (exists)
        QVERIFY(writeFileBytes(path, joinWithCrLf(numberedLines(400, 60))));
    QStringList entries{name};
    if (linked) {
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(dir.filePath("copy")).constData()),
                 0);
        entries = folderEntries(dir.path());
    }
    const QByteArrayList lines = numberedLines(50, 20);

    QCOMPARE(errorText([&] { saveLines(path, lines); }), QStringLiteral("no error"));
    QCOMPARE(fileBytes(path), joinWithCrLf(lines));
    QCOMPARE(folderEntries(dir.path()), entries);
    if (linked)
        QCOMPARE(fileBytes(dir.filePath("copy")), joinWithCrLf(lines));
}

void TestSafeFile::saveThroughLinks_data()
{
    // Link names and what each holds, in pairs, from the test folder; "{dir}"
    // stands for the folder's absolute path. The save goes to the first link.
    QTest::addColumn<QStringList>("links");
    // The file the last link points to, from the test folder.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("exists");

    QTest::newRow("absolute link")
        << QStringList{"task.tsk", "{dir}/real/task.tsk"} << "real/task.tsk" << true;
    QTest::newRow("relative link")
        << QStringList{"task.tsk", "real/task.tsk"} << "real/task.tsk" << true;
    QTest::newRow("relative link in a subfolder")
        << QStringList{"sub/task.tsk", "../real/task.tsk"} << "real/task.tsk" << true;
    QTest::newRow("chain of two links")
        << QStringList{"task.tsk", "sub/middle.tsk", "sub/middle.tsk", "../real/task.tsk"}
        << "real/task.tsk" << true;
    QTest::newRow("dangling link")
        << QStringList{"task.tsk", "real/new.tsk"} << "real/new.tsk" << false;
    QTest::newRow("dangling chain")
        << QStringList{"task.tsk", "sub/middle.tsk", "sub/middle.tsk", "{dir}/real/new.tsk"}
        << "real/new.tsk" << false;
}

void TestSafeFile::saveThroughLinks()
{
    QFETCH(QStringList, links);
    QFETCH(QString, file);
    QFETCH(bool, exists);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("real"));
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    QVERIFY(writeFileBytes(dir.filePath("real/other.txt"), "other\n"));
    if (exists)
        QVERIFY(writeFileBytes(dir.filePath(file), joinWithCrLf(numberedLines(400, 60))));
    for (qsizetype i = 0; i < links.size(); i += 2) {
        links[i + 1].replace("{dir}", dir.path());
        QCOMPARE(::symlink(QFile::encodeName(links[i + 1]).constData(),
                           QFile::encodeName(dir.filePath(links[i])).constData()),
                 0);
    }
    QStringList expected = treeEntries(dir.path());
    if (!exists) {
        expected.append(file);
        expected.sort();
    }
    const QByteArrayList lines = numberedLines(50, 20);

    QCOMPARE(errorText([&] { saveLines(dir.filePath(links[0]), lines); }),
             QStringLiteral("no error"));
    QCOMPARE(fileBytes(dir.filePath(file)), joinWithCrLf(lines));
    for (qsizetype i = 0; i < links.size(); i += 2) {
        QVERIFY2(QFileInfo(dir.filePath(links[i])).isSymLink(), qPrintable(links[i]));
        QCOMPARE(linkText(dir.filePath(links[i])), links[i + 1]);
    }
    QCOMPARE(treeEntries(dir.path()), expected);
    QCOMPARE(fileBytes(dir.filePath("real/other.txt")), QByteArray("other\n"));
}

// A link in the folder "shared" (mode `folderMode`, owned by `folderOwner`)
// owned by `linkOwner` leads to "victim.txt" outside it; 0 is the user who
// saves (root), 65534 another account. The system's guard refuses such a
// link in a sticky folder others can write into, unless the user or the
// folder's owner made it, and so does the save, whichever way it is asked.
void TestSafeFile::plantedLinksAreRefused_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("folderOwner");
    QTest::addColumn<int>("linkOwner");
    QTest::addColumn<bool>("followed");
    QTest::addColumn<bool>("toFolder");  // the link leads to the victim's folder, saved through
    QTest::newRow("sticky, open, another's link") << 01777 << 0 << 65534 << false << false;
    QTest::newRow("sticky drop box, others write but do not list") << 01733 << 0 << 65534 << false << false;
    QTest::newRow("sticky, open, the user's link") << 01777 << 0 << 0 << true << false;
    QTest::newRow("sticky, open, the folder owner's link") << 01777 << 65534 << 65534 << true << false;
    QTest::newRow("sticky, only the group writes") << 01770 << 0 << 65534 << true << false;
    QTest::newRow("open, not sticky") << 0777 << 0 << 65534 << true << false;
    QTest::newRow("another's link to a folder") << 01777 << 0 << 65534 << false << true;
    QTest::newRow("the user's link to a folder") << 01777 << 0 << 0 << true << true;
}

void TestSafeFile::plantedLinksAreRefused()
{
    QFETCH(int, folderMode);
    QFETCH(int, folderOwner);
    QFETCH(int, linkOwner);
    QFETCH(bool, followed);
    QFETCH(bool, toFolder);
    if (::geteuid() != 0)
        QSKIP("needs root to give files to another account");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString shared = dir.filePath("shared");
    QVERIFY(QDir(dir.path()).mkdir("shared"));
    QVERIFY(::chown(QFile::encodeName(shared).constData(), uid_t(folderOwner), gid_t(folderOwner)) == 0);
    QVERIFY(::chmod(QFile::encodeName(shared).constData(), mode_t(folderMode)) == 0);
    const QString victim = dir.filePath("victim.txt");
    QVERIFY(writeFileBytes(victim, "grades\n"));
    const QString link = shared + (toFolder ? "/folder" : "/task.pdf");
    QCOMPARE(::symlink(QFile::encodeName(toFolder ? dir.path() : victim).constData(),
                       QFile::encodeName(link).constData()),
             0);
    QVERIFY(::lchown(QFile::encodeName(link).constData(), uid_t(linkOwner), gid_t(linkOwner)) == 0);

    // Relative to the working folder too, as a dialog may give it.
    const QString saved = toFolder ? link + "/sub/../victim.txt" : link;
    const std::string path = QFile::encodeName(QDir(dir.path()).relativeFilePath(saved)).toStdString();
    const QString workingFolder = QDir::currentPath();
    const auto backHome = qScopeGuard([&] { QDir::setCurrent(workingFolder); });
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    QCOMPARE(errorText([&] { WhatSaveReplaces(path); }),
             followed ? QStringLiteral("no error") : QStringLiteral("File access denied"));
    QCOMPARE(errorText([&] { SaveFileSafely(path, "%PDF-"); }),
             followed ? QStringLiteral("no error") : QStringLiteral("File access denied"));
    QCOMPARE(fileBytes(victim), followed ? QByteArray("%PDF-") : QByteArray("grades\n"));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{toFolder ? "folder" : "task.pdf"});
}

void TestSafeFile::saveThroughLinkKeepsPermissions_data()
{
    QTest::addColumn<int>("permissions");
    QTest::addColumn<QString>("error");

    QTest::newRow("0640") << 0640 << "no error";
    QTest::newRow("0755") << 0755 << "no error";
    QTest::newRow("0600") << 0600 << "no error";
    QTest::newRow("read-only 0444") << 0444 << "File access denied";
}

void TestSafeFile::saveThroughLinkKeepsPermissions()
{
    QFETCH(int, permissions);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("real"));
    const QString file = dir.filePath("real/task.tsk");
    const QString link = dir.filePath("task.tsk");
    const QByteArray old = joinWithCrLf(numberedLines(40, 30));
    QVERIFY(writeFileBytes(file, old));
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(permissions)), 0);
    QCOMPARE(::symlink("real/task.tsk", QFile::encodeName(link).constData()), 0);
    // The file belongs to the user who saves (nobody, under root), in folders
    // anyone may write in: only the file's own bits can refuse a save.
    if (::geteuid() == 0)
        QCOMPARE(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    QCOMPARE(::chmod(QFile::encodeName(dir.filePath("real")).constData(), 0777), 0);
    const QStringList before = treeEntries(dir.path());
    const QByteArrayList lines{"one", "two"};

    QCOMPARE(errorTextAsUser([&] { saveLines(link, lines); }), error);
    QCOMPARE(fileBytes(file), error == "no error" ? joinWithCrLf(lines) : old);
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 07777), permissions);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(linkText(link), QStringLiteral("real/task.tsk"));
    QCOMPARE(treeEntries(dir.path()), before);
}

// ------------------------------------------------ the file stays itself --

void TestSafeFile::saveKeepsIdentity_data()
{
    QTest::addColumn<uint>("fileOwner");
    QTest::addColumn<uint>("fileGroup");
    QTest::addColumn<int>("permissions");
    // The saver's account and groups, its primary group first.
    QTest::addColumn<uint>("saver");
    QTest::addColumn<QList<uint>>("saverGroups");
    // The permission bits of the file's folder, which belongs to root.
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("immutableFolder");
    QTest::addColumn<bool>("hardLink");
    QTest::addColumn<bool>("attribute");
    // Whether the save must write into the file itself rather than rename a
    // new one over it.
    QTest::addColumn<bool>("inPlace");

    const uint teacher = 1001, other = 1002, staff = 2002, nobody = 65534;
    QTest::newRow("own file") << teacher << teacher << 0640 << teacher << QList<uint>{teacher}
                              << 0777 << false << false << false << false;
    QTest::newRow("own file of a second group")
        << teacher << staff << 0664 << teacher << QList<uint>{teacher, staff} << 0777 << false
        << false << false << false;
    QTest::newRow("another account's group-writable file")
        << other << staff << 0664 << teacher << QList<uint>{teacher, staff} << 0777 << false
        << false << false << true;
    QTest::newRow("another account's file in a sticky folder")
        << other << staff << 0666 << teacher << QList<uint>{teacher} << 01777 << false << false
        << false << true;
    QTest::newRow("folder without write permission")
        << teacher << teacher << 0644 << teacher << QList<uint>{teacher} << 0555 << false << false
        << false << true;
    QTest::newRow("immutable folder, saved by root")
        << 0u << 0u << 0644 << 0u << QList<uint>{0} << 0755 << true << false << false << true;
    QTest::newRow("root saves another account's file")
        << nobody << nobody << 0664 << 0u << QList<uint>{0} << 0755 << false << false << false
        << false;
    QTest::newRow("hard-linked file") << teacher << teacher << 0644 << teacher
                                      << QList<uint>{teacher} << 0777 << false << true << false
                                      << true;
    QTest::newRow("file with an extended attribute")
        << teacher << teacher << 0600 << teacher << QList<uint>{teacher} << 0777 << false << false
        << true << true;
}

void TestSafeFile::saveKeepsIdentity()
{
    QFETCH(uint, fileOwner);
    QFETCH(uint, fileGroup);
    QFETCH(int, permissions);
    QFETCH(uint, saver);
    QFETCH(QList<uint>, saverGroups);
    QFETCH(int, folderMode);
    QFETCH(bool, immutableFolder);
    QFETCH(bool, hardLink);
    QFETCH(bool, attribute);
    QFETCH(bool, inPlace);

    if (::geteuid() != 0)
        QSKIP("only root can make the files of other accounts these saves need");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath("class");
    const QString path = folder + "/task.tsk";
    const QString link = folder + "/copy.tsk";
    QVERIFY(QDir(dir.path()).mkdir("class"));
    QVERIFY(writeFileBytes(path, joinWithCrLf(numberedLines(400, 60))));
    const QByteArray file = QFile::encodeName(path);
    QCOMPARE(::chown(file.constData(), fileOwner, fileGroup), 0);
    QCOMPARE(::chmod(file.constData(), mode_t(permissions)), 0);
    if (hardLink)
        QCOMPARE(::link(file.constData(), QFile::encodeName(link).constData()), 0);
    if (attribute && ::setxattr(file.constData(), "user.note", "kept", 4, 0) != 0)
        QSKIP("no extended attributes of the user's own here");
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);

    // The saver's own cache folder holds the backup.
    const QString cache = dir.filePath("cache");
    QVERIFY(QDir(dir.path()).mkdir("cache"));
    QCOMPARE(::chown(QFile::encodeName(cache).constData(), saver, saverGroups.front()), 0);
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", QFile::encodeName(cache));

    const struct stat before = fileStatus(path);
    const QStringList entries = folderEntries(folder);
    const QByteArrayList lines = numberedLines(50, 20);
    QString error;
    {
        ImmutableFolder immutable(immutableFolder ? folder : QString());
        if (immutableFolder && !immutable.active())
            QSKIP("folders cannot be made immutable here");
        const std::vector<gid_t> groups(saverGroups.begin(), saverGroups.end());
        error = errorTextAs(saver, groups, [&] { saveLines(path, lines); });
    }
    QCOMPARE(error, QStringLiteral("no error"));
    QCOMPARE(fileBytes(path), joinWithCrLf(lines));
    const struct stat after = fileStatus(path);
    QCOMPARE(after.st_uid, fileOwner);
    QCOMPARE(after.st_gid, fileGroup);
    QCOMPARE(int(after.st_mode & 07777), permissions);
    QCOMPARE(after.st_ino == before.st_ino, inPlace);
    QCOMPARE(folderEntries(folder), entries);
    if (hardLink)
        QCOMPARE(fileBytes(link), joinWithCrLf(lines));
    if (attribute) {
        char value[16] = {};
        QCOMPARE(::getxattr(file.constData(), "user.note", value, sizeof value), ssize_t(4));
        QCOMPARE(QByteArray(value), QByteArray("kept"));
    }
    // A finished save leaves no backup behind.
    QCOMPARE(treeEntries(cache), inPlace ? QStringList{"lompar"} : QStringList{});
}

void TestSafeFile::inPlaceFailureLeavesOldFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("error");

    // The limit on the file size holds from the start; the old file is
    // shorter than it, the new one longer.
    QTest::newRow("disk full while writing") << "full while writing" << "Disk full";
    QTest::newRow("disk full when closing") << "full when closing" << "Disk full";
    QTest::newRow("writer destroyed after writing") << "destroyed" << "no error";
    // No backup, no save: the file is never touched.
    QTest::newRow("no cache folder") << "no cache folder" << "File not found";
    // The limit comes only once the backup is made, and the old file is
    // longer than it: the old contents cannot be written back.
    QTest::newRow("old contents cannot be put back") << "cannot put back" << "Disk full";
}

// A hard-linked file is always rewritten in place.
void TestSafeFile::inPlaceFailureLeavesOldFile()
{
    QFETCH(QString, failure);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");
    const QString link = dir.filePath("copy.tsk");
    const bool putBack = failure != "cannot put back";
    const QByteArray old = joinWithCrLf(numberedLines(putBack ? 3 : 40, 30));
    QVERIFY(writeFileBytes(path, old));
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    const QString cache = dir.filePath("cache");
    QVERIFY(QDir(dir.path()).mkdir("cache"));
    // A file where the cache folder should be.
    if (failure == "no cache folder")
        QVERIFY(writeFileBytes(cache + "/lompar", "not a folder\n"));
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", QFile::encodeName(cache));
    const QStringList cacheBefore = treeEntries(cache);
    const QByteArrayList lines = numberedLines(failure == "full when closing" ? 20 : 2000, 50);
    constexpr rlim_t Limit = 200;
    QVERIFY(rlim_t(old.size()) < Limit || !putBack);

    QString text;
    std::string kept;
    bool touched = false;
    {
        // Nothing is logged while the limit holds: the test log may itself
        // be a file.
        std::optional<FileSizeLimit> limit;
        if (putBack && failure != "destroyed")
            limit.emplace(Limit);
        text = errorText([&] {
            try {
                SafeFileWriter writer;
                writer.Create(toStd(path.toLocal8Bit()));
                if (!putBack)
                    limit.emplace(Limit);
                for (const QByteArray& line : lines)
                    writer.Write(toStd(line + "\r\n"));
                touched = fileBytes(path) != old;
                if (failure != "destroyed")
                    writer.Close();
            } catch (const EInOutError& error) {
                kept = error.KeptBackup();
                throw;
            }
        });
        QVERIFY(!limit || limit->active());
    }
    QCOMPARE(text, error);
    if (failure == "destroyed")
        QVERIFY(touched);
    QCOMPARE(folderEntries(dir.path()), (QStringList{"cache", "copy.tsk", "task.tsk"}));
    if (putBack) {
        QCOMPARE(fileBytes(path), old);
        QCOMPARE(fileBytes(link), old);
        QCOMPARE(kept, std::string());
        QCOMPARE(treeEntries(cache), failure == "no cache folder" ? cacheBefore : QStringList{"lompar"});
        return;
    }
    // The backup stays, named after the file, and the error says where.
    const QString backup = QFile::decodeName(QByteArray::fromStdString(kept));
    QCOMPARE(QFileInfo(backup).path(), cache + "/lompar");
    QVERIFY2(QFileInfo(backup).fileName().startsWith("task.tsk."), qPrintable(backup));
    QCOMPARE(treeEntries(cache), (QStringList{"lompar", "lompar/" + QFileInfo(backup).fileName()}));
    QCOMPARE(fileBytes(backup), old);
    QCOMPARE(int(fileStatus(backup).st_mode & 0777), 0600);
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
