#include "AnswersDialog.h"

#include "Buttons.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "ResultCells.h"
#include "TaskFile.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace editor {

using namespace results;

TAnswers::TAnswers(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    resize(460, 380);

    StringGrid1 = ReadOnlyTable(QStringLiteral("Ответы"),
                                {QStringLiteral("Вопрос"), QStringLiteral("Ответ"), QStringLiteral("Итог")}, this);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    Button1 = MakeButton(QStringLiteral("Закрыть"), this);
    Button1->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TAnswers::Button1Click));
}

namespace {

// The file's text of a test's answer `letter` to question `number` beside
// the letter; the letter alone where the file has no such answer.
QString AnswerWithText(const std::string& letter, int number, const taskfile::TaskContent& task)
{
    const std::string cp1251 = platform::ToCp1251(Text(letter));
    const auto answer = std::ranges::find(taskfile::AnswerLetters, cp1251);
    if (letter.empty() || answer == taskfile::AnswerLetters.end() || number < 1
        || std::size_t(number) > task.questions.size())
        return Text(letter);
    const int index = int(answer - taskfile::AnswerLetters.begin());
    const std::string& line = task.questions[std::size_t(number - 1)].answerLines[std::size_t(index)];
    return CellText(taskfile::AnswerLine(index, taskfile::AnswerText(index, line)));
}

// A test's letters are the task file's own in every record with the run's
// state, and in any record of a task that does not shuffle its answers.
bool ShowsAnswerTexts(const journal::ResultRecord& record, const taskfile::TaskContent* task)
{
    return task && task->kind == taskfile::TaskKind::Test
        && record.kind == taskfile::KindName(taskfile::TaskKind::Test)
        && (record.fileLetters || !task->options.shuffleAnswers);
}

}  // namespace

// The rows go by the task file's question number, so that every record's
// answers read alike; a record keeps the order asked in "Вопросы".
void TAnswers::ShowRecord(const journal::ResultRecord& record, const taskfile::TaskContent* task)
{
    QString title = Shown(record.student) + QStringLiteral(" — ") + Shown(record.taskFile);
    if (record.state != journal::RunState::Finished)
        title += QStringLiteral(" (") + Text(journal::RunStateName(record.state)) + QLatin1Char(')');
    setWindowTitle(title);
    const std::vector<int> asked = journal::AskedQuestions(record);
    std::vector<std::size_t> rows(std::min(asked.size(), record.results.size()));
    std::iota(rows.begin(), rows.end(), std::size_t(0));
    std::ranges::stable_sort(rows, {}, [&asked](std::size_t k) { return asked[k]; });
    const bool texts = ShowsAnswerTexts(record, task);
    StringGrid1->setRowCount(0);
    StringGrid1->setRowCount(int(rows.size()));
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        const std::size_t k = rows[std::size_t(row)];
        const journal::QuestionResult& result = record.results[k];
        const QStringList cells = {QString::number(asked[k]),
                                   texts ? AnswerWithText(result.answer, asked[k], *task) : Text(result.answer),
                                   result.correct ? QStringLiteral("+") : QStringLiteral("-")};
        SetRowTexts(*StringGrid1, row, cells,
                    {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter});
    }
    StringGrid1->resizeColumnsToContents();
    StringGrid1->setCurrentCell(0, 0);
    StringGrid1->scrollToTop();
    open();
    // As every window that opens, it takes the keyboard.
    activateWindow();
    StringGrid1->setFocus();
}

void TAnswers::Button1Click() { accept(); }

// Closed, it gives the keyboard back to the results window under it.
void TAnswers::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous() && parentWidget() && parentWidget()->isVisible())
        parentWidget()->activateWindow();
}

}  // namespace editor
