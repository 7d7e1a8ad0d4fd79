// How the line editor's rows show: which character each byte is drawn as,
// and back.
//
// A row is Windows-1251 bytes. A CR LF pair shows as the one mark "↵", any
// other control byte as its picture ("␍" for a lone CR, "␊" for a lone LF,
// "␉" for a tab, "␡" for DEL, ...); every other byte is its Windows-1251
// character. The pictures are the row's text (what is read and copied); on
// screen each is drawn as a small framed abbreviation ("CR", "LF", "TAB",
// ...), since few fonts have the pictures. Text with the pictures turns back
// into the bytes they stand for, so rows copied from the view paste back as
// they were.
//
// A column is a place between two bytes of a row; the two bytes of a CR LF
// pair are one character, so no column stands between them.
#pragma once

#include <QChar>
#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

namespace editor {

inline constexpr char16_t CrLfMark = 0x21B5;  // ↵

// Whether a CR LF pair starts at `column`.
inline bool IsCrLf(std::string_view row, std::size_t column)
{
    return column + 1 < row.size() && row[column] == '\r' && row[column + 1] == '\n';
}

inline unsigned char ByteAt(std::string_view row, std::size_t column)
{
    return static_cast<unsigned char>(row[column]);
}

// The column after the character at `column`, and before the one ending there.
inline std::size_t NextColumn(std::string_view row, std::size_t column)
{
    return IsCrLf(row, column) ? column + 2 : column + 1;
}
inline std::size_t PreviousColumn(std::string_view row, std::size_t column)
{
    if (column >= 2 && row[column - 2] == '\r' && row[column - 1] == '\n')
        return column - 2;
    return column - 1;
}

// How a byte shows when it is not half of a CR LF pair.
QChar ShownByte(unsigned char byte);
// How the character at `column` shows: a CR LF pair as one mark.
QChar ShownAt(std::string_view row, std::size_t column);
// The abbreviation drawn for a control byte (its ASCII name; "TAB" for the
// tab, which users know by that name), or nothing for any other byte.
const QString& MarkText(unsigned char byte);
// Whether the character at `column` belongs to a word, for moves and
// selection by words.
bool IsWordAt(std::string_view row, std::size_t column);

// Where the end of the word at `column` is, and the start of the next word
// after it, as Ctrl+Right goes, but not past `end`; and where the word before
// `column` starts, as Ctrl+Left goes.
std::size_t WordEnd(std::string_view row, std::size_t column, std::size_t end);
std::size_t WordStart(std::string_view row, std::size_t column);

// How a row's bytes show; StoredRow raises EConvertError on a character the
// code page cannot hold.
QString ShownRow(std::string_view bytes);
// How many characters a row's bytes show as: CR LF is one.
std::size_t ShownLength(std::string_view bytes);
std::string StoredRow(QStringView shown);
// Shown text as the characters it stands for: the marks turned back into CR
// LF and control characters.
QString PlainText(QStringView shown);

// A row cut after `cutAfter` characters (0: never cut): where the part that
// shows ends, the bytes of its first cutAfter characters; the row as it
// shows, with "…" for the rest; and its length in characters, without
// building it.
std::size_t CutEnd(std::string_view row, std::size_t cutAfter);
QString CutRow(std::string_view row, std::size_t cutAfter);
std::size_t CutRowLength(std::string_view row, std::size_t cutAfter);

}  // namespace editor
