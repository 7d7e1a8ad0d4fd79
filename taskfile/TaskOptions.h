// The task options: how a run asks the questions of a task file, kept in one
// of its ten filler lines.
//
// Every reader skips the filler lines whatever they hold, so an options line
// changes nothing for a reader that does not look for it. It is a filler
// line like any other: ten characters, each of code 32 to 225, so it is
// never CR, LF or byte 26 and always reads back as exactly one line.
//
// Layout of the options line, byte by byte (counting from 1). Every byte
// but the marker holds a digit as the byte 32 + digit; a number too large
// for one digit takes two, high digit first. Version 2 is written; files
// with version 1, written before it, still read as they always did.
//
//   1-2   marker "ПЗ" (Windows-1251 bytes 207 and 199)
//   3     layout version, digit 2 (byte 34, '"'); or 1 (byte 33, "!")
//   4     flags, digit 0 to 31, the sum of:
//           1  shuffle the questions
//           2  shuffle the answers
//           4  lenient typed answers
//           8  several typed answers, split at "|"
//          16  review hidden (0 shows it, as without options)
//   5-6   questions asked, 0 to 225 (0 = all)
//   7-8   time limit in minutes, 0 to 600 (0 = none)
//   9-10  check digits: a Fletcher sum modulo M over the digits of bytes 1
//         to 8 (each marker byte taken as its code - 32): byte 9 = 32 + s1,
//         byte 10 = 32 + s2, where for each digit d in turn
//         s1 = (s1 + d) mod M and s2 = (s2 + s1) mod M, from 0.
//
//   Version 2: digits 0 to 192 (byte 225 is no digit), number =
//   193 × high + low, M = 193. Version 1: digits 0 to 193, number =
//   194 × high + low, M = 194.
//
// A line is options only when all of it holds: ten bytes, each 32 to 225,
// the marker, a known version whose digits every byte holds, both check
// digits, flags below 32, at most 225 questions and at most 600 minutes.
// Anything else is ignored whole, and the task then runs as it would
// without options.
//
// Why version 2 is safe (tst_taskoptions tries every case over every valid
// set of options):
//  * Any single damaged byte is refused: a byte outside 32 to 224 is no
//    digit, and any other change moves its digit by 1 to 192, which is not
//    0 modulo the prime 193, so s1 no longer agrees (nor does a changed
//    check digit itself).
//  * Any two different bytes swapped are refused: s1 stays, but s2 weighs
//    the digit at byte k by 9 - k, so it moves by (digit difference) ×
//    (distance), a product of two numbers 1 to 192, never 0 modulo a prime.
//    A swap with a check digit, and a damaged or swapped version byte that
//    reads as version 1, disagree with s1.
//  * Version 1 took the modulus 194 = 2 × 97: two digits 97 apart swapped
//    an even distance apart (bytes 6 and 8, the low digits of the count and
//    the minutes) moved s2 by 97 × 2k, 0 modulo 194, and passed. Its lines
//    are still read, with that blind spot, so that files keep their options.
//  * A filler line drawn at random (each byte uniformly 32 to 225) is taken
//    for options of either version with probability below
//    2 × 32 × 226 × 601 / 194^10, about 1.2 × 10^-16 per line (1 in
//    8.7 × 10^15): the marker, version and check digits must all match
//    (194^-5) and the fields must be in range.
#pragma once

#include "TaskFile.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace taskfile {

struct TaskOptions {
    bool shuffleQuestions = false;
    bool shuffleAnswers = false;
    int askCount = 0;  // 0 to MaxAskCount; 0 asks all
    int minutes = 0;   // 0 to MaxMinutes; 0 sets no limit
    bool lenient = false;
    bool severalAnswers = false;
    bool showReview = true;
    bool operator==(const TaskOptions&) const = default;
};

constexpr int MaxAskCount = MaxQuestions;
constexpr int MaxMinutes = 600;

// The filler line (0 to 9, line 6 of the file is 0) a writer puts the
// options in. The first: FindOptions takes the first line that parses, so
// no random filler line stands before it, and a reader's look at the line
// after the grade lines shows whether a file has options.
constexpr int OptionsFillerLine = 0;

// Whether `options` are those of a file without an options line.
bool IsDefault(const TaskOptions& options);

// The options line for `options`, without its line end. A count or time out
// of range is written as the nearest end of its range, so every line written
// reads back as options.
std::string OptionsLine(const TaskOptions& options);

// The options an options line holds; nothing for any other line.
std::optional<TaskOptions> ParseOptionsLine(std::string_view line);

// The options of the first of `fillerLines` that is an options line;
// nothing when none is.
std::optional<TaskOptions> FindOptions(std::span<const std::string> fillerLines);

}  // namespace taskfile
