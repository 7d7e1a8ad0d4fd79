// GIFT, Moodle's text format for question banks, read into a question bank
// and written from a task.
//
// Read as UTF-8 (a byte order mark is allowed). Questions are separated by
// empty lines; lines beginning with "//" are comments, "$CATEGORY:" lines
// name a category; both are dropped, and so are question names ("::name::"),
// feedback ("#…") and general feedback ("####…"). "\~ \= \# \{ \} \: \\"
// stand for the character, "\n" for a line break. A text marked "[html]" or
// "[markdown]" is made plain; "[moodle]" and "[plain]" texts are taken as
// written.
//
//   Сколько будет 2 + 2? {~3 =4 ~5 ~22}        a test question: four
//                                               options, one of them right
//   Самая большая планета? {=Юпитер =Jupiter}  a typed answer, each "="
//                                               an accepted one
//
// Answers may stand before the end of the text ("Москва — {=столица ~…}
// России."): the text then has "_____" in their place, as Moodle shows it.
// Every other question is skipped with its reason (QuestionBank.h). An
// unclosed "{", or a second answer block in one question, refuses the file
// with ImportError at its line.
#pragma once

#include "QuestionBank.h"
#include "TaskExport.h"

#include <string>
#include <string_view>

namespace questionimport {

QuestionBank ReadGift(std::string_view fileBytes);

// The task in GIFT, UTF-8: each question named "Вопрос N", its texts
// escaped, a test as {=… ~… ~… ~…} in the task's order, a typed answer as
// {=…}, one "=" per accepted text.
std::string WriteGift(const ExportedTask& task);

}  // namespace questionimport
