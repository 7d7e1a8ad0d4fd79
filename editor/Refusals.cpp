/*
 * Turns a fault in a typed question into a message box and asks before typed questions are lost.
 * The two refusals work alike: with no fault they return false and show nothing, otherwise they
 * show one box and return true, so the caller must stop on true. ConfirmBack answers the other way
 * round: true lets the caller go on.
 */
#include "Refusals.h"

#include "Encoding.h"
#include "ErrorBox.h"
#include "QuestionGap.h"
#include "QuestionImport.h"

#include <QWidget>

namespace editor {

// Only the first character decides, so only it is converted.
bool RefuseLostLineStart(QWidget* window, int question, const QString& part, const QString& text)
{
    const std::string fault = questionimport::LostLineStartFault(platform::ToCp1251(QStringView(text).left(1)));
    if (fault.empty())
        return false;
    platform::ShowMessageBox(window, window->windowTitle(),
                             QStringLiteral("Вопрос %1: %2 ").arg(question).arg(part) + QString::fromUtf8(fault));
    return true;
}

namespace {
// Answers count from 0 and must stay within the four letters: answer 2 is named «в)». A gap of
// None gives an empty text.
QString MissingPart(const taskfile::QuestionGap& gap)
{
    switch (gap.part) {
    case taskfile::QuestionPart::None:
        break;
    case taskfile::QuestionPart::Text:
        return QStringLiteral("нет текста вопроса.");
    case taskfile::QuestionPart::Answer:
        return QStringLiteral("нет ответа «%1)».").arg(QStringLiteral("абвг")[gap.answer]);
    case taskfile::QuestionPart::Mark:
        return QStringLiteral("не отмечен правильный ответ.");
    case taskfile::QuestionPart::Expected:
        return QStringLiteral("нет ответа.");
    }
    return {};
}
}  // namespace

bool RefuseIncompleteQuestion(QWidget* window, int question, const taskfile::QuestionGap& gap)
{
    if (!gap)
        return false;
    platform::ShowMessageBox(window, window->windowTitle(),
                             QStringLiteral("Вопрос %1: ").arg(question) + MissingPart(gap));
    return true;
}

bool ConfirmBack(QWidget* window, bool wouldLoseQuestions)
{
    // The box is asked only when something would be lost.
    return !wouldLoseQuestions
        || platform::AskQuestion(window, QStringLiteral("Вернуться в главное окно? Введённые вопросы будут потеряны."));
}

}  // namespace editor
