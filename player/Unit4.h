// The password gate between the end of a run and the result: the result is
// let through once the teacher has typed the task's password, or by itself
// when the task has none.
#pragma once

#include "Form.h"
#include "HiddenLabel.h"

#include <QTimer>

class QLineEdit;
class QPushButton;

namespace platform {
class MaskedEntry;
}

namespace player {

class PlayerProgram;

class TForm4 : public platform::Form {
public:
    explicit TForm4(PlayerProgram& program);

    QLineEdit* Edit1;      // shows one "*" per typed character
    QPushButton* Button1;  // "ОК", shown once the password has been typed
    platform::HiddenLabel Label1;  // the stored password
    platform::HiddenLabel Label2;  // the typed buffer
    QTimer Timer1;
    int FirstKey = 1;      // 1 until the first key reaches the box

    void Edit1KeyPress(QChar key);
    void Timer1Timer();
    void Button1Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void ShowResult();

    PlayerProgram& program_;
    platform::MaskedEntry* passwordEntry_;
};

}  // namespace player
