/*
 * Decodes an entry's bytes anew on each call and keeps no QString.
 */
#include "TaskLines.h"

#include "Encoding.h"

QString TaskLineList::Get(int index) const { return platform::FromCp1251(Bytes(index)); }

QString TaskLineList::Shown(int index, qsizetype limit) const
{
    return platform::FromCp1251Cut(Bytes(index), limit);
}
