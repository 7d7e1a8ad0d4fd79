// The knowledge-check authoring window: numbered question slots, each with a
// question and the answer the student is to type. Its hidden Button4 writes
// the knowledge check as a task file.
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
}

namespace editor {

class EditorProgram;
class TMemo;

class TForm5 : public platform::Form {
public:
    static constexpr int SlotCount = 225;

    explicit TForm5(EditorProgram& program);

    QLabel* Label3;        // number of the current slot
    QLabel* Label2;        // "Вопрос"
    TMemo* Memo1;          // the question
    QLineEdit* Edit1;      // the expected answer
    platform::HiddenLabel Label1;  // the password holder
    QPushButton* Button3;  // "Следующий", the Default button
    QPushButton* Button5;  // "Предыдущий"
    QPushButton* Button6;  // "Готово": on to the grading criteria
    QPushButton* Button2;  // "Назад"
    QPushButton* Button1;  // "Выход"
    QPushButton* Button4;  // hidden "Готово": writes the task file
    QFrame* Bevel1;
    platform::SaveDialog SaveDialog1;

    // Slots are indexed from 1; entry 0 is never used.
    std::array<QString, SlotCount + 1> Questions;
    std::array<QString, SlotCount + 1> Answers;
    int CurrentSlot = 1;
    int PlaceholderFlag = 1;  // 1 until the first key press in the memo

    void Memo1KeyPress(QChar key);
    void Edit1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button6Click();
    void Button4Click();
    // Fills slots 1 on with `questions` as if each had been typed and stored
    // with "Следующий"; question 1 is then on show.
    void TakeImportedQuestions(const std::vector<taskfile::Question>& questions);

    // Also while the criteria window is on show: the slots wait there for the save.
    bool WouldLoseWork() const override { return changes_->Changed(); }
    // Whether the next showing, which "Назад" leads to, would throw away
    // something typed since this one: a question or a stored slot.
    bool BackWouldLoseWork() const;
    // How many questions the save would write: the slots up to the first
    // without a question, the one on show as it is shown.
    int QuestionCount() const;

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StoreShownSlot(int slot);
    void ShowSlot();

    EditorProgram& program_;
    platform::ChangeWatch* changes_;
};

}  // namespace editor
