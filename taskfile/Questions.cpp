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
    Question copy{std::string(found.text), {}, CorrectAnswerOf(found.correctAnswerLine),
                  std::string(found.expected)};
    for (std::size_t i = 0; i < copy.answerLines.size(); ++i)
        copy.answerLines[i] = found.answerLines[i];
    return copy;
}

bool RunAsks(const TaskLineList& lines, TaskKind kind, int question)
{
    if (kind == TaskKind::Unknown)
        return false;
    return question == 1 || !lines.IsEmpty(QuestionEntry(kind, question));
}

int QuestionsAsked(const TaskLineList& lines, TaskKind kind)
{
    int asked = 0;
    while (RunAsks(lines, kind, asked + 1))
        ++asked;
    return asked;
}

}  // namespace taskfile
