#include "Encoding.h"

#include "BoxNote.h"
#include "Conversions.h"
#include "Cp1251.h"

#include <QLineEdit>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace platform {

namespace {
// Whether the code page holds a UTF-16 code unit: the halves of a surrogate
// pair it never does.
bool HasByte(QChar character) { return taskfile::ByteOfChar(character.unicode()).has_value(); }
}  // namespace

QString FromCp1251(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    std::ranges::transform(
        bytes, text.begin(), [](char c) { return QChar(taskfile::CharOfByte(static_cast<unsigned char>(c))); });
    return text;
}

std::string ToCp1251(QStringView text)
{
    std::string bytes(static_cast<std::size_t>(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::optional<char> byte = taskfile::ByteOfChar(text[i].unicode());
        if (!byte)
            throw EConvertError(
                QStringLiteral("'%1' cannot be written in the Windows-1251 code page").arg(text[i]));
        bytes[static_cast<std::size_t>(i)] = *byte;
    }
    return bytes;
}

QString CutText(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype kept = limit;
    // A surrogate pair is not split: with a limit of 5 and a high surrogate as the fifth unit, 4
    // units are kept before the ellipsis.
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + QChar(0x2026);
}

QString FromCp1251Cut(std::string_view bytes, qsizetype limit)
{
    // The one extra byte tells CutText that the text goes on: with a limit of 5, 9 bytes decode to
    // 6 characters and are cut to 5 plus the ellipsis.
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
    EncodableParts parts;
    parts.kept.reserve(text.size());
    // Surrogates have no byte, so both halves of a pair are refused.
    for (const QChar character : text)
        (HasByte(character) ? parts.kept : parts.refused) += character;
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
    return QString::fromStdString(taskfile::UnicodeName(code));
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
