// The task file: fixed texts, layout constants and the character scramble.
//
// Every text here is a byte string in the Windows-1251 code page; the
// comment above each constant shows it in readable form.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace taskfile {

// "тест": the kind marker of a multiple-choice test.
inline const std::string TestKindMarker = "\xF2\xE5\xF1\xF2";
// "Проверка знаний": the kind marker of a knowledge check with typed answers.
inline const std::string CheckKindMarker =
    "\xCF\xF0\xEE\xE2\xE5\xF0\xEA\xE0\x20\xE7\xED\xE0\xED\xE8\xE9";
// "нет защиты на работе": a password line holding exactly this has no password.
inline const std::string NoPasswordMarker =
    "\xED\xE5\xF2\x20\xE7\xE0\xF9\xE8\xF2\xFB\x20\xED\xE0\x20\xF0\xE0\xE1\xEE\xF2\xE5";
// "Правильный ответ: " (18 characters): the start of a correct-answer line,
// which goes on with the answer prefix of the correct answer.
inline const std::string CorrectAnswerLabel =
    "\xCF\xF0\xE0\xE2\xE8\xEB\xFC\xED\xFB\xE9\x20\xEE\xF2\xE2\xE5\xF2\x3A\x20";
// "а) ", "б) ", "в) ", "г) ": the answer prefixes; the first character is the
// answer letter.
inline const std::array<std::string, 4> AnswerPrefixes = {
    "\xE0\x29\x20", "\xE1\x29\x20", "\xE2\x29\x20", "\xE3\x29\x20"};
// "а", "б", "в", "г": the answer letters, in the order of the prefixes.
inline const std::array<std::string, 4> AnswerLetters = {"\xE0", "\xE1", "\xE2", "\xE3"};

constexpr int GradeLineCount = 5;
constexpr int FillerLineCount = 10;
constexpr int FillerLineLength = 10;
constexpr unsigned char FillerFirstCode = 32;
constexpr unsigned char FillerLastCode = 225;
// Character 19 (counting from 1) of a correct-answer line is its answer letter.
constexpr std::size_t CorrectLetterPosition = 19;
constexpr int TestBlockLines = 6;
constexpr int CheckBlockLines = 2;
constexpr int MaxQuestions = 225;

// Every body character is stored as (code + ScrambleOffset) mod 256.
//
// 255, that is "one less", is the only offset that meets both needs of the
// body line read:
//  * Inside a line, no character a teacher can type (TAB, LF, CR and the codes
//    32 to 255) may be stored as LF, CR or byte 26, or the line would be split,
//    shortened or cut. With 255 those bytes come from the codes 11, 14 and 27,
//    which no text box produces; TAB, LF and CR are stored as 8, 9 and 12.
//  * At the start of a body line every stored byte of code 32 or less is lost.
//    With 255 that costs only the plain space and "!" (stored as 31 and 32).
//    Any offset from 1 to 223 wraps the top of the code page (the letters
//    "ю", "я" and more) down to the low codes instead, and the other offsets
//    that keep typed text intact (251, 252, 254) lose more punctuation.
constexpr unsigned char ScrambleOffset = 255;

// The body line read skips every stored byte up to this one before a line.
constexpr unsigned char LastSkippedByte = ' ';

// The answer line of answer `answer` (0 to 3, а to г): its prefix, then `text`.
std::string AnswerLine(int answer, std::string_view text);
// `line` without the prefix of answer `answer`; the whole line when it does
// not begin with that prefix.
std::string_view AnswerText(int answer, std::string_view line);
// The correct-answer line naming answer `answer`: the label, then that
// answer's prefix.
std::string CorrectAnswerLine(int answer);
// Character 19 of a correct-answer line, the letter it names; empty when the
// line is shorter.
std::string_view CorrectLetterOf(std::string_view correctAnswerLine);
// The answer (0 to 3) whose letter a correct-answer line names, or -1 when
// the line is too short or its letter is none of а, б, в, г.
int CorrectAnswerOf(std::string_view correctAnswerLine);

std::string Scramble(std::string text);
std::string Unscramble(std::string text);

// Whether `line`, written as a scrambled line of its own, reads back without
// its start: its first character is stored as a byte of code
// LastSkippedByte or less, which the body line read skips (with this offset the control characters,
// the space and "!", and so a question typed after an empty first row), and
// a line made only of such characters vanishes, moving every later line up.
// Only a text that begins its line is at risk: a question, a knowledge
// check's expected answer, a password; a test's answer follows its prefix.
// The empty text is not counted: what an empty field writes is the writers'
// own rule.
bool LosesLineStart(std::string_view line);
// The same, in place, for text that is already where it is to stay.
void ScrambleInPlace(std::span<char> text);
void UnscrambleInPlace(std::span<char> text);

}  // namespace taskfile
