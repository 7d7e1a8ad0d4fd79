// The knowledge-check run window: one question at a time, the student types
// the answer; each "Следующий" compares it exactly with the expected answer.
#pragma once

#include "Form.h"
#include "HiddenLabel.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace player {

class PlayerProgram;
class RunTime;

class TForm3 : public platform::Form {
public:
    explicit TForm3(PlayerProgram& program);

    QLabel* Label1;        // number of the shown question
    QLabel* Label2;        // "Вопрос"
    QLabel* StaticText1;   // the question, in a fixed-size place that scrolls
    QLineEdit* Edit1;      // the student's answer
    QPushButton* Button1;  // "Следующий"
    QPushButton* Button2;  // "Выход"
    platform::HiddenLabel Label3;  // expected answer of question 1
    platform::HiddenLabel Label4;  // "+" or "-" for the last scored answer
    QLabel* Label5;        // "Осталось: MM:SS", only while a time limit runs

    void SetQuestionText(const QString& text);

    void Button1Click();
    void Button2Click();

    // A question answered or an answer typed, before the run ends.
    bool WouldLoseWork() const override;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void TimeUp();
    void RecordLeftRun();
    void EndRun();

    PlayerProgram& program_;
    QScrollArea* questionPlace_;
    RunTime* runTime_;

    // The run itself is the program's (Run.h): this window shows it.
    bool left_ = false;  // the student left the run, and its record is written
};

}  // namespace player
