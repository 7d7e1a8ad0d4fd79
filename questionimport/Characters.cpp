#include "Characters.h"

#include "Cp1251.h"

#include <algorithm>

namespace questionimport {

using taskfile::Cp1251UpperHalf;

namespace {
std::string UnicodeName(char32_t code)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (int shift = 20; shift >= 0; shift -= 4)
        hex += digits[(code >> shift) & 0xF];
    const std::size_t leadingZeros = std::min(hex.find_first_not_of('0'), hex.size() - 4);
    return "U+" + hex.substr(leadingZeros);
}

}  // namespace

// Well-formed UTF-8 only: no overlong forms, no surrogates.
Decoded DecodeUtf8(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80)
        return {lead, 1};
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07;
    else
        return {};
    if (length > bytes.size())
        return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[k]);
        if ((next & 0xC0) != 0x80)
            return {};
        code = (code << 6) | (next & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return {code, length};
}

std::string EncodeUtf8(char32_t code)
{
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

char32_t CharOfByte(unsigned char byte)
{
    return byte < 0x80 ? char32_t(byte) : char32_t(Cp1251UpperHalf[byte - 0x80]);
}

// The byte of `code` in Windows-1251; none for characters the code page
// lacks and for U+0098, which stands for its one unused code. The letters
// а to я and А to Я lie in one run in both, so most text needs no search.
std::optional<char> ByteOfChar(char32_t code)
{
    constexpr char32_t FirstLetter = 0x0410;  // А, byte 0xC0
    constexpr char32_t LastLetter = 0x044F;   // я, byte 0xFF
    if (code < 0x80)
        return static_cast<char>(code);
    if (code >= FirstLetter && code <= LastLetter)
        return static_cast<char>(0xC0 + (code - FirstLetter));
    if (code == 0x98)
        return std::nullopt;
    const auto found = std::ranges::find(Cp1251UpperHalf, code);
    if (found == Cp1251UpperHalf.end())
        return std::nullopt;
    return static_cast<char>(0x80 + (found - Cp1251UpperHalf.begin()));
}

// No text box lets a teacher type these: a tab and the two line ends are the
// only control characters a question may hold, and line ends split lines here.
bool IsRefusedControl(char32_t code) { return (code < 0x20 && code != '\t') || code == 0x7F; }

std::string CharacterFault(char32_t code)
{
    if (IsRefusedControl(code))
        return "управляющий символ с кодом " + std::to_string(code) + " недопустим.";
    if (code == 0x98)
        return "код 0x98 не обозначает ни одного символа Windows-1251.";
    return "символ «" + EncodeUtf8(code) + "» (" + UnicodeName(code)
         + ") нельзя записать в кодировке Windows-1251.";
}

Converted ToCp1251(std::string_view utf8)
{
    Converted converted;
    converted.bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded decoded = DecodeUtf8(utf8.substr(i));
        const std::optional<char> byte = decoded.length == 0 ? std::nullopt : ByteOfChar(decoded.code);
        if (!byte) {
            converted.refused = decoded.length == 0 ? char32_t(0xFFFD) : decoded.code;
            return converted;
        }
        converted.bytes += *byte;
        i += decoded.length;
    }
    return converted;
}

std::string FromCp1251(std::string_view bytes)
{
    std::string utf8;
    utf8.reserve(bytes.size() * 2);
    for (const char byte : bytes)
        utf8 += EncodeUtf8(CharOfByte(static_cast<unsigned char>(byte)));
    return utf8;
}

}  // namespace questionimport
