#include "Characters.h"

#include "Cp1251.h"

namespace questionimport {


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
