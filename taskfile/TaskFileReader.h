// Reads a task file line by line.
//
// Two reads exist. The fixed line read gives the next line as stored, whatever
// it holds. The body line read first skips every byte of code 32 or less, so
// empty lines vanish and a line's leading control characters are lost; it is
// used for the scrambled body. Neither read fails at the end of the file:
// there they give empty texts (or "no more lines") for ever.
//
// Byte 26 is the end-of-file character: inside a line it ends that line's text
// (the rest of the line is skipped), at the start of a body line or while the
// rest of a line is skipped it ends the file.
//
// Errors: OpenTaskFile raises EInOutError when the file cannot be opened; any
// read raises EInOutError when the system reports a read error.
#pragma once

#include <string>
#include <vector>

namespace taskfile {

class TaskFileReader {
public:
    TaskFileReader();
    ~TaskFileReader();
    TaskFileReader(const TaskFileReader&) = delete;
    TaskFileReader& operator=(const TaskFileReader&) = delete;

    void OpenTaskFile(const std::string& path);
    std::string ReadFixedLine();
    void SkipLines(int count);
    // False at the end of the body; otherwise `text` is the next stored line,
    // still scrambled and never empty.
    bool ReadBodyLine(std::string& text);
    void CloseTaskFile();

private:
    int PeekByte();
    int NextByte();
    void SkipRestOfLine();

    int fd_ = -1;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool atEnd_ = true;
};

}  // namespace taskfile
