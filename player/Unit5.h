// The result window: number of questions, correct answers, percentage and
// the grade worked out from the task's five grade lines.
#pragma once

#include "Form.h"
#include "HiddenLabel.h"
#include "RunOutcome.h"

#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace player {

class PlayerProgram;

class TForm5 : public platform::Form {
public:
    explicit TForm5(PlayerProgram& program);

    QLabel* Label5;  // "Количество вопросов"
    QLabel* Label1;  // number of questions
    QLabel* Label6;  // "Количество правильных ответов"
    QLabel* Label2;  // number of correct answers
    QLabel* Label7;  // "Результат :"
    QLabel* Label3;  // percentage text
    QLabel* Label4;  // "%"
    QLabel* Panel1;  // the grade
    QPushButton* Button2;  // "Ошибки"
    QPushButton* Button1;  // "Выход"
    // Grade lines 1 to 5 as read from the task file, grade 5's line first.
    platform::HiddenLabel Label12;
    platform::HiddenLabel Label11;
    platform::HiddenLabel Label10;
    platform::HiddenLabel Label9;
    platform::HiddenLabel Label8;

    // Written by a run as it ends, before this window is shown: the counts
    // and the percentage text.
    void WriteRunOutcome(const RunOutcome& outcome);
    // The outcome last written, whole: what the result was made of.
    const std::optional<RunOutcome>& Outcome() const { return outcome_; }
    // The grade this window shows for the percentage text `percentage`,
    // worked out from its grade lines without showing it; a threshold that
    // is not a number leaves the grade the rules before it set, as on the
    // panel.
    QString GradeToShow(const QString& percentage) const;

    void Button2Click();
    void Button1Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    // Runs the grading rules on `percentage`, handing every grade a rule sets
    // to `showGrade`; raises the conversion error of a text that is not a
    // number.
    void Grade(const QString& percentage, const std::function<void(const QString&)>& showGrade) const;

    PlayerProgram& program_;
    std::optional<RunOutcome> outcome_;
};

}  // namespace player
