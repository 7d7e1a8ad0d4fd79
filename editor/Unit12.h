// The password of a new task file typed once more before it is saved, since
// a slip made while typing it the first time would shut the task's author
// out of its results, "Открыть" and "Печать…" for good. Opened over the
// grading criteria window, modal to it: a match goes on to the save, a
// mismatch says so and asks again, and "Отмена", Escape and the close box go
// back to the criteria window with nothing written.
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

    QLabel* Label1;                // "Введите пароль ещё раз:", Edit1's buddy
    QLineEdit* Edit1;              // one "*" per typed key, nothing else
    QPushButton* Button1;          // "ОК"
    QPushButton* Button2;          // "Отмена", Escape too
    platform::HiddenLabel Label2;  // the typed buffer

    // Shows the window over `opener`, modal to it, asking for `password`
    // again; `confirmed` runs once it is typed alike and the window has gone.
    void AskAgain(QWidget* opener, const QString& password, std::function<void()> confirmed);

    void Edit1KeyPress(QChar key);
    void Button1Click();
    void Button2Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void GoBack();
    // Forgets the password, what was typed and what was to follow, and gives
    // the keyboard back to the opener.
    void WakeOpener();
    void Clear();

    QPointer<QWidget> opener_;
    QString password_;
    std::function<void()> confirmed_;
    platform::MaskedEntry* passwordEntry_;
    QShortcut* escape_;
};

}  // namespace editor
