// Tests of reading a folder others write into: every name once, unsorted;
// its files opened relative to the open folder, never through a link and
// never blocking, with the identity of the file itself.
#include "FileTestSupport.h"
#include "FolderEntries.h"
#include "LinuxOnly.h"

#include <QtTest>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace files;

// Checks how a folder is listed and how its files are opened and read through the open folder
// object. Before each test and each table row, init() empties the temporary folder and fills it
// again with one entry of each kind, so a test may add, rename or replace entries freely. The
// helpers turn results and exceptions into short byte strings, which lets one table hold both
// contents and refusals. What cannot be made on Windows is compiled out there, and the expected
// lists differ to match.
Q_DECLARE_METATYPE(files::LastLink)

namespace {

// The library's names: the locale's encoding on Linux, UTF-8 on Windows.
std::string Path(const QString& path)
{
#ifdef _WIN32
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

// A failed check marks the running test as failed but returns only from this helper; the caller
// goes on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every name the folder gives, sorted here for the comparison.
QStringList Names(FolderEntries& entries)
{
    // This uses the listing up: NextName moves forward through the folder and gives no value at
    // its end, so a second call on the same object finds nothing.
    QStringList names;
    while (const auto name = entries.NextName())
        names << QString::fromStdString(*name);
    names.sort();
    return names;
}

// What opening `name` and reading it gives: the bytes, or "error: " and the
// error's text.
QByteArray Outcome(const FolderEntries& entries, const std::string& name, std::size_t limit)
{
    try {
        FolderFile file = entries.OpenFile(name);
        const std::string bytes = file.Read(limit);
        // The length is passed along because the record holds a NUL, at which a plain C string
        // would end.
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    } catch (const EFileTooLarge&) {
        // A fixed text of its own keeps the size refusal apart from the other errors in the
        // tables.
        return "too large";
    } catch (const EInOutError& error) {
        return QByteArray("error: ") + error.what();
    }
}

QByteArray OpenOutcome(const QString& folder, LastLink link)
{
    try {
        // The constructor alone decides the outcome; the folder is let go again at the end of the
        // block.
        FolderEntries entries(Path(folder), link);
        return "open";
    } catch (const EInOutError& error) {
        return QByteArray("error: ") + error.what();
    }
}

}  // namespace

class TestFolderEntries : public QObject {
    Q_OBJECT

private slots:
    void init();
    void namesOnce();
    void files_data();
    void files();
    void socketIsNeverOpened();
    void hardLinksAreOneFile();
    void readsAgainFromTheStart();
    void folderOpen_data();
    void folderOpen();
    void fileOpenedIsTheOneOfTheOpenFolder();

private:
    QTemporaryDir folder_;
    QString In(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }
};

// A regular file, links, a FIFO, a link to a device and a folder (Linux
// only: the links and the FIFO, which only an administrator or nobody can
// make on Windows).
void TestFolderEntries::init()
{
    QVERIFY(folder_.isValid());
    // Leftovers of the row before must go: folderOpen() makes "folder-link" for each row, and a
    // link cannot be made where the name is taken.
    QDir(folder_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(folder_.path()));
    // Seven bytes: a, semicolon, b, CR, LF, NUL and 0xFF. They show that the read changes no line
    // ends, stops at no NUL and decodes nothing.
    WriteFile(In("record.csv"), QByteArray("a;b\r\n\0\xFF", 7));
    WriteFile(In("empty.csv"), {});
#ifndef _WIN32
    QVERIFY(QFile::link(In("record.csv"), In("link.csv")));
    // Reading this device never comes to an end, so following the link would run into the limit
    // instead of giving the link's error.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), In("zero.csv")));
    QVERIFY(QFile::link(In("nowhere.csv"), In("dangling.csv")));
    QCOMPARE(::mkfifo(Path(In("fifo.csv")).c_str(), 0600), 0);
#endif
    // The folder bears a record's extension, so only its type can tell it from a file.
    QVERIFY(QDir().mkpath(In("folder.csv")));
    WriteFile(In(".hidden"), "x");
}

// Links, the FIFO and the subfolder are listed like files, since refusing them is left to
// OpenFile. The entries "." and ".." are not given.
void TestFolderEntries::namesOnce()
{
    FolderEntries entries(Path(folder_.path()), LastLink::Refuse);
#ifdef _WIN32
    QCOMPARE(Names(entries), (QStringList{".hidden", "empty.csv", "folder.csv", "record.csv"}));
#else
    QCOMPARE(Names(entries), (QStringList{".hidden", "dangling.csv", "empty.csv", "fifo.csv", "folder.csv",
                                          "link.csv", "record.csv", "zero.csv"}));
#endif
    // Names() has already met the end once; asking again must still give nothing.
    QVERIFY(!entries.NextName());
}

void TestFolderEntries::files_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<qulonglong>("limit");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray record("a;b\r\n\0\xFF", 7);
    QTest::newRow("regular file") << QByteArray("record.csv") << 100ull << record;
    // The limit is inclusive: the 7 bytes pass at 7 and are too large at 6.
    QTest::newRow("exactly the limit") << QByteArray("record.csv") << 7ull << record;
    QTest::newRow("one byte over the limit") << QByteArray("record.csv") << 6ull << QByteArray("too large");
    QTest::newRow("empty file") << QByteArray("empty.csv") << 0ull << QByteArray();
#ifndef _WIN32
    // The three links lead to a file, a device and nothing, and give the same error: the link
    // itself is refused, whatever its target.
    QTest::newRow("link") << QByteArray("link.csv") << 100ull << QByteArray("error: I/O error 40");
    QTest::newRow("link to /dev/zero") << QByteArray("zero.csv") << 100ull << QByteArray("error: I/O error 40");
    QTest::newRow("dangling link") << QByteArray("dangling.csv") << 100ull << QByteArray("error: I/O error 40");
    QTest::newRow("FIFO") << QByteArray("fifo.csv") << 100ull << QByteArray("error: File access denied");
#endif
    QTest::newRow("folder") << QByteArray("folder.csv") << 100ull << QByteArray("error: File access denied");
    QTest::newRow("missing") << QByteArray("missing.csv") << 100ull << QByteArray("error: File not found");
    // The path would lead to the existing record.csv, so "not found" here shows that a name with a
    // separator is turned down.
    QTest::newRow("a path, not a name") << QByteArray("folder.csv/../record.csv") << 100ull
                                        << QByteArray("error: File not found");
    QTest::newRow("the folder itself") << QByteArray(".") << 100ull << QByteArray("error: File not found");
    QTest::newRow("the folder above") << QByteArray("..") << 100ull << QByteArray("error: File not found");
    QTest::newRow("no name") << QByteArray() << 100ull << QByteArray("error: File not found");
}

// A FIFO with no writer would block a plain open() for ever: the whole
// table must come back at once.
void TestFolderEntries::files()
{
    QFETCH(QByteArray, name);
    QFETCH(qulonglong, limit);
    QFETCH(QByteArray, expected);
    // OpenFile works on a const object and needs no listing first: a name can be opened without
    // NextName having given it.
    const FolderEntries entries(Path(folder_.path()), LastLink::Refuse);
    QCOMPARE(Outcome(entries, name.toStdString(), limit), expected);
}

void TestFolderEntries::socketIsNeverOpened()
{
#ifdef _WIN32
    LINUX_ONLY("sockets in a folder");
#else
    const QString path = In("socket.csv");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    // Zeroed, so the name copied in below ends with a NUL; the size check keeps one byte free for
    // it.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = Path(path);
    if (name.size() >= sizeof address.sun_path)
        QSKIP("the temporary folder's path is too long for a socket");
    std::copy(name.begin(), name.end(), address.sun_path);
    // Binding is what creates the socket's entry in the folder.
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const FolderEntries entries(Path(folder_.path()), LastLink::Refuse);
    // Refused from the listing, where open() would fail with ENXIO.
    QCOMPARE(Outcome(entries, "socket.csv", 100), QByteArray("error: File access denied"));
    ::close(fd);
#endif
}

void TestFolderEntries::hardLinksAreOneFile()
{
    QVERIFY(filetest::hardLink(In("record.csv"), In("second.csv")));
    // The same bytes in a file of its own: identity must come from the file, not from its content.
    WriteFile(In("copy.csv"), QByteArray("a;b\r\n\0\xFF", 7));
    const FolderEntries entries(Path(folder_.path()), LastLink::Refuse);
    // The opened file is a temporary, gone after this line; the identity is kept and compared
    // without it.
    const FileIdentity record = entries.OpenFile("record.csv").Identity();
    QVERIFY(record == entries.OpenFile("second.csv").Identity());
    QVERIFY(record != entries.OpenFile("copy.csv").Identity());
    QVERIFY(record != entries.OpenFile("empty.csv").Identity());
}

void TestFolderEntries::readsAgainFromTheStart()
{
    const FolderEntries entries(Path(folder_.path()), LastLink::Refuse);
    FolderFile file = entries.OpenFile("record.csv");
    QCOMPARE(file.Read(100).size(), std::size_t(7));
    // A read going on from where the first one ended would give 0 bytes here.
    QCOMPARE(file.Read(100).size(), std::size_t(7));
}

void TestFolderEntries::folderOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<LastLink>("link");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("folder") << "folder.csv" << LastLink::Refuse << QByteArray("open");
#ifndef _WIN32
    // A link in the folder's place gives "File not found", not the error that links to files give
    // in files_data().
    QTest::newRow("link to a folder refused") << "folder-link" << LastLink::Refuse
                                              << QByteArray("error: File not found");
    QTest::newRow("link to a folder followed") << "folder-link" << LastLink::Follow << QByteArray("open");
#endif
    // With Follow no link rule can be the cause: the refusal comes from the entry not being a
    // folder.
    QTest::newRow("a file") << "record.csv" << LastLink::Follow << QByteArray("error: File not found");
#ifndef _WIN32
    QTest::newRow("a FIFO") << "fifo.csv" << LastLink::Follow << QByteArray("error: File not found");
#endif
    QTest::newRow("missing") << "missing" << LastLink::Follow << QByteArray("error: File not found");
}

void TestFolderEntries::folderOpen()
{
    QFETCH(QString, name);
    QFETCH(LastLink, link);
    QFETCH(QByteArray, expected);
#ifndef _WIN32
    // Made here and not in init(), where it would add a name to the list namesOnce() expects.
    QVERIFY(QFile::link(In("folder.csv"), In("folder-link")));
#endif
    QCOMPARE(OpenOutcome(folder_.filePath(name), link), expected);
}

// The folder renamed and another put under its name: the files still come
// from the folder that was opened. On Windows the open folder cannot be
// renamed at all.
void TestFolderEntries::fileOpenedIsTheOneOfTheOpenFolder()
{
    WriteFile(In("folder.csv/inside.csv"), "first");
    // The folder must be open before the rename below and stay open until the last read.
    const FolderEntries entries(Path(In("folder.csv")), LastLink::Refuse);
#ifdef _WIN32
    QVERIFY(!QDir().rename(In("folder.csv"), In("moved")));
    QCOMPARE(Outcome(entries, "inside.csv", 100), QByteArray("first"));
    return;
#endif
    QVERIFY(QDir().rename(In("folder.csv"), In("moved")));
    QVERIFY(QDir().mkpath(In("folder.csv")));
    WriteFile(In("folder.csv/inside.csv"), "second");
    // Opening by the folder's path would find the new file and give "second".
    QCOMPARE(Outcome(entries, "inside.csv", 100), QByteArray("first"));
}

// No application object is made; nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestFolderEntries)
#include "tst_folderentries.moc"
