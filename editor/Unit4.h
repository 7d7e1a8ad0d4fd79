// The test authoring window: numbered question slots, each with a question,
// four answers and the mark of the correct one. Its hidden Button4 writes
// the test as a task file.
#pragma once

#include "ChangeWatch.h"
#include "FileDialogs.h"
#include "Form.h"
#include "HiddenLabel.h"

#include <QString>
#include <array>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace taskfile {
struct Question;
struct QuestionGap;
}

namespace editor {

class EditorProgram;
class TMemo;

class TForm4 : public platform::Form {
public:
    static constexpr int SlotCount = 225;

    explicit TForm4(EditorProgram& program);

    QLabel* Label2;        // number of the current slot
    QLabel* Label1;        // "Вопрос"
    TMemo* Memo1;          // the question
    QLabel* Label3;        // "а)"
    QLabel* Label4;        // "б)"
    QLabel* Label5;        // "в)"
    QLabel* Label6;        // "г)"
    QLineEdit* Edit1;      // answer а
    QLineEdit* Edit2;      // answer б
    QLineEdit* Edit3;      // answer в
    QLineEdit* Edit4;      // answer г
    QPushButton* Panel1;   // "+": answer а is correct
    QPushButton* Panel2;   // "+": answer б
    QPushButton* Panel3;   // "+": answer в
    QPushButton* Panel4;   // "+": answer г
    platform::HiddenLabel Label7;  // the password holder
    QPushButton* Button3;  // "Следующий", the Default button
    QPushButton* Button5;  // "Предыдущий"
    QPushButton* Button6;  // "Готово": on to the grading criteria
    QPushButton* Button2;  // "Назад"
    QPushButton* Button1;  // "Выход"
    QPushButton* Button4;  // hidden "Готово": writes the task file
    QFrame* Bevel1;        // separator above the buttons
    platform::SaveDialog SaveDialog1;

    // Slots are indexed from 1; entry 0 is never used.
    std::array<QString, SlotCount + 1> Questions;
    std::array<std::array<QString, 4>, SlotCount + 1> Answers;
    std::array<std::array<bool, 4>, SlotCount + 1> Marks{};
    int CurrentSlot = 1;
    int PlaceholderFlag = 1;  // 1 until the first key press in the memo

    void Memo1KeyPress(QChar key);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button6Click();
    void PanelClick(int answer);  // Panel1Click to Panel4Click, answer 0 to 3
    void Button4Click();
    // Fills slots 1 on with `questions` as if each had been typed, marked
    // and stored with "Следующий"; question 1 is then on show.
    void TakeImportedQuestions(const std::vector<taskfile::Question>& questions);

    std::array<QLineEdit*, 4> AnswerBoxes() const { return {Edit1, Edit2, Edit3, Edit4}; }
    std::array<QPushButton*, 4> MarkPanels() const { return {Panel1, Panel2, Panel3, Panel4}; }

    // Also while the criteria window is on show: the slots wait there for the save.
    bool WouldLoseWork() const override { return changes_->Changed(); }
    // Whether the next showing, which "Назад" leads to, would throw away
    // something typed since this one: a question, a mark, a stored slot.
    bool BackWouldLoseWork() const;
    // How many questions the save would write: the slots with a question,
    // the one on show as it is shown.
    int QuestionCount() const;

protected:
    void FormShow() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void StoreShownSlot();
    void ShowSlot();
    void FormResize();
    taskfile::QuestionGap GapOf(int slot) const;

    EditorProgram& program_;
    platform::ChangeWatch* changes_;
};

}  // namespace editor
