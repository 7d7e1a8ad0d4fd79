// The Help window: how a task is put together, step by step.
#pragma once

#include "Form.h"

class QLabel;
class QPushButton;

namespace editor {

class EditorProgram;

// The Help window's section on the text file that "Импорт из текста…" reads.
QString ImportFormatText();
// Its section after that: what "Импорт из текста…", "Печать…" and
// "Результаты…" do, and how the results journal is switched on.
QString MenuAndJournalText();

class TForm3 : public platform::Form {
public:
    explicit TForm3(EditorProgram& program);

    QLabel* Label1;        // the title
    QLabel* StaticText1;   // the instructions
    QLabel* StaticText2;   // the text format that "Импорт из текста…" reads, scrolled
    QLabel* StaticText3;   // the other items of "Файл" and the journal, after it
    QPushButton* Button1;  // "Назад"

    void Button1Click();
    void FormKeyPress(QChar key);

protected:
    void FormClose() override;

private:
    EditorProgram& program_;
};

}  // namespace editor
