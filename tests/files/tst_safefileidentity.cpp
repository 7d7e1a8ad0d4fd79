// Tests of saves that keep the file's identity (SafeFile.h): its owner,
// group, permissions, other names and extended attributes, by rewriting it
// in place where a new file could not keep them, and the old file kept or
// backed up when such a save fails.
#include "FileSizeLimit.h"
#include "InOutError.h"
#include "ScopedEnvironment.h"
#include "SafeFileTestSupport.h"

#include <QtTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

using namespace files;
using namespace safefiletest;

namespace {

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

class TestSafeFileIdentity : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void saveKeepsIdentity_data();
    void saveKeepsIdentity();
    void inPlaceFailureLeavesOldFile_data();
    void inPlaceFailureLeavesOldFile();

private:
    OwnCacheFolder cache_;
};

void TestSafeFileIdentity::initTestCase()
{
    QVERIFY(cache_.use());
}

void TestSafeFileIdentity::saveKeepsIdentity_data()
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

void TestSafeFileIdentity::saveKeepsIdentity()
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

void TestSafeFileIdentity::inPlaceFailureLeavesOldFile_data()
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
void TestSafeFileIdentity::inPlaceFailureLeavesOldFile()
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

QTEST_GUILESS_MAIN(TestSafeFileIdentity)
#include "tst_safefileidentity.moc"
