// A pseudo-random generator that asks the system for its seed only when it
// first draws: a program that starts, or runs without drawing anything,
// costs the system nothing; one that draws gets a seed of its own every run.
#pragma once

#include <cstdint>
#include <random>

namespace files {

// A std::mt19937 seeded at its first draw with MaxSystemRandomBytes (2,048
// bits) from the system (SystemRandom.h), spread over its whole state by
// std::seed_seq; one call of the system for the generator's life. Meets
// UniformRandomBitGenerator, so std::shuffle and std::sample take it.
class SeededOnFirstDraw {
public:
    using result_type = std::mt19937::result_type;
    static constexpr result_type min() { return std::mt19937::min(); }
    static constexpr result_type max() { return std::mt19937::max(); }

    result_type operator()()
    {
        if (!seeded_)
            SeedFromSystem();
        return engine_();
    }

    // Seeds it from `value` as std::mt19937::seed does, asking the system
    // nothing: the same value draws the same numbers (for tests).
    void seed(result_type value);

private:
    void SeedFromSystem();

    std::mt19937 engine_;
    bool seeded_ = false;
};

// How many seeds this process has drawn from the system so far, by every
// SeededOnFirstDraw together.
std::int64_t SystemSeedsDrawn();

}  // namespace files
