/*
 * Tells whether a question slot is whole, wholly empty or filled in part. Both FirstGap overloads
 * ask IsEmptySlot first, then test the parts in block order and return at the first one lacking;
 * FirstGapOfFound changes only the answer for a wholly empty slot.
 */
#include "QuestionGap.h"

#include <algorithm>

namespace taskfile {

bool IsEmptySlot(const TestSlot& slot)
{
    // Any negative mark counts as none. A slot with only a mark is not empty, so FirstGap reports
    // its text as lacking.
    return slot.text.empty() && slot.mark < 0
        && std::ranges::all_of(slot.answers, [](std::string_view answer) { return answer.empty(); });
}

bool IsEmptySlot(const CheckSlot& slot) { return slot.text.empty() && slot.expected.empty(); }

QuestionGap FirstGap(const TestSlot& slot)
{
    if (IsEmptySlot(slot))
        return {};
    if (slot.text.empty())
        return {QuestionPart::Text};
    for (int answer = 0; answer < 4; ++answer)
        if (slot.answers[std::size_t(answer)].empty())
            return {QuestionPart::Answer, answer};
    if (slot.mark < 0)
        return {QuestionPart::Mark};
    return {};
}

QuestionGap FirstGap(const CheckSlot& slot)
{
    if (IsEmptySlot(slot))
        return {};
    if (slot.text.empty())
        return {QuestionPart::Text};
    if (slot.expected.empty())
        return {QuestionPart::Expected};
    return {};
}

QuestionGap FirstGapOfFound(const TestSlot& slot)
{
    return IsEmptySlot(slot) ? QuestionGap{QuestionPart::Text} : FirstGap(slot);
}

QuestionGap FirstGapOfFound(const CheckSlot& slot)
{
    return IsEmptySlot(slot) ? QuestionGap{QuestionPart::Text} : FirstGap(slot);
}

}  // namespace taskfile
