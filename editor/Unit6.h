// The line editor: the lines of a re-opened task file as plain text, one
// line per row, saved back over the same file.
//
// Rows 0 to 4 hold the grade lines, row 5 the kind marker, row 6 the
// password, then the body lines; saving goes by row position, up to and
// including the first empty row from row 5 on.
//
// A line holding line breaks (a question typed on several lines) stays one
// row: CR LF shows as "↵", a lone CR as "␍" and a lone LF as "␊". None of
// these can be typed (the memo takes only Windows-1251 characters), so saving
// turns them back into exactly the bytes that were read.
#pragma once

#include "Form.h"
#include "HiddenLabel.h"

class QFrame;
class QPushButton;

namespace editor {

class EditorProgram;
class TMemo;

class TForm6 : public platform::Form {
public:
    explicit TForm6(EditorProgram& program);

    TMemo* Memo1;          // one row per line, no wrapping
    QPushButton* Button2;  // "Сохранить изменения"
    QPushButton* Button1;  // "Выход"
    platform::HiddenLabel Label1;  // the file name, filled before the window is shown
    QFrame* Bevel1;

    // The text of a row as the memo shows it; past the last row, empty.
    QString Row(int row) const;

    void Button1Click();
    void Button2Click();

    // Rows the user changed since they were shown.
    bool WouldLoseWork() const override;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void ReadRows(QString& rows, int& filled);

    EditorProgram& program_;
};

// How the line editor shows a line that holds line breaks, and back.
QString ShownRow(QString line);
QString StoredRow(QString row);

}  // namespace editor
