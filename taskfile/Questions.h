// The questions of a task: the one model of a question, and the walk by which
// every reader finds them in the task line list, the player's runs first.
//
// Entry 0 of the list is the kind marker and entry 1 the password line; from
// entry 2 on come the question blocks, six entries to a test's question, two
// to a knowledge check's, found by position alone. A run always asks question
// 1, whatever the list holds (a task file of nothing but its head runs one
// question with empty texts); it goes on to each next question while the entry
// where that question's text belongs is not empty. Reading past the list's end
// gives empty texts, so a short last block reads with empty lines.
//
// Texts are Windows-1251 bytes.
#pragma once

#include "TaskFile.h"
#include "TaskLineList.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace taskfile {

enum class TaskKind { Unknown, Test, Check };

// The kind a kind marker names, compared exactly.
TaskKind KindOf(std::string_view kindMarker);
// The kind's name as both programs show it, in UTF-8: "Тест" or
// "Проверочная работа"; empty for a marker of neither kind.
std::string_view KindName(TaskKind kind);

constexpr int KindEntry = 0;
constexpr int PasswordEntry = 1;

// Where question `question` (counting from 1) begins: its text's entry.
constexpr int TestQuestionEntry(int question) { return TestBlockLines * question - 4; }
constexpr int CheckQuestionEntry(int question) { return CheckBlockLines * question; }
int QuestionEntry(TaskKind kind, int question);

// A question of either kind, however it was come by: read from a task file
// or from a text file of questions.
struct Question {
    std::string text;
    std::array<std::string, 4> answerLines;  // a test's answer lines, each with its prefix "а) "
    int correct = -1;                        // the answer a test's correct-answer line names
    std::string expected;                    // a knowledge check's expected answer
};

// Question `question` where the task line list holds it, nothing copied:
// the views last as long as the list is not added to.
struct QuestionLines {
    std::string_view text;
    std::array<std::string_view, 4> answerLines;  // a test's
    std::string_view correctAnswerLine;           // a test's
    std::string_view expected;                    // a knowledge check's
};
QuestionLines QuestionLinesAt(const TaskLineList& lines, TaskKind kind, int question);
Question QuestionAt(const TaskLineList& lines, TaskKind kind, int question);

// Whether a run that has asked question `question` − 1 goes on to ask
// `question`: question 1 always, a later one while its text is there. No
// question of a task of neither kind.
bool RunAsks(const TaskLineList& lines, TaskKind kind, int question);
// How many questions a run of the task asks.
int QuestionsAsked(const TaskLineList& lines, TaskKind kind);
// The same of a body held elsewhere, `entryIsEmpty(entry)` telling whether
// body entry `entry` (0 the kind marker) is empty.
int QuestionsAsked(TaskKind kind, const std::function<bool(int entry)>& entryIsEmpty);

}  // namespace taskfile
