// The grading criteria window: one threshold per grade, kept in hidden
// holders. Its "Готово" pads the thresholds and has the authoring window that
// opened it write the task file.
#pragma once

#include "Form.h"
#include "HiddenLabel.h"
#include "TaskOptions.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace taskfile {
class TaskFileWriter;
}

namespace editor {

class EditorProgram;
class TUpDown;

class TForm7 : public platform::Form {
public:
    explicit TForm7(EditorProgram& program);

    QLabel* Label1;      // "оценка :"
    QLineEdit* Edit1;    // the grade on show
    TUpDown* UpDown1;
    QLabel* Label2;      // caption of the threshold box
    QLineEdit* Edit2;    // the threshold of the grade on show
    TUpDown* UpDown2;
    platform::HiddenLabel Label3;  // threshold of grade 1
    platform::HiddenLabel Label4;  // grade 2
    platform::HiddenLabel Label5;  // grade 3
    platform::HiddenLabel Label6;  // grade 4
    platform::HiddenLabel Label7;  // grade 5
    platform::HiddenLabel Label8;  // the mode: "4" test, "5" knowledge check
    QPushButton* Button2;          // "Параметры…": the task options window
    QPushButton* Button1;          // "Готово"
    // The options the file is written with; the defaults write it as a file
    // without options.
    taskfile::TaskOptions Options;

    void Edit1Change();
    void UpDown1Click();
    void Edit2Change();
    void UpDown2Click();
    void Button1Click();
    void Button2Click();

    // Creates the task file and writes what comes before its question
    // blocks: the five grade lines (grade 5 first, from the holders as they
    // are), the filler with the options, the kind marker, and the password
    // line, which holds the no-password marker when the password is empty.
    void BeginTaskFile(taskfile::TaskFileWriter& writer, const QString& fileName,
                       const std::string& kindMarker, const QString& password) const;

    // The authoring window whose save this window waits to run has work.
    bool WouldLoseWork() const override;

protected:
    void FormClose() override;

private:
    // The authoring window the mode holder names: "4" the test's, "5" the
    // knowledge check's; any other caption, as "Label8" at creation, none.
    enum class Mode { None, Test, Check };
    Mode CurrentMode() const;
    // Pads the thresholds and has the authoring window write the task file.
    void Save();
    // The password the task file is to be written with; empty for none.
    QString PasswordToWrite() const;
    // The authoring window's password holder, which its writer writes; none
    // without a mode.
    platform::HiddenLabel* PasswordHolder() const;
    // The holder of the grade the grade box names, or none.
    platform::HiddenLabel* ShownGradeHolder();
    std::array<platform::HiddenLabel*, 5> Holders();  // grades 1 to 5

    EditorProgram& program_;
};

}  // namespace editor
