// The Help window: how a task is put together, step by step.
#pragma once

#include "Form.h"

class QLabel;
class QPushButton;

namespace editor {

class EditorProgram;

// The Help window's section on the text file that "Импорт из текста…" reads.
QString ImportFormatText();
// The question banks of Moodle it reads too, and what "Экспорт…" writes.
QString BankFormatsText();
// Its last section: what "Импорт из текста…", "Печать…" and
// "Результаты…" do, and how the results journal is switched on.
QString MenuAndJournalText();

class TForm3 : public platform::Form {
public:
    explicit TForm3(EditorProgram& program);

    QLabel* Label1;        // the title
    QLabel* StaticText1;   // the instructions
    QLabel* StaticText2;   // the text format that "Импорт из текста…" reads, scrolled
    QLabel* StaticText4;   // the question banks of Moodle, after the text format
    QLabel* StaticText3;   // the other items of "Файл" and the journal, after them
    QPushButton* Button1;  // "Назад"

    void Button1Click();
    void FormKeyPress(QChar key);

protected:
    void FormClose() override;

private:
    EditorProgram& program_;
};

}  // namespace editor
