#include "TaskFile.h"

#include <algorithm>

namespace taskfile {

namespace {
std::string Shifted(std::string text, unsigned char by)
{
    std::ranges::transform(text, text.begin(), [by](char c) {
        return static_cast<char>(static_cast<unsigned char>(c) + by);  // wraps mod 256
    });
    return text;
}
}  // namespace

std::string Scramble(std::string text) { return Shifted(std::move(text), ScrambleOffset); }

std::string Unscramble(std::string text)
{
    return Shifted(std::move(text), static_cast<unsigned char>(256 - ScrambleOffset));
}

}  // namespace taskfile
