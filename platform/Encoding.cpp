#include "Encoding.h"

#include "BoxNote.h"
#include "Conversions.h"
#include "Cp1251.h"

#include <QLineEdit>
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

EncodableParts SplitEncodable(const QString& text)
{
    const auto& byteOf = ByteOfChar();
    EncodableParts parts;
    parts.kept.reserve(text.size());
    // Surrogates have no byte, so both halves of a pair are refused.
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        (byteOf[code] != NoByte || code == 0 ? parts.kept : parts.refused) += character;
    }
    return parts;
}

namespace {
// A character as a note names it: itself, or its code where it would not
// show between the quotes.
QString NamedCharacter(char32_t code)
{
    const bool shows = QChar::isPrint(code) && !QChar::isSpace(code) && !QChar::isMark(code);
    if (shows)
        return QString::fromUcs4(&code, 1);
    return QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
}

const QString NoteEnd = QStringLiteral(" нельзя записать в кодировке Windows-1251");
}  // namespace

QString UnencodableNote(const QString& refused)
{
    QList<char32_t> codes;
    for (const char32_t code : refused.toUcs4())
        if (!codes.contains(code))
            codes.append(code);
    if (codes.isEmpty())
        return QString();
    QStringList named;
    for (const char32_t code : codes)
        named << QStringLiteral("«%1»").arg(NamedCharacter(code));
    return (codes.size() == 1 ? QStringLiteral("символ ") : QStringLiteral("символы "))
         + named.join(QStringLiteral(", ")) + NoteEnd;
}

QString UnencodableSecretNote() { return QStringLiteral("введённый символ") + NoteEnd; }

Cp1251Validator::Cp1251Validator(QLineEdit* box) : QValidator(box), box_(box) {}

// The box takes the text as changed here: the characters before the cursor
// that go out move it back.
QValidator::State Cp1251Validator::validate(QString& input, int& position) const
{
    const EncodableParts parts = SplitEncodable(input);
    if (parts.refused.isEmpty())
        return Acceptable;
    position -= int(SplitEncodable(input.left(position)).refused.size());
    input = parts.kept;
    ShowBoxNote(box_, UnencodableNote(parts.refused));
    return Acceptable;
}

}  // namespace platform
