// The results window's table of records: its columns, in order, and the row
// of one record. A new column is one more line of TableColumns
// (RecordTable.cpp).
#pragma once

#include "ResultRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <string>
#include <vector>

class QStandardItem;

namespace editor::results {

// What a cell sorts by, and on the date cell the record's index.
constexpr int SortRole = Qt::UserRole;
constexpr int RecordRole = Qt::UserRole + 1;

constexpr int ColumnCount = 14;
// The columns the window itself looks at; RecordTable.cpp checks them
// against the titles.
constexpr int DateColumn = 0;
constexpr int TaskFileColumn = 4;
constexpr int CheckColumn = 13;
// Ctrl+1 … Ctrl+9 and Ctrl+0: as many columns as there are digits.
constexpr int KeyedColumns = 10;

QStringList ColumnTitles();
// A text column, cut when the columns do not fit rather than push the last
// ones out of view.
bool GivesWay(int column);
// Hidden until the teacher shows it through the titles' context menu:
// fourteen columns do not fit a 1024 pixel screen.
bool HiddenAtFirst(int column);

// The cells of `record`, read from the file `fileName` (by which records of
// the same second keep one order), with the reasons to doubt it; `index`
// is kept on its date cell under RecordRole.
QList<QStandardItem*> Row(const journal::ResultRecord& record, const QString& fileName,
                          const std::vector<std::string>& doubts, int index);

}  // namespace editor::results
