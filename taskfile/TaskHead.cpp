/*
 * Reads the head strictly in file order, since the reader's position carries over from one step to
 * the next. Grade lines and filler stay as stored, while the two lines after them are unscrambled.
 * An overlong line stops the read with its number in the exception.
 */
#include "TaskHead.h"

#include <array>

namespace taskfile {

namespace {
// Head line `number` (from 1), read whole or refused.
std::string HeadLine(TaskFileReader& reader, int number)
{
    std::string line;
    // Past the end of the file this read succeeds with an empty text, so a short file gives empty
    // head lines, not an exception.
    if (!reader.ReadFixedLine(line, LongestHeadLine))
        throw ENotATaskFile(number);
    return line;
}
}  // namespace

ENotATaskFile::ENotATaskFile(int line)
    : std::runtime_error("Это не файл задания: строка " + std::to_string(line) + " длиннее 1 МБ."),
      line_(line)
{
}

GradeLineTexts ReadGradeLines(TaskFileReader& reader, TaskOptions& options)
{
    GradeLineTexts gradeLines;
    int number = 0;
    for (std::string& line : gradeLines)
        line = HeadLine(reader, ++number);
    std::array<std::string, FillerLineCount> filler;
    for (std::string& line : filler)
        line = HeadLine(reader, ++number);
    // The first filler line that parses wins; without one, the defaults replace whatever `options`
    // held.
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
    head.kindMarker = Unscramble(HeadLine(reader, GradeLineCount + FillerLineCount + 1));
    head.passwordLine = Unscramble(HeadLine(reader, GradeLineCount + FillerLineCount + 2));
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
