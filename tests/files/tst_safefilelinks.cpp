// Tests of saving files safely (SafeFile.h) through links: the file a link
// leads to is saved and the links stay, a link planted in a shared folder is
// refused, and the file's own permissions hold.
#include "SafeFileTestSupport.h"

#include <QtTest>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace files;
using namespace safefiletest;

namespace {

QString linkText(const QString& path)
{
    char text[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), text, sizeof text);
    return length < 0 ? QStringLiteral("<not a link>")
                      : QFile::decodeName(QByteArray(text, qsizetype(length)));
}

// errorText for an ordinary user, for whom a read-only file is read-only:
// under root the action runs in a child process that becomes user nobody.
QString errorTextAsUser(const std::function<void()>& action)
{
    if (::geteuid() != 0)
        return errorText(action);
    return errorTextAs(65534, {65534}, action);
}

}  // namespace

class TestSafeFileLinks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void saveThroughLinks_data();
    void saveThroughLinks();
    void plantedLinksAreRefused_data();
    void plantedLinksAreRefused();
    void saveThroughLinkKeepsPermissions_data();
    void saveThroughLinkKeepsPermissions();

private:
    OwnCacheFolder cache_;
};

void TestSafeFileLinks::initTestCase()
{
    QVERIFY(cache_.use());
}

void TestSafeFileLinks::saveThroughLinks_data()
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

void TestSafeFileLinks::saveThroughLinks()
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
void TestSafeFileLinks::plantedLinksAreRefused_data()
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

void TestSafeFileLinks::plantedLinksAreRefused()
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

void TestSafeFileLinks::saveThroughLinkKeepsPermissions_data()
{
    QTest::addColumn<int>("permissions");
    QTest::addColumn<QString>("error");

    QTest::newRow("0640") << 0640 << "no error";
    QTest::newRow("0755") << 0755 << "no error";
    QTest::newRow("0600") << 0600 << "no error";
    QTest::newRow("read-only 0444") << 0444 << "File access denied";
}

void TestSafeFileLinks::saveThroughLinkKeepsPermissions()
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

QTEST_GUILESS_MAIN(TestSafeFileLinks)
#include "tst_safefilelinks.moc"
