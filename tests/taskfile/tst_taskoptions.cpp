// Tests of the options line: what it holds reads back as it was, it is a
// filler line like any other, any damaged byte or value out of range makes
// it no options line at all, random filler is never taken for one, and the
// options are found among the ten filler lines.
#include "TaskFile.h"
#include "TaskOptions.h"

#include <QtTest>

#include <array>
#include <optional>
#include <random>
#include <string>

using namespace taskfile;

Q_DECLARE_METATYPE(taskfile::TaskOptions)

namespace {

QByteArray Bytes(std::string_view bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }
std::string_view View(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

TaskOptions Options(bool shuffleQuestions, bool shuffleAnswers, int askCount, int minutes, bool lenient,
                    bool severalAnswers, bool showReview)
{
    return {shuffleQuestions, shuffleAnswers, askCount, minutes, lenient, severalAnswers, showReview};
}

// A line of the options layout built by hand from its digits: "ПЗ", then
// `digits` (version, flags, count high and low, minutes high and low), then
// check digits that fit them, so that only the value under test is wrong.
QByteArray HandMade(std::array<int, 6> digits)
{
    std::array<int, 8> all{0xCF - 32, 0xC7 - 32};
    std::copy(digits.begin(), digits.end(), all.begin() + 2);
    int s1 = 0;
    int s2 = 0;
    QByteArray line;
    for (int digit : all) {
        s1 = (s1 + digit) % 194;
        s2 = (s2 + s1) % 194;
        line += char(32 + digit);
    }
    return line + char(32 + s1) + char(32 + s2);
}

std::string RandomFiller(std::mt19937& random)
{
    std::uniform_int_distribution<int> code(FillerFirstCode, FillerLastCode);
    std::string line(FillerLineLength, '\0');
    for (char& c : line)
        c = char(code(random));
    return line;
}

}  // namespace

class TestTaskOptions : public QObject {
    Q_OBJECT

    // The table of options that the line is tried with.
    static void OptionsTable();

private slots:
    void roundTrip_data() { OptionsTable(); }
    void roundTrip();
    void fillerBytes_data() { OptionsTable(); }
    void fillerBytes();
    void damagedByte_data() { OptionsTable(); }
    void damagedByte();
    void writtenBytes_data();
    void writtenBytes();
    void clamped_data();
    void clamped();
    void refused_data();
    void refused();
    void randomFiller();
    void found_data();
    void found();
};

void TestTaskOptions::OptionsTable()
{
    QTest::addColumn<TaskOptions>("options");
    QTest::newRow("default") << TaskOptions{};
    QTest::newRow("shuffle questions") << Options(true, false, 0, 0, false, false, true);
    QTest::newRow("shuffle answers") << Options(false, true, 0, 0, false, false, true);
    QTest::newRow("lenient") << Options(false, false, 0, 0, true, false, true);
    QTest::newRow("several answers") << Options(false, false, 0, 0, false, true, true);
    QTest::newRow("review hidden") << Options(false, false, 0, 0, false, false, false);
    QTest::newRow("ask 1") << Options(false, false, 1, 0, false, false, true);
    QTest::newRow("ask 193") << Options(false, false, 193, 0, false, false, true);
    QTest::newRow("ask 194") << Options(false, false, 194, 0, false, false, true);
    QTest::newRow("ask 225") << Options(false, false, 225, 0, false, false, true);
    QTest::newRow("1 minute") << Options(false, false, 0, 1, false, false, true);
    QTest::newRow("388 minutes") << Options(false, false, 0, 388, false, false, true);
    QTest::newRow("600 minutes") << Options(false, false, 0, 600, false, false, true);
    QTest::newRow("everything set") << Options(true, true, 225, 600, true, true, false);
    QTest::newRow("test of 20 in 15 minutes") << Options(true, true, 20, 15, false, false, true);
    QTest::newRow("check, lenient, several") << Options(true, false, 30, 45, true, true, false);
}

void TestTaskOptions::roundTrip()
{
    QFETCH(TaskOptions, options);
    const std::string line = OptionsLine(options);
    QCOMPARE(line.size(), std::size_t(FillerLineLength));
    const std::optional<TaskOptions> read = ParseOptionsLine(line);
    QVERIFY(read.has_value());
    QVERIFY(*read == options);
    QCOMPARE(IsDefault(options), QByteArray(QTest::currentDataTag()) == "default");
}

// Every byte is one a filler line may hold, so a reader that skips ten
// lines reads the file as it would with ordinary filler.
void TestTaskOptions::fillerBytes()
{
    QFETCH(TaskOptions, options);
    for (const char c : OptionsLine(options)) {
        const auto byte = static_cast<unsigned char>(c);
        QVERIFY2(byte >= 32 && byte <= 225, QByteArray::number(byte));
        QVERIFY(byte != 10 && byte != 13 && byte != 26);
    }
}

// Any byte changed to any other value, in or out of the filler range,
// makes the line no options line.
void TestTaskOptions::damagedByte()
{
    QFETCH(TaskOptions, options);
    const std::string line = OptionsLine(options);
    for (std::size_t at = 0; at < line.size(); ++at) {
        for (int value = 0; value < 256; ++value) {
            if (char(value) == line[at])
                continue;
            std::string damaged = line;
            damaged[at] = char(value);
            QVERIFY2(!ParseOptionsLine(damaged).has_value(),
                     qPrintable(QStringLiteral("byte %1 set to %2").arg(at + 1).arg(value)));
        }
    }
}

void TestTaskOptions::writtenBytes_data()
{
    QTest::addColumn<TaskOptions>("options");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("default") << TaskOptions{} << QByteArray("\xCF\xC7\x21\x20\x20\x20\x20\x20\xB5\x55");
    QTest::newRow("everything set") << Options(true, true, 225, 600, true, true, false)
                                    << QByteArray("\xCF\xC7\x21\x3F\x21\x3F\x23\x32\x47\xA7");
    QTest::newRow("shuffled, 20 in 15 minutes") << Options(true, false, 20, 15, false, false, true)
                                                << QByteArray("\xCF\xC7\x21\x21\x20\x34\x20\x2F\xD9\xA5");
}

// The layout as documented, byte for byte: files already written must keep
// reading the same.
void TestTaskOptions::writtenBytes()
{
    QFETCH(TaskOptions, options);
    QFETCH(QByteArray, line);
    QCOMPARE(Bytes(OptionsLine(options)), line);
    QCOMPARE(HandMade({1, line[3] - 32, line[4] - 32, line[5] - 32, line[6] - 32, line[7] - 32}), line);
}

void TestTaskOptions::clamped_data()
{
    QTest::addColumn<TaskOptions>("options");
    QTest::addColumn<TaskOptions>("read");
    QTest::newRow("ask 226") << Options(false, false, 226, 0, false, false, true)
                             << Options(false, false, 225, 0, false, false, true);
    QTest::newRow("ask -1") << Options(false, false, -1, 0, false, false, true) << TaskOptions{};
    QTest::newRow("601 minutes") << Options(false, false, 0, 601, false, false, true)
                                 << Options(false, false, 0, 600, false, false, true);
    QTest::newRow("-5 minutes") << Options(true, false, 0, -5, false, false, true)
                                << Options(true, false, 0, 0, false, false, true);
}

// A value out of range is written as the end of its range, never as a line
// that reads as no options.
void TestTaskOptions::clamped()
{
    QFETCH(TaskOptions, options);
    QFETCH(TaskOptions, read);
    const std::optional<TaskOptions> back = ParseOptionsLine(OptionsLine(options));
    QVERIFY(back.has_value());
    QVERIFY(*back == read);
}

void TestTaskOptions::refused_data()
{
    QTest::addColumn<QByteArray>("line");
    const QByteArray valid = Bytes(OptionsLine(Options(true, false, 20, 15, false, false, true)));
    QTest::newRow("hand-made valid, as a check of the maker") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("cut short") << valid.left(9);
    QTest::newRow("one byte more") << valid + 'A';
    QTest::newRow("with its CR") << valid + '\r';
    QTest::newRow("ordinary filler") << QByteArray("Filler#%&0");
    QTest::newRow("version 0") << HandMade({0, 1, 0, 20, 0, 15});
    QTest::newRow("version 2") << HandMade({2, 1, 0, 20, 0, 15});
    QTest::newRow("flag 32") << HandMade({1, 32, 0, 20, 0, 15});
    QTest::newRow("flags 193") << HandMade({1, 193, 0, 20, 0, 15});
    QTest::newRow("ask 226") << HandMade({1, 0, 1, 32, 0, 0});
    QTest::newRow("ask 37635") << HandMade({1, 0, 193, 193, 0, 0});
    QTest::newRow("601 minutes") << HandMade({1, 0, 0, 0, 3, 19});
    QTest::newRow("37635 minutes") << HandMade({1, 0, 0, 0, 193, 193});
    // Flags 1 and a count of 20 swapped read as no flags and 214 questions:
    // in range, so only the second check digit refuses it.
    QTest::newRow("neighbours swapped") << QByteArray(valid).replace(3, 2, valid.mid(4, 1) + valid.mid(3, 1));
}

void TestTaskOptions::refused()
{
    QFETCH(QByteArray, line);
    if (line.isNull()) {
        // The maker of the lines below gives a valid line when nothing is
        // out of range, so each of them fails for its own value alone.
        const std::optional<TaskOptions> read = ParseOptionsLine(View(HandMade({1, 1, 0, 20, 0, 15})));
        QVERIFY(read.has_value());
        QVERIFY(*read == Options(true, false, 20, 15, false, false, true));
        const std::optional<TaskOptions> limits = ParseOptionsLine(View(HandMade({1, 31, 1, 31, 3, 18})));
        QVERIFY(limits.has_value());
        QVERIFY(*limits == Options(true, true, 225, 600, true, true, false));
        return;
    }
    QVERIFY(!ParseOptionsLine(View(line)).has_value());
}

// A million filler lines drawn as the writers draw them: none is options.
void TestTaskOptions::randomFiller()
{
    std::mt19937 random(20240523);
    int taken = 0;
    for (int i = 0; i < 1'000'000; ++i)
        if (ParseOptionsLine(RandomFiller(random)))
            ++taken;
    QCOMPARE(taken, 0);
}

void TestTaskOptions::found_data()
{
    QTest::addColumn<QList<int>>("optionsAt");  // filler lines holding options, in the order written
    QTest::addColumn<int>("foundAt");           // which of them is found; -1 for none
    QTest::newRow("none") << QList<int>{} << -1;
    QTest::newRow("first line") << QList<int>{OptionsFillerLine} << 0;
    QTest::newRow("a middle line") << QList<int>{5} << 0;
    QTest::newRow("last line") << QList<int>{9} << 0;
    QTest::newRow("two, the first wins") << QList<int>{7, 2} << 1;
}

void TestTaskOptions::found()
{
    QFETCH(QList<int>, optionsAt);
    QFETCH(int, foundAt);
    const std::array<TaskOptions, 2> written = {Options(true, true, 20, 15, false, false, true),
                                                Options(false, false, 5, 0, true, true, false)};
    std::mt19937 random(7);
    for (int round = 0; round < 100; ++round) {
        std::array<std::string, FillerLineCount> lines;
        for (std::string& line : lines)
            line = RandomFiller(random);
        for (int i = 0; i < optionsAt.size(); ++i)
            lines[std::size_t(optionsAt[i])] = OptionsLine(written[std::size_t(i)]);
        const std::optional<TaskOptions> found = FindOptions(lines);
        if (foundAt < 0) {
            QVERIFY(!found.has_value());
        } else {
            QVERIFY(found.has_value());
            QVERIFY(*found == written[std::size_t(foundAt)]);
        }
    }
}

QTEST_APPLESS_MAIN(TestTaskOptions)
#include "tst_taskoptions.moc"
