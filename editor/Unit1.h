// The editor's main window: an optional password for the new task file and
// the choice between a test and a knowledge check.
#pragma once

#include "FileDialogs.h"
#include "Form.h"
#include "HiddenLabel.h"

#include "QuestionImport.h"
#include "TaskOptions.h"

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace platform {
class MaskedEntry;
}

namespace editor {

// The open dialogs' filter of task files: written "Ломпара" with no "*"
// before ".zdn", unlike the save dialogs' filters, as teachers have always
// read it. The results window's "Файл задания…" shows the same.
inline constexpr char TaskFileFilter[] = "Файлы Ломпара (.zdn)|*.zdn";

class EditorProgram;
enum class AfterPassword;

class TForm1 : public platform::Form {
public:
    explicit TForm1(EditorProgram& program);

    QLineEdit* Edit1;              // the password box: prompt, then one "*" per typed key
    platform::HiddenLabel Label1;  // the password buffer
    QPushButton* Panel1;           // "Тест"
    QPushButton* Panel2;           // "Проверочная работа"
    QMenuBar* MainMenu1;
    QMenu* N1;    // "Файл"
    QAction* N6;  // "Открыть"
    QAction* N7;  // "Импорт из текста…": questions from a text file
    QAction* N8;  // "Печать…": a task file on paper, with its answer key
    QAction* N10; // "Экспорт…": a task file as GIFT or Moodle XML
    QAction* N9;  // "Результаты…": a results journal folder as a table
    QAction* N2;  // "Выход"
    QMenu* N3;    // "Помощь"
    QAction* N4;  // "О программе"
    QAction* N5;  // "Помощь"
    platform::OpenDialog OpenDialog1;
    platform::OpenDialog OpenDialog2;  // the text file to import
    // The task file to print: a name of its own, so that a cancelled
    // "Открыть" never reads the file printed last.
    platform::OpenDialog OpenDialog3;
    // The task file to export, a name of its own for the same reason.
    platform::OpenDialog OpenDialog4;
    platform::SaveDialog SaveDialog1;  // where the export goes
    platform::FolderDialog FolderDialog1;  // the results journal's folder

    // 1 until the first key press in the password box; never reset.
    int KeyCounter = 0;

    void Edit1Click();
    void Edit1KeyPress(QChar key);
    void Panel1Click();
    void Panel2Click();
    void N6Click();
    // "Открыть" with `fileName` chosen in the open dialog, which keeps it as
    // its last name; for a name given when the program starts.
    void OpenFile(const QString& fileName);
    void N7Click();
    void N8Click();
    void N9Click();
    void N10Click();
    // Opens imported questions in the authoring window of their kind, as if
    // "Тест" or "Проверочная работа" had been pressed and they were typed;
    // with `options`, the task options they are compared by are switched on.
    void OpenImported(const questionimport::ImportedQuestions& imported,
                      const taskfile::TaskOptions* options = nullptr);
    // "Экспорт…" once the task file's password, if any, was given: asks the
    // format and where to save, and saves.
    void ExportTaskFile(const QString& fileName);
    void N2Click();
    void N4Click();
    void N5Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void TakeChosenName(const QString& fileName);
    void OpenChosenFile(const QString& fileName);
    void OpenBehindPassword(const QString& fileName, AfterPassword next);
    void HandOver(platform::HiddenLabel& holder, QWidget* authoringWindow);

    EditorProgram& program_;
    platform::MaskedEntry* passwordEntry_;
};

}  // namespace editor
