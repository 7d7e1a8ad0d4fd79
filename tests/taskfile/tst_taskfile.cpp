// Tests of the task file format: the two line reads, the scramble, the fixed
// texts, and the lines the task file writer writes. How any file, a task file
// among them, is saved safely is tested in tests/files/tst_safefile*.cpp.
#include "AddressSpaceLimit.h"
#include "FileNames.h"
#include "LinuxOnly.h"
#include "FileTestSupport.h"
#include "InOutError.h"
#include "TaskFile.h"
#include "TaskContent.h"
#include "TaskFileReader.h"
#include "TaskFileWriter.h"

#include <QtTest>

#include <cerrno>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace std::string_view_literals;
using namespace files;
using namespace filetest;
using namespace taskfile;

namespace {

// ---------------------------------------------------------------- helpers --

// `count` successive fixed line reads.
QByteArrayList readFixedLines(const QString& path, int count)
{
    TaskFileReader reader;
    reader.OpenTaskFile(toStd(platform::EncodeFileName(path)));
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
    reader.OpenTaskFile(toStd(platform::EncodeFileName(path)));
    QByteArrayList lines;
    std::string text;
    while (lines.size() < cap && reader.ReadBodyLine(text))
        lines.append(toBytes(text));
    return lines;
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
    void lineReads_data();
    void lineReads();
    void fixedReadsThenBodyReads();
    void errorInsideLineReadInParts();
    void readVisitorSeesEveryByte_data();
    void readVisitorSeesEveryByte();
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
    void fillerLines();
    void fillerCodesOverManyWrites();
};

// ---------------------------------------------------------------- reading --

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
        reader.OpenTaskFile(toStd(platform::EncodeFileName(path)));
        reader.SkipLines(skip);
        QCOMPARE(toBytes(reader.ReadFixedLine()), expectedFixed.at(skip));
    }

    QCOMPARE(readBodyLines(path), body);

    // Gathered in one block, the same lines, each ending where `ends` says.
    {
        TaskFileReader reader;
        reader.OpenTaskFile(toStd(platform::EncodeFileName(path)));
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
        reader.OpenTaskFile(toStd(platform::EncodeFileName(path)));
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
    reader.OpenTaskFile(toStd(platform::EncodeFileName(path)));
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
    reader.OpenTaskFile(toStd(platform::EncodeFileName(path)));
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
    reader.OpenTaskFile(toStd(platform::EncodeFileName(path)));
    std::string block;
    std::vector<std::size_t> ends;
    int partsInsideLongLine = 0;
    QString error;
    {
        // Room for a few parts of the long line, not for all of it.
        LINUX_ONLY("a lowered address space limit");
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

// What the reader gives its visitor is the file, every byte once and in
// order, however the reading ended: the fingerprint of a task file is of
// the bytes read, and of all of them.
void TestTaskFile::readVisitorSeesEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray task = joinWithCrLf(numberedLines(40, 30));
    QTest::newRow("lines") << task;
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("end-of-file character, then more")
        << task + "\x1A" + QByteArray(200 * 1024, 'x') + "\r\nlast";
    QTest::newRow("end-of-file character at a body line's start")
        << task + "\r\n\x1A" + "after" + QByteArray(70 * 1024, '\x1A');
    QTest::newRow("longer than many reads") << joinWithCrLf(numberedLines(20000, 38));
    QTest::newRow("no line end") << QByteArray(300 * 1024, 'q');
}

void TestTaskFile::readVisitorSeesEveryByte()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.zdn");
    QVERIFY(writeFileBytes(path, bytes));
    QByteArray seen;
    int blocks = 0;
    ReadTaskContent(toStd(path.toLocal8Bit()), [&](std::string_view block) {
        seen += raw(block);
        ++blocks;
    });
    QCOMPARE(seen.size(), bytes.size());
    QVERIFY(seen == bytes);
    QVERIFY(blocks > 0 || bytes.isEmpty());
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

    LINUX_ONLY("named pipes in folders");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("folder"));
#ifndef _WIN32
    QCOMPARE(::mkfifo(toStd(platform::EncodeFileName(dir.filePath("pipe"))).c_str(), 0600), 0);
#endif
    const QString fullName = QDir::isAbsolutePath(name) ? name : dir.filePath(name);
    const std::string path = toStd(platform::EncodeFileName(fullName));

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
    writer.CreateTaskFile(toStd(platform::EncodeFileName(path)));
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
    writer.CreateTaskFile(toStd(platform::EncodeFileName(path)));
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
    writer.CreateTaskFile(toStd(platform::EncodeFileName(path)));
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
    writer.CreateTaskFile(toStd(platform::EncodeFileName(path)));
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

void TestTaskFile::fillerLines()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("task.tsk");

    TaskFileWriter writer;
    writer.CreateTaskFile(toStd(platform::EncodeFileName(path)));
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
    reader.OpenTaskFile(toStd(platform::EncodeFileName(path)));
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
    writer.CreateTaskFile(toStd(platform::EncodeFileName(path)));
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

QTEST_GUILESS_MAIN(TestTaskFile)
#include "tst_taskfile.moc"
