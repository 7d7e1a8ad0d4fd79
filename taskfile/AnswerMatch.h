// Whether a typed answer of a knowledge check counts, under the rules a task
// may set for it. Texts are Windows-1251 bytes.
//
// With no rules the typed answer must equal the expected one byte for byte.
// Lenient matching forgives what a student does not see or mean: spaces and
// tabs around and between words, capitals, and "ё" typed as "е" (or the other
// way round). Several answers lets the teacher list every form that counts,
// separated by "|".
#pragma once

#include <string>
#include <string_view>

namespace taskfile {

struct AnswerRules {
    bool lenient = false;
    bool severalAnswers = false;
};

// Separates the answers that count when several answers are allowed.
constexpr char AnswerSeparator = '|';

// `typed` is what the student typed, `expected` the question's answer line.
//
// With several answers each part of `expected` between separators is trimmed
// of spaces and tabs; the parts left empty are ignored, so a stray "|" at an
// end or a doubled one does not let an empty answer count. An expected text
// with no part left (empty, blank or only separators) is the empty answer:
// only an empty typed answer counts (with lenient matching, a blank one too),
// as an empty expected answer does without any rules.
bool AnswerCounts(std::string_view typed, std::string_view expected, AnswerRules rules);

// The expected answer as the student's review shows it: with several answers
// every part that counts, trimmed, joined by " или " ("Пушкин или А. С.
// Пушкин"); without, `expected` as it is.
std::string ShownExpectedAnswer(std::string_view expected, AnswerRules rules);

// A text as lenient matching compares it: trimmed of spaces and tabs, each
// run of them inside made one space, every letter small (Latin A to Z and
// every Cyrillic letter of the code page) and "ё" made "е". Two texts match
// leniently when their folds are equal.
std::string FoldForComparison(std::string_view text);

}  // namespace taskfile
