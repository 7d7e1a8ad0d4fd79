// Writes a task file line by line, every line ending with CR LF.
//
// Saving never destroys the previous file: the lines go to a temporary file
// beside the target, which replaces the target only in CloseTaskFile, once
// everything is written and on disk. Any failure raises EInOutError, removes
// the temporary file and leaves an existing target exactly as it was; so does
// a writer destroyed before CloseTaskFile.
#pragma once

#include <random>
#include <string>

namespace taskfile {

class TaskFileWriter {
public:
    TaskFileWriter();
    ~TaskFileWriter();
    TaskFileWriter(const TaskFileWriter&) = delete;
    TaskFileWriter& operator=(const TaskFileWriter&) = delete;

    void CreateTaskFile(const std::string& path);
    void WritePlainLine(const std::string& text);
    // Ten lines of ten characters drawn uniformly from the codes 32 to 225.
    void WriteFillerLines();
    void WriteScrambledLine(const std::string& text);
    void CloseTaskFile();

private:
    void Append(const std::string& bytes);
    void WriteOut();
    [[noreturn]] void Fail(int errorCode);
    void Abandon();

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    std::string pending_;
    std::mt19937 random_;
};

}  // namespace taskfile
