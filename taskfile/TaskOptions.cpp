#include "TaskOptions.h"

#include <algorithm>
#include <array>

namespace taskfile {

namespace {

constexpr std::array<unsigned char, 2> Marker = {0xCF, 0xC7};   // "ПЗ"

// What a layout version's digits are: how many values a digit takes (the
// base of the two-digit numbers) and the modulus of its check digits.
struct Layout {
    int version;
    int digitBase;
    int modulus;
};
// The first layout: digits 0 to 193, every filler byte; check digits
// modulo 194, blind to two digits 97 apart swapped an even distance apart.
constexpr Layout FirstLayout{1, FillerLastCode - FillerFirstCode + 1, 194};
// The layout written: digits 0 to 192 (byte 225 is no digit), check digits
// modulo the prime 193, in which every digit is a different residue.
constexpr Layout WrittenLayout{2, 193, 193};

constexpr int ShuffleQuestionsFlag = 1;
constexpr int ShuffleAnswersFlag = 2;
constexpr int LenientFlag = 4;
constexpr int SeveralAnswersFlag = 8;
constexpr int ReviewHiddenFlag = 16;
constexpr int FlagLimit = 32;

// Bytes (0-based) of the line.
constexpr std::size_t VersionAt = 2;
constexpr std::size_t FlagsAt = 3;
constexpr std::size_t AskCountAt = 4;
constexpr std::size_t MinutesAt = 6;
constexpr std::size_t CheckAt = 8;

static_assert(CheckAt + 2 == FillerLineLength);
static_assert(FirstLayout.digitBase == 194);
static_assert(Marker[0] - FillerFirstCode < WrittenLayout.digitBase &&
              Marker[1] - FillerFirstCode < WrittenLayout.digitBase);
static_assert(MaxAskCount < WrittenLayout.digitBase * WrittenLayout.digitBase &&
              MaxMinutes < WrittenLayout.digitBase * WrittenLayout.digitBase);
// A written line whose version byte is swapped with a digit 1 elsewhere
// holds the same digits under the first layout's version: s1 refuses it
// because their sum, past 193 through the marker alone, leaves different
// remainders modulo 193 and 194.
static_assert(Marker[0] + Marker[1] - 2 * FillerFirstCode >= WrittenLayout.modulus);

using Digits = std::array<int, FillerLineLength>;

// The check digits s1 and s2 over digits 0 to CheckAt - 1, modulo each
// layout's own constant (which the compiler turns into a multiplication).
template <int Modulus>
std::array<int, 2> CheckDigitsModulo(const Digits& digits)
{
    int s1 = 0;
    int s2 = 0;
    for (std::size_t i = 0; i < CheckAt; ++i) {
        s1 = (s1 + digits[i]) % Modulus;
        s2 = (s2 + s1) % Modulus;
    }
    return {s1, s2};
}

std::array<int, 2> CheckDigits(const Digits& digits, const Layout& layout)
{
    return layout.modulus == WrittenLayout.modulus ? CheckDigitsModulo<WrittenLayout.modulus>(digits)
                                                   : CheckDigitsModulo<FirstLayout.modulus>(digits);
}

void PutNumber(Digits& digits, std::size_t at, int number, int base)
{
    digits[at] = number / base;
    digits[at + 1] = number % base;
}

int NumberAt(const Digits& digits, std::size_t at, int base) { return digits[at] * base + digits[at + 1]; }

// The layout a line's version digit names; nothing for an unknown version.
const Layout* LayoutOf(int version)
{
    if (version == FirstLayout.version)
        return &FirstLayout;
    if (version == WrittenLayout.version)
        return &WrittenLayout;
    return nullptr;
}

}  // namespace

bool IsDefault(const TaskOptions& options) { return options == TaskOptions{}; }

std::string OptionsLine(const TaskOptions& options)
{
    constexpr Layout layout = WrittenLayout;
    Digits digits{};
    digits[0] = Marker[0] - FillerFirstCode;
    digits[1] = Marker[1] - FillerFirstCode;
    digits[VersionAt] = layout.version;
    digits[FlagsAt] = (options.shuffleQuestions ? ShuffleQuestionsFlag : 0) |
                      (options.shuffleAnswers ? ShuffleAnswersFlag : 0) | (options.lenient ? LenientFlag : 0) |
                      (options.severalAnswers ? SeveralAnswersFlag : 0) |
                      (options.showReview ? 0 : ReviewHiddenFlag);
    PutNumber(digits, AskCountAt, std::clamp(options.askCount, 0, MaxAskCount), layout.digitBase);
    PutNumber(digits, MinutesAt, std::clamp(options.minutes, 0, MaxMinutes), layout.digitBase);
    const std::array<int, 2> check = CheckDigits(digits, layout);
    digits[CheckAt] = check[0];
    digits[CheckAt + 1] = check[1];

    std::string line(FillerLineLength, '\0');
    std::ranges::transform(digits, line.begin(), [](int digit) { return char(FillerFirstCode + digit); });
    return line;
}

std::optional<TaskOptions> ParseOptionsLine(std::string_view line)
{
    if (line.size() != std::size_t(FillerLineLength))
        return std::nullopt;
    Digits digits{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(line[i]);
        if (byte < FillerFirstCode || byte > FillerLastCode)
            return std::nullopt;
        digits[i] = byte - FillerFirstCode;
    }
    if (digits[0] != Marker[0] - FillerFirstCode || digits[1] != Marker[1] - FillerFirstCode)
        return std::nullopt;
    const Layout* layout = LayoutOf(digits[VersionAt]);
    if (!layout || std::ranges::any_of(digits, [&](int digit) { return digit >= layout->digitBase; }))
        return std::nullopt;
    const std::array<int, 2> check = CheckDigits(digits, *layout);
    if (digits[CheckAt] != check[0] || digits[CheckAt + 1] != check[1])
        return std::nullopt;

    const int flags = digits[FlagsAt];
    TaskOptions options;
    options.askCount = NumberAt(digits, AskCountAt, layout->digitBase);
    options.minutes = NumberAt(digits, MinutesAt, layout->digitBase);
    if (flags >= FlagLimit || options.askCount > MaxAskCount || options.minutes > MaxMinutes)
        return std::nullopt;
    options.shuffleQuestions = (flags & ShuffleQuestionsFlag) != 0;
    options.shuffleAnswers = (flags & ShuffleAnswersFlag) != 0;
    options.lenient = (flags & LenientFlag) != 0;
    options.severalAnswers = (flags & SeveralAnswersFlag) != 0;
    options.showReview = (flags & ReviewHiddenFlag) == 0;
    return options;
}

std::optional<TaskOptions> FindOptions(std::span<const std::string> fillerLines)
{
    for (const std::string& line : fillerLines)
        if (std::optional<TaskOptions> options = ParseOptionsLine(line))
            return options;
    return std::nullopt;
}

}  // namespace taskfile
