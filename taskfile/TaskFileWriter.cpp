/*
 * Sends lines to a safely saved file, plain or scrambled, each followed by a line end.
 * CreateTaskFile comes before the writes and CloseTaskFile after the last.
 */
#include "TaskFileWriter.h"

#include "TaskFile.h"

namespace taskfile {

namespace {
constexpr std::string_view LineEnd = "\r\n";
}

TaskFileWriter::TaskFileWriter() : random_(std::random_device{}()) {}

void TaskFileWriter::CreateTaskFile(const std::string& path) { file_.Create(path); }

void TaskFileWriter::WritePlainLine(std::string_view text)
{
    file_.Write(text);
    file_.Write(LineEnd);
}

// Scrambled where it waits to be written: a row costs no copy of its own.
void TaskFileWriter::WriteScrambledLine(std::string_view text)
{
    file_.Write(text, ScrambleInPlace);
    // The line end stays unscrambled, because the reader splits lines before it unscrambles them.
    file_.Write(LineEnd);
}

void TaskFileWriter::WriteFillerLines(const TaskOptions& options)
{
    // Both bounds can be drawn. Codes start at 32, so filler never holds a line break or the
    // end-of-file character.
    std::uniform_int_distribution<int> code(FillerFirstCode, FillerLastCode);
    for (int line = 0; line < FillerLineCount; ++line) {
        if (line == OptionsFillerLine && !IsDefault(options)) {
            WritePlainLine(OptionsLine(options));
            continue;
        }
        std::string text;
        for (int i = 0; i < FillerLineLength; ++i)
            text.push_back(static_cast<char>(code(random_)));
        WritePlainLine(text);
    }
}

void TaskFileWriter::CloseTaskFile() { file_.Close(); }

}  // namespace taskfile
