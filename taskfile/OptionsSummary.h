// The task options as a teacher reads them on paper: one sentence naming
// every option that changes a run of the task, in UTF-8.
#pragma once

#include "Questions.h"
#include "TaskOptions.h"

#include <string>

namespace taskfile {

// The options of a task of `kind` with `questionCount` questions that a run
// of it follows, joined by "; ", the first capitalised: "Вопросы
// перемешиваются; задаётся 20 из 30; время 15 мин". An option that changes
// nothing for this task is left out: the answers' shuffle of a knowledge
// check, the typed-answer rules of a test, a count that asks every question.
// Empty when no option changes anything.
std::string OptionsSummary(const TaskOptions& options, TaskKind kind, int questionCount);

}  // namespace taskfile
