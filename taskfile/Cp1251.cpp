/*
 * Inverts the upper half of the code page while compiling, so that ByteOfChar finds a character's
 * byte with one look-up, and writes code points as "U+" text.
 */
#include "Cp1251.h"

#include <algorithm>

namespace taskfile {

namespace {

// Built while compiling, so that no start-up pays for it.
constexpr std::array<unsigned char, 0x10000> MakeByteTable()
{
    // Units that neither loop fills stay 0, which ByteOfChar takes for "no byte" except at U+0000.
    std::array<unsigned char, 0x10000> bytes{};
    for (unsigned code = 0; code < 0x80; ++code)
        bytes[code] = static_cast<unsigned char>(code);
    for (unsigned byte = 0x80; byte < 0x100; ++byte)
        bytes[Cp1251UpperHalf[byte - 0x80]] = static_cast<unsigned char>(byte);
    return bytes;
}

}  // namespace

constinit const std::array<unsigned char, 0x10000> detail::Cp1251ByteOfUnit = MakeByteTable();

std::string UnicodeName(char32_t code)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (int shift = 20; shift >= 0; shift -= 4)
        hex += digits[(code >> shift) & 0xF];
    // U+00D7 gives "0000D7", cut at 2 to keep four digits; for code 0 the search finds nothing and
    // the cut is 2 again.
    const std::size_t leadingZeros = std::min(hex.find_first_not_of('0'), hex.size() - 4);
    return "U+" + hex.substr(leadingZeros);
}

}  // namespace taskfile
