/*
 * Checks the questions that bank readers hand over and turns them into Windows-1251 parts of a
 * task file, or records why a question stays out. Take asks WhyNotKept first, which tests the same
 * trimmed and joined forms that Take stores afterwards, so both must go through the same helpers.
 * Tests and typed answers gather in separate lists of one shared bank, whose counters run on when
 * a list is full. ChooseQuestions then draws one kind out of a bank and folds the flags of its
 * questions into options for the whole task.
 */
#include "QuestionBank.h"

#include "Characters.h"
#include "QuestionGap.h"
#include "TaskFile.h"

#include <algorithm>
#include <array>

namespace questionimport {

using namespace taskfile;

namespace {

// What `detail` holds depends on the reason: a type's name, a count or a percentage set into a
// sentence here, or, for the last three reasons, the whole sentence, returned as it is.
std::string ReasonText(SkipReason reason, const std::string& detail)
{
    switch (reason) {
    case SkipReason::OtherType:
        return "это вопрос " + detail
             + "; в задании бывают только вопросы с четырьмя вариантами или с вводом ответа.";
    case SkipReason::OptionCount:
        return "вариантов ответа " + detail + ", а в вопросе теста их ровно четыре.";
    case SkipReason::SeveralRight:
        return "верных вариантов несколько, а в вопросе теста верный ответ только один.";
    case SkipReason::NoRight:
        return "ни один ответ не отмечен как верный.";
    case SkipReason::PartialCredit:
        return "у ответа частичная оценка (" + detail + " %), а в задании ответ либо верен, либо нет.";
    case SkipReason::Wildcard:
        return "в принимаемом ответе «*» — знак «любые символы», а задание сравнивает ответ целиком.";
    case SkipReason::Picture:
        return "в нём картинка или вложенный файл, а в задании бывает только текст.";
    case SkipReason::BarInAnswer:
        return "в принимаемом ответе «|», а в задании «|» разделяет разные верные ответы.";
    case SkipReason::Unencodable:
    case SkipReason::LostLineStart:
    case SkipReason::Empty:
        break;
    }
    return detail;
}

// A fixed set of ASCII characters, so no byte of a multi-byte UTF-8 character is taken for a
// space, and a negative char is harmless.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result points into `text`, which must outlive it.
std::string_view TrimmedView(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The rows of a text joined by CR LF, as the question box joins typed rows.
std::string WithRowBreaks(std::string_view text)
{
    std::string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The "\r" of a pair is dropped and its "\n" writes the break, so "a\r\nb\rc" becomes
        // three rows with no empty one between them.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\r' || text[i] == '\n')
            joined += "\r\n";
        else
            joined += text[i];
    }
    return joined;
}

// An option or an answer is one line of the task file: its rows go on one
// line, a space between them.
std::string OnOneLine(std::string_view text)
{
    std::string line;
    bool breakPending = false;
    for (const char c : TrimmedView(text)) {
        // A break is only remembered here and written before the next character, so a run of
        // breaks gives a single space: "a\n\nb" becomes "a b".
        if (c == '\r' || c == '\n') {
            breakPending = true;
            continue;
        }
        if (breakPending && !line.empty() && line.back() != ' ')
            line += ' ';
        breakPending = false;
        line += c;
    }
    return line;
}

// The first character of `bytes` (Windows-1251) a question may not hold.
std::optional<char32_t> RefusedControl(std::string_view bytes)
{
    for (const char byte : bytes) {
        // Where char is signed, byte 0xC0 would widen to a huge code instead of 192 without this
        // cast.
        const auto code = static_cast<unsigned char>(byte);
        // Row breaks pass, since WithRowBreaks puts them into the question text itself.
        if (code != '\r' && code != '\n' && IsRefusedControl(code))
            return code;
    }
    return std::nullopt;
}

// What the question lacks by the rule the authoring windows' "Готово" and
// the own-format import keep (QuestionGap.h), on its parts as the task file
// would hold them.
QuestionGap GapOf(const BankCandidate& candidate)
{
    const std::string_view text = TrimmedView(candidate.text);
    if (candidate.test) {
        std::array<std::string, 4> options;
        // With fewer than four options the rest of the array stays empty, and nothing is read past
        // the end of the vector.
        for (std::size_t i = 0; i < options.size() && i < candidate.options.size(); ++i)
            options[i] = OnOneLine(candidate.options[i]);
        return FirstGapOfFound(TestSlot{text, {options[0], options[1], options[2], options[3]}, candidate.right});
    }
    std::string expected;
    for (std::size_t i = 0; i < candidate.accepted.size(); ++i)
        expected += (i == 0 ? "" : "|") + OnOneLine(candidate.accepted[i]);
    return FirstGapOfFound(CheckSlot{text, expected});
}

}  // namespace

std::string FormatName(BankFormat format)
{
    switch (format) {
    case BankFormat::Gift:
        return "GIFT";
    case BankFormat::Aiken:
        return "Aiken";
    case BankFormat::MoodleXml:
        break;
    }
    return "Moodle XML";
}

std::string FirstWords(std::string_view utf8)
{
    std::string_view row = TrimmedView(utf8);
    // A text of one row gives npos here, which min turns into the row's full length.
    row = row.substr(0, std::min(row.find_first_of("\r\n"), row.size()));
    std::string kept;
    std::size_t characters = 0;
    std::size_t lastSpace = std::string::npos;
    for (std::size_t i = 0; i < row.size();) {
        const Decoded decoded = DecodeUtf8(row.substr(i));
        // A byte that does not decode counts as one character, so the loop still moves on.
        const std::size_t length = decoded.length == 0 ? 1 : decoded.length;
        // Tested only when one more character follows: a row of exactly 40 characters comes back
        // whole, without "…".
        if (characters == FirstWordsLength) {
            const bool atWordEnd = row[i] == ' ' || row[i] == '\t';
            // Cuts back to the last space unless that would lose half or more of the bytes kept.
            // With 40 ASCII characters, a space at 35 cuts there, while one at 5 is passed over
            // and the long word is split.
            if (!atWordEnd && lastSpace != std::string::npos && lastSpace > kept.size() / 2)
                kept.resize(lastSpace);
            return kept + "…";
        }
        if (row[i] == ' ' || row[i] == '\t')
            lastSpace = kept.size();
        kept.append(row.substr(i, length));
        ++characters;
        i += length;
    }
    return kept;
}

std::string SkipText(const SkippedQuestion& skipped)
{
    const std::string what =
        skipped.firstWords.empty() ? std::string("вопрос без текста") : "вопрос «" + skipped.firstWords + "»";
    return "Строка " + std::to_string(skipped.line) + ": " + what + " — " + ReasonText(skipped.reason, skipped.detail);
}

void BankBuilder::Skip(int line, std::string_view text, SkipReason reason, std::string detail)
{
    ++bank_.skippedCount;
    // Past the limit a skip raises only the count, and its first words are not even worked out.
    if (bank_.skipped.size() < MaxListedSkips)
        bank_.skipped.push_back({line, FirstWords(text), reason, std::move(detail)});
}

// The rule the import of every format keeps: a question goes into the task
// file only whole and as it is.
std::optional<SkippedQuestion> BankBuilder::WhyNotKept(const BankCandidate& candidate) const
{
    // The first words stay empty here, because Take hands the full text to Skip, which cuts it.
    const auto skip = [&](SkipReason reason, std::string detail) {
        return SkippedQuestion{candidate.line, {}, reason, std::move(detail)};
    };
    switch (GapOf(candidate).part) {
    case QuestionPart::None:
        break;
    case QuestionPart::Text:
        return skip(SkipReason::Empty, "нет текста вопроса.");
    case QuestionPart::Answer:
        return skip(SkipReason::Empty, "пустой вариант ответа.");
    case QuestionPart::Mark:
        return skip(SkipReason::NoRight, {});
    case QuestionPart::Expected:
        return skip(SkipReason::Empty, "пустой принимаемый ответ.");
    }
    // Each accepted text is looked at by itself: "да" and an empty one join to "да|", which is not
    // empty as a whole. A "|" inside a text must be caught before joining, or one answer would
    // turn into two.
    for (const std::string& answer : candidate.accepted) {
        const std::string line = OnOneLine(answer);
        if (line.empty())  // one of several, which the joined expected answer hides
            return skip(SkipReason::Empty, "пустой принимаемый ответ.");
        if (line.find('|') != std::string::npos)
            return skip(SkipReason::BarInAnswer, {});
        if (line.find('*') != std::string::npos)
            return skip(SkipReason::Wildcard, {});
    }
    // The question text must stay first in this list, as the line start check below takes it from
    // the front.
    std::vector<std::string> texts{WithRowBreaks(TrimmedView(candidate.text))};
    for (const std::string& option : candidate.options)
        texts.push_back(OnOneLine(option));
    for (const std::string& answer : candidate.accepted)
        texts.push_back(OnOneLine(answer));
    for (const std::string& text : texts) {
        const Converted converted = ToCp1251(text);
        if (converted.refused)
            return skip(SkipReason::Unencodable, CharacterFault(*converted.refused));
        if (const std::optional<char32_t> control = RefusedControl(converted.bytes))
            return skip(SkipReason::Unencodable, CharacterFault(*control));
    }
    // The loop above has already returned for any character that cannot be converted, so these
    // bytes are complete.
    const std::string text = ToCp1251(texts.front()).bytes;
    if (LosesLineStart(text))
        return skip(SkipReason::LostLineStart, "текст вопроса " + LostLineStartFault(text));
    // Only the first accepted text can open the joined answer; the others follow a "|".
    if (!candidate.test) {
        const std::string expected = ToCp1251(OnOneLine(candidate.accepted.front())).bytes;
        if (LosesLineStart(expected))
            return skip(SkipReason::LostLineStart, "ответ " + LostLineStartFault(expected));
    }
    return std::nullopt;
}

// The conversions below do not look at `refused`, because WhyNotKept has run them on the same
// forms. A skipped question touches neither the lists nor their counts.
void BankBuilder::Take(const BankCandidate& candidate)
{
    if (std::optional<SkippedQuestion> why = WhyNotKept(candidate))
        return Skip(why->line, candidate.text, why->reason, why->detail);
    BankQuestion kept;
    kept.line = candidate.line;
    kept.question.text = ToCp1251(WithRowBreaks(TrimmedView(candidate.text))).bytes;
    if (candidate.test) {
        for (std::size_t i = 0; i < 4; ++i)
            kept.question.answerLines[i] = AnswerLine(int(i), ToCp1251(OnOneLine(candidate.options[i])).bytes);
        kept.question.correct = candidate.right;
        kept.shuffle = candidate.shuffle;
        // The count rises before it is compared, so question number MaxQuestions is still stored
        // and the next one is only counted.
        if (++bank_.testCount <= MaxQuestions)
            bank_.tests.push_back(std::move(kept));
        return;
    }
    for (const std::string& answer : candidate.accepted) {
        // An empty `expected` marks the first text, which holds because WhyNotKept turns away
        // empty ones.
        if (!kept.question.expected.empty())
            kept.question.expected += '|';
        kept.question.expected += ToCp1251(OnOneLine(answer)).bytes;
    }
    kept.caseless = candidate.caseless;
    // Counts the texts as given, so two equal ones also make it true.
    kept.several = candidate.accepted.size() > 1;
    if (++bank_.checkCount <= MaxQuestions)
        bank_.checks.push_back(std::move(kept));
}

BankChoice ChooseQuestions(const QuestionBank& bank, TaskKind kind)
{
    const bool check = kind == TaskKind::Check;
    const std::vector<BankQuestion>& chosen = check ? bank.checks : bank.tests;
    BankChoice choice;
    choice.imported.kind = check ? TaskKind::Check : TaskKind::Test;
    for (const BankQuestion& question : chosen)
        choice.imported.questions.push_back(question.question);
    // With MaxQuestions + 5 tests counted, MaxQuestions are in the list and 5 are left over; below
    // the limit this is 0.
    choice.leftOver = (check ? bank.checkCount : bank.testCount) - int(chosen.size());
    const auto any = [&](auto has) { return std::ranges::any_of(chosen, has); };
    if (check) {
        // The options hold for the whole task, so a single caseless question makes the comparison
        // lenient for all of them; several answers work the same way.
        choice.options.lenient = any([](const BankQuestion& q) { return q.caseless; });
        choice.options.severalAnswers = any([](const BankQuestion& q) { return q.several; });
    } else {
        // Shuffling needs every question to ask for it: one that says false, or whose format says
        // nothing, turns it off. The test for an empty list is needed because all_of is true of no
        // questions.
        choice.options.shuffleAnswers =
            !chosen.empty() && std::ranges::all_of(chosen, [](const BankQuestion& q) { return q.shuffle == true; });
    }
    return choice;
}

}  // namespace questionimport
