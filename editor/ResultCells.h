// The cells of the results window's tables and of its answers dialog: the
// texts of a record and of a task file as a cell shows them, and the
// read-only tables they stand in.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <string>
#include <string_view>

class QTableWidget;
class QWidget;

namespace editor::results {

QString Text(const std::string& utf8);
QString Text(std::string_view utf8);
// A name from a record, with what would hide or turn its text made visible.
QString Shown(const std::string& utf8);
// A percentage to two decimals with the comma of every table of the window
// and of the tables it saves, whichever sign the player wrote.
QString PercentageText(double percentage);
// A text of the task file in one line of a table cell, cut where a question
// would fill the window many times over.
QString CellText(std::string_view cp1251);

// A table the teacher reads and moves through but never edits: one Tab stop,
// whole rows selected, columns named by `titles`.
QTableWidget* ReadOnlyTable(const QString& name, const QStringList& titles, QWidget* parent);
// Row `row` of a read-only table: `texts`, each aligned as `alignments` says
// for its column.
void SetRowTexts(QTableWidget& table, int row, const QStringList& texts, const QList<Qt::Alignment>& alignments);

}  // namespace editor::results
