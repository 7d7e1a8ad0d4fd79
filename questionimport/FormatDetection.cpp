/*
 * Looks at raw bytes, without decoding them, to choose a QuestionFormat. DetectFormat settles
 * UTF-16 and XML from the start of the file, and only after that has SignsOf walk the lines and
 * collect flags. A flag tells that a sign occurred at least once, not where or how often, so the
 * order of the tests in DetectFormat decides between signs that occur together. Nothing is kept
 * between calls.
 */
#include "FormatDetection.h"

#include "TextLines.h"

#include <cctype>
#include <string>

namespace questionimport {

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

std::string LowerExtension(std::string_view extension)
{
    if (extension.starts_with('.'))
        extension.remove_prefix(1);
    std::string lower(extension);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool LooksLikeXml(std::string_view bytes, const std::string& extension)
{
    if (bytes.starts_with(Utf8ByteOrderMark))
        bytes.remove_prefix(Utf8ByteOrderMark.size());
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return false;
    bytes.remove_prefix(first);
    return bytes.starts_with("<?xml") || bytes.starts_with("<quiz") || (bytes.starts_with('<') && extension == "xml");
}

struct Signs {
    bool own = false;
    bool gift = false;
    bool aiken = false;
};

bool IsOwnLine(std::string_view line)
{
    // Only one star is dropped, and nothing is trimmed after it: a second star or a space behind
    // the first leaves no match.
    if (line.starts_with('*'))
        line.remove_prefix(1);
    for (const std::string_view start : {"\xD0\xB0)", "\xD0\xB1)", "\xD0\xB2)", "\xD0\xB3)", "\xE0)", "\xE1)", "\xE2)",
                                         "\xE3)", "\xD0\x9E\xD1\x82\xD0\xB2\xD0\xB5\xD1\x82:", "\xCE\xF2\xE2\xE5\xF2:"})
        if (line.starts_with(start))
            return true;
    return false;
}

bool IsAikenAnswer(std::string_view line)
{
    if (!line.starts_with("ANSWER:"))
        return false;
    // What follows the seven characters of "ANSWER:" must be one letter once trimmed: "ANSWER: B"
    // passes, "ANSWER: b" and "ANSWER: B)" do not.
    const std::string_view letter = TrimSpaces(line.substr(7));
    return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z';
}

bool HasUnescapedBrace(std::string_view line)
{
    // A backslash takes the next character with it: "\{" is no sign, while in "\\{" the second
    // backslash is used up and the brace counts.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\')
            ++i;
        else if (line[i] == '{')
            return true;
    }
    return false;
}

// One pass over the lines, whatever their encoding: every sign is ASCII or
// a fixed byte sequence.
Signs SignsOf(std::string_view bytes)
{
    Signs signs;
    std::size_t from = 0;
    // A last line without "\n" ends at bytes.size(), which moves `from` one past the size and
    // stops the loop. The scan also stops early once all three flags are set, as nothing more can
    // change.
    while (from <= bytes.size() && !(signs.own && signs.gift && signs.aiken)) {
        const std::size_t end = std::min(bytes.find('\n', from), bytes.size());
        std::string_view line = bytes.substr(from, end - from);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        line = TrimSpaces(line);
        if (from == 0 && line.starts_with(Utf8ByteOrderMark))
            line = TrimSpaces(line.substr(Utf8ByteOrderMark.size()));
        if (!line.starts_with("//")) {
            signs.own = signs.own || IsOwnLine(line);
            signs.aiken = signs.aiken || IsAikenAnswer(line);
            signs.gift = signs.gift || line.starts_with("::") || HasUnescapedBrace(line);
        }
        from = end + 1;
    }
    return signs;
}

bool IsUtf16(std::string_view bytes) { return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"); }

}  // namespace

QuestionFormat DetectFormat(std::string_view fileBytes, std::string_view extension)
{
    const std::string ext = LowerExtension(extension);
    // This goes before the line scan because half of a UTF-16 unit can equal an ASCII sign such as
    // "{" and would be taken for GIFT.
    if (IsUtf16(fileBytes))
        return QuestionFormat::Own;
    if (LooksLikeXml(fileBytes, ext))
        return QuestionFormat::MoodleXml;
    const Signs signs = SignsOf(fileBytes);
    if (signs.gift && ext == "gift")
        return QuestionFormat::Gift;
    if (signs.own)
        return QuestionFormat::Own;
    if (signs.aiken)
        return QuestionFormat::Aiken;
    if (signs.gift)
        return QuestionFormat::Gift;
    return QuestionFormat::Own;
}

}  // namespace questionimport
