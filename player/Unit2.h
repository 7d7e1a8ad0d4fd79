// The test run window: one question at a time with four answers; each
// "Следующий" scores the shown question and writes its review row.
#pragma once

#include "Form.h"
#include "HiddenLabel.h"

#include <QString>
#include <array>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace player {

class AnswerRadioButton;
class PlayerProgram;
class RunTime;

class TForm2 : public platform::Form {
public:
    explicit TForm2(PlayerProgram& program);

    QLabel* Label1;        // number of the shown question
    QLabel* Label2;        // "Вопрос"
    QLabel* StaticText1;   // the question, in a fixed-size place that scrolls
    // The answers, each in a fixed-size cell where its caption wraps.
    QRadioButton* RadioButton1;  // answer а
    QRadioButton* RadioButton2;  // answer б
    QRadioButton* RadioButton3;  // answer в
    QRadioButton* RadioButton4;  // answer г
    QPushButton* Button2;  // "Следующий"
    QPushButton* Button1;  // "Выход"
    platform::HiddenLabel Label3;  // the task's password line
    QLabel* Label4;        // "Осталось: MM:SS", only while a time limit runs

    void SetQuestionText(const QString& text);
    void SetAnswerCaption(int answer, const QString& text);
    // The run's shown question, with its answers in the places its order
    // gives them.
    void ShowQuestion();

    void RadioButtonClick(int answer);
    void Button2Click();
    void Button1Click();

    // A question answered or scored, before the run ends.
    bool WouldLoseWork() const override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormClose() override;

private:
    void RecordLeftRun();
    void ClearAnswers();
    void ShowNextQuestion();
    void TimeUp();
    void EndRun();

    PlayerProgram& program_;
    QScrollArea* questionPlace_;
    std::array<AnswerRadioButton*, 4> answers_;
    QButtonGroup* answerGroup_;
    RunTime* runTime_;

    // The run itself is the program's (Run.h): this window shows it.
    bool left_ = false;  // the student left the run, and its record is written
};

}  // namespace player
