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
//
// Each option stays whole on its line: the spaces inside one are
// non-breaking (U+00A0), only the space after each "; " breaks a line.
std::string OptionsSummary(const TaskOptions& options, TaskKind kind, int questionCount);

// `count` questions, the noun in the form Russian gives that number:
// "1 вопрос", "3 вопроса", "5 вопросов", "11 вопросов", "21 вопрос".
std::string QuestionCountText(int count);

// What the options window says of a count of questions to ask beyond the
// `questionCount` questions of the task: "В задании 3 вопроса — будут
// заданы все." Empty when the count asks no more than the task holds, or
// when `questionCount` is not known (0).
std::string AskCountNote(int askCount, int questionCount);

}  // namespace taskfile
