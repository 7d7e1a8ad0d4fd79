/*
 * Collects bytes from getrandom() and turns them into name symbols, rejecting the values that
 * would make some symbols likelier.
 */
#include "SystemRandom.h"

#include "InOutError.h"

#include <cerrno>
#include <string_view>
#include <sys/random.h>

namespace files {

std::string RandomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    for (std::size_t done = 0; done < count;) {
        // One call may give fewer bytes than asked for, so done advances by what came and the next
        // call fills the rest.
        const ssize_t got = ::getrandom(bytes.data() + done, count - done, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            RaiseInOutError(errno);
        done += std::size_t(got);
    }
    return bytes;
}

// Bytes of 252 or more are drawn again, so that every symbol is equally likely
// (252 = 7 × 36).
std::string RandomNamePart(std::size_t count)
{
    constexpr std::string_view Symbols = "0123456789abcdefghijklmnopqrstuvwxyz";
    constexpr unsigned Usable = 252;
    std::string part;
    while (part.size() < count)
        for (const char byte : RandomBytes(count - part.size() + 4)) {
            const unsigned value = static_cast<unsigned char>(byte);
            // 250 gives 250 % 36 = 34, the symbol 'y'; 253 is dropped, as 252 to 255 would favour
            // '0' to '3'.
            if (value < Usable && part.size() < count)
                part += Symbols[value % Symbols.size()];
        }
    return part;
}

}  // namespace files
