// A whole task file read the way the player reads it, for showing the task
// outside a run: the grade lines, the kind and every question block found by
// the player's slot rules.
#pragma once

#include "TaskFile.h"
#include "TaskLineList.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace taskfile {

// Where question q (counting from 1) begins in the task line list.
constexpr int TestQuestionEntry(int question) { return 6 * question - 4; }
constexpr int CheckQuestionEntry(int question) { return 2 * question; }

// The answer (0 to 3) that a correct-answer line names by its letter, or -1
// when the line is too short or names no letter.
int CorrectAnswerOf(std::string_view correctAnswerLine);

struct TaskQuestion {
    std::string text;
    std::array<std::string, 4> answerLines;  // a test's answers, each with its prefix "а) "
    int correct = -1;                        // the answer the correct-answer line names
    std::string expected;                    // a knowledge check's expected answer
};

enum class TaskKind { Unknown, Test, Check };

struct TaskContent {
    std::array<std::string, GradeLineCount> gradeLines;  // grade 5 first, as stored
    TaskKind kind = TaskKind::Unknown;
    // Up to the first empty entry where a question should begin.
    std::vector<TaskQuestion> questions;
};

TaskContent ReadTaskContent(const std::string& path);
TaskContent TaskContentOf(const std::array<std::string, GradeLineCount>& gradeLines,
                          const TaskLineList& lines);

}  // namespace taskfile
