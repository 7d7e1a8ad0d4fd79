// The test run window: one question at a time with four answers; each
// "Следующий" scores the shown question and writes its review row.
#pragma once

#include "Form.h"
#include "HiddenLabel.h"
#include "Questions.h"
#include "ResultRecord.h"
#include "RunPlan.h"

#include <QString>
#include <array>
#include <map>
#include <string>
#include <vector>

class AnswerRadioButton;
class PlayerProgram;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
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
    // Question `lines` with its answers in the places `order` gives them.
    void ShowQuestion(const taskfile::QuestionLines& lines, const taskfile::AnswerOrder& order);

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
    QRadioButton* AnswerButton(const QString& letter) const;
    QString FileLetter(const QString& shownLetter) const;
    void RecordLeftRun();
    void ClearAnswers();
    void ShowNextQuestion();
    bool Ended() const;
    void TimeUp();
    void EndRun();

    PlayerProgram& program_;
    QScrollArea* questionPlace_;
    std::array<AnswerRadioButton*, 4> answers_;
    QButtonGroup* answerGroup_;
    RunTime* runTime_;

    // Run state. The per-question tables are indexed by question number from 1
    // and grow with the run, so a task of any length runs to its end.
    // The run counts questions; where their lines stand in the task line list
    // is the question walk's to say (Questions.h).
    // The run asks the questions of the main window's plan; position counts
    // them as asked, from 1.
    std::string correctAnswerLine_;  // as the task line list holds it
    taskfile::AnswerOrder answerOrder_ = taskfile::AnswersInFileOrder;  // of the shown question
    int position_ = 0;
    int correctCount_ = 0;
    std::map<int, QString> chosenLetters_;
    std::map<int, QString> correctLetters_;
    std::map<int, QString> chosenAnswerTexts_;
    std::map<int, QString> correctAnswerTexts_;
    std::vector<journal::QuestionResult> results_;  // for the results journal
    bool left_ = false;  // the student left the run, and its record is written
};
