// The player's own type: the bold serif that the password window, the result
// window and the review grid set their texts in; every other text keeps the
// system's family, at its own size and weight.
#pragma once

#include <QFont>

namespace player {

QFont BoldSerifFont(int pointSize);

}  // namespace player
