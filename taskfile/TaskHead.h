// The head of a task file, lines 1 to 17: the grade lines, the filler, the
// kind marker and the password line. Every reader reads it here.
//
// The grade lines and the filler are read alike by everyone. The kind marker
// and the password line are read two ways: the player reads them as the
// first two body lines (entries 0 and 1 of its task line list), so a
// password that begins with a character stored as a byte of code 32 or less
// loses it there; the editor reads them with the fixed line read, whole.
#pragma once

#include "GradeLines.h"
#include "TaskFileReader.h"
#include "TaskOptions.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace taskfile {

// The longest line the head may have: grade lines, filler, the kind marker
// and the password are short, and the programs write none longer than a
// text box or a row of the line editor holds (32,767 and 100,000
// characters).
constexpr std::size_t LongestHeadLine = 1024 * 1024;

// Raised by every head read below for a head line longer than
// LongestHeadLine, once that much of it is read: the file is no task file.
// Its text: "Это не файл задания: строка 3 длиннее 1 МБ."
class ENotATaskFile : public std::runtime_error {
public:
    explicit ENotATaskFile(int line);
    int Line() const { return line_; }

private:
    int line_;
};

// Lines 1 to 5 as stored, then past the ten filler lines: `reader` stands
// at the kind marker, where the player's body read goes on. `options` gets
// the options an options line among the filler holds, or the defaults.
GradeLineTexts ReadGradeLines(TaskFileReader& reader, TaskOptions& options);
GradeLineTexts ReadGradeLines(TaskFileReader& reader);

struct TaskHead {
    GradeLineTexts gradeLines;
    TaskOptions options;       // from the filler; the defaults when it holds none
    std::string kindMarker;    // line 16, unscrambled
    std::string passwordLine;  // line 17, unscrambled: the password, or the no-password marker
};

// Lines 1 to 17 with the fixed line read, the editor's way; `reader` then
// stands at the first question block.
TaskHead ReadTaskHead(TaskFileReader& reader);
// The same for the file at `path`, opened and closed again. Raises
// EInOutError when it cannot be opened.
TaskHead ReadTaskHead(const std::string& path);

}  // namespace taskfile
