// The input of fuzz_line_editor: rows of the line editor, as bytes.
//
// The input is split at '\n' into rows. A row's bytes are Windows-1251,
// except that byte 0x98 starts a pair that stands for one of the marks the
// line editor shows for a line break inside a line, as a pasted row can hold
// them: with the byte after it, modulo 4, 0 gives "↵" (CR LF), 1 "␍" (a lone
// CR), 2 "␊" (a lone LF) and 3 the character of byte 0x98 itself. A 0x98 at
// the end of a row stands for itself.
#pragma once

#include "Encoding.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace fuzz {

constexpr char RowMarkEscape = '\x98';

inline const std::array<QChar, 4>& RowMarks()
{
    static const std::array<QChar, 4> marks{QChar(0x21B5), QChar(0x240D), QChar(0x240A),
                                            platform::FromCp1251("\x98").front()};
    return marks;
}

inline QString DecodeRow(const QByteArray& bytes)
{
    QString row;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == RowMarkEscape && i + 1 < bytes.size())
            row += RowMarks()[static_cast<unsigned char>(bytes[++i]) % 4];
        else
            row += platform::FromCp1251(std::string_view(bytes.constData() + i, 1));
    }
    return row;
}

inline QStringList DecodeRows(const QByteArray& input)
{
    QStringList rows;
    for (const QByteArray& bytes : input.split('\n'))
        rows << DecodeRow(bytes);
    return rows;
}

// The other way, for the seeds: each mark, and the character of 0x98, as
// its pair; everything else as its Windows-1251 byte.
inline QByteArray EncodeRows(const QStringList& rows)
{
    QByteArray input;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            input += '\n';
        for (const QChar c : rows[r]) {
            const auto mark = std::find(RowMarks().begin(), RowMarks().end(), c);
            if (mark != RowMarks().end()) {
                input += RowMarkEscape;
                input += static_cast<char>(mark - RowMarks().begin());
            } else {
                const std::string byte = platform::ToCp1251(QString(c));
                input.append(byte.data(), qsizetype(byte.size()));
            }
        }
    }
    return input;
}

}  // namespace fuzz
