#include "TaskHead.h"

namespace taskfile {

GradeLineTexts ReadGradeLines(TaskFileReader& reader)
{
    GradeLineTexts gradeLines;
    for (std::string& line : gradeLines)
        line = reader.ReadFixedLine();
    reader.SkipLines(FillerLineCount);
    return gradeLines;
}

TaskHead ReadTaskHead(TaskFileReader& reader)
{
    TaskHead head{ReadGradeLines(reader), {}, {}};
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
