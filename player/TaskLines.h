// The task line list as the player's windows read it: the entries of the
// task file library's list, turned into QString only when a window shows them.
#pragma once

#include "TaskLineList.h"

#include <QString>

class TaskLineList : public taskfile::TaskLineList {
public:
    QString Get(int index) const;
};
