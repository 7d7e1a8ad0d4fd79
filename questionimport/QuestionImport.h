// Questions a teacher keeps in a plain text file, read for the authoring
// windows.
//
// The file is UTF-8 (a byte order mark is allowed), UTF-16 with its byte
// order mark (either byte order), or Windows-1251; lines end with LF or
// CR LF. Questions are separated by empty lines (spaces and tabs alone count
// as empty); every line loses its leading and trailing spaces and tabs.
//
//   Сколько будет 2 + 2?        a test question: its text, then the four
//   а) 3                        answers а) to г) in this order, the correct
//   *б) 4                       one marked with "*" before its letter
//   в) 5
//   г) 22
//
//   Самая большая планета?      a knowledge-check question: its text, then
//   Ответ: Юпитер               "Ответ:" and the expected answer
//
// One space after "а)" (and the others) or after "Ответ:" is dropped. A
// question of several lines keeps them, joined by CR LF as the question box
// joins typed rows. The first line of the first question that is an answer
// line or an "Ответ:" line decides the kind of the whole file.
//
// Any fault refuses the whole file: ImportQuestions raises ImportError, whose
// text (UTF-8) names the first fault and begins "Строка N:". The file is read
// line by line and the first fault ends the reading, so a file that is no
// text is refused after its first few bytes, whatever its size. A part of a
// question left empty (its text, an answer, the mark, the expected answer)
// is found as the question ends, by the rule the authoring windows follow
// (QuestionGap.h), and named at the line where the part is missing.
#pragma once

#include "Questions.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace questionimport {

// The questions as the task file will hold them: texts in Windows-1251, a
// question's rows joined by CR LF, a test's answers as the answer lines
// "а) текст" the writer writes, its correct answer 0 to 3.
struct ImportedQuestions {
    taskfile::TaskKind kind = taskfile::TaskKind::Test;  // a test or a knowledge check
    std::vector<taskfile::Question> questions;
};

class ImportError : public std::runtime_error {
public:
    ImportError(int line, const std::string& fault);
    int Line() const { return line_; }

private:
    int line_;
};

// 225 questions of a few thousand characters each stay far below it.
constexpr std::size_t MaxImportBytes = 16 * 1024 * 1024;

ImportedQuestions ImportQuestions(std::string_view fileBytes);

// The questions of the file at `path`, which the teacher chose (a symbolic
// link is read through). A file of more than MaxImportBytes is refused with
// ImportError at line 1 before any of it is read; a file that cannot be read
// raises EInOutError with the standard text, "File access denied" for a
// folder, pipe or device, which is never waited on.
ImportedQuestions ImportQuestionFile(const std::string& path);

// The bytes of the file at `path` as ImportQuestionFile reads them, with the
// same refusals: for every format questions are imported from.
std::string ReadImportFile(const std::string& path);

// Why `text` (Windows-1251) cannot begin a line of a task file, as the end of
// a message (UTF-8): "начинается с «!», а такое начало строки пропадает при
// чтении задания."; empty when LosesLineStart (TaskFile.h) lets it.
std::string LostLineStartFault(std::string_view text);

}  // namespace questionimport
