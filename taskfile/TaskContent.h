// A whole task file read the way the player reads it, for showing the task
// outside a run: the grade lines, the options, the kind and every question a
// run may ask, found by the player's own walk (Questions.h).
#pragma once

#include "GradeLines.h"
#include "Questions.h"
#include "TaskFileReader.h"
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

// `visitor`, when given, sees every byte of the file as it is read, the
// bytes after an end-of-file character too (TaskFileReader::SetReadVisitor).
TaskContent ReadTaskContent(const std::string& path, TaskFileReader::ReadVisitor visitor = {});
TaskContent TaskContentOf(const GradeLineTexts& gradeLines, const TaskLineList& lines);

}  // namespace taskfile
