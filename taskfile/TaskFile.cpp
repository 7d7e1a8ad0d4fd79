#include "TaskFile.h"

#include <algorithm>

namespace taskfile {

namespace {
constexpr auto UnscrambleOffset = static_cast<unsigned char>(256 - ScrambleOffset);

// A plain loop, so that the compiler turns it into vector code.
void Shift(std::span<char> text, unsigned char by)
{
    std::ranges::transform(text, text.begin(), [by](char c) {
        return static_cast<char>(static_cast<unsigned char>(c) + by);  // wraps mod 256
    });
}
}  // namespace

std::string Scramble(std::string text)
{
    Shift(text, ScrambleOffset);
    return text;
}

std::string Unscramble(std::string text)
{
    Shift(text, UnscrambleOffset);
    return text;
}

void ScrambleInPlace(std::span<char> text) { Shift(text, ScrambleOffset); }

bool LosesLineStart(std::string_view line)
{
    return !line.empty()
        && static_cast<unsigned char>(static_cast<unsigned char>(line.front()) + ScrambleOffset)
               <= LastSkippedByte;
}

void UnscrambleInPlace(std::span<char> text) { Shift(text, UnscrambleOffset); }

}  // namespace taskfile
