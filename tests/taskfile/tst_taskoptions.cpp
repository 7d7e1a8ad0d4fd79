// Tests of the options line: what it holds reads back as it was, it is a
// filler line like any other, any damaged byte, any two bytes swapped or any
// value out of range makes it no options line at all (for every set of
// options there is), lines of the first layout still read as they did,
// random filler is never taken for one, and the options are found among the
// ten filler lines.
#include "TaskFile.h"
#include "TaskOptions.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

constexpr std::array<int, 2> MarkerDigits{0xCF - 32, 0xC7 - 32};  // "ПЗ"
constexpr int WrittenModulus = 193;  // version 2
constexpr int FirstModulus = 194;    // version 1

// A line of the options layout built by hand from its digits: the marker,
// then `digits` (version, flags, count high and low, minutes high and low),
// then check digits modulo `modulus` that fit them, so that only the value
// under test is wrong.
QByteArray HandMade(std::array<int, 6> digits, int modulus = WrittenModulus,
                    std::array<int, 2> marker = MarkerDigits)
{
    std::array<int, 8> all{marker[0], marker[1]};
    std::copy(digits.begin(), digits.end(), all.begin() + 2);
    int s1 = 0;
    int s2 = 0;
    QByteArray line;
    for (int digit : all) {
        s1 = (s1 + digit) % modulus;
        s2 = (s2 + s1) % modulus;
        line += char(32 + digit);
    }
    return line + char(32 + s1) + char(32 + s2);
}

// The line of the first layout (version 1, digits 0 to 193) for the fields.
QByteArray FirstLayoutLine(int flags, int askCount, int minutes)
{
    return HandMade({1, flags, askCount / 194, askCount % 194, minutes / 194, minutes % 194}, FirstModulus);
}

TaskOptions FromFields(int flags, int askCount, int minutes)
{
    return Options((flags & 1) != 0, (flags & 2) != 0, askCount, minutes, (flags & 4) != 0, (flags & 8) != 0,
                   (flags & 16) == 0);
}

QByteArray Swapped(QByteArray line, int first, int second)
{
    std::swap(line[first], line[second]);
    return line;
}

// Sorts `keys` by their bits, 16 at a time from the lowest: four passes over
// millions of keys where std::sort takes several times as long.
void RadixSort(std::vector<std::uint64_t>& keys)
{
    std::vector<std::uint64_t> sorted(keys.size());
    std::vector<std::uint32_t> starts(std::size_t(1) << 16);
    for (int shift = 0; shift < 64; shift += 16) {
        std::ranges::fill(starts, 0);
        for (const std::uint64_t key : keys)
            ++starts[(key >> shift) & 0xFFFF];
        std::uint32_t start = 0;
        for (std::uint32_t& bucket : starts)
            start += std::exchange(bucket, start);
        for (const std::uint64_t key : keys)
            sorted[starts[(key >> shift) & 0xFFFF]++] = key;
        keys.swap(sorted);
    }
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
    void firstLayoutStillReads_data();
    void firstLayoutStillReads();
    void clamped_data();
    void clamped();
    void refused_data();
    void refused();
    void everyChangeOfEveryLineRefused();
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
    QTest::newRow("default") << TaskOptions{} << QByteArray("\xCF\xC7\x22\x20\x20\x20\x20\x20\xB7\x68");
    QTest::newRow("everything set") << Options(true, true, 225, 600, true, true, false)
                                    << QByteArray("\xCF\xC7\x22\x3F\x21\x40\x23\x35\x4E\xC1");
    QTest::newRow("shuffled, 20 in 15 minutes") << Options(true, false, 20, 15, false, false, true)
                                                << QByteArray("\xCF\xC7\x22\x21\x20\x34\x20\x2F\xDB\xB8");
    QTest::newRow("97 minutes") << Options(false, false, 0, 97, false, false, true)
                                << QByteArray("\xCF\xC7\x22\x20\x20\x20\x20\x81\x57\xC9");
}

// The layout written, version 2, byte for byte as documented.
void TestTaskOptions::writtenBytes()
{
    QFETCH(TaskOptions, options);
    QFETCH(QByteArray, line);
    QCOMPARE(Bytes(OptionsLine(options)), line);
    const auto digit = [&](int at) { return static_cast<unsigned char>(line[at]) - 32; };
    QCOMPARE(HandMade({2, digit(3), digit(4), digit(5), digit(6), digit(7)}), line);
}

void TestTaskOptions::firstLayoutStillReads_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<TaskOptions>("options");
    QTest::newRow("default") << QByteArray("\xCF\xC7\x21\x20\x20\x20\x20\x20\xB5\x55") << TaskOptions{};
    QTest::newRow("everything set") << QByteArray("\xCF\xC7\x21\x3F\x21\x3F\x23\x32\x47\xA7")
                                    << Options(true, true, 225, 600, true, true, false);
    QTest::newRow("shuffled, 20 in 15 minutes") << QByteArray("\xCF\xC7\x21\x21\x20\x34\x20\x2F\xD9\xA5")
                                                << Options(true, false, 20, 15, false, false, true);
    QTest::newRow("ask 193") << FirstLayoutLine(0, 193, 0) << Options(false, false, 193, 0, false, false, true);
    QTest::newRow("388 minutes") << FirstLayoutLine(0, 0, 388) << Options(false, false, 0, 388, false, false, true);
    // The blind spot of the first layout's modulus 194, read as it always
    // was: all questions in 97 minutes, bytes 6 and 8 swapped, passes as
    // 97 questions without a time limit.
    QTest::newRow("bytes 6 and 8 swapped") << Swapped(FirstLayoutLine(0, 0, 97), 5, 7)
                                           << Options(false, false, 97, 0, false, false, true);
}

// Files written with the first layout (version 1, modulo 194) keep their
// options, byte for byte as they were read when they were written.
void TestTaskOptions::firstLayoutStillReads()
{
    QFETCH(QByteArray, line);
    QFETCH(TaskOptions, options);
    const std::optional<TaskOptions> read = ParseOptionsLine(View(line));
    QVERIFY(read.has_value());
    QVERIFY(*read == options);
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
    // Each marker byte on its own, the check digits made to fit it.
    QTest::newRow("first marker byte") << HandMade({2, 1, 0, 20, 0, 15}, WrittenModulus, {0xCE - 32, 0xC7 - 32});
    QTest::newRow("second marker byte") << HandMade({2, 1, 0, 20, 0, 15}, WrittenModulus, {0xCF - 32, 0xC8 - 32});
    QTest::newRow("second marker byte, first layout")
        << HandMade({1, 1, 0, 20, 0, 15}, FirstModulus, {0xCF - 32, 0xC6 - 32});
    QTest::newRow("markers swapped") << HandMade({2, 1, 0, 20, 0, 15}, WrittenModulus, {0xC7 - 32, 0xCF - 32});
    QTest::newRow("version 0") << HandMade({0, 1, 0, 20, 0, 15});
    QTest::newRow("version 3") << HandMade({3, 1, 0, 20, 0, 15});
    QTest::newRow("version 2 summed as version 1") << HandMade({2, 1, 0, 20, 0, 15}, FirstModulus);
    QTest::newRow("version 1 summed as version 2") << HandMade({1, 1, 0, 20, 0, 15}, WrittenModulus);
    QTest::newRow("flag 32") << HandMade({2, 32, 0, 20, 0, 15});
    QTest::newRow("flags 192") << HandMade({2, 192, 0, 20, 0, 15});
    QTest::newRow("ask 226") << HandMade({2, 0, 1, 33, 0, 0});
    QTest::newRow("ask 37248") << HandMade({2, 0, 192, 192, 0, 0});
    QTest::newRow("601 minutes") << HandMade({2, 0, 0, 0, 3, 22});
    QTest::newRow("37248 minutes") << HandMade({2, 0, 0, 0, 192, 192});
    // Byte 225 is digit 193, which modulo 193 sums as 0: the written layout
    // takes it for no digit, wherever it stands.
    QTest::newRow("digit 193 as a count") << HandMade({2, 0, 0, 193, 0, 0});
    QTest::newRow("digit 193 as minutes") << HandMade({2, 0, 0, 0, 0, 193});
    QTest::newRow("digit 193 as flags") << HandMade({2, 193, 0, 0, 0, 0});
    QTest::newRow("first layout, ask 226") << HandMade({1, 0, 1, 32, 0, 0}, FirstModulus);
    QTest::newRow("first layout, 601 minutes") << HandMade({1, 0, 0, 0, 3, 19}, FirstModulus);
    // Flags 1 and a count of 20 swapped read as no flags and 214 questions:
    // in range, so only the second check digit refuses it.
    QTest::newRow("neighbours swapped") << Swapped(valid, 3, 4);
    // All questions in 97 minutes, bytes 6 and 8 swapped: 97 questions
    // without a limit, which the first layout's check let through.
    QTest::newRow("bytes 6 and 8 swapped") << Swapped(Bytes(OptionsLine(Options(false, false, 0, 97, false, false, true))), 5, 7);
}

void TestTaskOptions::refused()
{
    QFETCH(QByteArray, line);
    if (line.isNull()) {
        // The maker of the lines below gives a valid line when nothing is
        // out of range, so each of them fails for its own value alone.
        const std::optional<TaskOptions> read = ParseOptionsLine(View(HandMade({2, 1, 0, 20, 0, 15})));
        QVERIFY(read.has_value());
        QVERIFY(*read == Options(true, false, 20, 15, false, false, true));
        const std::optional<TaskOptions> limits = ParseOptionsLine(View(HandMade({2, 31, 1, 32, 3, 21})));
        QVERIFY(limits.has_value());
        QVERIFY(*limits == Options(true, true, 225, 600, true, true, false));
        const std::optional<TaskOptions> first =
            ParseOptionsLine(View(HandMade({1, 31, 1, 31, 3, 18}, FirstModulus)));
        QVERIFY(first.has_value());
        QVERIFY(*first == Options(true, true, 225, 600, true, true, false));
        return;
    }
    QVERIFY(!ParseOptionsLine(View(line)).has_value());
}

// Every valid set of options, 32 flags × 226 counts × 601 minutes: its line
// reads back as itself, and no single damaged byte and no two different
// bytes swapped leave a line that reads as options of either layout.
//
// The swaps go through the reader, 45 of them a line. Single bytes are 2,550
// changes a line, too many to read one by one within a test's time; they
// are shown over the lines the reader takes, every written line and every
// line of the first layout (each read here): every such line holds the
// marker, so a change of byte 1 or 2 leaves none of them; and two of them
// one change apart at byte k would agree on every byte but k, which no two
// do. That they are the only lines taken the other tests show: damagedByte
// tries all 256 values of every byte, and refused each rule on its own.
void TestTaskOptions::everyChangeOfEveryLineRefused()
{
    QElapsedTimer timer;
    timer.start();
    std::vector<std::uint64_t> taken;  // bytes 3 to 10 of every line read as options
    taken.reserve(std::size_t(2 * 32 * (MaxAskCount + 1) * (MaxMinutes + 1)));
    const auto bytes3To10 = [](std::string_view line) {
        std::uint64_t key = 0;
        for (std::size_t i = 2; i < line.size(); ++i)
            key |= std::uint64_t(static_cast<unsigned char>(line[i])) << (8 * (i - 2));
        return key;
    };
    long long misread = 0;
    long long swaps = 0;
    long long swapsTaken = 0;
    QString firstFault;
    for (int flags = 0; flags < 32; ++flags)
        for (int askCount = 0; askCount <= MaxAskCount; ++askCount)
            for (int minutes = 0; minutes <= MaxMinutes; ++minutes) {
                const TaskOptions options = FromFields(flags, askCount, minutes);
                const std::string line = OptionsLine(options);
                const QByteArray first = FirstLayoutLine(flags, askCount, minutes);
                const std::optional<TaskOptions> read = ParseOptionsLine(line);
                const std::optional<TaskOptions> readFirst = ParseOptionsLine(View(first));
                if (!read || !(*read == options) || !readFirst || !(*readFirst == options))
                    ++misread;
                taken.push_back(bytes3To10(line));
                taken.push_back(bytes3To10(View(first)));
                std::array<char, FillerLineLength> swapped;
                std::ranges::copy(line, swapped.begin());
                const std::string_view view(swapped.data(), swapped.size());
                for (std::size_t i = 0; i < swapped.size(); ++i)
                    for (std::size_t j = i + 1; j < swapped.size(); ++j) {
                        if (swapped[i] == swapped[j])
                            continue;
                        std::swap(swapped[i], swapped[j]);
                        ++swaps;
                        if (ParseOptionsLine(view)) {
                            if (firstFault.isEmpty())
                                firstFault = QStringLiteral("flags %1, %2 questions, %3 minutes: bytes %4 and %5")
                                                 .arg(flags).arg(askCount).arg(minutes).arg(i + 1).arg(j + 1);
                            ++swapsTaken;
                        }
                        std::swap(swapped[i], swapped[j]);
                    }
            }
    const qint64 readMs = timer.elapsed();
    QCOMPARE(misread, 0);
    QVERIFY2(swapsTaken == 0, qPrintable(QStringLiteral("%1 swaps taken, first %2").arg(swapsTaken).arg(firstFault)));

    long long oneByteApart = 0;
    std::vector<std::uint64_t> masked(taken.size());
    for (int byte = 3; byte <= FillerLineLength; ++byte) {
        const std::uint64_t keep = ~(std::uint64_t(0xFF) << (8 * (byte - 3)));
        std::ranges::transform(taken, masked.begin(), [keep](std::uint64_t key) { return key & keep; });
        RadixSort(masked);
        oneByteApart += std::ranges::end(masked) - std::ranges::unique(masked).begin();
    }
    QCOMPARE(oneByteApart, 0);
    qInfo("%lld lines of each layout, %lld swaps read: %lld ms, single bytes: %lld ms",
          (long long)taken.size() / 2, swaps, (long long)readMs, (long long)(timer.elapsed() - readMs));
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
