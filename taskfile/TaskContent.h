// A whole task file read the way the player reads it, for showing the task
// outside a run: the grade lines, the options, the kind and every question a
// run may ask, found by the player's own walk (Questions.h).
#pragma once

#include "GradeLines.h"
#include "Questions.h"
#include "TaskLineList.h"
#include "TaskOptions.h"

#include <string>
#include <vector>

namespace taskfile {

struct TaskContent {
    GradeLineTexts gradeLines;
    TaskOptions options;
    TaskKind kind = TaskKind::Unknown;
    std::vector<Question> questions;  // as many as the walk finds, in the file's order
};

TaskContent ReadTaskContent(const std::string& path);
TaskContent TaskContentOf(const GradeLineTexts& gradeLines, const TaskLineList& lines);

}  // namespace taskfile
