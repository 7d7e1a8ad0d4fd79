#include "TaskLines.h"

#include "Encoding.h"

QString TaskLineList::Get(int index) const { return platform::FromCp1251(Bytes(index)); }
