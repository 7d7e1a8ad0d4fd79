#include "TaskOptions.h"

#include <algorithm>
#include <array>

namespace taskfile {

namespace {

constexpr int DigitBase = FillerLastCode - FillerFirstCode + 1;  // 194
constexpr std::array<unsigned char, 2> Marker = {0xCF, 0xC7};   // "ПЗ"
constexpr int LayoutVersion = 1;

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
static_assert(Marker[0] <= FillerLastCode && Marker[1] <= FillerLastCode);
static_assert(MaxAskCount < DigitBase * DigitBase && MaxMinutes < DigitBase * DigitBase);

using Digits = std::array<int, FillerLineLength>;

// The check digits s1 and s2 over digits 0 to CheckAt - 1.
std::array<int, 2> CheckDigits(const Digits& digits)
{
    int s1 = 0;
    int s2 = 0;
    for (std::size_t i = 0; i < CheckAt; ++i) {
        s1 = (s1 + digits[i]) % DigitBase;
        s2 = (s2 + s1) % DigitBase;
    }
    return {s1, s2};
}

void PutNumber(Digits& digits, std::size_t at, int number)
{
    digits[at] = number / DigitBase;
    digits[at + 1] = number % DigitBase;
}

int NumberAt(const Digits& digits, std::size_t at) { return digits[at] * DigitBase + digits[at + 1]; }

}  // namespace

bool IsDefault(const TaskOptions& options) { return options == TaskOptions{}; }

std::string OptionsLine(const TaskOptions& options)
{
    Digits digits{};
    digits[0] = Marker[0] - FillerFirstCode;
    digits[1] = Marker[1] - FillerFirstCode;
    digits[VersionAt] = LayoutVersion;
    digits[FlagsAt] = (options.shuffleQuestions ? ShuffleQuestionsFlag : 0) |
                      (options.shuffleAnswers ? ShuffleAnswersFlag : 0) | (options.lenient ? LenientFlag : 0) |
                      (options.severalAnswers ? SeveralAnswersFlag : 0) |
                      (options.showReview ? 0 : ReviewHiddenFlag);
    PutNumber(digits, AskCountAt, std::clamp(options.askCount, 0, MaxAskCount));
    PutNumber(digits, MinutesAt, std::clamp(options.minutes, 0, MaxMinutes));
    const std::array<int, 2> check = CheckDigits(digits);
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
    if (digits[0] != Marker[0] - FillerFirstCode || digits[1] != Marker[1] - FillerFirstCode ||
        digits[VersionAt] != LayoutVersion)
        return std::nullopt;
    const std::array<int, 2> check = CheckDigits(digits);
    if (digits[CheckAt] != check[0] || digits[CheckAt + 1] != check[1])
        return std::nullopt;

    const int flags = digits[FlagsAt];
    TaskOptions options;
    options.askCount = NumberAt(digits, AskCountAt);
    options.minutes = NumberAt(digits, MinutesAt);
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
