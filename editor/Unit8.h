// The password window in front of a re-opened task file that has a password:
// the line editor opens once the typed characters equal the stored password
// (or the print window, or the results window that reads the task's
// questions, for the menu item or button that chose the file).
#pragma once

#include "Form.h"
#include "HiddenLabel.h"

#include <QTimer>

class QLineEdit;
class QPushButton;
class QShortcut;

namespace platform {
class MaskedEntry;
}

namespace editor {

class EditorProgram;

// The window that opens a task file once its password is given.
enum class AfterPassword { LineEditor, Print, Results, Export };

class TForm8 : public platform::Form {
public:
    explicit TForm8(EditorProgram& program);

    // Set by the menu item that chose the file; the line editor unless
    // "Печать…" or the results window's "Файл задания…" chose it.
    AfterPassword Next = AfterPassword::LineEditor;

    QLineEdit* Edit1;              // one "*" per typed key, nothing else
    QPushButton* Button1;          // "Ок", shown once the password has been typed
    // "Отмена", Escape too: back to the window the file was chosen in. Only
    // for "Печать…", "Экспорт…" and "Файл задания…", which the editor goes
    // on from; for "Открыть" Escape is typed like any key.
    QPushButton* Button2;
    platform::HiddenLabel Label1;  // the chosen file name
    platform::HiddenLabel Label2;  // the stored password, for the line editor too
    platform::HiddenLabel Label3;  // the typed buffer
    // Armed by a change of the box, so it ticks only while a match may be
    // waiting to be admitted.
    QTimer Timer1;

    void Edit1KeyPress(QChar key);
    void Edit1Change();
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    // Opens the task file `fileName` chosen in `from`, which makes way, for
    // `next`: at once when the file has no password, otherwise once this
    // window has it. A file that cannot be read leaves `from` as it is.
    void OpenChosen(QWidget* from, const QString& fileName, AfterPassword next);
    // Shows the window that Next names, with `fileName` in its file-name holder.
    void ShowNext(const QString& fileName);
    // Drops the file's password and what was typed, as if the window had
    // never run: the line editor's "Отмена" and this window's return to the
    // main window, whose next "Открыть" or "Печать…" starts afresh.
    void Forget();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void Admit();
    void Reset();
    bool GoesOn() const;
    void GoBack();
    QWidget* NextWindow() const;

    EditorProgram& program_;
    platform::MaskedEntry* passwordEntry_;
    QShortcut* escape_;  // presses Button2 while it shows
};

}  // namespace editor
