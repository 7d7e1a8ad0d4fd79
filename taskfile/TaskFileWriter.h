// Writes a task file line by line, every line ending with CR LF, saved the
// safe way every file is (files::SafeFileWriter, SafeFile.h): a failed or
// killed save leaves the old file as it was, and a saved file keeps its
// owner, group, permission bits and other names.
#pragma once

#include "SafeFile.h"

#include <random>
#include <string>
#include <string_view>

namespace taskfile {

class TaskFileWriter {
public:
    TaskFileWriter();

    void CreateTaskFile(const std::string& path);
    void WritePlainLine(std::string_view text);
    // Ten lines of ten characters drawn uniformly from the codes 32 to 225.
    void WriteFillerLines();
    void WriteScrambledLine(std::string_view text);
    void CloseTaskFile();

private:
    files::SafeFileWriter file_;
    std::mt19937 random_;  // the filler's
};

}  // namespace taskfile
