// Which format a file of questions is written in, told by its content: the
// project's own text format, GIFT, Aiken or Moodle XML. The file's
// extension only breaks a tie.
//
//   Moodle XML  the text begins with "<?xml" or "<quiz" (after a byte order
//               mark and spaces), or with "<" in a file named ".xml";
//   GIFT        an unescaped "{" outside a comment line, or a line that
//               begins with "::";
//   Aiken       a line "ANSWER: X", X a capital Latin letter;
//   own         a line that begins "а)" (or "*а)") or "Ответ:", in UTF-8 or
//               Windows-1251.
//
// When several show, ".gift" chooses GIFT, and otherwise the project's own
// format goes first, then Aiken, then GIFT: a file the import read before
// reads as it did. A file that shows none is read in the project's own
// format, whose faults name what is missing.
#pragma once

#include <string_view>

namespace questionimport {

enum class QuestionFormat { Own, Gift, Aiken, MoodleXml };

// `extension` in any case, with or without its dot: "gift", ".XML".
QuestionFormat DetectFormat(std::string_view fileBytes, std::string_view extension);

}  // namespace questionimport
