// The Help window: how a task is put together, step by step.
#pragma once

#include "Form.h"

#include <QString>

#include <array>

class QLabel;
class QPushButton;

namespace editor {

class EditorProgram;

// A section of the Help window below its instructions: a heading and its text.
struct HelpSection {
    QString heading;
    QString text;
};

// The Help window's section on the text file that "Импорт из текста…" reads.
HelpSection ImportFormatHelp();
// The question banks of Moodle it reads too, and what "Экспорт…" writes.
HelpSection BankFormatsHelp();
// Its section after that: what "Импорт из текста…", "Печать…" and
// "Результаты…" do, and how the results journal is switched on.
HelpSection MenuAndJournalHelp();
// The task options window that "Параметры…" opens.
HelpSection OptionsHelp();
// The line editor that "Открыть" opens.
HelpSection LineEditorHelp();
// The results window's table by question.
HelpSection ByQuestionHelp();

class TForm3 : public platform::Form {
public:
    explicit TForm3(EditorProgram& program);

    static constexpr int SectionCount = 6;

    QLabel* Label1;        // the title
    QLabel* StaticText1;   // the instructions
    // The sections below the instructions, scrolled with them: the text
    // format that "Импорт из текста…" reads, the question banks of Moodle,
    // the other items of "Файл" and the journal, the task options, the line
    // editor, the table by question.
    std::array<QLabel*, SectionCount> Headings;
    std::array<QLabel*, SectionCount> Sections;
    QPushButton* Button1;  // "Назад"

    void Button1Click();
    void FormKeyPress(QChar key);

protected:
    void FormClose() override;

private:
    EditorProgram& program_;
};

}  // namespace editor
