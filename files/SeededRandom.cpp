/*
 * Seeds a std::mt19937 either from a given value or from system bytes; both ways set the flag that
 * keeps the next draw from seeding again.
 */
#include "SeededRandom.h"

#include "SystemRandom.h"

#include <array>
#include <atomic>

namespace files {

namespace {
std::atomic<std::int64_t> seedsDrawn{0};
}

void SeededOnFirstDraw::seed(result_type value)
{
    engine_.seed(value);
    seeded_ = true;
}

void SeededOnFirstDraw::SeedFromSystem()
{
    std::array<std::uint32_t, MaxSystemRandomBytes / sizeof(std::uint32_t)> words{};
    FillFromSystemRandom(std::as_writable_bytes(std::span(words)));
    // Reached only if the fill did not raise: after an error the count and seeded_ are unchanged,
    // and the next draw asks the system again.
    ++seedsDrawn;
    std::seed_seq sequence(words.begin(), words.end());
    engine_.seed(sequence);
    seeded_ = true;
}

std::int64_t SystemSeedsDrawn() { return seedsDrawn.load(); }

}  // namespace files
