// The table that shows the review grid: its row 0 holds the column titles,
// as the grid's first row on screen. A screen reader is given the table as
// it means to be read instead: the titles as the column headers, the rows
// after them as rows 0, 1, … with the question numbers 1, 2, … as their
// headers, so question 1 is the table's first row. The title row takes no
// keyboard and no click; the arrow keys move among the questions' cells.
#pragma once

#include <QTableWidget>

namespace player {

class ReviewTable : public QTableWidget {
public:
    ReviewTable(int rows, int columns, QWidget* parent);

    // The rows of questions, after the title row.
    int QuestionRows() const { return rowCount() - 1; }
    // Where screen readers find the title of column `column`, the header of
    // question row `row` (from 0) and its cell in `column`, among the
    // table's children: the titles first, then each row's header and cells.
    int TitleChild(int column) const { return column; }
    int RowHeaderChild(int row) const { return columnCount() + row * (columnCount() + 1); }
    int CellChild(int row, int column) const { return RowHeaderChild(row) + 1 + column; }
    int ChildCount() const { return RowHeaderChild(QuestionRows()); }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace player
