// The password of a new task file typed once more before it is saved, since
// a slip made while typing it the first time would shut the task's author
// out of its results, "Открыть" and "Печать…" for good. Opened over the
// grading criteria window, modal to it: a match goes on to the save. A
// mismatch says so and lets the password be set anew, since the slip may be
// in the first entry as well as in this one: the next entry is the new
// password, and the one after it must repeat it, until two entries match.
// "Отмена", Escape and the close box go back to the criteria window with
// nothing written and the password as it was.
//
// The box takes every key as the main window's password box does, Enter
// included, so whatever was typed there can be typed here again.
#pragma once

#include "Form.h"
#include "HiddenLabel.h"

#include <QPointer>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;

namespace platform {
class MaskedEntry;
}

namespace editor {

class TForm12 : public platform::Form {
public:
    TForm12();

    QLabel* Label1;                // "Введите пароль ещё раз:" or "Введите пароль заново:", Edit1's buddy
    QLineEdit* Edit1;              // one "*" per typed key, nothing else
    QPushButton* Button1;          // "ОК"; while a new password is asked, only once one is typed
    QPushButton* Button2;          // "Отмена", Escape too
    platform::HiddenLabel Label2;  // the typed buffer

    // Shows the window over `opener`, modal to it, asking for `password`
    // again; `confirmed` runs with the password two entries agreed on (this
    // one, or one set anew) once the window has gone.
    void AskAgain(QWidget* opener, const QString& password,
                  std::function<void(const QString& password)> confirmed);

    void Edit1KeyPress(QChar key);
    void Button1Click();
    void Button2Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    // Asking for the password to be repeated, or for a new one.
    enum class Step { Again, Anew };

    void ShowStep(Step step);
    void TakeNewPassword();
    void EnableOk();
    void GoBack();
    // Forgets the password, what was typed and what was to follow, and gives
    // the keyboard back to the opener.
    void WakeOpener();
    void Clear();

    QPointer<QWidget> opener_;
    Step step_ = Step::Again;
    QString password_;
    std::function<void(const QString&)> confirmed_;
    platform::MaskedEntry* passwordEntry_;
    QShortcut* escape_;
};

}  // namespace editor
