// Writes a task file line by line, every line ending with CR LF, saved the
// safe way every file is (files::SafeFileWriter, SafeFile.h): a failed or
// killed save leaves the old file as it was, and a saved file keeps its
// owner, group, permission bits and other names.
#pragma once

#include "SafeFile.h"
#include "TaskOptions.h"

#include <random>
#include <string>
#include <string_view>

namespace taskfile {

class TaskFileWriter {
public:
    TaskFileWriter();

    void CreateTaskFile(const std::string& path);
    void WritePlainLine(std::string_view text);
    // Ten lines of ten characters drawn uniformly from the codes 32 to 225;
    // options other than the defaults take the place of filler line
    // OptionsFillerLine, so a file with default options has no options line.
    void WriteFillerLines(const TaskOptions& options = {});
    void WriteScrambledLine(std::string_view text);
    void CloseTaskFile();

private:
    files::SafeFileWriter file_;
    std::mt19937 random_;  // the filler's
};

}  // namespace taskfile
