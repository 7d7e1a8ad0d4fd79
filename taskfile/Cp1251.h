// The Windows-1251 code page, the task file's: its table, the character of
// every byte and the byte of every character it holds, for every program
// and library that turns task file bytes into characters and back.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace taskfile {

// The upper half of the Windows-1251 code page, codes 128 to 255, in order;
// the lower half is ASCII. Code 152 has no character in the code page and
// stands for U+0098, so that any byte string survives the round trip.
inline constexpr std::array<char16_t, 128> Cp1251UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Every byte is one character, code 152 included.
constexpr char16_t CharOfByte(unsigned char byte)
{
    return byte < 0x80 ? char16_t(byte) : Cp1251UpperHalf[byte - 0x80];
}

namespace detail {
// For each UTF-16 code unit, its byte in the code page, or 0 where it has
// none (U+0000 is byte 0 as well).
extern const std::array<unsigned char, 0x10000> Cp1251ByteOfUnit;
}  // namespace detail

// The byte of `code`, for the 256 characters CharOfByte gives (U+0098 is
// byte 152 again); none for every other character, the halves of a UTF-16
// surrogate pair among them. Inline: the editor turns whole files of text
// into bytes through it, one look-up per character.
inline std::optional<char> ByteOfChar(char32_t code)
{
    if (code >= detail::Cp1251ByteOfUnit.size())
        return std::nullopt;
    const unsigned char byte = detail::Cp1251ByteOfUnit[code];
    if (byte == 0 && code != 0)
        return std::nullopt;
    return static_cast<char>(byte);
}

// A character as Unicode names it: "U+" and at least four hexadecimal
// digits in capitals, "U+00D7", "U+200B", "U+1F600". The notes about
// characters the code page cannot hold name them so where they would not
// show.
std::string UnicodeName(char32_t code);

}  // namespace taskfile
