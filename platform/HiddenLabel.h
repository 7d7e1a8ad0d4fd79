// A text one window leaves in another for it to read later: the stored
// password, an expected answer, a grade line.
//
// Deliberately not a widget: a hidden QLabel is still listed in the
// accessibility tree, where any other program on the desktop could read the
// password or the expected answers.
#pragma once

#include <QString>

namespace platform {

struct HiddenLabel {
    QString Caption;
};

}  // namespace platform
