// What is made of the system's random bytes, the same on every system:
// only FillFromSystemRandom asks the system.
#include "SystemRandom.h"

#include <algorithm>
#include <string_view>

namespace files {

std::string RandomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    for (std::size_t done = 0; done < count;) {
        const std::size_t part = std::min(count - done, MaxSystemRandomBytes);
        FillFromSystemRandom(std::as_writable_bytes(std::span(bytes.data() + done, part)));
        done += part;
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
            if (value < Usable && part.size() < count)
                part += Symbols[value % Symbols.size()];
        }
    return part;
}

}  // namespace files
