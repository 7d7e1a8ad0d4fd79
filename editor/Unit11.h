// The task options window: how the player asks the questions of the task
// file being written or edited. Opened over the grading criteria window and
// over the line editor, modal to the one that opened it; "ОК" hands the
// values back to it, "Отмена", Escape and the close box change nothing.
#pragma once

#include "Form.h"
#include "Questions.h"
#include "TaskOptions.h"

#include <QPointer>
#include <functional>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QSpinBox;

namespace editor {

class TForm11 : public platform::Form {
public:
    TForm11();

    QCheckBox* CheckBox1;  // "Перемешивать вопросы"
    QCheckBox* CheckBox2;  // "Перемешивать ответы": not for a knowledge check
    QLabel* Label1;        // "Задавать вопросов:", SpinEdit1's buddy
    QSpinBox* SpinEdit1;   // questions asked, 0 to 225
    QLabel* Label2;        // "0 — все"
    QLabel* Label5;        // under the count: a count beyond the task's questions asks them all
    QLabel* Label3;        // "Время на работу, мин:", SpinEdit2's buddy
    QSpinBox* SpinEdit2;   // minutes, 0 to 600
    QLabel* Label4;        // "0 — без ограничения"
    QCheckBox* CheckBox3;  // lenient typed answers: knowledge checks only
    QCheckBox* CheckBox4;  // several typed answers: knowledge checks only
    QCheckBox* CheckBox5;  // "Показывать ученику ошибки"
    QPushButton* Button1;  // "ОК", the Default button
    QPushButton* Button2;  // "Отмена"

    using Accept = std::function<void(const taskfile::TaskOptions&)>;

    // Shows `options` over `opener`, modal to it, with the controls that
    // act on a task of `kind`: a task of neither kind shows them all, since
    // the teacher may be about to give it its kind. "ОК" passes every value
    // to `accept`, those of hidden controls as they were given. An opener
    // that knows how many questions the task holds gives `questionCount`
    // (0: not known), and a count of questions to ask beyond it is then
    // said to ask them all.
    void ShowOptions(QWidget* opener, taskfile::TaskKind kind, const taskfile::TaskOptions& options,
                     Accept accept, int questionCount = 0);

    void Button1Click();
    void Button2Click();

protected:
    void FormShow() override;
    void FormClose() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void GoBack();
    void SpinEdit1Change();
    // Forgets the values' taker and gives the keyboard back to the opener.
    void WakeOpener();

    QPointer<QWidget> opener_;
    Accept accept_;
    int questionCount_ = 0;
};

}  // namespace editor
