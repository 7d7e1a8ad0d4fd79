/*
 * Decodes an entry's Windows-1251 bytes anew on each call, whole or cut to a limit.
 */
#include "PlayerLines.h"

#include "Encoding.h"

namespace player {

QString PlayerLines::Get(int index) const { return platform::FromCp1251(Bytes(index)); }

QString PlayerLines::Shown(int index, qsizetype limit) const
{
    return platform::FromCp1251Cut(Bytes(index), limit);
}

}  // namespace player
