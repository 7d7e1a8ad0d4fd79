// The import's report: what a question bank of another program (GIFT,
// Aiken, Moodle XML) will give the task and what it will not, before
// anything changes. "Импортировать" opens the questions in the authoring
// window as the import of the project's own format does; "Отмена", Escape
// and the close box go back to the main window and change nothing.
#pragma once

#include "Form.h"
#include "QuestionBank.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace editor {

class EditorProgram;

class TForm13 : public platform::Form {
public:
    explicit TForm13(EditorProgram& program);

    QLabel* Label1;          // the file and its format
    QRadioButton* RadioButton1;  // "Тест (N вопросов)", for a file of both kinds
    QRadioButton* RadioButton2;  // "Проверочная работа (M вопросов)"
    QLabel* Label2;          // what the chosen kind gives: the count, the options switched on, what is left over
    QLabel* Label3;          // "Будут импортированы:", ListBox1's buddy
    QListWidget* ListBox1;   // the questions taken, by line and first words
    QLabel* Label4;          // "Пропущены (N вопросов):", ListBox2's buddy; only when some are
    QListWidget* ListBox2;   // every skipped question with its reason
    QPushButton* Button1;    // "Импортировать", only when something can be
    QPushButton* Button2;    // "Отмена"

    // Shows the report on the bank read from `fileName`, over the main window's place.
    void ShowReport(const QString& fileName, questionimport::QuestionBank bank);

    void RadioButtonClick();
    void Button1Click();
    void Button2Click();

    // The kind "Импортировать" takes.
    taskfile::TaskKind ChosenKind() const;

protected:
    void FormShow() override;
    void FormClose() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowChoice();
    QString ChoiceNotes(taskfile::TaskKind kind) const;

    EditorProgram& program_;
    questionimport::QuestionBank bank_;
    bool mixed_ = false;  // the bank has questions of both kinds: the choice shows
};

// "1 вопрос", "2 вопроса", "5 вопросов".
QString QuestionCount(int count);

}  // namespace editor
