/*
 * Finds one value in INI text in a single forward pass that works on views of the caller's text
 * and copies only a value that matches. Two things carry over from line to line: whether the
 * current section is the wanted one, and the last match so far. The pass goes on to the end of the
 * text, so a later duplicate wins.
 */
#include "SettingsFile.h"

namespace journal {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view Blanks = " \t";

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

}  // namespace

std::string SettingsValue(std::string_view text, std::string_view section, std::string_view key)
{
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    std::string value;
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = Trimmed(text.substr(0, end));
        // CR LF needs no case of its own: the CR ends the line, and the LF then ends an empty one,
        // which is skipped below.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            inSection = close != std::string_view::npos && Trimmed(line.substr(1, close - 1)) == section;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos || Trimmed(line.substr(0, equals)) != key)
            continue;
        std::string_view found = Trimmed(line.substr(equals + 1));
        // A lone quote is both front and back, and the size check keeps it as the value.
        if (found.size() >= 2 && found.front() == '"' && found.back() == '"')
            found = found.substr(1, found.size() - 2);
        value = found;
    }
    return value;
}

}  // namespace journal
