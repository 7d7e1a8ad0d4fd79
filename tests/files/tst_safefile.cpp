// Tests of saving any file safely (SafeFile.h): what a save writes, and the
// old file kept whole by saves that fail, are destroyed or killed, or have
// the longest names a folder takes.
#include "FileSizeLimit.h"
#include "SafeFileTestSupport.h"

#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_view_literals;
using namespace files;
using namespace safefiletest;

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

private:
    OwnCacheFolder cache_;
};

void TestSafeFile::initTestCase()
{
    QVERIFY(cache_.use());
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

// ------------------------------------------------ killed saves, long names --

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

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
