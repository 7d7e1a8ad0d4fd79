// Type and controls the editor's windows share.
#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace taskfile {
struct QuestionGap;
}

namespace editor {

QFont EditorFont(int pointSize, bool bold = true);
// A push button with the hand cursor, named for screen readers by its caption.
QPushButton* MakeButton(const QString& caption, QWidget* parent);
// A heading over a section of text: bold, `pointSize` large, and a heading to
// screen readers, which read its text as its name.
QLabel* MakeHeading(const QString& text, int pointSize, QWidget* parent);
// For the authoring windows' "Готово": when `text`, the `part` ("текст
// вопроса", "ответ") of question `question`, begins a line of the task file
// and the player would read it without its start, says so in a message box
// titled as `window` and answers true.
bool RefuseLostLineStart(QWidget* window, int question, const QString& part, const QString& text);
// For the authoring windows' "Готово": when question `question` lacks a
// part (`gap`, QuestionGap.h), says which in a message box titled as
// `window` ("Вопрос 2: нет ответа «в)».") and answers true.
bool RefuseIncompleteQuestion(QWidget* window, int question, const taskfile::QuestionGap& gap);
// For an authoring window's "Назад", which the next showing of the window
// answers by emptying every question slot: true when nothing typed would be
// lost that way, or when the teacher answers "Да" to the question asked in
// a box titled as `window`.
bool ConfirmBack(QWidget* window, bool wouldLoseQuestions);
// Runs `keyPress` for every character a key press delivers to `window` or to
// any control in it, ahead of the control that has the focus. A key that a
// control does not take travels on to its parents; it counts once.
class KeyPreview : public QObject {
public:
    KeyPreview(QWidget* window, std::function<void(QChar)> keyPress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void(QChar)> keyPress_;
    const QEvent* current_ = nullptr;
};

}  // namespace editor
