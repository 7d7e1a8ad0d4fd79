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
// Errors: OpenTaskFile raises EInOutError when the file cannot be opened, and
// "File access denied" for anything that is not a regular file (a folder, a
// named pipe, a device), which it opens without waiting on it. Any read raises
// EInOutError when the system reports a read error, and "I/O error 12" (out of
// memory) when a line does not fit in memory; what was read before stays read.
#pragma once

#include "InputFile.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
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
    // The same into `text`, but only up to `limit` bytes: false when the
    // line is longer, `text` then holding its first `limit` bytes or more
    // (less than the reader's buffer more) and the read standing inside it.
    bool ReadFixedLine(std::string& text, std::size_t limit);
    void SkipLines(int count);
    // False at the end of the body; otherwise `text` is the next stored line,
    // still scrambled and never empty.
    bool ReadBodyLine(std::string& text);
    // The same read, adding the line to the end of `text` instead of
    // replacing it, so many lines can be gathered in one block of memory.
    // After a read in parts stopped inside a line, it adds the rest of that
    // line.
    bool AppendBodyLine(std::string& text);
    // Every remaining body line, read as above one after another, each one's
    // end in `text` added to `ends`; the lines read before an error stay, and
    // so do the bytes of the line it cut short, behind `ends.back()`.
    void AppendBodyLines(std::string& text, std::vector<std::size_t>& ends);
    // The same in parts, so that even one very long line is read a piece at a
    // time: it stops as soon as `text` has grown by at least `bytes` (by
    // less than the reader's buffer more), possibly inside a line. The bytes of that line read so far stay at the end of
    // `text`, with no end in `ends` yet; the next call, given the same `text`
    // and `ends`, goes on with the same line, and the line reads exactly as
    // it would whole. False once the body has ended, every line complete.
    bool AppendBodyLines(std::string& text, std::vector<std::size_t>& ends, std::size_t bytes);
    // How many bytes at the end of `text` belong to a line the last
    // AppendBodyLines did not finish, because it stopped or an error ended it.
    std::size_t UnfinishedLineBytes() const;
    // How many bytes of the file have not been read yet, as far as the file's
    // size tells.
    std::size_t BytesLeft() const;
    void CloseTaskFile();

    // Every block of bytes read from the file from now on goes to
    // `visitor` as it is read, in the order of the file: so that what sees
    // the bytes (a fingerprint of the file) sees the very bytes the lines
    // were read from, never the file read again by its name.
    using ReadVisitor = std::function<void(std::string_view block)>;
    void SetReadVisitor(ReadVisitor visitor);
    // Once the lines have been read: the bytes the reading did not need
    // (after an end-of-file character), read through the same open file for
    // the visitor alone, up to the size the file had when it was opened, so
    // that the visitor has seen the whole file. Raises EInOutError when the
    // system reports a read error.
    void ReadRestForVisitor();

private:
    bool FillBuffer();
    std::string_view TakeText();
    bool EndsLine(unsigned char byte);
    bool SkipToBodyLine();
    bool AppendFixedLine(std::string& text, std::size_t stopAt = std::string::npos);
    void SkipRestOfLine();
    void EndFile();

    files::InputFile file_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    std::size_t fileSize_ = 0;
    std::size_t consumed_ = 0;  // bytes of the file read into the buffer so far
    bool atEnd_ = true;
    bool insideLine_ = false;         // a read in parts stopped inside a body line
    std::size_t unfinishedBytes_ = 0;  // of that line, at the end of the caller's text
    ReadVisitor visitor_;
};

// Every remaining body line of `reader`, unscrambled, added behind what
// `text` holds, each one's end in `text` added to `ends`; room for the rest
// of the file is reserved first, as far as memory allows. When an error ends
// the read, the lines read before it stay, unscrambled, a line cut short is
// dropped, and the error goes on to the caller.
void ReadUnscrambledBody(TaskFileReader& reader, std::string& text,
                         std::vector<std::size_t>& ends);
// The same for the next part of the body only, stopping once `text` has
// grown by at least `bytes`, possibly inside a line: a long body, even one
// long line, read in parts. `text` and `ends` are those of the earlier calls
// (empty at first); every byte added is unscrambled, the bytes of a line not
// yet finished included, and the next call goes on with that line. Room for
// the rest of the file is reserved once. When an error ends the read, the
// lines completed before it stay, the bytes of the unfinished line are
// dropped (from earlier calls too) and the error goes on to the caller.
// False once the body has ended, every line complete.
bool ReadUnscrambledBodyPart(TaskFileReader& reader, std::string& text,
                             std::vector<std::size_t>& ends, std::size_t bytes);
// A line written plain (a grade line) as the fixed line read gives it back:
// its text up to its first end-of-file character.
std::string_view PlainLineAsRead(std::string_view line);
// Line `line` of lines gathered as above: `text` holding them one after
// another, the first starting at 0, each ending where `ends` says.
// Inline: the line editor saves millions of rows through it.
inline std::string_view GatheredLine(std::string_view text, const std::vector<std::size_t>& ends,
                                     std::size_t line)
{
    const std::size_t start = line == 0 ? 0 : ends[line - 1];
    return text.substr(start, ends[line] - start);
}

}  // namespace taskfile
