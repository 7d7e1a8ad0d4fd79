/*
 * Turns a task's Windows-1251 questions into the UTF-8 form the bank writers take, one output
 * question for each input question and in the same order. ExportedQuestions passes every text
 * through Utf8Text, which refuses control characters and unifies row ends, and splits a typed
 * answer with SplitAtBars when the task allows several answers. One refused character throws, so
 * the caller gets the full list or nothing.
 */
#include "TaskExport.h"

#include "Characters.h"
#include "TaskFile.h"
#include "TextLines.h"

namespace questionimport {

using namespace taskfile;

namespace {

// UTF-8 of a task file text; CR LF and a lone CR or LF become "\n".
std::string Utf8Text(std::string_view bytes, int question)
{
    // The check runs on the original bytes, one per character, before conversion; CR and LF pass
    // because the second loop makes row ends of them.
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code != '\r' && code != '\n' && IsRefusedControl(code))
            throw ExportError("Вопрос " + std::to_string(question) + ": " + CharacterFault(code)
                              + " Такой символ не записать ни в GIFT, ни в Moodle XML.");
    }
    std::string text = FromCp1251(bytes);
    std::string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR of a pair is dropped and its LF kept, so "a\r\nb\rc" becomes "a\nb\nc".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        joined += text[i] == '\r' ? '\n' : text[i];
    }
    return joined;
}

std::vector<std::string> SplitAtBars(const std::string& expected)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = expected.find('|', from);
        const std::string_view part =
            TrimSpaces(std::string_view(expected).substr(from, bar == std::string::npos ? bar : bar - from));
        if (!part.empty())
            parts.emplace_back(part);
        if (bar == std::string::npos)
            break;
        from = bar + 1;
    }
    // A text of bars and blanks alone, such as " | ", leaves no part. One empty entry keeps the
    // list non-empty, which is how WriteQuestion in MoodleXml.cpp knows a typed question.
    if (parts.empty())
        parts.emplace_back();
    return parts;
}

}  // namespace

std::vector<ExportedQuestion> ExportedQuestions(const ExportedTask& task)
{
    std::vector<ExportedQuestion> exported;
    const bool check = task.kind == TaskKind::Check;
    for (std::size_t q = 0; q < task.questions.size(); ++q) {
        const Question& question = task.questions[q];
        const int number = int(q) + 1;
        ExportedQuestion out;
        out.name = "Вопрос " + std::to_string(number);
        out.text = Utf8Text(question.text, number);
        if (check) {
            const std::string expected = Utf8Text(question.expected, number);
            out.accepted = task.options.severalAnswers ? SplitAtBars(expected) : std::vector{expected};
        } else {
            for (int a = 0; a < 4; ++a)
                out.options.push_back(Utf8Text(AnswerText(a, question.answerLines[std::size_t(a)]), number));
            out.right = question.correct;
        }
        exported.push_back(std::move(out));
    }
    return exported;
}

}  // namespace questionimport
