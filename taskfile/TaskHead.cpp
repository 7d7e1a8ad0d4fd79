#include "TaskHead.h"

#include <array>

namespace taskfile {

GradeLineTexts ReadGradeLines(TaskFileReader& reader, TaskOptions& options)
{
    GradeLineTexts gradeLines;
    for (std::string& line : gradeLines)
        line = reader.ReadFixedLine();
    std::array<std::string, FillerLineCount> filler;
    for (std::string& line : filler)
        line = reader.ReadFixedLine();
    options = FindOptions(filler).value_or(TaskOptions{});
    return gradeLines;
}

GradeLineTexts ReadGradeLines(TaskFileReader& reader)
{
    TaskOptions ignored;
    return ReadGradeLines(reader, ignored);
}

TaskHead ReadTaskHead(TaskFileReader& reader)
{
    TaskHead head;
    head.gradeLines = ReadGradeLines(reader, head.options);
    head.kindMarker = Unscramble(reader.ReadFixedLine());
    head.passwordLine = Unscramble(reader.ReadFixedLine());
    return head;
}

TaskHead ReadTaskHead(const std::string& path)
{
    TaskFileReader reader;
    reader.OpenTaskFile(path);
    TaskHead head = ReadTaskHead(reader);
    reader.CloseTaskFile();
    return head;
}

}  // namespace taskfile
