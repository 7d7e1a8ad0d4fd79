/*
 * Reads GIFT into a question bank and writes a task as GIFT. On reading, GiftReader gathers the
 * lines between empty ones into a Block, ReadBlock cuts it at the braces into question text and
 * answers, and ReadAnswers hands builder_ either a candidate or a skip with its reason. Text stays
 * escaped while it is being cut, since only then can a marker be told from an ordinary character;
 * Unescape and the conversion to plain text come afterwards, in that order. Faults of structure
 * throw ImportError and end the whole read. Writing goes the other way and relies on the same
 * Specials and TakeWeight, so that what is written reads back.
 */
#include "Gift.h"

#include "PlainText.h"
#include "TextLines.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace questionimport {

namespace {

// Shared by Unescape and Escaped: a character added here is escaped on writing and accepted after
// a backslash on reading. A line break is handled apart in both, as "\n".
constexpr std::string_view Specials = "~=#{}:\\";
constexpr std::string_view Blank = "_____";

// A question's lines, joined by "\n", and where each begins.
struct Block {
    std::string text;
    std::vector<std::pair<std::size_t, int>> lineStarts;  // offset in text, line number

    // Takes the last line that begins at or before the offset. With lines starting at 0 and 12,
    // offset 11 belongs to the first and 12 to the second. The block must have a line and its
    // first start must be 0, or std::prev would step before the beginning.
    int LineAt(std::size_t offset) const
    {
        auto after = std::ranges::upper_bound(lineStarts, offset, {}, &std::pair<std::size_t, int>::first);
        return std::prev(after)->second;
    }
    int FirstLine() const { return lineStarts.front().second; }
};

enum class TextFormat { Moodle, Html, Plain, Markdown };

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// `lower` must already be in lower case, as only the characters of `text` are folded.
bool StartsWithAnyCase(std::string_view text, std::string_view lower)
{
    if (text.size() < lower.size())
        return false;
    for (std::size_t i = 0; i < lower.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i])
            return false;
    return true;
}

// Where the first unescaped character of `any` stands in `text` from `from`.
std::size_t FindUnescaped(std::string_view text, std::string_view any, std::size_t from = 0)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        // The escaped character is stepped over whatever it is, so in "\\=" the pair of
        // backslashes is one escape and the "=" is found.
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (any.find(text[i]) != std::string_view::npos)
            return i;
    }
    return std::string_view::npos;
}

std::string Unescape(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash before any other character, or at the very end, is kept as text: "C\d" stays
        // "C\d".
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == 'n') {
                plain += '\n';
                ++i;
                continue;
            }
            if (Specials.find(next) != std::string_view::npos) {
                plain += next;
                ++i;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

// "[html]" and its kin before a text: the format, and the text after it.
TextFormat TakeFormat(std::string_view& text)
{
    constexpr std::pair<std::string_view, TextFormat> formats[] = {
        {"[html]", TextFormat::Html},
        {"[moodle]", TextFormat::Moodle},
        {"[plain]", TextFormat::Plain},
        {"[markdown]", TextFormat::Markdown}};
    // Without a known marker `text` is left untouched, which NeedsPlainFormat uses to tell whether
    // one was there.
    for (const auto& [marker, format] : formats)
        if (StartsWithAnyCase(text, marker)) {
            text.remove_prefix(marker.size());
            return format;
        }
    return TextFormat::Moodle;
}

std::string Plain(const std::string& text, TextFormat format)
{
    // Only the two marked formats are converted. Moodle texts are just trimmed, like plain ones,
    // so tags and entities in them stay as typed.
    switch (format) {
    case TextFormat::Html:
        return HtmlToPlain(text, Breaks::Collapse);
    case TextFormat::Markdown:
        return MarkdownToPlain(text);
    case TextFormat::Moodle:
    case TextFormat::Plain:
        break;
    }
    return std::string(Trim(text));
}

// One "=…" or "~…" of an answer block.
struct GiftAnswer {
    bool equals = false;
    std::optional<double> weight;  // "%50%"
    std::string weightText;
    std::string_view raw;          // the text, still escaped, without its feedback
};

// "%-33.3%" at the start of `body`: the weight, and `body` after it.
std::optional<double> TakeWeight(std::string_view& body, std::string& written)
{
    // `body` and `written` change only on success, so after a refusal the caller still has the
    // whole text. "%50%red" gives 50 and leaves "red"; "%%" and "%50 %" are no weights, because
    // the digits must fill all the space between the signs.
    const std::string_view text = Trim(body);
    if (!text.starts_with('%'))
        return std::nullopt;
    const std::size_t close = text.find('%', 1);
    if (close == std::string_view::npos || close == 1)
        return std::nullopt;
    const std::string_view number = text.substr(1, close - 1);
    double weight = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), weight);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    written = std::string(number);
    body = text.substr(close + 1);
    return weight;
}

// Each answer runs from its marker to the next unescaped one. In "~3 =4" the markers stand at 0
// and 3, so the first body is the two characters "3 ", trimmed later by the caller. Text before
// the first marker would be lost, hence the check in ReadAnswers. The `raw` views point into
// `block`, which must outlive the result.
std::vector<GiftAnswer> SplitAnswers(std::string_view block)
{
    std::vector<GiftAnswer> answers;
    std::size_t at = FindUnescaped(block, "=~");
    while (at != std::string_view::npos) {
        const std::size_t next = FindUnescaped(block, "=~", at + 1);
        std::string_view body = block.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
        GiftAnswer answer;
        answer.equals = block[at] == '=';
        answer.weight = TakeWeight(body, answer.weightText);
        // Feedback is cut here, once the weight is off: "%0%red#no" ends as weight 0 and raw
        // "red".
        body = body.substr(0, std::min(FindUnescaped(body, "#"), body.size()));
        answer.raw = body;
        answers.push_back(answer);
        at = next;
    }
    return answers;
}

bool IsTrueFalse(std::string_view block)
{
    // Feedback is cut first, so "T#good" counts. The length is compared as well, or any text
    // beginning with "t" or "f" would pass.
    std::string_view word = Trim(block.substr(0, std::min(FindUnescaped(block, "#"), block.size())));
    for (const std::string_view name : {"t", "f", "true", "false"})
        if (word.size() == name.size() && StartsWithAnyCase(word, name))
            return true;
    return false;
}

// Every byte of a non-ASCII UTF-8 character is 0x80 or more, so Cyrillic letters count as word
// characters without decoding, and so do signs such as "«".
bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80; }

class GiftReader {
public:
    explicit GiftReader(std::string_view bytes) : lines_(bytes), builder_(BankFormat::Gift) {}
    QuestionBank Read();

private:
    void ReadBlock(const Block& block);
    void ReadAnswers(const Block& block, const std::string& text, TextFormat format, std::string_view answers);

    Utf8Lines lines_;
    BankBuilder builder_;
};

QuestionBank GiftReader::Read()
{
    Block block;
    std::string_view line;
    int number = 0;
    while (lines_.Next(line, number)) {
        const std::string_view trimmed = TrimSpaces(line);
        if (trimmed.empty()) {
            // Several empty lines in a row, or empty lines at the start of the file, find no lines
            // gathered and yield no question.
            if (!block.lineStarts.empty())
                ReadBlock(block);
            block = {};
            continue;
        }
        // Dropped before anything is added to the block, and without closing it: a comment in the
        // middle of a question does not split it in two.
        if (trimmed.starts_with("//") || StartsWithAnyCase(trimmed, "$category:"))
            continue;
        if (!block.text.empty())
            block.text += '\n';
        // The offset is taken after the joining "\n", so it is that of the line's first character,
        // and the number is the line's own even when comment lines were dropped before it.
        block.lineStarts.emplace_back(block.text.size(), number);
        block.text += trimmed;
    }
    // The last question may end with the file instead of an empty line.
    if (!block.lineStarts.empty())
        ReadBlock(block);
    return builder_.Result();
}

void GiftReader::ReadBlock(const Block& block)
{
    const std::string_view text = block.text;
    const std::size_t open = FindUnescaped(text, "{");
    if (open == std::string_view::npos)
        return builder_.Skip(block.FirstLine(), Unescape(text), SkipReason::OtherType, "без ответа (описание)");
    const std::size_t close = FindUnescaped(text, "}", open + 1);
    if (close == std::string_view::npos)
        throw ImportError(block.LineAt(open), "«{» не закрыта: нет «}» до конца вопроса (вопросы разделяет пустая строка).");
    // Searched only behind the first "}", so a second "{" inside the answers is not reported here.
    if (const std::size_t again = FindUnescaped(text, "{", close + 1); again != std::string_view::npos)
        throw ImportError(block.LineAt(again), "второй блок ответов «{…}» в одном вопросе.");

    std::string_view head = Trim(text.substr(0, open));
    // The name is cut before TakeFormat, which looks for its marker at the very start: in "::Q1::
    // [html]2 + 2" the head must first become "[html]2 + 2".
    if (head.starts_with("::")) {
        const std::size_t nameEnd = head.find("::", 2);
        if (nameEnd != std::string_view::npos)
            head = Trim(head.substr(nameEnd + 2));
    }
    const TextFormat format = TakeFormat(head);
    std::string question = Unescape(Trim(head));
    const std::string tail = Unescape(Trim(text.substr(close + 1)));
    // In an unmarked text "Москва — {=столица} России." becomes "Москва — _____ России.", while a
    // tail that starts with a full stop follows the blank directly.
    if (!tail.empty()) {
        question += std::string(question.empty() ? "" : " ") + std::string(Blank);
        question += (IsWordCharacter(tail.front()) ? " " : "") + tail;
    }
    // Pictures are looked for before Plain, because the HTML conversion drops tags and the
    // question would go in with its picture silently gone.
    if (format != TextFormat::Plain && HasPicture(question))
        return builder_.Skip(block.FirstLine(), question, SkipReason::Picture);
    ReadAnswers(block, Plain(question, format), format, text.substr(open + 1, close - open - 1));
}

void GiftReader::ReadAnswers(const Block& block, const std::string& text, TextFormat format, std::string_view raw)
{
    const int line = block.FirstLine();
    const std::string_view answers = Trim(raw);
    const auto skipType = [&](const char* type) { builder_.Skip(line, text, SkipReason::OtherType, type); };
    // The kinds without "=" or "~" are recognised here, ahead of the check for a marker, which
    // would otherwise refuse the whole file over a question that can simply be skipped.
    if (answers.empty())
        return skipType("с развёрнутым ответом (эссе)");
    if (answers.starts_with('#'))
        return skipType("с числовым ответом");
    if (IsTrueFalse(answers))
        return skipType("«верно или неверно»");
    // `raw` must be a view into block.text: the difference of the two pointers is its offset
    // there, from which LineAt finds the line.
    if (answers.front() != '=' && answers.front() != '~')
        throw ImportError(block.LineAt(std::size_t(raw.data() - block.text.data())),
                          "ответы в «{…}» начинаются с «=» (верный) или «~» (неверный).");
    const std::vector<GiftAnswer> items = SplitAnswers(answers);
    // One "~" is enough to make a choice question; with "=" alone the answers are typed ones. "->"
    // therefore means matching only when there is no "~", and otherwise stays part of an option.
    const bool choice = std::ranges::any_of(items, [](const GiftAnswer& a) { return !a.equals; });
    if (!choice && std::ranges::any_of(items, [](const GiftAnswer& a) { return a.raw.find("->") != std::string_view::npos; }))
        return skipType("на сопоставление");
    // Any other weight skips the question as a whole, before a candidate is built: "~%50%a ~%50%b"
    // is skipped with "50" as the detail.
    for (const GiftAnswer& item : items)
        if (item.weight && *item.weight != 0 && *item.weight != 100)
            return builder_.Skip(line, text, SkipReason::PartialCredit, item.weightText);

    BankCandidate candidate;
    candidate.line = line;
    candidate.text = text;
    candidate.test = choice;
    for (const GiftAnswer& item : items) {
        const std::string answer = Unescape(item.raw);
        if (format != TextFormat::Plain && HasPicture(answer))
            return builder_.Skip(line, text, SkipReason::Picture);
        // A weight outranks the marker: "~%100%a" is right and "=%0%a" is wrong.
        const bool right = item.weight ? *item.weight == 100 : item.equals;
        if (choice) {
            // A `right` below zero means that no right option has been met yet; otherwise it is an
            // index into options, taken before the option is added.
            if (right && candidate.right >= 0)
                return builder_.Skip(line, text, SkipReason::SeveralRight);
            if (right)
                candidate.right = int(candidate.options.size());
            candidate.options.push_back(Plain(answer, format));
        } else if (right) {
            // Short answers are compared as typed: never made plain.
            candidate.accepted.emplace_back(Trim(answer));
        }
    }
    // Tested before the number of options, so a question with both faults is reported as having no
    // right answer.
    if (choice && candidate.right < 0)
        return builder_.Skip(line, text, SkipReason::NoRight);
    if (choice && candidate.options.size() != 4)
        return builder_.Skip(line, text, SkipReason::OptionCount, std::to_string(candidate.options.size()));
    // Reached when each "=" carries a zero weight, as in "{=%0%a}".
    if (!choice && candidate.accepted.empty())
        return builder_.Skip(line, text, SkipReason::NoRight);
    builder_.Take(candidate);
}

// ---------------------------------------------------------------- writing --

std::string Escaped(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        // A real line break would be trimmed around on reading, and two in a row would end the
        // question, so breaks are written as a backslash and "n".
        if (c == '\n')
            escaped += "\\n";
        else {
            if (Specials.find(c) != std::string_view::npos)
                escaped += '\\';
            escaped += c;
        }
    }
    return escaped;
}

// Whether Moodle would read more into `text` than its characters in its
// own format: markup, an entity, a file, or a format marker at its start.
bool NeedsPlainFormat(const std::string& text)
{
    std::string_view view = text;
    TakeFormat(view);
    // TakeFormat shortens the view only when it finds a marker, so differing sizes mean that the
    // text itself begins with one.
    return view.size() != text.size() || text.find_first_of("<&") != std::string::npos || HasPicture(text);
}

// A question whose texts Moodle would read as more than their characters is
// marked "[plain]", for its answers too: the task's texts are plain.
std::string QuestionText(const ExportedQuestion& question)
{
    // A single marker before the question is enough, since ReadBlock passes the format it finds
    // there on to the answers.
    bool plain = NeedsPlainFormat(question.text);
    for (const std::vector<std::string>* texts : {&question.options, &question.accepted})
        for (const std::string& text : *texts)
            plain = plain || NeedsPlainFormat(text);
    return (plain ? "[plain]" : "") + Escaped(question.text);
}

// An answer that would read as a weight ("%50% скидка") is written behind
// its real one.
std::string AnswerText(char marker, const std::string& text, bool right)
{
    std::string_view body = text;
    std::string weight;
    // "%" is not among the Specials and cannot be escaped. A right answer "%50% скидка" is written
    // "=%100%%50% скидка"; reading takes off the first weight only and leaves the text whole.
    const bool looksWeighted = TakeWeight(body, weight).has_value();
    return std::string(1, marker) + (looksWeighted ? (right ? "%100%" : "%0%") : "") + Escaped(text);
}

}  // namespace

QuestionBank ReadGift(std::string_view fileBytes) { return GiftReader(fileBytes).Read(); }

std::string WriteGift(const ExportedTask& task)
{
    std::string gift;
    for (const ExportedQuestion& question : ExportedQuestions(task)) {
        gift += "::" + question.name + "::" + QuestionText(question) + " {\n";
        if (question.accepted.empty())
            for (std::size_t a = 0; a < question.options.size(); ++a) {
                const bool right = int(a) == question.right;
                gift += "\t" + AnswerText(right ? '=' : '~', question.options[a], right) + "\n";
            }
        else
            for (const std::string& accepted : question.accepted)
                gift += "\t" + AnswerText('=', accepted, true) + "\n";
        // The empty line ends the question for the reader; without it the next question would be a
        // second answer block in this one.
        gift += "}\n\n";
    }
    return gift;
}

}  // namespace questionimport
