/*
 * Draws the plan of a run and makes the texts that depend on it or on the time left. Both PlanRun
 * overloads lead to DrawPlan, which picks the questions, then orders them, then places the
 * answers; the same generator serves all three steps, so changing their order changes the plan a
 * seed gives.
 */
#include "RunPlan.h"

#include <algorithm>
#include <numeric>

namespace taskfile {

namespace {

template <class Random>
RunPlan DrawPlan(int questionCount, TaskKind kind, const TaskOptions& options, Random& random)
{
    RunPlan plan;
    // A negative count is taken as 0; cast unchanged, it would become an enormous size.
    std::vector<int> all(static_cast<std::size_t>(std::max(questionCount, 0)));
    std::iota(all.begin(), all.end(), 1);
    if (options.askCount > 0 && options.askCount < questionCount)
        // Sampling from a forward range keeps the drawn questions in the file's order.
        std::sample(all.begin(), all.end(), std::back_inserter(plan.questions), options.askCount, random);
    else
        plan.questions = std::move(all);
    if (options.shuffleQuestions)
        std::shuffle(plan.questions.begin(), plan.questions.end(), random);
    if (kind == TaskKind::Test) {
        plan.answers.assign(plan.questions.size(), AnswersInFileOrder);
        // Every order starts as the file's own and is shuffled separately.
        if (options.shuffleAnswers)
            for (AnswerOrder& order : plan.answers)
                std::shuffle(order.begin(), order.end(), random);
    }
    return plan;
}

}  // namespace

RunPlan PlanRun(int questionCount, TaskKind kind, const TaskOptions& options, std::mt19937& random)
{
    return DrawPlan(questionCount, kind, options, random);
}

RunPlan PlanRun(int questionCount, TaskKind kind, const TaskOptions& options,
                files::SeededOnFirstDraw& random)
{
    return DrawPlan(questionCount, kind, options, random);
}

int PlaceOf(const AnswerOrder& order, int answer)
{
    const auto found = std::ranges::find(order, answer);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

std::string AnswerLineShownAt(int place, int answer, std::string_view line)
{
    const std::string_view text = AnswerText(answer, line);
    // Equal lengths mean AnswerText found no prefix to remove. Otherwise answer 2, "в) 5", shown
    // in place 0 becomes "а) 5".
    if (text.size() == line.size())
        return std::string(line);
    return AnswerLine(place, text);
}

std::string TimeLeftText(int seconds)
{
    seconds = std::max(seconds, 0);
    const auto twoDigits = [](int number) {
        return number < 10 ? "0" + std::to_string(number) : std::to_string(number);
    };
    // 3905 seconds give "65:05", as minutes are not carried into hours.
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

}  // namespace taskfile
