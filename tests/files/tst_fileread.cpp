// Tests of the bounded read of a file that somebody else may have put there:
// links, FIFOs, devices, folders and files too large are refused, and a
// refused file never blocks or fills memory.
#include "FileRead.h"

#include <QtTest>

#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace files;

Q_DECLARE_METATYPE(files::LastLink)

namespace {

std::string Path(const QString& path) { return QFile::encodeName(path).toStdString(); }

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// What the read gives: the bytes, or "error: " and the error's text.
QByteArray Outcome(const QString& path, std::size_t limit, LastLink link)
{
    try {
        const std::string bytes = ReadRegularFile(Path(path), limit, link);
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    } catch (const EFileTooLarge&) {
        return "too large";
    } catch (const EInOutError& error) {
        return QByteArray("error: ") + error.what();
    }
}

}  // namespace

class TestFileRead : public QObject {
    Q_OBJECT

private slots:
    void init();
    void outcome_data();
    void outcome();
    void socketIsRefused();
    void fileLargerThanItsSizeSays();
    void ownerOfTheFileRead();
    void accountName_data();
    void accountName();

private:
    QTemporaryDir folder_;
    QString In(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }
};

// A regular file, a link to it, a FIFO, a link to a device and a folder.
void TestFileRead::init()
{
    QVERIFY(folder_.isValid());
    QDir(folder_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(folder_.path()));
    WriteFile(In("record.csv"), QByteArray("a;b\r\n\0\xFF", 7));
    WriteFile(In("empty.csv"), {});
    QVERIFY(QFile::link(In("record.csv"), In("link.csv")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), In("zero.csv")));
    QVERIFY(QFile::link(In("nowhere.csv"), In("dangling.csv")));
    QCOMPARE(::mkfifo(Path(In("fifo.csv")).c_str(), 0600), 0);
    QVERIFY(QFile::link(In("fifo.csv"), In("fifo-link.csv")));
    QVERIFY(QDir().mkpath(In("folder.csv")));
}

void TestFileRead::outcome_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qulonglong>("limit");
    QTest::addColumn<LastLink>("link");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray record("a;b\r\n\0\xFF", 7);
    QTest::newRow("regular file") << "record.csv" << 100ull << LastLink::Refuse << record;
    QTest::newRow("exactly the limit") << "record.csv" << 7ull << LastLink::Refuse << record;
    QTest::newRow("one byte over the limit") << "record.csv" << 6ull << LastLink::Refuse
                                             << QByteArray("too large");
    QTest::newRow("empty file") << "empty.csv" << 0ull << LastLink::Refuse << QByteArray();
    QTest::newRow("link refused") << "link.csv" << 100ull << LastLink::Refuse
                                  << QByteArray("error: I/O error 40");
    QTest::newRow("link followed") << "link.csv" << 100ull << LastLink::Follow << record;
    QTest::newRow("link to /dev/zero refused") << "zero.csv" << 100ull << LastLink::Refuse
                                               << QByteArray("error: I/O error 40");
    QTest::newRow("/dev/zero followed is no regular file")
        << "zero.csv" << 100ull << LastLink::Follow << QByteArray("error: File access denied");
    QTest::newRow("dangling link") << "dangling.csv" << 100ull << LastLink::Refuse
                                   << QByteArray("error: I/O error 40");
    QTest::newRow("FIFO") << "fifo.csv" << 100ull << LastLink::Refuse
                          << QByteArray("error: File access denied");
    QTest::newRow("link to a FIFO followed") << "fifo-link.csv" << 100ull << LastLink::Follow
                                             << QByteArray("error: File access denied");
    QTest::newRow("folder") << "folder.csv" << 100ull << LastLink::Refuse
                            << QByteArray("error: File access denied");
    QTest::newRow("missing") << "missing.csv" << 100ull << LastLink::Refuse
                             << QByteArray("error: File not found");
}

// A FIFO with no writer would block a plain open() for ever: the whole
// table must come back at once.
void TestFileRead::outcome()
{
    QFETCH(QString, name);
    QFETCH(qulonglong, limit);
    QFETCH(LastLink, link);
    QFETCH(QByteArray, expected);
    QCOMPARE(Outcome(In(name.toLatin1().constData()), limit, link), expected);
}

void TestFileRead::socketIsRefused()
{
    const QString path = In("socket.csv");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = Path(path);
    if (name.size() >= sizeof address.sun_path)
        QSKIP("the temporary folder's path is too long for a socket");
    std::copy(name.begin(), name.end(), address.sun_path);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // open() on a socket fails with ENXIO before anything could be read.
    QCOMPARE(Outcome(path, 100, LastLink::Refuse), QByteArray("error: I/O error 6"));
    ::close(fd);
}

// Files under /proc say they are empty and hold text all the same: they stand
// for a file that grows between fstat and the read.
void TestFileRead::fileLargerThanItsSizeSays()
{
    const QString status = QStringLiteral("/proc/self/status");
    const QByteArray whole = Outcome(status, 1 << 20, LastLink::Follow);
    QVERIFY2(whole.startsWith("Name:"), whole.constData());
    QCOMPARE(Outcome(status, 10, LastLink::Follow), QByteArray("too large"));
}

// The owner comes with the bytes, from the file that was open: the
// account's user id, named by the user database.
void TestFileRead::ownerOfTheFileRead()
{
    const OwnedBytes read = ReadRegularFileAndOwner(Path(In("record.csv")), 100, LastLink::Refuse);
    QCOMPARE(QByteArray::fromStdString(read.bytes), QByteArray("a;b\r\n\0\xFF", 7));
    QCOMPARE(read.owner.id, std::to_string(::geteuid()));
    const passwd* me = ::getpwuid(::geteuid());
    QVERIFY(me);
    QCOMPARE(AccountName(read.owner), std::optional<std::string>(me->pw_name));
    // Through a link the user chose, the owner is the target's.
    QCOMPARE(ReadRegularFileAndOwner(Path(In("link.csv")), 100, LastLink::Follow).owner, read.owner);
    if (::geteuid() != 0)
        QSKIP("giving a file to another account takes root");
    const passwd* nobody = ::getpwnam("nobody");
    QVERIFY(nobody);
    QCOMPARE(::chown(Path(In("record.csv")).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    const OwnedBytes theirs = ReadRegularFileAndOwner(Path(In("record.csv")), 100, LastLink::Refuse);
    QCOMPARE(AccountName(theirs.owner), std::optional<std::string>("nobody"));
}

void TestFileRead::accountName_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("named");
    QTest::newRow("root") << QStringLiteral("0") << true;
    QTest::newRow("no such account") << QStringLiteral("3999999999") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("no number") << QStringLiteral("root") << false;
    QTest::newRow("sign") << QStringLiteral("-1") << false;
    QTest::newRow("trailing text") << QStringLiteral("0x") << false;
    QTest::newRow("beyond the range") << QStringLiteral("99999999999999999999") << false;
}

void TestFileRead::accountName()
{
    QFETCH(QString, id);
    QFETCH(bool, named);
    const auto name = AccountName(FileOwner{id.toStdString()});
    QCOMPARE(name.has_value(), named);
    if (named)
        QCOMPARE(*name, std::string("root"));
}

QTEST_GUILESS_MAIN(TestFileRead)
#include "tst_fileread.moc"
