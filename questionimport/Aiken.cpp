/*
 * Reads a question bank line by line, keeping at most one question open at a time. Read passes the
 * non-empty lines to TakeLine, which collects question text, then options, until an answer line
 * hands the question to TakeAnswer. That closes it and gives it to the builder, as a candidate or
 * as a skipped question. Errors of form throw and end the reading.
 */
#include "Aiken.h"

#include "TextLines.h"

#include <optional>

namespace questionimport {

namespace {

constexpr std::string_view AnswerLabel = "ANSWER:";

struct Option {
    char letter;
    // A view, not a copy: the line it points into has to stay valid until TakeAnswer copies the
    // text.
    std::string_view text;
};

// "A) текст" or "A. текст": a capital letter, its mark and a space (or
// nothing after it at all).
std::optional<Option> ParseOption(std::string_view line)
{
    if (line.size() < 2 || line[0] < 'A' || line[0] > 'Z' || (line[1] != ')' && line[1] != '.'))
        return std::nullopt;
    // "A) 3" gives the letter A and the text "3", "A)" alone an empty text, and "A.B" is no
    // option.
    if (line.size() > 2 && line[2] != ' ' && line[2] != '\t')
        return std::nullopt;
    return Option{line[0], TrimSpaces(line.substr(2))};
}

bool IsAnswerLine(std::string_view line) { return line.starts_with(AnswerLabel); }

class AikenReader {
public:
    explicit AikenReader(std::string_view bytes) : lines_(bytes), builder_(BankFormat::Aiken) {}
    QuestionBank Read();

private:
    void TakeLine(std::string_view line, int number);
    void TakeAnswer(std::string_view line, int number);
    void Start(int number);

    Utf8Lines lines_;
    BankBuilder builder_;
    bool open_ = false;  // a question is being read
    int line_ = 0;       // where it began
    std::string text_;
    std::vector<Option> options_;
};

QuestionBank AikenReader::Read()
{
    std::string_view line;
    int number = 0;
    while (lines_.Next(line, number)) {
        const std::string_view trimmed = TrimSpaces(line);
        if (!trimmed.empty())
            TakeLine(trimmed, number);
    }
    // The input ended inside a question; the options collected so far tell which part is missing.
    if (open_)
        throw ImportError(number, options_.empty() ? "у вопроса нет вариантов ответа «A)», «B)», …."
                                                   : "у вопроса нет строки «ANSWER:».");
    return builder_.Result();
}

void AikenReader::Start(int number)
{
    open_ = true;
    line_ = number;
    text_.clear();
    options_.clear();
}

void AikenReader::TakeLine(std::string_view line, int number)
{
    if (!open_)
        Start(number);
    // An answer line with no question open also lands here: Start has just cleared the options, so
    // TakeAnswer refuses it.
    if (IsAnswerLine(line))
        return TakeAnswer(line, number);
    const std::optional<Option> option = ParseOption(line);
    // An option needs question text before it, so a question may itself begin with "A. " on its
    // first line.
    if (option && !text_.empty()) {
        options_.push_back(*option);
        return;
    }
    if (!options_.empty())
        throw ImportError(number, "после вариантов ответа строка, которая не вариант и не «ANSWER:».");
    if (!text_.empty())
        text_ += '\n';
    text_ += line;
}

void AikenReader::TakeAnswer(std::string_view line, int number)
{
    if (options_.empty())
        throw ImportError(number, "строка «ANSWER:» до вариантов ответа.");
    const std::string_view letter = TrimSpaces(line.substr(AnswerLabel.size()));
    BankCandidate candidate;
    candidate.line = line_;
    candidate.text = text_;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        // The first option with the letter wins if two share it. With options A to D, "B" gives 1,
        // while "BC" or "b" matches none.
        if (letter.size() == 1 && options_[i].letter == letter[0] && candidate.right < 0)
            candidate.right = int(i);
        candidate.options.emplace_back(options_[i].text);
    }
    if (candidate.right < 0)
        throw ImportError(number, "в строке «ANSWER:» нужна буква одного из вариантов ответа.");
    open_ = false;
    // The count is checked after the letter, so a question of three options with a wrong letter
    // refuses the file instead of being skipped.
    if (candidate.options.size() != 4)
        return builder_.Skip(line_, text_, SkipReason::OptionCount, std::to_string(candidate.options.size()));
    builder_.Take(candidate);
}

}  // namespace

QuestionBank ReadAiken(std::string_view fileBytes) { return AikenReader(fileBytes).Read(); }

}  // namespace questionimport
