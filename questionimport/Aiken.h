// Aiken, Moodle's simplest text format: single-choice questions only.
//
//   Сколько будет 2 + 2?       the question (one or more lines)
//   A) 3                       the options, a capital Latin letter and
//   B. 4                       ")" or "." before each
//   C) 5
//   D) 22
//   ANSWER: B                  the right one's letter
//
// Read as UTF-8 (a byte order mark is allowed); empty lines between
// questions are optional. A question of four options becomes a test
// question; any other number is skipped. A question without its options or
// its "ANSWER:" line, a line between the options that is neither, or an
// answer letter no option has refuses the file with ImportError at its line.
#pragma once

#include "QuestionBank.h"

#include <string_view>

namespace questionimport {

QuestionBank ReadAiken(std::string_view fileBytes);

}  // namespace questionimport
