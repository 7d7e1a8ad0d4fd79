// Questions a teacher keeps in a plain text file, read for the authoring
// windows.
//
// The file is UTF-8 (a byte order mark is allowed) or, when it is not valid
// UTF-8, Windows-1251; lines end with LF or CR LF. Questions are separated by
// empty lines (spaces and tabs alone count as empty); every line loses its
// leading and trailing spaces and tabs.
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
// joins typed rows. The first question decides the kind of the whole file.
//
// Any fault refuses the whole file: ImportQuestions raises ImportError, whose
// text (UTF-8) names the first fault and begins "Строка N:".
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace taskfile {

struct ImportedQuestion {
    std::string text;                    // Windows-1251, rows joined by CR LF
    std::array<std::string, 4> answers;  // a test's answers а to г, without their letters
    int correct = -1;                    // a test's correct answer, 0 to 3
    std::string expected;                // a knowledge check's expected answer
};

struct ImportedQuestions {
    bool check = false;  // knowledge check; otherwise a test
    std::vector<ImportedQuestion> questions;
};

class ImportError : public std::runtime_error {
public:
    ImportError(int line, const std::string& fault);
    int Line() const { return line_; }

private:
    int line_;
};

ImportedQuestions ImportQuestions(std::string_view fileBytes);

// The whole file at `path`; raises EInOutError when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace taskfile
