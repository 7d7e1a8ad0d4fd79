// The boxes by which the authoring windows refuse "Готово" for a question
// the task file cannot hold, and ask before "Назад" loses typed questions.
#pragma once

#include <QString>

class QWidget;

namespace taskfile {
struct QuestionGap;
}

namespace editor {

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

}  // namespace editor
