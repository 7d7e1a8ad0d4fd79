// The POSIX source of FillFromSystemRandom: getentropy() (POSIX.1-2024,
// glibc 2.25 on, the BSDs, macOS), one call of at most 256 bytes. A Windows
// build puts its own file in this one's place.
#include "SystemRandom.h"

#include "InOutError.h"

#include <unistd.h>

#include <cerrno>

namespace files {

void FillFromSystemRandom(std::span<std::byte> bytes)
{
    if (bytes.empty())
        return;
    if (bytes.size() > MaxSystemRandomBytes)
        RaiseInOutError(EINVAL);
    if (getentropy(bytes.data(), bytes.size()) != 0)
        RaiseInOutError(errno);
}

}  // namespace files
