// Tests of the task file library: the two line reads, the scramble, the fixed
// texts and the writer, including saves that fail.
#include "AddressSpaceLimit.h"
#include "FileSizeLimit.h"
#include "InOutError.h"
#include "TaskFile.h"
#include "TaskFileReader.h"
#include "TaskFileWriter.h"

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <optional>
#include <set>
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
using namespace taskfile;

namespace {

// ---------------------------------------------------------------- helpers --

// Bytes from a literal that may hold NUL bytes: use it with a ""sv literal.
QByteArray raw(std::string_view bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

std::string toStd(const QByteArray& bytes)
{
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QByteArray toBytes(const std::string& bytes) { return raw(bytes); }

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot open ") + path.toLocal8Bit() + ">";
    return file.readAll();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// Every entry of a folder, hidden ones included (the writer's temporary file
// starts with a dot).
QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// `count` successive fixed line reads.
QByteArrayList readFixedLines(const QString& path, int count)
{
    TaskFileReader reader;
    reader.OpenTaskFile(toStd(path.toLocal8Bit()));
    QByteArrayList lines;
    for (int i = 0; i < count; ++i)
        lines.append(toBytes(reader.ReadFixedLine()));
    return lines;
}

// Body line reads up to the end of the body. A reader that never ends would
// hang the test, so the count is capped.
QByteArrayList readBodyLines(const QString& path, int cap = 100000)
{
    TaskFileReader reader;
    reader.OpenTaskFile(toStd(path.toLocal8Bit()));
    QByteArrayList lines;
    std::string text;
    while (lines.size() < cap && reader.ReadBodyLine(text))
        lines.append(toBytes(text));
    return lines;
}

// The text of the EInOutError raised by `action`, or a note saying what
// happened instead.
QString errorText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EInOutError& error) {
        return QString::fromStdString(error.what());
    } catch (const std::exception& error) {
        return QStringLiteral("other exception: ") + QString::fromStdString(error.what());
    }
    return QStringLiteral("no error");
}

// Saves `lines` (plain) to `path` with the task file writer.
void saveLines(const QString& path, const QByteArrayList& lines)
{
    TaskFileWriter writer;
    writer.CreateTaskFile(toStd(path.toLocal8Bit()));
    for (const QByteArray& line : lines)
        writer.WritePlainLine(toStd(line));
    writer.CloseTaskFile();
}

// Lines numbered so that a lost, doubled or reordered piece shows up.
QByteArrayList numberedLines(int count, int width)
{
    QByteArrayList lines;
    for (int i = 0; i < count; ++i) {
        QByteArray line = QByteArray::number(i) + ':';
        while (line.size() < width)
            line.append(char('a' + (line.size() + i) % 26));
        lines.append(line);
    }
    return lines;
}

QByteArray joinWithCrLf(const QByteArrayList& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// A line of `length` varied letters.
QByteArray letters(int length)
{
    QByteArray text(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        text[i] = char('a' + i % 26);
    return text;
}

// Every character a teacher can type into the editor's text boxes.
QList<int> typableCodes()
{
    QList<int> codes{9, 10, 13};
    for (int code = 32; code <= 255; ++code)
        codes.append(code);
    return codes;
}

constexpr int ReaderBufferSize = 64 * 1024;
// Sizes of the parts a body is read in: around the buffer's size too, so that
// parts end at every place a buffer can end.
constexpr std::size_t PartSizes[] = {1, 3, 7, 1000, ReaderBufferSize - 1, ReaderBufferSize,
                                     ReaderBufferSize + 1};
constexpr int ExtraReadsPastEnd = 3;

}  // namespace

class TestTaskFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lineReads_data();
    void lineReads();
    void fixedReadsThenBodyReads();
    void errorInsideLineReadInParts();
    void openErrors_data();
    void openErrors();
    void errorTexts_data();
    void errorTexts();

    void scrambleAllCodes();
    void scrambleKnownTexts_data();
    void scrambleKnownTexts();
    void fixedTextLayout();
    void fixedTextsSurviveScramble_data();
    void fixedTextsSurviveScramble();

    void typedCharactersInsideLineRoundTrip();
    void typedCharactersAtLineStart();

    void writerExactBytes();
    void writerLargeSaveKeepsEveryByte();
    void saveFileSafelyWritesBytesAsGiven();
    void fillerLines();
    void fillerCodesOverManyWrites();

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

// ---------------------------------------------------------------- reading --

void TestTaskFile::initTestCase()
{
    QVERIFY(cache_.isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_.path()));
}

void TestTaskFile::lineReads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The texts of successive fixed line reads up to the end of the file;
    // the test reads a few more and expects them empty.
    QTest::addColumn<QByteArrayList>("fixed");
    // The texts of successive body line reads until one reports the end.
    QTest::addColumn<QByteArrayList>("body");

    QTest::newRow("LF") << QByteArray("ab\ncd\n") << QByteArrayList{"ab", "cd"}
                        << QByteArrayList{"ab", "cd"};
    QTest::newRow("CR LF") << QByteArray("ab\r\ncd\r\n") << QByteArrayList{"ab", "cd"}
                           << QByteArrayList{"ab", "cd"};
    QTest::newRow("lone CR mid-line") << QByteArray("ab\rcd\r\nef\r\n")
                                      << QByteArrayList{"abcd", "ef"}
                                      << QByteArrayList{"abcd", "ef"};
    QTest::newRow("CR at end of file") << QByteArray("ab\r\ncd\r") << QByteArrayList{"ab", "cd"}
                                       << QByteArrayList{"ab", "cd"};
    QTest::newRow("CR CR LF") << QByteArray("ab\r\r\ncd\r\n") << QByteArrayList{"ab", "cd"}
                              << QByteArrayList{"ab", "cd"};
    QTest::newRow("CR before byte 26") << QByteArray("ab\r\x1A" "x\r\ncd\r\n")
                                       << QByteArrayList{"ab", "cd"}
                                       << QByteArrayList{"ab", "cd"};
    QTest::newRow("byte 26 mid-line") << QByteArray("ab\x1A" "junk\r\ncd\r\n")
                                      << QByteArrayList{"ab", "cd"}
                                      << QByteArrayList{"ab", "cd"};
    QTest::newRow("byte 26 ending a line with LF") << QByteArray("ab\x1A" "j\ncd\n")
                                                   << QByteArrayList{"ab", "cd"}
                                                   << QByteArrayList{"ab", "cd"};
    QTest::newRow("byte 26 in skipped rest ends file")
        << QByteArray("ab\x1A" "junk\x1A" "more\r\ncd\r\nef\r\n") << QByteArrayList{"ab"}
        << QByteArrayList{"ab"};
    QTest::newRow("byte 26 at line start")
        << QByteArray("ab\r\n\x1A" "cd\r\nef\r\n") << QByteArrayList{"ab", "", "ef"}
        << QByteArrayList{"ab"};
    QTest::newRow("byte 26 after blanks at body line start")
        << raw("ab\r\n \t\r\n\0\x1A" "cd\r\nef\r\n"sv)
        << QByteArrayList{"ab", " \t", raw("\0"sv), "ef"} << QByteArrayList{"ab"};
    QTest::newRow("blank and whitespace-only lines")
        << QByteArray("ab\r\n\r\n\r\n  \t \r\n\n\r\ncd\r\n\r\n")
        << QByteArrayList{"ab", "", "", "  \t ", "", "", "cd", ""}
        << QByteArrayList{"ab", "cd"};
    QTest::newRow("only line ends") << QByteArray("\r\n\n\r\n") << QByteArrayList{"", "", ""}
                                    << QByteArrayList{};
    QTest::newRow("NUL and TAB at line start")
        << raw("\0\tab\r\n\t\0cd\0e\r\n"sv) << QByteArrayList{raw("\0\tab"sv), raw("\t\0cd\0e"sv)}
        << QByteArrayList{"ab", raw("cd\0e"sv)};
    QTest::newRow("leading spaces, trailing spaces kept")
        << QByteArray(" \t ab  \r\n\x1F!x\r\n") << QByteArrayList{" \t ab  ", "\x1F!x"}
        << QByteArrayList{"ab  ", "!x"};
    QTest::newRow("last line without line end") << QByteArray("ab\r\ncd")
                                                << QByteArrayList{"ab", "cd"}
                                                << QByteArrayList{"ab", "cd"};
    QTest::newRow("empty file") << QByteArray() << QByteArrayList{} << QByteArrayList{};

    const QByteArray longLine = letters(100000);
    QTest::newRow("100000-character line")
        << longLine + "\r\nnext\r\n" << QByteArrayList{longLine, "next"}
        << QByteArrayList{longLine, "next"};

    // The line starts at 0, crosses the first buffer boundary and its CR is
    // the last byte of the second buffer, its LF the first of the third.
    const QByteArray overTwoBuffers = letters(2 * ReaderBufferSize - 1);
    QTest::newRow("CR LF split across buffer boundary")
        << overTwoBuffers + "\r\ntail\r\n" << QByteArrayList{overTwoBuffers, "tail"}
        << QByteArrayList{overTwoBuffers, "tail"};

    const QByteArray beforeBoundary = letters(ReaderBufferSize - 1);
    QTest::newRow("lone CR at buffer boundary")
        << beforeBoundary + "\rzz\r\nnext\r\n" << QByteArrayList{beforeBoundary + "zz", "next"}
        << QByteArrayList{beforeBoundary + "zz", "next"};
    QTest::newRow("byte 26 in skipped rest after buffer boundary")
        << "ab\x1A" + QByteArray(ReaderBufferSize, 'j') + "\x1A" "x\r\ncd\r\n"
        << QByteArrayList{"ab"} << QByteArrayList{"ab"};

    // More than a buffer follows the byte 26 that ends the file, so the end
    // must hold although the file itself has not been read to its end.
    const QByteArray bigTail = letters(ReaderBufferSize + 100) + "\r\nef\r\n";
    QTest::newRow("byte 26 in skipped rest, more than a buffer after it")
        << "ab\x1A" "j\x1A" "x\r\n" + bigTail << QByteArrayList{"ab"} << QByteArrayList{"ab"};
    QTest::newRow("byte 26 at body line start, more than a buffer after it")
        << "ab\r\n\x1A" "x\r\n" + bigTail
        << QByteArrayList{"ab", "", letters(ReaderBufferSize + 100), "ef"} << QByteArrayList{"ab"};

    // Lines read in parts stop where a buffer runs out, among other places:
    // what the next buffer starts with still belongs to the line.
    const QByteArray oneBuffer = letters(ReaderBufferSize);
    QTest::newRow("blanks inside a line at buffer boundary")
        << oneBuffer + "  \x01x\r\nnext\r\n" << QByteArrayList{oneBuffer + "  \x01x", "next"}
        << QByteArrayList{oneBuffer + "  \x01x", "next"};
    QTest::newRow("byte 26 inside a line at buffer boundary")
        << oneBuffer + "\x1A" "junk\r\nnext\r\n" << QByteArrayList{oneBuffer, "next"}
        << QByteArrayList{oneBuffer, "next"};
    QTest::newRow("LF at buffer boundary") << oneBuffer + "\nnext\n"
                                           << QByteArrayList{oneBuffer, "next"}
                                           << QByteArrayList{oneBuffer, "next"};
    QTest::newRow("lone CR right after buffer boundary")
        << oneBuffer + "\rzz\r\nnext\r\n" << QByteArrayList{oneBuffer + "zz", "next"}
        << QByteArrayList{oneBuffer + "zz", "next"};

    // A line over many buffers whose lone CR is the last byte of the third
    // buffer and whose CR LF is split between the fifth and the sixth; the
    // next line, over two buffers, is cut short by byte 26.
    const QByteArray firstPiece = letters(3 * ReaderBufferSize - 5);
    const QByteArray secondPiece = letters(2 * ReaderBufferSize - 1);
    const QByteArray cutShort = letters(2 * ReaderBufferSize);
    QTest::newRow("lines over many buffers")
        << "ab\r\n" + firstPiece + "\r" + secondPiece + "\r\n" + cutShort + "\x1A" "j\r\nend"
        << QByteArrayList{"ab", firstPiece + secondPiece, cutShort, "end"}
        << QByteArrayList{"ab", firstPiece + secondPiece, cutShort, "end"};
    QTest::newRow("last line over buffers without line end")
        << "ab\r\n" + letters(2 * ReaderBufferSize + 7)
        << QByteArrayList{"ab", letters(2 * ReaderBufferSize + 7)}
        << QByteArrayList{"ab", letters(2 * ReaderBufferSize + 7)};

    const QByteArray blanks = QByteArray(ReaderBufferSize + 10, ' ');
    QTest::newRow("blank run across buffer boundary")
        << "ab\r\n" + blanks + "cd\r\n" << QByteArrayList{"ab", blanks + "cd"}
        << QByteArrayList{"ab", "cd"};
}

void TestTaskFile::lineReads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, fixed);
    QFETCH(QByteArrayList, body);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");
    QVERIFY(writeFileBytes(path, bytes));

    QByteArrayList expectedFixed = fixed;
    for (int i = 0; i < ExtraReadsPastEnd; ++i)
        expectedFixed.append(QByteArray());
    QCOMPARE(readFixedLines(path, int(expectedFixed.size())), expectedFixed);

    // SkipLines(n) is n fixed line reads.
    for (int skip = 0; skip <= fixed.size(); ++skip) {
        TaskFileReader reader;
        reader.OpenTaskFile(toStd(path.toLocal8Bit()));
        reader.SkipLines(skip);
        QCOMPARE(toBytes(reader.ReadFixedLine()), expectedFixed.at(skip));
    }

    QCOMPARE(readBodyLines(path), body);

    // Gathered in one block, the same lines, each ending where `ends` says.
    {
        TaskFileReader reader;
        reader.OpenTaskFile(toStd(path.toLocal8Bit()));
        std::string block = "kept";
        std::vector<std::size_t> ends;
        reader.AppendBodyLines(block, ends);
        QByteArrayList gathered;
        std::size_t start = 4;
        for (const std::size_t end : ends) {
            gathered.append(toBytes(block.substr(start, end - start)));
            start = end;
        }
        QCOMPARE(start, block.size());
        QCOMPARE(gathered, body);
    }

    // Read in parts, unscrambled, the same lines. A part ends once it has
    // grown by its size, having grown by less than a buffer more, inside a
    // line or not: so even one line of many buffers is read in small steps.
    for (const std::size_t part : PartSizes) {
        TaskFileReader reader;
        reader.OpenTaskFile(toStd(path.toLocal8Bit()));
        std::string block;
        std::vector<std::size_t> ends;
        qsizetype parts = 0;
        for (;;) {
            const std::size_t before = block.size();
            if (!ReadUnscrambledBodyPart(reader, block, ends, part))
                break;
            ++parts;
            QVERIFY2(block.size() - before >= part, qPrintable(QString::number(part)));
            QVERIFY2(block.size() - before < part + ReaderBufferSize,
                     qPrintable(QString::number(part)));
            QVERIFY(parts <= bytes.size());
        }
        QByteArrayList gathered;
        std::size_t start = 0;
        for (const std::size_t end : ends) {
            gathered.append(toBytes(Scramble(block.substr(start, end - start))));
            start = end;
        }
        QCOMPARE(start, block.size());
        QCOMPARE(gathered, body);
    }

    // Once the body has ended it stays ended.
    TaskFileReader reader;
    reader.OpenTaskFile(toStd(path.toLocal8Bit()));
    std::string text;
    for (qsizetype i = 0; i < body.size(); ++i) {
        QVERIFY(reader.ReadBodyLine(text));
        QVERIFY(!text.empty());
    }
    for (int i = 0; i < ExtraReadsPastEnd; ++i)
        QVERIFY(!reader.ReadBodyLine(text));
}

// A task file is a fixed header read line by line followed by a body; both
// reads continue from where the other stopped.
void TestTaskFile::fixedReadsThenBodyReads()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");
    QVERIFY(writeFileBytes(path, "head\r\n\r\n  x\r\nskip1\r\nskip2\r\n"
                                 "\r\n body1\r\n\r\nbody2\r\n"));

    TaskFileReader reader;
    reader.OpenTaskFile(toStd(path.toLocal8Bit()));
    QCOMPARE(toBytes(reader.ReadFixedLine()), QByteArray("head"));
    QCOMPARE(toBytes(reader.ReadFixedLine()), QByteArray(""));
    QCOMPARE(toBytes(reader.ReadFixedLine()), QByteArray("  x"));
    reader.SkipLines(2);
    std::string text;
    QVERIFY(reader.ReadBodyLine(text));
    QCOMPARE(toBytes(text), QByteArray("body1"));
    QCOMPARE(toBytes(reader.ReadFixedLine()), QByteArray(""));
    QVERIFY(reader.ReadBodyLine(text));
    QCOMPARE(toBytes(text), QByteArray("body2"));
    QVERIFY(!reader.ReadBodyLine(text));
    QCOMPARE(toBytes(reader.ReadFixedLine()), QByteArray(""));
}

// Memory running out inside a long line read in parts ends the read as any
// read error does: the complete lines stay, the unfinished line goes, its
// bytes read by the earlier parts too, and the error reaches the caller.
void TestTaskFile::errorInsideLineReadInParts()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer ends the process where memory runs out instead of throwing");
#endif
    constexpr std::size_t Mebibyte = 1024 * 1024;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");
    const QByteArray longLine(qsizetype(32 * Mebibyte), 'x');
    QVERIFY(writeFileBytes(path, "ab\r\n cd\r\n" + longLine + "\r\nef\r\n"));

    TaskFileReader reader;
    reader.OpenTaskFile(toStd(path.toLocal8Bit()));
    std::string block;
    std::vector<std::size_t> ends;
    int partsInsideLongLine = 0;
    QString error;
    {
        // Room for a few parts of the long line, not for all of it.
        AddressSpaceLimit limit(16 * Mebibyte);
        QVERIFY(limit.active());
        error = errorText([&] {
            while (ReadUnscrambledBodyPart(reader, block, ends, Mebibyte))
                partsInsideLongLine += ends.size() == 2 && block.size() > ends.back() ? 1 : 0;
        });
    }
    QCOMPARE(error, QStringLiteral("I/O error 12"));
    QVERIFY(partsInsideLongLine > 0);
    QCOMPARE(ends.size(), std::size_t(2));
    QCOMPARE(ends[0], std::size_t(2));
    QCOMPARE(ends[1], std::size_t(4));
    QCOMPARE(toBytes(Scramble(block)), QByteArray("abcd"));
}

void TestTaskFile::openErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    QTest::newRow("missing file") << "missing.tsk" << "File not found";
    QTest::newRow("missing folder") << "missing/task.tsk" << "File not found";
    QTest::newRow("directory") << "folder" << "File access denied";
    QTest::newRow("named pipe") << "pipe" << "File access denied";
    QTest::newRow("device") << "/dev/zero" << "File access denied";
}

void TestTaskFile::openErrors()
{
    QFETCH(QString, name);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QCOMPARE(::mkfifo(toStd(dir.filePath("pipe").toLocal8Bit()).c_str(), 0600), 0);
    const QString fullName = QDir::isAbsolutePath(name) ? name : dir.filePath(name);
    const std::string path = toStd(fullName.toLocal8Bit());

    TaskFileReader reader;
    QCOMPARE(errorText([&] { reader.OpenTaskFile(path); }), error);
}

void TestTaskFile::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("ENOENT") << ENOENT << "File not found";
    QTest::newRow("ENOTDIR") << ENOTDIR << "File not found";
    QTest::newRow("EINVAL") << EINVAL << "Invalid filename";
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << "Invalid filename";
    QTest::newRow("EMFILE") << EMFILE << "Too many open files";
    QTest::newRow("EACCES") << EACCES << "File access denied";
    QTest::newRow("EISDIR") << EISDIR << "File access denied";
    QTest::newRow("ENOSPC") << ENOSPC << "Disk full";
    QTest::newRow("EFBIG") << EFBIG << "Disk full";
    QTest::newRow("EIO") << EIO << QStringLiteral("I/O error %1").arg(EIO);
}

void TestTaskFile::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(InOutErrorText(code)), text);
    try {
        RaiseInOutError(code);
        QFAIL("RaiseInOutError returned");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromUtf8(error.what()), text);
        const auto* inOut = dynamic_cast<const EInOutError*>(&error);
        QVERIFY(inOut != nullptr);
        QCOMPARE(inOut->ErrorCode(), code);
    }
}

// --------------------------------------------------------------- scramble --

void TestTaskFile::scrambleAllCodes()
{
    std::string all;
    for (int code = 0; code < 256; ++code)
        all.push_back(char(code));

    const std::string scrambled = Scramble(all);
    QCOMPARE(scrambled.size(), size_t(256));
    for (int code = 0; code < 256; ++code)
        QCOMPARE(int(static_cast<unsigned char>(scrambled[size_t(code)])), (code + 255) % 256);
    QCOMPARE(toBytes(Unscramble(scrambled)), toBytes(all));

    // Unscramble is the inverse in both directions.
    const std::string unscrambled = Unscramble(all);
    for (int code = 0; code < 256; ++code)
        QCOMPARE(int(static_cast<unsigned char>(unscrambled[size_t(code)])), (code + 1) % 256);
    QCOMPARE(toBytes(Scramble(unscrambled)), toBytes(all));
}

void TestTaskFile::scrambleKnownTexts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("scrambled");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("latin") << QByteArray("Abc") << QByteArray("@ab");
    QTest::newRow("space and bang") << QByteArray(" !") << QByteArray("\x1F ");
    QTest::newRow("line ends and TAB") << QByteArray("\t\n\r") << QByteArray("\x08\x09\x0C");
    QTest::newRow("NUL wraps to 255") << raw("\0x"sv) << QByteArray("\xFFw");
    // "тест"
    QTest::newRow("cyrillic") << QByteArray("\xF2\xE5\xF1\xF2") << QByteArray("\xF1\xE4\xF0\xF1");
    QTest::newRow("ya and yo") << QByteArray("\xFF\xB8") << QByteArray("\xFE\xB7");
}

void TestTaskFile::scrambleKnownTexts()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, scrambled);

    QCOMPARE(toBytes(Scramble(toStd(text))), scrambled);
    QCOMPARE(toBytes(Unscramble(toStd(scrambled))), text);
}

// ------------------------------------------------------------ fixed texts --

void TestTaskFile::fixedTextLayout()
{
    QCOMPARE(CorrectAnswerLabel.size(), size_t(18));
    // The answer letter follows the label directly.
    QCOMPARE(CorrectAnswerLabel.size() + 1, CorrectLetterPosition);
    // "Правильный ответ: "
    QCOMPARE(toBytes(CorrectAnswerLabel),
             QByteArray("\xCF\xF0\xE0\xE2\xE8\xEB\xFC\xED\xFB\xE9 \xEE\xF2\xE2\xE5\xF2: "));

    for (size_t i = 0; i < AnswerPrefixes.size(); ++i) {
        const std::string& prefix = AnswerPrefixes[i];
        QCOMPARE(prefix.size(), size_t(3));
        QCOMPARE(int(static_cast<unsigned char>(prefix[0])), 0xE0 + int(i));
        QCOMPARE(toBytes(prefix.substr(1)), QByteArray(") "));
        QCOMPARE(toBytes(AnswerLetters[i]), toBytes(prefix.substr(0, 1)));
    }
}

void TestTaskFile::fixedTextsSurviveScramble_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("TestKindMarker") << toBytes(TestKindMarker);
    QTest::newRow("CheckKindMarker") << toBytes(CheckKindMarker);
    QTest::newRow("NoPasswordMarker") << toBytes(NoPasswordMarker);
    QTest::newRow("CorrectAnswerLabel") << toBytes(CorrectAnswerLabel);
    for (size_t i = 0; i < AnswerPrefixes.size(); ++i)
        QTest::addRow("AnswerPrefixes[%d]", int(i)) << toBytes(AnswerPrefixes[i]);
    // A whole correct-answer line as the editor stores it.
    QTest::newRow("correct-answer line") << toBytes(CorrectAnswerLabel + AnswerPrefixes[2]);
}

void TestTaskFile::fixedTextsSurviveScramble()
{
    QFETCH(QByteArray, text);

    QVERIFY(!text.isEmpty());
    const QByteArray scrambled = toBytes(Scramble(toStd(text)));
    for (qsizetype i = 0; i < scrambled.size(); ++i) {
        const int code = static_cast<unsigned char>(scrambled[i]);
        QVERIFY2(code != 10 && code != 13 && code != 26,
                 qPrintable(QStringLiteral("byte %1 is stored as %2").arg(i).arg(code)));
    }
    QVERIFY2(static_cast<unsigned char>(scrambled[0]) > 32,
             qPrintable(QStringLiteral("first byte is stored as %1")
                            .arg(int(static_cast<unsigned char>(scrambled[0])))));

    // And so the text comes back whole through a saved file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");
    TaskFileWriter writer;
    writer.CreateTaskFile(toStd(path.toLocal8Bit()));
    writer.WriteScrambledLine(toStd(text));
    writer.CloseTaskFile();
    const QByteArrayList lines = readBodyLines(path);
    QCOMPARE(lines.size(), qsizetype(1));
    QCOMPARE(toBytes(Unscramble(toStd(lines[0]))), text);
}

// ----------------------------------------------------- typed text round trip --

// Any typed character after the first one of a line comes back unchanged;
// one file holds a line per character and a line with all of them.
void TestTaskFile::typedCharactersInsideLineRoundTrip()
{
    QByteArrayList texts;
    QByteArray all = "A";
    for (int code : typableCodes()) {
        texts.append(QByteArray("A") + char(code) + "Z");
        all.append(char(code));
    }
    texts.append(all);
    texts.append(all + all);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");
    TaskFileWriter writer;
    writer.CreateTaskFile(toStd(path.toLocal8Bit()));
    for (const QByteArray& text : texts)
        writer.WriteScrambledLine(toStd(text));
    writer.CloseTaskFile();

    QByteArrayList back;
    for (const QByteArray& line : readBodyLines(path))
        back.append(toBytes(Unscramble(toStd(line))));
    QCOMPARE(back, texts);
}

// At the start of a line the body read drops whatever is stored as 32 or
// less; with the offset of 255 that is exactly TAB, LF, CR, space and "!".
void TestTaskFile::typedCharactersAtLineStart()
{
    const QList<int> codes = typableCodes();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");
    TaskFileWriter writer;
    writer.CreateTaskFile(toStd(path.toLocal8Bit()));
    for (int code : codes)
        writer.WriteScrambledLine(std::string(1, char(code)) + "Z");
    writer.CloseTaskFile();

    const QByteArrayList lines = readBodyLines(path);
    QCOMPARE(lines.size(), codes.size());

    QList<int> dropped;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QByteArray text = toBytes(Unscramble(toStd(lines[i])));
        const QByteArray whole = QByteArray(1, char(codes[i])) + "Z";
        if (text == "Z")
            dropped.append(codes[i]);
        else
            QCOMPARE(text, whole);
    }
    QCOMPARE(dropped, (QList<int>{9, 10, 13, 32, 33}));
}

// ---------------------------------------------------------------- writing --

void TestTaskFile::writerExactBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");

    TaskFileWriter writer;
    writer.CreateTaskFile(toStd(path.toLocal8Bit()));
    writer.WritePlainLine("\xF2\xE5\xF1\xF2");  // "тест"
    writer.WritePlainLine("");
    writer.WriteScrambledLine("Abc !");
    writer.WriteScrambledLine("\xE0) \xFF");  // "а) я"
    writer.WriteScrambledLine("");
    writer.CloseTaskFile();

    const QByteArray expected = "\xF2\xE5\xF1\xF2\r\n"
                                "\r\n"
                                "@ab\x1F \r\n"
                                "\xDF(\x1F\xFE\r\n"
                                "\r\n";
    const QByteArray bytes = fileBytes(path);
    QCOMPARE(bytes, expected);
    QVERIFY(bytes.endsWith("\r\n"));
    QVERIFY(!bytes.contains('\x1A'));
    QCOMPARE(folderEntries(dir.path()), QStringList{"task.tsk"});
}

// More than the writer keeps in memory at once: every line arrives in order.
void TestTaskFile::writerLargeSaveKeepsEveryByte()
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
void TestTaskFile::saveFileSafelyWritesBytesAsGiven()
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

void TestTaskFile::fillerLines()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");

    TaskFileWriter writer;
    writer.CreateTaskFile(toStd(path.toLocal8Bit()));
    writer.WritePlainLine("head");
    writer.WriteFillerLines();
    writer.WritePlainLine("tail");
    writer.CloseTaskFile();

    const QByteArray bytes = fileBytes(path);
    QCOMPARE(bytes.size(), qsizetype(6 + FillerLineCount * (FillerLineLength + 2) + 6));
    QVERIFY(bytes.startsWith("head\r\n"));
    QVERIFY(bytes.endsWith("\r\ntail\r\n"));

    const QByteArrayList lines = readFixedLines(path, 1 + FillerLineCount + 2);
    QCOMPARE(lines.size(), qsizetype(13));
    QCOMPARE(lines.first(), QByteArray("head"));
    for (int i = 1; i <= FillerLineCount; ++i) {
        const QByteArray& line = lines[i];
        QCOMPARE(line.size(), qsizetype(FillerLineLength));
        for (char c : line) {
            const int code = static_cast<unsigned char>(c);
            QVERIFY2(code >= 32 && code <= 225, qPrintable(QString::number(code)));
        }
        // What was read is what was stored.
        QCOMPARE(bytes.mid(6 + (i - 1) * 12, 12), line + "\r\n");
    }
    QCOMPARE(lines[11], QByteArray("tail"));
    QCOMPARE(lines[12], QByteArray());

    // The reader passes over the filler with SkipLines.
    TaskFileReader reader;
    reader.OpenTaskFile(toStd(path.toLocal8Bit()));
    QCOMPARE(toBytes(reader.ReadFixedLine()), QByteArray("head"));
    reader.SkipLines(FillerLineCount);
    QCOMPARE(toBytes(reader.ReadFixedLine()), QByteArray("tail"));
}

// 20000 filler characters: every code from 32 to 225 turns up (each one is
// missed with a chance of about e^-103) and nothing else does.
void TestTaskFile::fillerCodesOverManyWrites()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");
    constexpr int Blocks = 200;

    TaskFileWriter writer;
    writer.CreateTaskFile(toStd(path.toLocal8Bit()));
    for (int i = 0; i < Blocks; ++i)
        writer.WriteFillerLines();
    writer.CloseTaskFile();

    const QByteArrayList lines = readFixedLines(path, Blocks * FillerLineCount + 1);
    QCOMPARE(lines.last(), QByteArray());
    std::set<int> seen;
    for (int i = 0; i < Blocks * FillerLineCount; ++i) {
        QCOMPARE(lines[i].size(), qsizetype(FillerLineLength));
        for (char c : lines[i])
            seen.insert(static_cast<unsigned char>(c));
    }
    QCOMPARE(*seen.begin(), 32);
    QCOMPARE(*seen.rbegin(), 225);
    QCOMPARE(seen.size(), size_t(225 - 32 + 1));
}

// ------------------------------------------------------------ failed saves --

void TestTaskFile::saveErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    QTest::newRow("folder does not exist") << "missing/task.tsk" << "File not found";
    QTest::newRow("target is a directory") << "folder" << "File access denied";
}

void TestTaskFile::saveErrors()
{
    QFETCH(QString, name);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QVERIFY(writeFileBytes(dir.filePath("folder/inside.txt"), "inside\n"));
    const std::string path = toStd(dir.filePath(name).toLocal8Bit());

    QCOMPARE(errorText([&] {
                 TaskFileWriter writer;
                 writer.CreateTaskFile(path);
                 writer.WritePlainLine("line");
                 writer.CloseTaskFile();
             }),
             error);
    // Nothing was created or changed.
    QCOMPARE(folderEntries(dir.path()), QStringList{"folder"});
    QCOMPARE(folderEntries(dir.filePath("folder")), QStringList{"inside.txt"});
    QCOMPARE(fileBytes(dir.filePath("folder/inside.txt")), QByteArray("inside\n"));
}

void TestTaskFile::diskFullLeavesOldFile_data()
{
    QTest::addColumn<int>("lineCount");

    // Small enough to stay in memory until CloseTaskFile.
    QTest::newRow("fails when closing") << 20;
    // Big enough to reach the disk while the lines are being written.
    QTest::newRow("fails while writing") << 2000;
}

void TestTaskFile::diskFullLeavesOldFile()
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

void TestTaskFile::destroyedWriterLeavesOldFile_data()
{
    QTest::addColumn<int>("lineCount");
    // Whether the lines must already be in a file beside the target.
    QTest::addColumn<bool>("onDisk");

    QTest::newRow("nothing written") << 0 << false;
    QTest::newRow("a few lines") << 5 << false;
    QTest::newRow("past the memory buffer") << 2000 << true;
}

void TestTaskFile::destroyedWriterLeavesOldFile()
{
    QFETCH(int, lineCount);
    QFETCH(bool, onDisk);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");
    const QByteArray old = joinWithCrLf(numberedLines(40, 30));
    QVERIFY(writeFileBytes(path, old));

    {
        TaskFileWriter writer;
        writer.CreateTaskFile(toStd(path.toLocal8Bit()));
        for (const QByteArray& line : numberedLines(lineCount, 50))
            writer.WritePlainLine(toStd(line));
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

void TestTaskFile::successfulSaveReplacesOldFile()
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
    TaskFileWriter writer;
    writer.CreateTaskFile(toStd(path.toLocal8Bit()));
    writer.WriteScrambledLine("b");
    writer.CloseTaskFile();
    writer.CreateTaskFile(toStd(path.toLocal8Bit()));
    writer.WriteScrambledLine("c");
    writer.CloseTaskFile();
    QCOMPARE(fileBytes(path), QByteArray("b\r\n"));
    QCOMPARE(folderEntries(dir.path()), QStringList{"task.tsk"});
}

// ------------------------------------- killed saves, long names, links --

void TestTaskFile::killedSaveLeavesNothing_data()
{
    QTest::addColumn<int>("lineCount");
    // Whether the lines must have reached the disk before the kill.
    QTest::addColumn<bool>("onDisk");

    QTest::newRow("killed right after CreateTaskFile") << 0 << false;
    QTest::newRow("killed with a few lines in memory") << 5 << false;
    QTest::newRow("killed after megabytes written") << 40000 << true;
}

void TestTaskFile::killedSaveLeavesNothing()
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
        TaskFileWriter writer;
        writer.CreateTaskFile(toStd(path.toLocal8Bit()));
        for (const QByteArray& line : lines)
            writer.WritePlainLine(toStd(line));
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

void TestTaskFile::longNameSave_data()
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

void TestTaskFile::longNameSave()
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

void TestTaskFile::saveThroughLinks_data()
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

void TestTaskFile::saveThroughLinks()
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

void TestTaskFile::saveThroughLinkKeepsPermissions_data()
{
    QTest::addColumn<int>("permissions");
    QTest::addColumn<QString>("error");

    QTest::newRow("0640") << 0640 << "no error";
    QTest::newRow("0755") << 0755 << "no error";
    QTest::newRow("0600") << 0600 << "no error";
    QTest::newRow("read-only 0444") << 0444 << "File access denied";
}

void TestTaskFile::saveThroughLinkKeepsPermissions()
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

void TestTaskFile::saveKeepsIdentity_data()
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

void TestTaskFile::saveKeepsIdentity()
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

void TestTaskFile::inPlaceFailureLeavesOldFile_data()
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
void TestTaskFile::inPlaceFailureLeavesOldFile()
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
                TaskFileWriter writer;
                writer.CreateTaskFile(toStd(path.toLocal8Bit()));
                if (!putBack)
                    limit.emplace(Limit);
                for (const QByteArray& line : lines)
                    writer.WritePlainLine(toStd(line));
                touched = fileBytes(path) != old;
                if (failure != "destroyed")
                    writer.CloseTaskFile();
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

QTEST_GUILESS_MAIN(TestTaskFile)
#include "tst_taskfile.moc"
