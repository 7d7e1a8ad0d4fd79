/*
 * Maps a row's bytes to the characters shown for them and back, through two tables of 256 entries,
 * each built on first use. ShownAt looks for a CR LF pair before it consults its table, and the
 * functions that walk a row step over a pair as a whole. PlainText turns marks back into
 * characters, and StoredRow encodes its result.
 */
#include "RowGlyphs.h"

#include "Encoding.h"

#include <array>

namespace editor {

namespace {

constexpr char16_t ControlPictures = 0x2400;  // ␀, then one picture per control code
constexpr char16_t DeletePicture = 0x2421;    // ␡

const std::array<QChar, 256>& ShownBytes()
{
    // 0x09 gives 0x2409, the picture of a tab. A byte that is no control code has to convert to at
    // least one character, since at(0) takes the first.
    static const std::array<QChar, 256> shown = [] {
        std::array<QChar, 256> table;
        for (int byte = 0; byte < 256; ++byte) {
            if (byte < 0x20)
                table[byte] = QChar(char16_t(ControlPictures + byte));
            else if (byte == 0x7F)
                table[byte] = QChar(DeletePicture);
            else
                table[byte] = platform::FromCp1251(std::string(1, char(byte))).at(0);
        }
        return table;
    }();
    return shown;
}

}  // namespace

QChar ShownByte(unsigned char byte) { return ShownBytes()[byte]; }

QChar ShownAt(std::string_view row, std::size_t column)
{
    return IsCrLf(row, column) ? QChar(CrLfMark) : ShownBytes()[ByteAt(row, column)];
}

const QString& MarkText(unsigned char byte)
{
    static const std::array<QString, 256> marks = [] {
        std::array<QString, 256> table;
        const char* const names[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",
                                     "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                     "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
        for (int byte = 0; byte < 0x20; ++byte)
            table[byte] = QString::fromLatin1(names[byte]);
        table[0x7F] = QStringLiteral("DEL");
        return table;
    }();
    return marks[byte];
}

bool IsWordAt(std::string_view row, std::size_t column) { return ShownAt(row, column).isLetterOrNumber(); }

std::size_t WordEnd(std::string_view row, std::size_t column, std::size_t end)
{
    // Single steps do inside a word, as neither half of a CR LF pair is a letter; the gap after it
    // may hold pairs and needs NextColumn. In "ab  cd" column 0 goes to 2, then to 4.
    while (column < end && IsWordAt(row, column))
        ++column;
    while (column < end && !IsWordAt(row, column))
        column = NextColumn(row, column);
    return column;
}

std::size_t WordStart(std::string_view row, std::size_t column)
{
    // The gap before the cursor goes first, then the word: in "ab  cd" column 4 goes to 2, then to
    // 0.
    while (column > 0 && !IsWordAt(row, column - 1))
        column = PreviousColumn(row, column);
    while (column > 0 && IsWordAt(row, column - 1))
        --column;
    return column;
}

QString ShownRow(std::string_view bytes)
{
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (std::size_t at = 0; at < bytes.size(); at += IsCrLf(bytes, at) ? 2 : 1)
        text += ShownAt(bytes, at);
    return text;
}

std::size_t ShownLength(std::string_view bytes)
{
    std::size_t length = bytes.size();
    for (std::size_t at = bytes.find("\r\n"); at != std::string_view::npos; at = bytes.find("\r\n", at + 2))
        --length;
    return length;
}

std::string StoredRow(QStringView shown) { return platform::ToCp1251(PlainText(shown)); }

QString PlainText(QStringView shown)
{
    QString plain;
    plain.reserve(shown.size());
    // Characters that are no mark pass unchanged, so ordinary text comes through whole; 0x240A
    // gives back 0x0A.
    for (const QChar c : shown) {
        if (c == QChar(CrLfMark))
            plain += QStringLiteral("\r\n");
        else if (c.unicode() >= ControlPictures && c.unicode() < ControlPictures + 0x20)
            plain += QChar(char16_t(c.unicode() - ControlPictures));
        else if (c.unicode() == DeletePicture)
            plain += QChar(char16_t(0x7F));
        else
            plain += c;
    }
    return plain;
}

std::size_t CutEnd(std::string_view row, std::size_t cutAfter)
{
    // A row never shows more characters than it has bytes, so a row this short needs no walk.
    // "ab\r\ncd" cut after 3 ends at column 4, behind the pair.
    if (cutAfter == 0 || row.size() <= cutAfter)
        return row.size();
    std::size_t column = 0;
    for (std::size_t characters = 0; characters < cutAfter && column < row.size(); ++characters)
        column = NextColumn(row, column);
    return column;
}

QString CutRow(std::string_view row, std::size_t cutAfter)
{
    const std::size_t end = CutEnd(row, cutAfter);
    return end < row.size() ? ShownRow(row.substr(0, end)) + QStringLiteral("…") : ShownRow(row);
}

std::size_t CutRowLength(std::string_view row, std::size_t cutAfter)
{
    const std::size_t end = CutEnd(row, cutAfter);
    // The added 1 is the "…": the same row counts 3 + 1 = 4.
    return ShownLength(row.substr(0, end)) + (end < row.size() ? 1 : 0);
}

}  // namespace editor
