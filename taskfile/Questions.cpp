/*
 * Finds a task's questions by position and counts those a run asks. QuestionEntry turns a question
 * number into a list entry, QuestionLinesAt views the block that starts there, and QuestionAt
 * copies those views into a Question. RunAsks and both QuestionsAsked overloads go through the
 * same two templates, so a list and a body held elsewhere follow one rule.
 */
#include "Questions.h"

namespace taskfile {

TaskKind KindOf(std::string_view kindMarker)
{
    if (kindMarker == TestKindMarker)
        return TaskKind::Test;
    if (kindMarker == CheckKindMarker)
        return TaskKind::Check;
    return TaskKind::Unknown;
}

std::string_view KindName(TaskKind kind)
{
    switch (kind) {
    case TaskKind::Test: return "Тест";
    case TaskKind::Check: return "Проверочная работа";
    case TaskKind::Unknown: break;
    }
    return {};
}

int QuestionEntry(TaskKind kind, int question)
{
    // Question 3 of a test begins at entry 6 * 3 - 4 = 14, of a check at 2 * 3 = 6. An unknown
    // kind gets the test's entry.
    return kind == TaskKind::Check ? CheckQuestionEntry(question) : TestQuestionEntry(question);
}

QuestionLines QuestionLinesAt(const TaskLineList& lines, TaskKind kind, int question)
{
    const int first = QuestionEntry(kind, question);
    QuestionLines found{lines.Bytes(first), {}, {}, {}};
    if (kind == TaskKind::Check) {
        found.expected = lines.Bytes(first + 1);
    } else if (kind == TaskKind::Test) {
        for (int i = 0; i < 4; ++i)
            found.answerLines[static_cast<std::size_t>(i)] = lines.Bytes(first + 1 + i);
        found.correctAnswerLine = lines.Bytes(first + 5);
    }
    return found;
}

Question QuestionAt(const TaskLineList& lines, TaskKind kind, int question)
{
    const QuestionLines found = QuestionLinesAt(lines, kind, question);
    // A check's correct-answer line is an empty view, from which CorrectAnswerOf gives -1.
    Question copy{std::string(found.text), {}, CorrectAnswerOf(found.correctAnswerLine),
                  std::string(found.expected)};
    for (std::size_t i = 0; i < copy.answerLines.size(); ++i)
        copy.answerLines[i] = found.answerLines[i];
    return copy;
}

namespace {

// The one rule of how far a run goes, over any body.
template <class EntryIsEmpty>
bool Asks(TaskKind kind, int question, const EntryIsEmpty& entryIsEmpty)
{
    if (kind == TaskKind::Unknown)
        return false;
    return question == 1 || !entryIsEmpty(QuestionEntry(kind, question));
}

template <class EntryIsEmpty>
int CountAsked(TaskKind kind, const EntryIsEmpty& entryIsEmpty)
{
    int asked = 0;
    // Stops at the first later question with an empty text, so blocks after such a gap are not
    // counted. The result is 0 for an unknown kind and at least 1 otherwise.
    while (Asks(kind, asked + 1, entryIsEmpty))
        ++asked;
    return asked;
}

}  // namespace

bool RunAsks(const TaskLineList& lines, TaskKind kind, int question)
{
    return Asks(kind, question, [&](int entry) { return lines.IsEmpty(entry); });
}

int QuestionsAsked(const TaskLineList& lines, TaskKind kind)
{
    return CountAsked(kind, [&](int entry) { return lines.IsEmpty(entry); });
}

int QuestionsAsked(TaskKind kind, const std::function<bool(int entry)>& entryIsEmpty)
{
    return CountAsked(kind, entryIsEmpty);
}

}  // namespace taskfile
