// The files library's promises where Windows differs from Linux: Unicode and
// long paths, files held by another program, the read-only attribute, links
// and junctions, device names, shares and mapped drives, and record names.
#include "FileRead.h"
#include "FilesUnder.h"
#include "FolderEntries.h"
#include "InOutError.h"
#include "InputFile.h"
#include "NewFileInFolder.h"
#include "ResultRecord.h"
#include "SafeFile.h"
#include "SharedFolder.h"
#include "SystemFolders.h"
#include "win/WinFile.h"

#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <aclapi.h>
#include <sddl.h>

#include <cerrno>

namespace {

// The files library takes its paths as UTF-8 bytes. The separators are made native first, so that
// a path built with slashes reaches it with backslashes.
std::string Utf8(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }
std::wstring Wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// The error number a call raises, 0 when it raises nothing.
template <typename Call> int ErrorOf(Call call)
{
    // Just EInOutError is turned into a number. Any other exception passes through and fails the
    // test, so a wrong kind of error cannot look like 0.
    try {
        call();
    } catch (const files::EInOutError& error) {
        return error.ErrorCode();
    }
    return 0;
}

// Reads at most 1 << 20 bytes (1048576), far above what these tests write, and refuses a link as
// the last part of the path. That refusal is what reparsePointRefused checks with it.
std::string ReadBack(const QString& path)
{
    return files::ReadRegularFile(Utf8(path), 1 << 20, files::LastLink::Refuse);
}

// A folder of `depth` levels of Cyrillic names of 40 letters each.
QString DeepFolder(const QString& root, int depth)
{
    // Builds the path only and creates nothing. Each level adds a slash and 40 letters, so a depth
    // of 8 adds 8 * 41 = 328 characters to the root.
    QString folder = root;
    // The letter moves on with the level, from U+0430 up to U+044F, and starts again after 32
    // levels, so neighbouring levels have different names.
    for (int level = 0; level < depth; ++level)
        folder += QLatin1Char('/') + QString(40, QChar(0x0430 + level % 32));
    return folder;
}

// Gives `folder` the access list of `sddl` ("D:P(A;OICI;FA;;;WD)"), none
// inherited; false where the system does not keep it as given (wine maps
// access lists onto the POSIX modes and back, and protects none).
bool SetAccessList(const QString& folder, const wchar_t* sddl)
{
    // The conversion allocates the descriptor, and it is given back with LocalFree.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    // This will point into the descriptor, not to a copy, so the descriptor may be freed only
    // after the list has been applied. The string needs a "D:" part: without one the pointer stays
    // null, and a null list grants everyone full access.
    PACL list = nullptr;
    ::GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted);
    std::wstring path = Wide(folder);
    // The PROTECTED flag cuts the folder off from its parent's entries. Without it the rights of
    // the temporary folder would be added to those of the string, and a row such as "the owner
    // alone" would no longer test what it names.
    const DWORD error = ::SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT,
                                                DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                                nullptr, nullptr, list, nullptr);
    ::LocalFree(descriptor);
    if (error != ERROR_SUCCESS)
        return false;
    // Success of the call above does not prove that the list was kept, so the folder is asked
    // again. This second descriptor is a separate allocation with its own LocalFree.
    PSECURITY_DESCRIPTOR kept = nullptr;
    if (::GetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                                nullptr, &kept)
        != ERROR_SUCCESS)
        return false;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    // The protected flag stands for the whole list here: the entries themselves are not compared.
    // The answer is worked out before the descriptor it is read from is freed.
    const bool protectedList = ::GetSecurityDescriptorControl(kept, &control, &revision) && (control & SE_DACL_PROTECTED);
    ::LocalFree(kept);
    return protectedList;
}

}  // namespace

// Runs a step that must not fail, and fails the test with the standard
// error's text where it does.
#define MUST(step)                                                                                \
    do {                                                                                          \
        try {                                                                                     \
            step;                                                                                 \
        } catch (const files::EInOutError& error) {                                               \
            QFAIL(qPrintable(QStringLiteral(#step ": ") + QString::fromStdString(error.what())));  \
        }                                                                                         \
    } while (false)

// Each test function, and each row of a data table, runs in a temporary folder of its own. This is
// why the tests can compare the full list of files and so notice a leftover temporary file.
class WindowsFilesTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that init() can make a new folder and cleanup() can delete the old one
    // with all its content between tests.
    std::unique_ptr<QTemporaryDir> dir_;
    QString In(const QString& name) const { return dir_->filePath(name); }

private slots:
    // Qt Test calls init() before every test function and row, and cleanup() after it, also when
    // the test failed or was skipped.
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }
    void cleanup() { dir_.reset(); }

    void cyrillicPathsSaveAndRead()
    {
        const QString folder = In(QStringLiteral("Учитель/Задания"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/география.zdn");
        files::SaveFileSafely(Utf8(path), "первая");
        // The first save makes a new file, the second has to replace an existing one. Both ways
        // must take the Cyrillic path.
        files::SaveFileSafely(Utf8(path), "вторая");
        QCOMPARE(ReadBack(path), std::string("вторая"));
        files::InputFile input;
        input.Open(Utf8(path));
        // The size is in bytes, not letters: the six Cyrillic letters take two bytes each in
        // UTF-8, which makes 12.
        QCOMPARE(input.Size(), std::string("вторая").size());
        // One name in the list shows that neither save left a temporary file in the folder.
        QCOMPARE(FilesUnder(folder), QStringList{QStringLiteral("география.zdn")});
    }

    // Past 260 characters the path still leads to the one file it names.
    void longPathsWork()
    {
        const QString folder = DeepFolder(dir_->path(), 8);
        // Makes sure that the path really is past the 260 character limit, however short the
        // temporary folder's own path is.
        QVERIFY(folder.size() > 300);
        std::wstring path = L"\\\\?\\" + Wide(dir_->path());
        // The part after the root and its slash is split into the level names. CreateDirectoryW
        // makes one level at a time, so the path grows by one name per turn and each parent exists
        // before its child.
        for (const QString& part : folder.mid(dir_->path().size() + 1).split(QLatin1Char('/'))) {
            path += L"\\" + part.toStdWString();
            QVERIFY(::CreateDirectoryW(path.c_str(), nullptr));
        }
        const QString file = folder + QStringLiteral("/задание.zdn");
        // From here on the library gets the plain path without the prefix, as a program would pass
        // it.
        MUST(files::SaveFileSafely(Utf8(file), "длинный путь"));
        MUST(files::SaveFileSafely(Utf8(file), "длинный путь, снова"));
        std::string bytes;
        MUST(bytes = ReadBack(file));
        QCOMPARE(bytes, std::string("длинный путь, снова"));
        std::string name;
        // A different way of writing from SaveFileSafely, so it is tried at this length too.
        // Attempts are counted from 1, and with the name free the first one, "запись1.csv", is
        // taken.
        MUST(name = files::WriteNewFileInFolder(
                 Utf8(folder), [](int attempt) { return "запись" + std::to_string(attempt) + ".csv"; }, "x"));
        QCOMPARE(name, std::string("запись1.csv"));
        MUST(bytes = ReadBack(folder + QStringLiteral("/запись1.csv")));
        QCOMPARE(bytes, std::string("x"));
    }

    // Another program holds the file without sharing: the standard error,
    // the old file intact, nothing left beside it.
    void fileHeldByAnotherProgram()
    {
        const QString path = In(QStringLiteral("занят.zdn"));
        files::SaveFileSafely(Utf8(path), "старое");
        // A share mode of 0 makes every other opening of the file fail until this handle is
        // closed, even one from the same process. This stands in for the other program.
        const HANDLE held = ::CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
        QVERIFY(held != INVALID_HANDLE_VALUE);
        // The error is kept and compared only after the handle is closed: a failing QCOMPARE
        // returns at once and would leave the file held, and ReadBack below needs to open it.
        const int error = ErrorOf([&] { files::SaveFileSafely(Utf8(path), "новое"); });
        ::CloseHandle(held);
        QCOMPARE(error, EACCES);
        QCOMPARE(files::InOutErrorText(error), std::string("File access denied"));
        QCOMPARE(ReadBack(path), std::string("старое"));
        // The new bytes must not stay behind under another name after the refused save.
        QCOMPARE(FilesUnder(dir_->path()), QStringList{QStringLiteral("занят.zdn")});
    }

    void readOnlyFileIsRefused()
    {
        const QString path = In(QStringLiteral("только чтение.zdn"));
        files::SaveFileSafely(Utf8(path), "старое");
        QVERIFY(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
        // The attribute is taken off again before anything is compared, since a failed comparison
        // leaves the function and the file would stay read-only.
        const int error = ErrorOf([&] { files::SaveFileSafely(Utf8(path), "новое"); });
        ::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        QCOMPARE(files::InOutErrorText(error), std::string("File access denied"));
        QCOMPARE(ReadBack(path), std::string("старое"));
        QCOMPARE(FilesUnder(dir_->path()), QStringList{QStringLiteral("только чтение.zdn")});
    }

    // A save keeps the old file's attributes: ReplaceFileW, not a new file.
    void saveKeepsAttributes()
    {
        const QString path = In(QStringLiteral("скрытый.zdn"));
        files::SaveFileSafely(Utf8(path), "старое");
        QVERIFY(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
        files::SaveFileSafely(Utf8(path), "новое");
        // A new file put in place of the old one would have lost the attribute. The text compared
        // next shows that the content was replaced all the same.
        QVERIFY(::GetFileAttributesW(Wide(path).c_str()) & FILE_ATTRIBUTE_HIDDEN);
        QCOMPARE(ReadBack(path), std::string("новое"));
        QCOMPARE(FilesUnder(dir_->path()), QStringList{QStringLiteral("скрытый.zdn")});
    }

    void folderIsNoFile()
    {
        QVERIFY(QDir().mkpath(In(QStringLiteral("папка"))));
        const QString folder = In(QStringLiteral("папка"));
        // Reading and opening a folder give EACCES, while saving over one gives EISDIR, so a
        // caller can tell the user that the name belongs to a folder.
        QCOMPARE(ErrorOf([&] { ReadBack(folder); }), EACCES);
        QCOMPARE(ErrorOf([&] { files::InputFile().Open(Utf8(folder)); }), EACCES);
        QCOMPARE(ErrorOf([&] { files::SaveFileSafely(Utf8(folder), "x"); }), EISDIR);
    }

    // A link where the program names the file itself is refused; where the
    // user picked it, it is read through.
    void reparsePointRefused()
    {
        const QString target = In(QStringLiteral("цель.csv"));
        files::SaveFileSafely(Utf8(target), "цель");
        const QString link = In(QStringLiteral("ссылка.csv"));
        // The flag lets an account without the link privilege make the link where Windows is in
        // developer mode. Elsewhere the call can fail, and then the test is skipped.
        if (!::CreateSymbolicLinkW(Wide(link).c_str(), Wide(target).c_str(),
                                   SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
            QSKIP("this system makes no symbolic links for this account");
        std::string bytes;
        // This read has two uses: it finds out whether links work on this system at all, and its
        // bytes are the check that a link is followed when the caller allows it.
        if (ErrorOf([&] { bytes = files::ReadRegularFile(Utf8(link), 100, files::LastLink::Follow); }) != 0)
            QSKIP("this system's symbolic links lead nowhere (wine makes them but cannot follow them)");
        QCOMPARE(bytes, std::string("цель"));
        // The same link and the same target, but ReadBack passes LastLink::Refuse, so the answer
        // is ELOOP instead of the content.
        QCOMPARE(ErrorOf([&] { ReadBack(link); }), ELOOP);
        // A record never goes through a link under its name.
        QCOMPARE(files::WriteNewFileInFolder(
                     Utf8(dir_->path()),
                     [](int attempt) { return attempt == 1 ? std::string("ссылка.csv") : std::string("своя.csv"); },
                     "запись"),
                 std::string("своя.csv"));
        // The first attempt offered the link's own name. The target still has its old text, so
        // nothing was written through the link and the second name was used.
        QCOMPARE(ReadBack(target), std::string("цель"));
    }

    void devicesRefused_data()
    {
        // These paths are used as they are, not placed in the temporary folder, and must all be
        // refused with EACCES by reading, opening and saving alike.
        QTest::addColumn<QString>("path");
        // Windows takes a bare CON, NUL or COM1 for a device and not for a file in the current
        // folder.
        QTest::newRow("CON") << QStringLiteral("CON");
        QTest::newRow("NUL") << QStringLiteral("NUL");
        QTest::newRow("COM1") << QStringLiteral("COM1");
        // The test makes no such pipe, yet expects EACCES and not the error of a missing file.
        QTest::newRow("pipe") << QStringLiteral("\\\\.\\pipe\\lompar");
        // Without a backslash at the end this names the volume itself, not its root folder.
        QTest::newRow("device namespace") << QStringLiteral("\\\\.\\C:");
        QTest::newRow("global root") << QStringLiteral("\\\\?\\GLOBALROOT\\Device\\Null");
    }

    void devicesRefused()
    {
        QFETCH(QString, path);
        // Follow is the more permissive way to read, and a device must be refused even so. The
        // path goes through toStdString and not Utf8, so its separators stay as written in the
        // table.
        QCOMPARE(ErrorOf([&] { files::ReadRegularFile(path.toStdString(), 100, files::LastLink::Follow); }),
                 EACCES);
        QCOMPARE(ErrorOf([&] { files::InputFile().Open(path.toStdString()); }), EACCES);
        QCOMPARE(ErrorOf([&] { files::SaveFileSafely(path.toStdString(), "x"); }), EACCES);
    }

    void namesThatAreNoUtf8AreRefused()
    {
        // In UTF-8 the byte E9 opens a sequence of three bytes, but a full stop follows it, so the
        // name cannot be decoded. It must be refused, not saved under a name with some other
        // character put in.
        const std::string latin1 = Utf8(dir_->path()) + "\\caf\xE9.zdn";
        QCOMPARE(ErrorOf([&] { files::SaveFileSafely(latin1, "x"); }), EILSEQ);
        QCOMPARE(files::InOutErrorText(EILSEQ), std::string("Invalid filename"));
    }

    void sharePathsKeepTheirForm_data()
    {
        // The first column is what a user or a setting may give, the second the form handed to
        // Windows.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("system");
        // The two leading backslashes of a share give way to \\?\UNC\, and server, share and
        // folder follow unchanged.
        QTest::newRow("share") << QStringLiteral("\\\\server\\share\\Результаты 5А")
                               << QStringLiteral("\\\\?\\UNC\\server\\share\\Результаты 5А");
        QTest::newRow("share, slashes") << QStringLiteral("//server/share/Результаты 5А")
                                        << QStringLiteral("\\\\?\\UNC\\server\\share\\Результаты 5А");
        QTest::newRow("mapped drive") << QStringLiteral("M:\\Результаты 5А")
                                      << QStringLiteral("\\\\?\\M:\\Результаты 5А");
    }

    void sharePathsKeepTheirForm()
    {
        QFETCH(QString, path);
        QFETCH(QString, system);
        QCOMPARE(QString::fromStdWString(files::win::SystemPath(path.toStdString())), system);
        // The prefixed form looks much like the device paths of devicesRefused. Were it taken for
        // one, every file on a share would be refused.
        QVERIFY(!files::win::IsDevicePath(files::win::SystemPath(path.toStdString())));
    }

    // A journal on a share that cannot be reached: the standard error, no
    // crash, nothing written anywhere else.
    void unreachableShareFails()
    {
        const int error = ErrorOf([] {
            files::WriteNewFileInFolder("\\\\no-such-server\\share\\Результаты 5А",
                                        [](int) { return std::string("запись.csv"); }, "x");
        });
        // Just the fact of an EInOutError is checked, not its number, which is left open for the
        // network to decide.
        QVERIFY(error != 0);
    }

    // A mapped drive letter standing for a folder takes records as any folder.
    void mappedDriveTakesRecords()
    {
        QVERIFY(QDir().mkpath(In(QStringLiteral("Результаты 5А"))));
        const std::wstring target = Wide(In(QStringLiteral("Результаты 5А")));
        // An array and not a pointer to a literal, because the loop changes the letter in place.
        wchar_t drive[] = L"Q:";
        // Looks for a free letter from Q down to L. If all six are taken the loop ends at K, which
        // is then used without being asked about.
        for (; drive[0] > L'K'; --drive[0])
            if (::GetDriveTypeW((std::wstring(drive) + L"\\").c_str()) == DRIVE_NO_ROOT_DIR)
                break;
        const std::wstring device = L"\\??\\" + target;
        if (!::DefineDosDeviceW(DDD_RAW_TARGET_PATH, drive, device.c_str()))
            QSKIP("this system maps no drive letter for this account");
        // The letter can be defined and still lead nowhere. In that case it is removed by hand,
        // because the guard that does so is made only further down.
        if (::GetFileAttributesW((std::wstring(drive) + L"\\").c_str()) == INVALID_FILE_ATTRIBUTES) {
            ::DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_RAW_TARGET_PATH, drive, device.c_str());
            QSKIP("this system maps the letter but opens nothing through it (wine)");
        }
        std::string name;
        // The checks below leave the function as soon as one fails, so the letter is given back by
        // a guard. A letter left defined would outlive the test and point to a deleted folder.
        const auto unmap = qScopeGuard([&] { ::DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_RAW_TARGET_PATH, drive, device.c_str()); });
        // The backslash after the letter matters: "Q:" alone means the current folder on that
        // drive, "Q:\" its root.
        MUST(name = files::WriteNewFileInFolder(
                 QString::fromWCharArray(drive).toStdString() + "\\",
                 [](int attempt) { return "запись_" + std::to_string(attempt) + ".csv"; }, "данные"));
        QCOMPARE(name, std::string("запись_1.csv"));
        // Written through the letter but read through the real folder, which proves that the
        // record arrived there.
        QCOMPARE(ReadBack(In(QStringLiteral("Результаты 5А/запись_1.csv"))), std::string("данные"));
    }

    // A record never replaces a file, and its hidden temporary name goes.
    void recordNeverReplaces()
    {
        // Takes the name that the first attempt will ask for, so that attempt 1 finds "a_1.csv" in
        // use and attempt 2 gives "a_2.csv".
        files::SaveFileSafely(Utf8(In(QStringLiteral("a_1.csv"))), "чужая");
        const std::string name = files::WriteNewFileInFolder(
            Utf8(dir_->path()), [](int attempt) { return "a_" + std::to_string(attempt) + ".csv"; },
            "своя");
        QCOMPARE(name, std::string("a_2.csv"));
        QCOMPARE(ReadBack(In(QStringLiteral("a_1.csv"))), std::string("чужая"));
        QCOMPARE(ReadBack(In(QStringLiteral("a_2.csv"))), std::string("своя"));
        // The extra parentheses keep the macro from taking the comma inside the braces for one
        // between its own arguments.
        QCOMPARE(FilesUnder(dir_->path()), (QStringList{QStringLiteral("a_1.csv"), QStringLiteral("a_2.csv")}));
        // For a missing file the call returns a value with all bits set, so this check would fail
        // then too.
        QVERIFY(!(::GetFileAttributesW(Wide(In(QStringLiteral("a_2.csv"))).c_str()) & FILE_ATTRIBUTE_HIDDEN));
    }

    void recordInMissingFolder()
    {
        // A missing folder is reported and not created.
        QCOMPARE(files::InOutErrorText(ErrorOf([&] {
                     files::WriteNewFileInFolder(Utf8(In(QStringLiteral("нет"))),
                                                 [](int) { return std::string("a.csv"); }, "x");
                 })),
                 std::string("File not found"));
        files::SaveFileSafely(Utf8(In(QStringLiteral("файл"))), "x");
        // Here the name exists but is a file, and the error is ENOTDIR, different from that of a
        // missing folder.
        QCOMPARE(ErrorOf([&] {
                     files::WriteNewFileInFolder(Utf8(In(QStringLiteral("файл"))),
                                                 [](int) { return std::string("a.csv"); }, "x");
                 }),
                 ENOTDIR);
    }

    // Login and computer names that would make device names or carry
    // reserved characters still give a record that is a file of that name.
    void recordNamesWithReservedParts_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("host");
        QTest::newRow("devices") << QStringLiteral("CON") << QStringLiteral("NUL");
        // Windows drops a full stop or space at the end of a name, so these two would turn into
        // plain device names if they were merely compared with the list of devices.
        QTest::newRow("ports") << QStringLiteral("COM1.") << QStringLiteral("LPT1 ");
        QTest::newRow("characters") << QStringLiteral("a<b>:c\"d") << QStringLiteral("e/f\\g|h?i*");
        QTest::newRow("Cyrillic") << QStringLiteral("Учитель") << QStringLiteral("КЛАСС-5");
    }

    void recordNamesWithReservedParts()
    {
        QFETCH(QString, login);
        QFETCH(QString, host);
        std::string name;
        MUST(name = files::WriteNewFileInFolder(
                 Utf8(dir_->path()),
                 [&](int attempt) {
                     // The attempt goes into the second part of the name, so that a further
                     // attempt gives a different name while login and host stay the same.
                     return journal::ResultFileName("2026-03-05_09-07-01", "n" + std::to_string(attempt),
                                                    login.toStdString(), host.toStdString());
                 },
                 "запись"));
        // The folder must list exactly the name that was returned. A name cut at a colon or
        // stripped of its last character by Windows would show up here.
        QCOMPARE(FilesUnder(dir_->path()), QStringList{QString::fromStdString(name)});
        std::string bytes;
        MUST(bytes = ReadBack(In(QString::fromStdString(name))));
        QCOMPARE(bytes, std::string("запись"));
    }

    // The owner is told by the open file: the same account for the files
    // this account made, whichever way they are read, named as it logs on.
    void ownerOfWhatWasRead()
    {
        files::SaveFileSafely(Utf8(In(QStringLiteral("первый.csv"))), "1");
        files::SaveFileSafely(Utf8(In(QStringLiteral("второй.csv"))), "2");
        files::OwnedBytes first;
        // Bytes and owner come from one call, so both belong to the same opened file even if the
        // name is given to another file meanwhile.
        MUST(first = files::ReadRegularFileAndOwner(Utf8(In(QStringLiteral("первый.csv"))), 10,
                                                    files::LastLink::Refuse));
        QCOMPARE(first.bytes, std::string("1"));
        // The owner is kept as the text of a Windows security identifier, which starts with
        // "S-1-".
        QVERIFY2(first.owner.id.starts_with("S-1-"), first.owner.id.c_str());
        const files::FolderEntries entries(Utf8(dir_->path()), files::LastLink::Refuse);
        // The second file is reached through the opened folder instead of by path, and must give
        // an equal owner.
        QCOMPARE(entries.OpenFile("второй.csv").Owner(), first.owner);
        const std::optional<std::string> name = files::AccountName(first.owner);
        // Checked first because the next line dereferences the optional; QVERIFY leaves the
        // function when it is empty.
        QVERIFY(name);
        QCOMPARE(*name, files::LoginName());
        QCOMPARE(files::AccountName({"S-1-5-32-544"}), std::nullopt);  // Administrators, a group
        // Text that is no identifier, and an owner with no identifier at all, give no name instead
        // of an error.
        QCOMPARE(files::AccountName({"no identifier"}), std::nullopt);
        QCOMPARE(files::AccountName({}), std::nullopt);
    }

    void whatSaveReplaces()
    {
        const std::string missing = Utf8(In(QStringLiteral("нет.pdf")));
        // A missing target is an ordinary answer here and raises nothing.
        QVERIFY(!files::WhatSaveReplaces(missing).exists);
        const std::string file = Utf8(In(QStringLiteral("есть.pdf")));
        files::SaveFileSafely(file, "x");
        const files::SaveTarget target = files::WhatSaveReplaces(file);
        QVERIFY(target.exists);
        QVERIFY(!target.link);
        // For a plain file that is no link, the reported file is the very path that was asked
        // about, byte for byte.
        QCOMPARE(target.file, file);
        QVERIFY(target.fileExists);
        // A device name holds no file that a save could replace, so the answer is the same as for
        // a missing one.
        QVERIFY(!files::WhatSaveReplaces("NUL").exists);
    }

    // Only rights given to everyone (or every signed-in account, the guests,
    // the local users) to delete the folder's files make it open to others.
    void sharedFolderRights_data()
    {
        // The rights are in the SDDL text form: WD is everyone, BU the local users, AU the
        // signed-in accounts, SY the system and OW the owner. OICI passes an entry on to the files
        // and folders inside.
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("open");
        QTest::newRow("everyone, full control") << QStringLiteral("D:P(A;OICI;FA;;;WD)") << true;
        // The right to modify includes deleting, and OICI hands it on to each file. The full
        // control of the system account beside it does not count as others.
        QTest::newRow("users may modify") << QStringLiteral("D:P(A;OICI;0x1301bf;;;BU)(A;OICI;FA;;;SY)") << true;
        // Without OICI the files inherit nothing. The folder is open because of the right on the
        // folder itself to delete what is in it.
        QTest::newRow("signed-in accounts delete children")
            << QStringLiteral("D:P(A;;0x1200e9;;;AU)") << true;
        // Adding files is not replacing them: with neither right to delete, the files already
        // there stay as they are.
        QTest::newRow("everyone reads and adds files") << QStringLiteral("D:P(A;OICI;0x1200af;;;WD)") << false;
        QTest::newRow("the owner alone") << QStringLiteral("D:P(A;OICI;FA;;;OW)") << false;
    }

    void sharedFolderRights()
    {
        QFETCH(QString, rights);
        QFETCH(bool, open);
        // A folder that does not exist, and below it a file in place of a folder, both answer
        // false and raise nothing.
        QVERIFY(!files::OthersMayReplaceFiles(Utf8(In(QStringLiteral("нет")))));
        files::SaveFileSafely(Utf8(In(QStringLiteral("файл"))), "x");
        QVERIFY(!files::OthersMayReplaceFiles(Utf8(In(QStringLiteral("файл")))));
        const QString folder = In(QStringLiteral("класс"));
        QVERIFY(QDir().mkpath(folder));
        // A wchar_t has 16 bits on Windows, the same as a unit of QString, so the text can be
        // passed without a copy. The list is set before the question is asked, and a system that
        // does not keep it skips the row.
        if (!SetAccessList(folder, reinterpret_cast<const wchar_t*>(rights.utf16())))
            QSKIP("this system does not keep access lists as given (wine maps them onto POSIX modes)");
        QCOMPARE(files::OthersMayReplaceFiles(Utf8(folder)), open);
    }

    void readsStopAtTheLimit()
    {
        const QString path = In(QStringLiteral("большой.csv"));
        files::SaveFileSafely(Utf8(path), std::string(1000, 'x'));
        // One byte over the limit raises EFileTooLarge; the caller does not get the first 999
        // bytes as if they were the file.
        QVERIFY_THROWS_EXCEPTION(files::EFileTooLarge,
                                 files::ReadRegularFile(Utf8(path), 999, files::LastLink::Refuse));
        // The limit itself is still allowed: 1000 bytes pass with a limit of 1000.
        QCOMPARE(files::ReadRegularFile(Utf8(path), 1000, files::LastLink::Refuse).size(), 1000u);
    }
};

// Runs the tests with a QCoreApplication, so no window system is needed.
QTEST_GUILESS_MAIN(WindowsFilesTest)
#include "tst_windowsfiles.moc"
