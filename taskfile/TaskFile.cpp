/*
 * Shifts text into and out of its stored form and builds and takes apart the answer lines.
 * Scrambling and unscrambling are the same Shift with offsets that cancel out, and the answer
 * functions share the prefix and letter tables.
 */
#include "TaskFile.h"

#include <algorithm>

namespace taskfile {

namespace {
// 256 - 255 = 1: the two shifts together add 256, which brings each byte back.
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
    // The sum is an int of at least 255, so without the outer cast it would never compare low. "!"
    // gives 33 + 255 = 288, stored as 32 and lost; code 34 is stored as 33 and stays.
    return !line.empty()
        && static_cast<unsigned char>(static_cast<unsigned char>(line.front()) + ScrambleOffset)
               <= LastSkippedByte;
}

void UnscrambleInPlace(std::span<char> text) { Shift(text, UnscrambleOffset); }

std::string AnswerLine(int answer, std::string_view text)
{
    // The index is not checked: `answer` must be 0 to 3.
    return AnswerPrefixes[static_cast<std::size_t>(answer)] + std::string(text);
}

std::string_view AnswerText(int answer, std::string_view line)
{
    const std::string& prefix = AnswerPrefixes[static_cast<std::size_t>(answer)];
    return line.starts_with(prefix) ? line.substr(prefix.size()) : line;
}

std::string CorrectAnswerLine(int answer)
{
    return CorrectAnswerLabel + AnswerPrefixes[static_cast<std::size_t>(answer)];
}

std::string_view CorrectLetterOf(std::string_view correctAnswerLine)
{
    if (correctAnswerLine.size() < CorrectLetterPosition)
        return {};
    return correctAnswerLine.substr(CorrectLetterPosition - 1, 1);
}

int CorrectAnswerOf(std::string_view correctAnswerLine)
{
    const std::string_view letter = CorrectLetterOf(correctAnswerLine);
    // The empty letter of a short line matches none of the four and so gives -1.
    const auto found = std::ranges::find(AnswerLetters, letter);
    return found == AnswerLetters.end() ? -1 : static_cast<int>(found - AnswerLetters.begin());
}

}  // namespace taskfile
