/*
 * Reduces HTML and Markdown to plain UTF-8 text and detects pictures and other media that plain
 * text would lose. HtmlToPlain walks the source once and feeds characters, runs of bytes and
 * breaks to a PlainWriter, which alone decides what spacing reaches the result. MarkdownToPlain
 * strips its own marks first and passes the rest through HtmlToPlain, so tags and entities inside
 * Markdown are treated alike. HasPicture has to see the source before conversion, as the tags it
 * looks for do not survive it. Malformed markup raises no error: it is kept as text or dropped.
 */
#include "PlainText.h"

#include "Characters.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace questionimport {

namespace {

// Bounds the search for ";" after each "&", so a long text full of bare ampersands is not scanned
// to its end again and again.
constexpr std::size_t MaxEntityLength = 32;

// Names are compared with their case, as "dagger" and "Dagger" are different characters. "nbsp" is
// given as an ordinary space and so collapses with its neighbours.
struct NamedEntity {
    std::string_view name;
    char32_t code;
};

// The entities banks use; most of them Windows-1251 holds, and the others
// are here so that the skip names the character meant.
constexpr std::array<NamedEntity, 58> NamedEntities = {{
    {"amp", '&'},       {"lt", '<'},         {"gt", '>'},         {"quot", '"'},       {"apos", '\''},
    {"nbsp", ' '},      {"laquo", 0xAB},     {"raquo", 0xBB},     {"mdash", 0x2014},   {"ndash", 0x2013},
    {"hellip", 0x2026}, {"copy", 0xA9},      {"reg", 0xAE},       {"trade", 0x2122},   {"deg", 0xB0},
    {"plusmn", 0xB1},   {"micro", 0xB5},     {"para", 0xB6},      {"middot", 0xB7},    {"sect", 0xA7},
    {"euro", 0x20AC},   {"bull", 0x2022},    {"lsquo", 0x2018},   {"rsquo", 0x2019},   {"sbquo", 0x201A},
    {"ldquo", 0x201C},  {"rdquo", 0x201D},   {"bdquo", 0x201E},   {"dagger", 0x2020},  {"Dagger", 0x2021},
    {"permil", 0x2030}, {"lsaquo", 0x2039},  {"rsaquo", 0x203A},  {"shy", 0xAD},       {"not", 0xAC},
    {"curren", 0xA4},   {"brvbar", 0xA6},    {"numero", 0x2116},  {"times", 0xD7},     {"divide", 0xF7},
    {"minus", 0x2212},  {"le", 0x2264},      {"ge", 0x2265},      {"ne", 0x2260},      {"pi", 0x3C0},
    {"sup1", 0xB9},     {"sup2", 0xB2},      {"sup3", 0xB3},      {"frac12", 0xBD},    {"frac14", 0xBC},
    {"frac34", 0xBE},   {"alpha", 0x3B1},    {"beta", 0x3B2},     {"infin", 0x221E},   {"larr", 0x2190},
    {"rarr", 0x2192},   {"iexcl", 0xA1},     {"cent", 0xA2},
}};

// The tags that stand on lines of their own.
constexpr std::array<std::string_view, 20> BlockTags = {
    "p",  "div", "li", "ul", "ol", "tr", "table", "h1", "h2", "h3",
    "h4", "h5",  "h6", "blockquote", "pre", "dt", "dd", "hr", "section", "article"};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The character of an entity's name (between "&" and ";"), if known.
std::optional<char32_t> EntityCode(std::string_view name)
{
    if (name.size() > 1 && name[0] == '#') {
        // "#1057" and "#x421" both give U+0421.
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        // With at most eight digits the value fits 32 bits in either base, so the sum below cannot
        // overflow before its range is checked. Leading zeros count towards the eight.
        if (digits.empty() || digits.size() > 8)
            return std::nullopt;
        char32_t code = 0;
        for (const char c : digits) {
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                            : hex && std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10
                                                                                  : -1;
            if (digit < 0)
                return std::nullopt;
            code = code * (hex ? 16 : 10) + char32_t(digit);
        }
        // A well-formed number that names no character becomes U+FFFD, and the caller consumes the
        // entity; returning nothing would leave it in the text as typed.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return char32_t(0xFFFD);
        return code;
    }
    for (const NamedEntity& entity : NamedEntities)
        if (entity.name == name)
            return entity.code;
    return std::nullopt;
}

// Builds the plain text: spaces collapse into one, line breaks into one,
// and neither stands at a row's ends.
class PlainWriter {
public:
    void Char(char32_t code)
    {
        // A space is only noted here and written when something follows it, so "a  b" gets one
        // space, and none appears at the start of the text or of a row.
        if (code == ' ' || code == '\t') {
            space_ = !text_.empty() && text_.back() != '\n';
            return;
        }
        if (space_)
            text_ += ' ';
        space_ = false;
        text_ += EncodeUtf8(code);
    }
    void Bytes(std::string_view bytes)
    {
        // Bytes can be copied without decoding: in UTF-8 no part of a longer character equals a
        // space or a tab.
        for (const char c : bytes)
            if (c == ' ' || c == '\t')
                Char(' ');
            else {
                if (space_)
                    text_ += ' ';
                space_ = false;
                text_ += c;
            }
    }
    void Break()
    {
        // A space still waiting would stand at the end of the row, so it is forgotten. Repeated
        // breaks add nothing, nor does one before any text.
        space_ = false;
        if (!text_.empty() && text_.back() != '\n')
            text_ += '\n';
    }
    std::string Result()
    {
        // A waiting space is left unwritten. The text is moved out, so a writer gives its result
        // once.
        while (!text_.empty() && text_.back() == '\n')
            text_.pop_back();
        return std::move(text_);
    }

private:
    std::string text_;
    // A space was met but is not in text_ yet.
    bool space_ = false;
};

// The name of the tag `tag` (between "<" and ">"), lower case, without "/".
std::string TagName(std::string_view tag)
{
    if (tag.starts_with('/'))
        tag.remove_prefix(1);
    // "/p" gives "p", and "BR/" gives "br"; attributes are cut off at the first space.
    const std::size_t end = std::min(tag.find_first_of(" \t\r\n/>"), tag.size());
    return Lower(tag.substr(0, end));
}

bool IsBlockTag(std::string_view name) { return std::ranges::find(BlockTags, name) != BlockTags.end(); }

// Where `lower` (lower case) first stands in `text` from `from`, in any case.
std::size_t FindAnyCase(std::string_view text, std::string_view lower, std::size_t from)
{
    for (std::size_t i = from; i + lower.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < lower.size() && std::tolower(static_cast<unsigned char>(text[i + k])) == lower[k])
            ++k;
        if (k == lower.size())
            return i;
    }
    return std::string_view::npos;
}

// Where the text a <script> or <style> holds ends: after its end tag.
std::size_t AfterRawText(std::string_view html, std::size_t from, const std::string& name)
{
    const std::size_t end = FindAnyCase(html, "</" + name, from);
    // Without an end tag everything to the end of the text counts as script or style and is
    // dropped.
    if (end == std::string_view::npos)
        return html.size();
    const std::size_t close = html.find('>', end);
    return close == std::string_view::npos ? html.size() : close + 1;
}

}  // namespace

std::string HtmlToPlain(std::string_view html, Breaks breaks)
{
    PlainWriter plain;
    std::size_t i = 0;
    // The next ">" at or after a "<": found again only once passed, so that
    // a text of many "<" and no ">" is still read in one pass.
    std::size_t nextClose = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            // Tested before tags, because a comment may hold ">" and would end too early as a tag.
            // An unclosed comment swallows the rest.
            if (html.substr(i).starts_with("<!--")) {
                const std::size_t end = html.find("-->", i + 4);
                i = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            // Skipping a comment or a script can carry i beyond the ">" found earlier, so any
            // position not ahead of i is looked up again. Once there is none, npos stays and no
            // search is repeated.
            if (nextClose != std::string_view::npos && nextClose <= i)
                nextClose = html.find('>', i + 1);
            const std::size_t close = nextClose;
            // A "<" opens a tag only before a letter, "/" or "!", and with a ">" somewhere behind
            // it. In "2 < 3" it remains a character of the text.
            const bool isTag = close != std::string_view::npos && i + 1 < html.size()
                            && (std::isalpha(static_cast<unsigned char>(html[i + 1])) || html[i + 1] == '/'
                                || html[i + 1] == '!');
            if (isTag) {
                const std::string name = TagName(html.substr(i + 1, close - i - 1));
                const bool closing = html[i + 1] == '/';
                i = close + 1;
                // Opening and closing block tags both break the row, and the writer merges the
                // breaks: "<p>a</p><p>b</p>" gives two rows with no empty one between. Table cells
                // are parted by a space, and other tags vanish without a trace.
                if (name == "br" || IsBlockTag(name))
                    plain.Break();
                else if (!closing && (name == "script" || name == "style"))
                    i = AfterRawText(html, i, name);
                else if (name == "td" || name == "th")
                    plain.Char(' ');
                continue;
            }
        } else if (c == '&') {
            // The extra character leaves room for the ";" itself after a name of the greatest
            // length.
            const std::size_t near = html.substr(i + 1, MaxEntityLength + 1).find(';');
            const std::size_t semicolon = near == std::string_view::npos ? near : i + 1 + near;
            if (semicolon != std::string_view::npos) {
                // An unknown name falls through to the end of the loop, where "&" is copied like
                // any other character.
                if (const std::optional<char32_t> code = EntityCode(html.substr(i + 1, semicolon - i - 1))) {
                    plain.Char(*code);
                    i = semicolon + 1;
                    continue;
                }
            }
        } else if (c == '\r' || c == '\n') {
            // With Keep, the "\r" of a "\r\n" pair does nothing and the "\n" makes the break; a
            // lone "\r" breaks by itself. With Collapse both become spaces that merge.
            if (breaks == Breaks::Keep && !(c == '\r' && i + 1 < html.size() && html[i + 1] == '\n'))
                plain.Break();
            else if (breaks == Breaks::Collapse)
                plain.Char(' ');
            ++i;
            continue;
        }
        // The search starts behind i, so a "<" or "&" that opened nothing is copied as text and
        // the loop moves on by at least one character.
        const std::size_t next = std::min(html.find_first_of("<&\r\n", i + 1), html.size());
        plain.Bytes(html.substr(i, next - i));
        i = next;
    }
    return plain.Result();
}

std::string MarkdownToPlain(std::string_view markdown)
{
    std::string text;
    text.reserve(markdown.size());
    bool lineStart = true;
    bool closeAhead = true;  // a ")" may still follow: once none does, none is looked for
    std::size_t lastOpen = std::string::npos;  // the "[" a link's text begins with
    for (std::size_t i = 0; i < markdown.size(); ++i) {
        const char c = markdown[i];
        // The whole run of "#" goes, and i steps back because the loop advances it again. The
        // space left by "## Title" is removed by the writer, being at the start of a row.
        if (lineStart && c == '#') {
            while (i < markdown.size() && markdown[i] == '#')
                ++i;
            --i;
            continue;
        }
        lineStart = c == '\n';
        // Only doubled marks are dropped; a single one stays, so "2*3" is unchanged.
        if ((c == '*' || c == '_') && i + 1 < markdown.size() && markdown[i + 1] == c) {
            ++i;
            continue;
        }
        if (c == '`')
            continue;
        // Turns a link into its text. For "see [map](x)" the output is "see [map" with lastOpen 4;
        // erasing that bracket gives "see map", and i jumps to the ")". If no ")" follows, the
        // brackets stay as typed.
        if (c == ']' && closeAhead && i + 1 < markdown.size() && markdown[i + 1] == '(') {
            const std::size_t close = markdown.find(')', i + 2);
            closeAhead = close != std::string_view::npos;
            if (closeAhead) {
                if (lastOpen != std::string::npos)
                    text.erase(lastOpen, 1);
                // The remembered position is spent: using it for a later "](" would erase a letter
                // of the text.
                lastOpen = std::string::npos;
                i = close;
                continue;
            }
        }
        // Noted before the bracket is appended, so it is the bracket's own index in the output. A
        // later "[" replaces an earlier one.
        if (c == '[')
            lastOpen = text.size();
        text += c;
    }
    // Line breaks are kept, as the Markdown source marks its rows by them and not by tags.
    return HtmlToPlain(text, Breaks::Keep);
}

bool HasPicture(std::string_view text)
{
    if (text.find("![") != std::string_view::npos || text.find("@@PLUGINFILE@@") != std::string_view::npos)
        return true;
    // Without a "<" no tag can match, which spares the lower-case copy of the text.
    if (text.find('<') == std::string_view::npos)
        return false;
    const std::string lower = Lower(text);
    // Compared as beginnings of tags in lower case, so "<IMG src=…" is found too. Sound, video and
    // embedded pages count as pictures here.
    for (const std::string_view tag : {"<img", "<object", "<embed", "<video", "<audio", "<iframe", "<svg"})
        if (lower.find(tag) != std::string::npos)
            return true;
    return false;
}

}  // namespace questionimport
