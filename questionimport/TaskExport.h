// A task's questions as the bank formats take them (GIFT here, Moodle XML
// in questionxml/): UTF-8 texts, rows joined by "\n", a typed answer's
// accepted texts split as the task's options read them.
#pragma once

#include "Questions.h"
#include "TaskOptions.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace questionimport {

// What the player asks of a task file, with the options its runs follow.
struct ExportedTask {
    taskfile::TaskKind kind = taskfile::TaskKind::Test;
    std::vector<taskfile::Question> questions;  // Windows-1251, as the task file holds them
    taskfile::TaskOptions options;
};

// A question no bank format can hold as it is: a control character other
// than a tab. The text (UTF-8) names the question: "Вопрос 3: …".
class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ExportedQuestion {
    std::string name;                  // "Вопрос 1", …: Moodle shows questions by name
    std::string text;                  // rows joined by "\n"
    std::vector<std::string> options;  // a test's four
    int right = -1;
    std::vector<std::string> accepted;  // a knowledge check's: one, or its parts split at "|"
};

// The task's questions in UTF-8; raises ExportError for a question that no
// bank format can hold.
std::vector<ExportedQuestion> ExportedQuestions(const ExportedTask& task);

}  // namespace questionimport
