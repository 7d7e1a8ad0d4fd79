// The review window: every answered question, the student's answer beside the
// correct one.
#pragma once

#include "Form.h"

#include <QTableWidget>
#include <array>
#include <vector>

class QPushButton;

namespace player {

class PlayerProgram;

// A grid of a fixed number of rows and columns of fixed widths, row 0 the
// header row. Screen readers are told row 0's texts as the column titles
// and the rows after it as the table's rows, by their numbers from 1, while
// the grid shows row 0 as the first of its rows (ReviewTable). The table is one stop of the Tab order, the
// arrow keys move inside it. Cells may be written long before anyone may
// see them, so the cells are kept aside and the table that shows them is
// built only when the grid is first shown: until then no answer can be read
// from the widget tree (accessibility tools included), and the start of the
// program does not pay for a table view it may never show.
class TStringGrid : public QWidget {
public:
    TStringGrid(std::vector<int> columnWidths, int rows, int rowHeight, QWidget* parent);

    // A row past the last is ignored.
    void SetCell(int column, int row, const QString& text);
    int RowCount() const { return rows_; }
    int ColumnCount() const { return static_cast<int>(columnWidths_.size()); }
    // The table's name for screen readers.
    void SetTableName(const QString& name);

    // The table showing the cells, or null before the grid is first shown.
    QTableWidget* Table() const { return table_; }
    // The shown cell, or null before the grid is first shown.
    QTableWidgetItem* item(int row, int column) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildTable();
    void Publish(int column, int row);

    std::vector<int> columnWidths_;
    int rows_;
    int rowHeight_;
    std::vector<std::vector<QString>> cells_;
    QString tableName_;
    QTableWidget* table_ = nullptr;
};

class TForm6 : public platform::Form {
public:
    explicit TForm6(PlayerProgram& program);

    TStringGrid* StringGrid1;
    QPushButton* Button1;  // "Выход"

    void Button1Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    PlayerProgram& program_;
};

}  // namespace player
