// The grade lines of a task file: how the grading criteria window writes
// them, how the player's result window reads them, and the grading rules it
// applies to a percentage.
//
// A grade line such as "090 - 5" is the threshold, " - " and the grade; it is
// taken apart by position: characters 1 to 3 are its threshold text,
// character 7 its grade. Only the thresholds of lines 1 to 4 are ever
// compared; line 5's grade is the one for percentages below line 4's
// threshold. Parsing threshold texts into numbers is left to the caller,
// which knows the locale and raises the platform's errors.
#pragma once

#include "TaskFile.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taskfile {

// The five grade lines of a task file, line 1 (grade 5 in the editor's
// files) first, as stored.
using GradeLineTexts = std::array<std::string, GradeLineCount>;

// The grade line of `grade` (1 to 5) with the threshold text `threshold`,
// taken as it is: "090 - 5".
std::string GradeLine(std::string_view threshold, int grade);

// Characters 1 to 3 of a grade line; fewer when the line is shorter.
std::string_view GradeThresholdText(std::string_view gradeLine);
// Character 7 of a grade line; empty when the line is shorter.
std::string_view GradeText(std::string_view gradeLine);

// Grade lines 1 to 4 carry the thresholds the rules compare with.
constexpr int ComparedThresholdCount = 4;

// What keeps grade line `line` (1 to 5) from being one the result window
// grades with: lines 1 to 4 need a threshold that `isNumber` takes for a
// number (the window's own parse, left to the caller as above), and every
// line a grade to show, character 7, which is neither a space nor a
// control character.
enum class GradeLineFault { None, Empty, ThresholdNotANumber, NoGrade };
GradeLineFault GradeLineFaultOf(std::string_view gradeLine, int line,
                                const std::function<bool(std::string_view threshold)>& isNumber);

// The result window's five grading rules for one percentage.
//
// `notBelow(line)` answers whether the percentage is at least the threshold
// of grade line `line` (1 to 4). It is asked anew for every comparison, in
// the order the rules make them, so an exception it raises (a threshold text
// that is not a number) ends the grading at the comparison that first needs
// it, after the rules before it have had their say.
//
// `show(line)` is called for every rule that holds, with the grade line (1 to
// 5) whose grade the window then shows. A later rule that holds overwrites
// an earlier one: with thresholds that do not fall from line 1 to line 4
// more than one rule can hold, and the last one wins.
void ApplyGradingRules(const std::function<bool(int line)>& notBelow,
                       const std::function<void(int line)>& show);

// The thresholds of grade lines 1 to 4 as numbers; nothing for a threshold
// text that is not one.
using GradeThresholds = std::array<std::optional<double>, ComparedThresholdCount>;

// Percentages from `from` up to `to` that the rules grade alike. `to` is not
// part of the span, except in the highest one, which ends with 100.
struct GradeSpan {
    double from = 0;
    double to = 0;
    int line = 0;       // the grade line whose grade is shown; 0 when no rule set one
    int stoppedAt = 0;  // the grade line whose threshold is not a number and
                        // stopped the rules; 0 when they ran to their end
    bool operator==(const GradeSpan&) const = default;
};

// Every percentage from 0 to 100 graded by ApplyGradingRules, as spans,
// highest first. The grading can only change at a threshold, so each span
// is graded at its lowest percentage, which covers thresholds that are not
// whole numbers as well as those outside 0 to 100.
std::vector<GradeSpan> GradeSpans(const GradeThresholds& thresholds);

}  // namespace taskfile
