#include "Characters.h"

#include "Cp1251.h"

namespace questionimport {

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

std::optional<char> ImportedByte(char32_t code)
{
    if (code == 0x98)
        return std::nullopt;
    return taskfile::ByteOfChar(code);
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
    return "символ «" + EncodeUtf8(code) + "» (" + taskfile::UnicodeName(code)
         + ") нельзя записать в кодировке Windows-1251.";
}

Converted ToCp1251(std::string_view utf8)
{
    Converted converted;
    converted.bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded decoded = DecodeUtf8(utf8.substr(i));
        const std::optional<char> byte = decoded.length == 0 ? std::nullopt : ImportedByte(decoded.code);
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
        utf8 += EncodeUtf8(taskfile::CharOfByte(static_cast<unsigned char>(byte)));
    return utf8;
}

}  // namespace questionimport
