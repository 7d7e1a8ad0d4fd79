#include "RunOutcome.h"

#include "Conversions.h"
#include "PlayerProgram.h"
#include "Unit1.h"
#include "Unit5.h"

RunOutcome::RunOutcome(int questions, int correct)
    : questions(questions), correct(correct),
      percentage(platform::FloatToStr(static_cast<long double>(correct * 100) / questions))
{
}

RunOutcome EndOfRun(const PlayerProgram& program, taskfile::TaskKind kind, std::vector<int> asked,
                    int correct, std::vector<journal::QuestionResult> answers, int seconds)
{
    RunOutcome outcome(int(asked.size()), correct);
    outcome.kind = kind;
    outcome.taskFile = program.Form1->TaskFileName;
    outcome.grade = program.Form5->GradeToShow(outcome.percentage);
    outcome.answers = std::move(answers);
    outcome.asked = std::move(asked);
    outcome.seconds = seconds;
    return outcome;
}
