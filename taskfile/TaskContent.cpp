/*
 * Loads a task file and sorts its lines into questions. The grade lines, the filler and the body
 * are taken in that order because the reader only moves forward; entry 0 of the body then decides
 * whether blocks of six or of two lines follow. A marker of neither kind leaves the question list
 * empty.
 */
#include "TaskContent.h"

#include "TaskFileReader.h"

#include <algorithm>

namespace taskfile {

int CorrectAnswerOf(std::string_view correctAnswerLine)
{
    // The position counts from 1, so a line of exactly 19 bytes still has its letter, at index 18.
    if (correctAnswerLine.size() < CorrectLetterPosition)
        return -1;
    const std::string_view letter = correctAnswerLine.substr(CorrectLetterPosition - 1, 1);
    const auto found = std::ranges::find(AnswerLetters, letter);
    return found == AnswerLetters.end() ? -1 : static_cast<int>(found - AnswerLetters.begin());
}

namespace {
TaskKind KindOf(std::string_view marker)
{
    if (marker == TestKindMarker)
        return TaskKind::Test;
    if (marker == CheckKindMarker)
        return TaskKind::Check;
    return TaskKind::Unknown;
}

std::string Entry(const TaskLineList& lines, int index) { return std::string(lines.Bytes(index)); }
}  // namespace

TaskContent TaskContentOf(const std::array<std::string, GradeLineCount>& gradeLines,
                          const TaskLineList& lines)
{
    TaskContent content{gradeLines, KindOf(lines.Bytes(0)), {}};
    for (int q = 1; content.kind == TaskKind::Test && !lines.IsEmpty(TestQuestionEntry(q)); ++q) {
        const int first = TestQuestionEntry(q);
        // Question 1 fills entries 2 to 7: its text, four answers, then the correct-answer line at
        // first + 5. Question 2 starts at 8.
        TaskQuestion question{Entry(lines, first), {}, CorrectAnswerOf(lines.Bytes(first + 5)), {}};
        for (int i = 0; i < 4; ++i)
            question.answerLines[static_cast<std::size_t>(i)] = Entry(lines, first + 1 + i);
        content.questions.push_back(std::move(question));
    }
    for (int q = 1; content.kind == TaskKind::Check && !lines.IsEmpty(CheckQuestionEntry(q)); ++q) {
        const int first = CheckQuestionEntry(q);
        content.questions.push_back({Entry(lines, first), {}, -1, Entry(lines, first + 1)});
    }
    return content;
}

TaskContent ReadTaskContent(const std::string& path)
{
    // If a read raises, the reader's destructor closes the file.
    TaskFileReader reader;
    reader.OpenTaskFile(path);
    std::array<std::string, GradeLineCount> gradeLines;
    for (std::string& line : gradeLines)
        line = reader.ReadFixedLine();
    reader.SkipLines(FillerLineCount);
    TaskLineList lines;
    lines.AppendBodyLines(reader);
    reader.CloseTaskFile();
    return TaskContentOf(gradeLines, lines);
}

}  // namespace taskfile
