// Tests of the system's random bytes and of the generator seeded from them
// at its first draw: the bytes differ call by call, a request too large is
// refused, a generator asks the system once and only when it draws, and two
// generators draw differently.
#include "InOutError.h"
#include "SeededRandom.h"
#include "SystemRandom.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

namespace {

std::vector<std::uint32_t> Draws(files::SeededOnFirstDraw& random, int count)
{
    std::vector<std::uint32_t> numbers(std::size_t(count), 0);
    std::ranges::generate(numbers, std::ref(random));
    return numbers;
}

}  // namespace

class TestSystemRandom : public QObject {
    Q_OBJECT

private slots:
    void bytesDifferCallByCall();
    void tooManyBytesRefused();
    void seedDrawnOnFirstDrawOnly();
    void twoGeneratorsDrawDifferently();
    void givenSeedAsksNothing();
};

// 256 bytes twice: alike by chance once in 2^2048.
void TestSystemRandom::bytesDifferCallByCall()
{
    std::array<std::byte, files::MaxSystemRandomBytes> first{};
    std::array<std::byte, files::MaxSystemRandomBytes> second{};
    files::FillFromSystemRandom(first);
    files::FillFromSystemRandom(second);
    QVERIFY(first != second);
    QVERIFY(first != decltype(first){});
    files::FillFromSystemRandom({});  // nothing asked, nothing raised
}

void TestSystemRandom::tooManyBytesRefused()
{
    std::array<std::byte, files::MaxSystemRandomBytes + 1> bytes{};
    try {
        files::FillFromSystemRandom(bytes);
        QFAIL("no error raised");
    } catch (const files::EInOutError& error) {
        QCOMPARE(error.ErrorCode(), EINVAL);
    }
}

void TestSystemRandom::seedDrawnOnFirstDrawOnly()
{
    const std::int64_t before = files::SystemSeedsDrawn();
    files::SeededOnFirstDraw random;
    QCOMPARE(files::SystemSeedsDrawn(), before);
    Draws(random, 1);
    QCOMPARE(files::SystemSeedsDrawn(), before + 1);
    Draws(random, 10'000);
    QCOMPARE(files::SystemSeedsDrawn(), before + 1);
}

// Two generators of one process, as two runs of a program: 624 numbers
// alike by chance far less often than once in 2^2048.
void TestSystemRandom::twoGeneratorsDrawDifferently()
{
    files::SeededOnFirstDraw one;
    files::SeededOnFirstDraw two;
    QVERIFY(Draws(one, 624) != Draws(two, 624));
}

void TestSystemRandom::givenSeedAsksNothing()
{
    const std::int64_t before = files::SystemSeedsDrawn();
    files::SeededOnFirstDraw random;
    random.seed(7);
    std::mt19937 same(7);
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(random(), same());
    QCOMPARE(files::SystemSeedsDrawn(), before);
}

QTEST_APPLESS_MAIN(TestSystemRandom)
#include "tst_systemrandom.moc"
