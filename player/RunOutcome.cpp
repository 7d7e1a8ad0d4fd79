#include "RunOutcome.h"

#include "Conversions.h"
#include "PlayerProgram.h"
#include "Unit1.h"
#include "Unit5.h"

#include <algorithm>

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
    outcome.taskFingerprint = program.Form1->TaskFingerprint;
    outcome.grade = program.Form5->GradeToShow(outcome.percentage);
    outcome.answers = std::move(answers);
    outcome.asked = std::move(asked);
    outcome.seconds = seconds;
    return outcome;
}

RunOutcome LeftRun(const PlayerProgram& program, taskfile::TaskKind kind, const std::vector<int>& planned,
                   int correct, std::vector<journal::QuestionResult> answers, int seconds)
{
    const std::size_t answered = std::min(answers.size(), planned.size());
    RunOutcome outcome = EndOfRun(program, kind, planned, correct, std::move(answers), seconds);
    outcome.asked.resize(answered);
    outcome.state = journal::RunState::Interrupted;
    return outcome;
}
