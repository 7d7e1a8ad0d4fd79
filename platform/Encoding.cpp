#include "Encoding.h"

#include "Conversions.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {
// The upper half of the Windows-1251 code page, codes 128 to 255, in order;
// the lower half is ASCII. Code 152 has no character in the code page and
// stands for U+0098, so that any byte string survives the round trip.
constexpr std::array<char16_t, 128> UpperHalf = {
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

constexpr unsigned char NoByte = 0;  // U+0000 maps to byte 0 through the lower half

// For each UTF-16 code unit, its byte in the code page, or NoByte.
const std::array<unsigned char, 0x10000>& ByteOfChar()
{
    static const auto table = [] {
        std::array<unsigned char, 0x10000> bytes{};
        for (unsigned code = 0; code < 0x80; ++code)
            bytes[code] = static_cast<unsigned char>(code);
        for (unsigned code = 0x80; code < 0x100; ++code)
            bytes[UpperHalf[code - 0x80]] = static_cast<unsigned char>(code);
        return bytes;
    }();
    return table;
}
}  // namespace

QString FromCp1251(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    std::ranges::transform(bytes, text.begin(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return QChar(code < 0x80 ? char16_t(code) : UpperHalf[code - 0x80]);
    });
    return text;
}

std::string ToCp1251(QStringView text)
{
    const auto& byteOf = ByteOfChar();
    std::string bytes(static_cast<std::size_t>(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        const unsigned char byte = byteOf[code];
        if (byte == NoByte && code != 0)
            throw EConvertError(
                QStringLiteral("'%1' cannot be written in the Windows-1251 code page").arg(text[i]));
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(byte);
    }
    return bytes;
}

QString CutText(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype kept = limit;
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + QChar(0x2026);
}

QString FromCp1251Cut(std::string_view bytes, qsizetype limit)
{
    return CutText(FromCp1251(bytes.substr(0, std::size_t(limit) + 1)), limit);
}

bool IsCp1251(const QString& text)
{
    try {
        ToCp1251(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

QValidator::State Cp1251Validator::validate(QString& input, int&) const
{
    return IsCp1251(input) ? Acceptable : Invalid;
}

}  // namespace platform
