// The review window: every answered question, the student's answer beside the
// correct one.
#pragma once

#include "Form.h"

#include <QTableWidget>
#include <array>
#include <vector>

class PlayerProgram;
class QPushButton;

// A grid of a fixed number of rows, row 0 the header row. Rows are written
// while the run goes on, long before anyone may see them, so the cells are
// kept aside and put into the table only once it is shown: until then no
// answer can be read from the widget tree (accessibility tools included).
class TStringGrid : public QTableWidget {
public:
    TStringGrid(int columns, int rows, QWidget* parent);

    // A row past the last is ignored.
    void SetCell(int column, int row, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Publish(int column, int row);

    std::vector<std::vector<QString>> cells_;
    bool published_ = false;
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
