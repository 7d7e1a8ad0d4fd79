// What the tests of the line editor's rows share: the rows as lists of
// byte strings, their positions and rows shown readably when a comparison
// fails, and the resets most tests start from.
// Qt's headers first: moc cannot read libstdc++'s <concepts>, which
// LineRows.h brings in through <compare>, unless a Qt header came before it.
#pragma once

#include <QtTest>

#include "LineRows.h"

#include <string>
#include <string_view>
#include <vector>

namespace linerows {

// Lets a failed QCOMPARE of two positions show them.
inline char* toString(const RowPosition& at)
{
    return qstrdup(QByteArray::number(qulonglong(at.row)) + ':' + QByteArray::number(qulonglong(at.column)));
}

}  // namespace linerows

namespace linerowstest {

using linerows::LineRows;
using linerows::RowPosition;
using Rows = std::vector<std::string>;

// A row with its line breaks and NUL bytes shown, so that a failed
// comparison of rows can be read.
inline QString shown(std::string_view row)
{
    QString text;
    for (const char byte : row) {
        switch (byte) {
        case '\r': text += QLatin1String("\\r"); break;
        case '\n': text += QLatin1String("\\n"); break;
        case '\0': text += QLatin1String("\\0"); break;
        default: text += QString::fromLatin1(&byte, 1);
        }
    }
    return text;
}

inline QStringList shown(const Rows& rows)
{
    QStringList list;
    for (const std::string& row : rows)
        list << shown(row);
    return list;
}

// Every row, as the line editor would show them.
inline QStringList shown(const LineRows& rows)
{
    QStringList list;
    for (std::size_t row = 0; row < rows.Count(); ++row)
        list << shown(rows.Row(row));
    return list;
}

// `lines` one after another in one block, with where each ends, as a file's
// lines are read.
inline void resetLoaded(LineRows& rows, Rows head, const Rows& lines, std::size_t emptyRows)
{
    std::string text;
    std::vector<std::size_t> ends;
    for (const std::string& line : lines) {
        text += line;
        ends.push_back(text.size());
    }
    rows.Reset(std::move(head), std::move(text), std::move(ends), emptyRows);
}

// The rows most edit tests start from: one head row and two loaded lines.
inline const Rows Start = {"abc", "defgh", "ij"};

inline void resetStart(LineRows& rows, std::size_t emptyRows = 0)
{
    resetLoaded(rows, {Start.front()}, Rows(Start.begin() + 1, Start.end()), emptyRows);
}

inline Rows withEmptyRows(Rows rows, std::size_t emptyRows)
{
    rows.insert(rows.end(), emptyRows, std::string());
    return rows;
}

}  // namespace linerowstest

Q_DECLARE_METATYPE(linerowstest::Rows)
Q_DECLARE_METATYPE(linerows::RowPosition)
