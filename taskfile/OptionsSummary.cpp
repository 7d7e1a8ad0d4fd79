/*
 * Words the task options as one Russian sentence and counts questions with the right noun form.
 * PartsOf picks the options that matter for the task, in the order they are read, and
 * OptionsSummary joins them, making the spaces inside each one non-breaking.
 */
#include "OptionsSummary.h"

#include <string_view>
#include <vector>

namespace taskfile {

namespace {

// A part of the sentence, as it reads first and as it reads later on.
struct Part {
    std::string first;
    std::string later;
};

std::vector<Part> PartsOf(const TaskOptions& options, TaskKind kind, int questionCount)
{
    std::vector<Part> parts;
    if (options.shuffleQuestions)
        parts.push_back({"Вопросы перемешиваются", "вопросы перемешиваются"});
    if (options.shuffleAnswers && kind == TaskKind::Test)
        parts.push_back({"Ответы перемешиваются", "ответы перемешиваются"});
    // A count of 20 for 30 questions is named; 30 of 30, or 0, is left out.
    if (options.askCount > 0 && options.askCount < questionCount) {
        const std::string count = std::to_string(options.askCount) + " из " + std::to_string(questionCount);
        parts.push_back({"Задаётся " + count, "задаётся " + count});
    }
    if (options.minutes > 0) {
        const std::string time = std::to_string(options.minutes) + " мин";
        parts.push_back({"Время " + time, "время " + time});
    }
    if (kind == TaskKind::Check && options.lenient)
        parts.push_back({"Заглавные и строчные буквы, «ё» и «е» и лишние пробелы не различаются",
                         "заглавные и строчные буквы, «ё» и «е» и лишние пробелы не различаются"});
    if (kind == TaskKind::Check && options.severalAnswers)
        parts.push_back({"Несколько верных ответов через «|»", "несколько верных ответов через «|»"});
    if (!options.showReview)
        parts.push_back({"Ошибки ученику не показываются", "ошибки ученику не показываются"});
    return parts;
}

// The text with every space made non-breaking (U+00A0 in UTF-8).
std::string Unbroken(const std::string& text)
{
    std::string unbroken;
    // Each space grows from one byte to two, so a quarter more is set aside; a text with more
    // spaces still fits, by growing.
    unbroken.reserve(text.size() + text.size() / 4);
    // Going byte by byte does not harm UTF-8, where the byte of a space never occurs inside a
    // longer character.
    for (const char c : text)
        unbroken += c == ' ' ? std::string_view("\xC2\xA0") : std::string_view(&c, 1);
    return unbroken;
}

}  // namespace

std::string QuestionCountText(int count)
{
    const int lastTwo = count % 100;
    const int last = count % 10;
    const char* noun = "вопросов";
    // The last digit chooses the noun, except for 11 to 14: 21 takes "вопрос" and 22 "вопроса",
    // but 11 and 12 both keep "вопросов". The remainders suit counts from 0 up.
    if (last == 1 && lastTwo != 11)
        noun = "вопрос";
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        noun = "вопроса";
    return std::to_string(count) + " " + noun;
}

std::string AskCountNote(int askCount, int questionCount)
{
    // An unknown question count has to leave here, or any positive askCount would bring up a note
    // about 0 questions.
    if (questionCount <= 0 || askCount <= questionCount)
        return {};
    return "В задании " + QuestionCountText(questionCount) + " — будут заданы все.";
}

std::string OptionsSummary(const TaskOptions& options, TaskKind kind, int questionCount)
{
    std::string summary;
    for (const Part& part : PartsOf(options, kind, questionCount))
        summary += summary.empty() ? Unbroken(part.first) : "; " + Unbroken(part.later);
    return summary;
}

}  // namespace taskfile
