// The About window: what the program is, who wrote it and when.
#pragma once

#include "Form.h"

class QLabel;
class QPushButton;

namespace editor {

class EditorProgram;

class TForm2 : public platform::Form {
public:
    explicit TForm2(EditorProgram& program);

    QLabel* StaticText1;   // the description
    QLabel* Label1;        // the author line
    QLabel* Label2;        // the date
    QPushButton* Button1;  // "Назад"

    void Button1Click();
    void FormKeyPress(QChar key);

protected:
    void FormClose() override;

private:
    EditorProgram& program_;
};

}  // namespace editor
