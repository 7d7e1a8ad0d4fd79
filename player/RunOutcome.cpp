/*
 * Turns a run's two counts into its percentage text.
 */
#include "RunOutcome.h"

#include "Conversions.h"

namespace player {

// The cast precedes the division, keeping the fraction: 1 of 8 gives 12.5, not 12.
RunOutcome::RunOutcome(int questions, int correct)
    : questions(questions), correct(correct),
      percentage(platform::FloatToStr(static_cast<long double>(correct * 100) / questions))
{
}

}  // namespace player
