// The task line list as the player's windows read it: the entries of the
// task file library's list, turned into QString only when a window shows them.
#pragma once

#include "TaskLineList.h"

#include <QString>

namespace player {

class PlayerLines : public taskfile::TaskLineList {
public:
    QString Get(int index) const;
    // Get(index) cut to `limit` characters as platform::CutText cuts it,
    // decoding only what is kept: a long question is never held twice.
    QString Shown(int index, qsizetype limit) const;
};

}  // namespace player
