#include "Encoding.h"

#include "Conversions.h"
#include "Cp1251.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace platform {

namespace {
constexpr const auto& UpperHalf = taskfile::Cp1251UpperHalf;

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

EncodableSplit SplitEncodable(const QString& text)
{
    const auto& byteOf = ByteOfChar();
    EncodableSplit split;
    split.kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        if (byteOf[code] != NoByte || code == 0) {
            split.kept += text[i];
            continue;
        }
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = QStringView(text).mid(i, length);
        if (!split.refused.contains(character))
            split.refused += character;
        i += length - 1;
    }
    return split;
}

QString UnencodableNote(const QString& refused)
{
    QStringList quoted;
    for (qsizetype i = 0; i < refused.size(); ++i) {
        const qsizetype length = refused[i].isHighSurrogate() && i + 1 < refused.size() ? 2 : 1;
        const QString character = QStringLiteral("«%1»").arg(refused.mid(i, length));
        if (!quoted.contains(character))
            quoted << character;
        i += length - 1;
    }
    return (quoted.size() == 1 ? QStringLiteral("символ ") : QStringLiteral("символы "))
         + quoted.join(QStringLiteral(", ")) + QStringLiteral(" нельзя записать в кодировке Windows-1251");
}

QValidator::State Cp1251Validator::validate(QString& input, int&) const
{
    return IsCp1251(input) ? Acceptable : Invalid;
}

}  // namespace platform
