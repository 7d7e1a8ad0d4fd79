// The results window's answers dialog: one student's answers, question by
// question, over the results window until closed.
#pragma once

#include "ResultRecord.h"
#include "TaskContent.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace editor {

class TAnswers : public QDialog {
public:
    explicit TAnswers(QWidget* parent);

    // "Вопрос" (its number in the task file), "Ответ", "Итог": one row per
    // question answered, by its number in the task file
    QTableWidget* StringGrid1;
    QPushButton* Button1;       // "Закрыть", the Default button

    // Fills the dialog with `record` and opens it, modal to its window. Given
    // the record's task file, a test's answer shows the file's text of it
    // beside its letter ("б) Москва"), where the letter is surely the file's.
    void ShowRecord(const journal::ResultRecord& record, const taskfile::TaskContent* task = nullptr);

    void Button1Click();

protected:
    void hideEvent(QHideEvent* event) override;
};

}  // namespace editor
