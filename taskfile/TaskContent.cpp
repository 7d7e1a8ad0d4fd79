/*
 * Reads a task file into one TaskContent: the reader yields the grade lines and options, then the
 * body lines, from which TaskContentOf collects questions until RunAsks says no.
 */
#include "TaskContent.h"

#include "TaskHead.h"

namespace taskfile {

TaskContent TaskContentOf(const GradeLineTexts& gradeLines, const TaskLineList& lines)
{
    TaskContent content{gradeLines, {}, KindOf(lines.Bytes(KindEntry)), {}};
    for (int q = 1; RunAsks(lines, content.kind, q); ++q)
        content.questions.push_back(QuestionAt(lines, content.kind, q));
    return content;
}

TaskContent ReadTaskContent(const std::string& path, TaskFileReader::ReadVisitor visitor)
{
    TaskFileReader reader;
    reader.OpenTaskFile(path);
    reader.SetReadVisitor(std::move(visitor));
    TaskOptions options;
    const GradeLineTexts gradeLines = ReadGradeLines(reader, options);
    TaskLineList lines;
    lines.AppendBodyLines(reader);
    // Lets the visitor see what the body read left over, so it must come before the file is
    // closed.
    reader.ReadRestForVisitor();
    reader.CloseTaskFile();
    TaskContent content = TaskContentOf(gradeLines, lines);
    content.options = options;
    return content;
}

}  // namespace taskfile
