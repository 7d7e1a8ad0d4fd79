// FillFromSystemRandom on Windows: BCryptGenRandom with the system's
// preferred generator, the one the system makes its own keys with; one call
// of at most MaxSystemRandomBytes, as on every system.
#include "SystemRandom.h"

#include "InOutError.h"
#include "WinFile.h"

#include <bcrypt.h>

#include <cerrno>

namespace files {

void FillFromSystemRandom(std::span<std::byte> bytes)
{
    if (bytes.empty())
        return;
    if (bytes.size() > MaxSystemRandomBytes)
        RaiseInOutError(EINVAL);
    const NTSTATUS status = ::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(bytes.data()),
                                              static_cast<ULONG>(bytes.size()),
                                              BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    // An NTSTATUS is no error number of the standard I/O error's: the
    // generator failing is a failure of the device it stands for.
    if (!BCRYPT_SUCCESS(status))
        RaiseInOutError(EIO);
}

}  // namespace files
