#include "AnswerMatch.h"

#include "Cp1251.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace taskfile {

namespace {

constexpr std::string_view Blanks = " \t";

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The small letter of a Cyrillic capital, with "ё" taken for "е"; any other
// character as it is.
constexpr char16_t SmallCyrillic(char16_t c)
{
    if (c >= u'\u0400' && c <= u'\u040F')  // Ѐ to Џ: Ё, Ђ, Є, І, Ў and the rest
        c = char16_t(c + 0x50);
    else if (c >= u'\u0410' && c <= u'\u042F')  // А to Я
        c = char16_t(c + 0x20);
    else if (c == u'\u0490')  // Ґ
        c = u'\u0491';
    return c == u'\u0451' ? u'\u0435' : c;  // ё as е
}

// The folded byte of every byte. The C library's tolower would depend on the
// process's locale, which is never Windows-1251 here; the table is made from
// the code page itself, so it holds for every letter the code page has.
constexpr std::array<unsigned char, 256> MakeFoldTable()
{
    std::array<unsigned char, 256> table{};
    for (std::size_t byte = 0; byte < 128; ++byte)
        table[byte] = (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a')
                                                   : static_cast<unsigned char>(byte);
    for (std::size_t byte = 128; byte < 256; ++byte) {
        const char16_t small = SmallCyrillic(Cp1251UpperHalf[byte - 128]);
        const auto* const found = std::find(Cp1251UpperHalf.begin(), Cp1251UpperHalf.end(), small);
        table[byte] = static_cast<unsigned char>(128 + (found - Cp1251UpperHalf.begin()));
    }
    return table;
}

constexpr std::array<unsigned char, 256> FoldTable = MakeFoldTable();

// A few letters the table must have found; the tests check every byte.
static_assert(FoldTable[0xC0] == 0xE0 && FoldTable[0xDF] == 0xFF);  // А, Я
static_assert(FoldTable[0xA8] == 0xE5 && FoldTable[0xB8] == 0xE5);  // Ё, ё
static_assert(FoldTable[0xA5] == 0xB4);                             // Ґ

bool Matches(std::string_view typed, std::string_view expected, bool lenient)
{
    return lenient ? FoldForComparison(expected) == typed : typed == expected;
}

// Each part of `expected` between separators that counts, trimmed, until
// `take` answers true; true when one did.
template <class Take>
bool ForEachPart(std::string_view expected, Take take)
{
    std::size_t start = 0;
    while (start <= expected.size()) {
        std::size_t end = expected.find(AnswerSeparator, start);
        if (end == std::string_view::npos)
            end = expected.size();
        const std::string_view part = Trimmed(expected.substr(start, end - start));
        if (!part.empty() && take(part))
            return true;
        start = end + 1;
    }
    return false;
}

// " или " in Windows-1251.
constexpr std::string_view Or = " \xE8\xEB\xE8 ";

}  // namespace

std::string FoldForComparison(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    bool blankBefore = false;
    for (const char c : Trimmed(text)) {
        if (IsBlank(c)) {
            blankBefore = true;
            continue;
        }
        if (blankBefore)
            folded += ' ';
        blankBefore = false;
        folded += static_cast<char>(FoldTable[static_cast<unsigned char>(c)]);
    }
    return folded;
}

bool AnswerCounts(std::string_view typed, std::string_view expected, AnswerRules rules)
{
    if (!rules.severalAnswers)
        return rules.lenient ? FoldForComparison(typed) == FoldForComparison(expected) : typed == expected;

    // Folded once, not once for every part.
    const std::string foldedTyped = rules.lenient ? FoldForComparison(typed) : std::string();
    const std::string_view compared = rules.lenient ? std::string_view(foldedTyped) : typed;
    bool anyPart = false;
    const bool matched = ForEachPart(expected, [&](std::string_view part) {
        anyPart = true;
        return Matches(compared, part, rules.lenient);
    });
    return matched || (!anyPart && compared.empty());
}

std::string ShownExpectedAnswer(std::string_view expected, AnswerRules rules)
{
    if (!rules.severalAnswers)
        return std::string(expected);
    std::string shown;
    ForEachPart(expected, [&](std::string_view part) {
        if (!shown.empty())
            shown += Or;
        shown += part;
        return false;
    });
    return shown;
}

}  // namespace taskfile
