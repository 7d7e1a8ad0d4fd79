/*
 * Builds grade lines, takes them apart by fixed positions, checks them and grades percentages with
 * them. ApplyGradingRules knows no numbers: it asks one callback for comparisons and tells the
 * other which line to show. GradeSpans drives it with parsed thresholds, once for each percentage
 * where the grading may change, and joins neighbours that come out alike.
 */
#include "GradeLines.h"

#include <algorithm>

namespace taskfile {

namespace {
constexpr std::size_t ThresholdLength = 3;
constexpr std::string_view Separator = " - ";
constexpr std::size_t GradePosition = ThresholdLength + Separator.size();  // character 7, counting from 1
constexpr double HighestPercentage = 100;
}  // namespace

std::string GradeLine(std::string_view threshold, int grade)
{
    return std::string(threshold) + std::string(Separator) + std::to_string(grade);
}

std::string_view GradeThresholdText(std::string_view gradeLine)
{
    return gradeLine.substr(0, ThresholdLength);
}

std::string_view GradeText(std::string_view gradeLine)
{
    // The size is checked first because substr throws when its start lies past the end.
    return gradeLine.size() > GradePosition ? gradeLine.substr(GradePosition, 1) : std::string_view();
}

GradeLineFault GradeLineFaultOf(std::string_view gradeLine, int line,
                                const std::function<bool(std::string_view threshold)>& isNumber)
{
    if (gradeLine.empty())
        return GradeLineFault::Empty;
    if (line <= ComparedThresholdCount && !isNumber(GradeThresholdText(gradeLine)))
        return GradeLineFault::ThresholdNotANumber;
    const std::string_view grade = GradeText(gradeLine);
    // Without the cast, letters above byte 127 would be negative where char is signed and would
    // pass for control characters.
    if (grade.empty() || static_cast<unsigned char>(grade.front()) <= ' ')
        return GradeLineFault::NoGrade;
    return GradeLineFault::None;
}

// The rules compare in this order, each one anew; `&&` keeps a comparison
// that a rule does not need from being made.
void ApplyGradingRules(const std::function<bool(int line)>& notBelow,
                       const std::function<void(int line)>& show)
{
    if (notBelow(1))
        show(1);
    if (notBelow(2) && !notBelow(1))
        show(2);
    if (notBelow(3) && !notBelow(2))
        show(3);
    if (!notBelow(3) && notBelow(4))
        show(4);
    if (!notBelow(4))
        show(5);
}

std::vector<GradeSpan> GradeSpans(const GradeThresholds& thresholds)
{
    // Starting at 0 gives the percentages below the lowest threshold a span too. Thresholds
    // outside 0 to 100 start no span but still take part in the comparisons.
    std::vector<double> starts{0};
    for (const std::optional<double>& threshold : thresholds)
        if (threshold && *threshold > 0 && *threshold <= HighestPercentage)
            starts.push_back(*threshold);
    // Not std::ranges: clang 14, which builds the fuzz targets, cannot
    // build ranges::unique over this standard library.
    std::sort(starts.begin(), starts.end());
    // Equal thresholds would otherwise make spans of no width. A threshold of exactly 100 still
    // gives the span from 100 to 100.
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());

    struct NotANumber {
        int line;
    };
    std::vector<GradeSpan> spans;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const double percentage = starts[i];
        GradeSpan span{percentage, i + 1 < starts.size() ? starts[i + 1] : HighestPercentage};
        try {
            ApplyGradingRules(
                [&](int line) {
                    const std::optional<double>& threshold = thresholds[std::size_t(line - 1)];
                    if (!threshold)
                        throw NotANumber{line};
                    return percentage >= *threshold;
                },
                [&](int line) { span.line = line; });
        } catch (const NotANumber& stop) {
            span.stoppedAt = stop.line;
        }
        if (!spans.empty() && spans.back().line == span.line && spans.back().stoppedAt == span.stoppedAt)
            spans.back().to = span.to;
        else
            spans.push_back(span);
    }
    std::ranges::reverse(spans);
    return spans;
}

}  // namespace taskfile
