#include "Unit5.h"

#include "Conversions.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "Form.h"
#include "GradeLines.h"
#include "PlayerFont.h"
#include "PlayerProgram.h"
#include "RunOutcome.h"
#include "Unit6.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <string>

namespace player {

namespace {
QLabel* CaptionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(BoldSerifFont(14));
    platform::SetTextColor(label, QColor(Qt::darkBlue));  // navy
    return label;
}
// The longest percentage text a run can write: 15 significant digits behind
// "0,000"; below that the text takes the form "3,33333333333333e-05", no
// longer. The window keeps room for it, so every percentage reads whole.
int PercentageWidth(const QFontMetrics& metrics)
{
    int width = 0;
    for (const QChar point : {QLatin1Char(','), QLatin1Char('.')})
        width = std::max(width, metrics.horizontalAdvance(QStringLiteral("0") + point
                                                          + QStringLiteral("000888888888888888")));
    return width + metrics.averageCharWidth();
}
}  // namespace

TForm5::TForm5(PlayerProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Результат"));
    SetColor(QColor(192, 192, 192));
    resize(560, 320);

    Label5 = CaptionLabel(QStringLiteral("Количество вопросов"), this);
    Label1 = CaptionLabel(QString(), this);
    Label6 = CaptionLabel(QStringLiteral("Количество правильных ответов"), this);
    Label2 = CaptionLabel(QString(), this);
    Label7 = CaptionLabel(QStringLiteral("Результат :"), this);
    Label3 = CaptionLabel(QString(), this);
    Label4 = CaptionLabel(QStringLiteral("%"), this);

    Panel1 = new QLabel(QStringLiteral("5"), this);
    Panel1->setTextFormat(Qt::PlainText);
    Panel1->setFont(BoldSerifFont(72));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setFixedSize(140, 140);
    platform::SetTextColor(Panel1, QColor(Qt::red));
    platform::SetBackgroundColor(Panel1, QColor(Qt::green));  // lime

    Button2 = new QPushButton(QStringLiteral("Ошибки"), this);
    Button1 = new QPushButton(QStringLiteral("Выход"), this);

    auto* counts = new QGridLayout;
    counts->addWidget(Label5, 0, 0);
    counts->addWidget(Label1, 0, 1, 1, 2);
    counts->addWidget(Label6, 1, 0);
    counts->addWidget(Label2, 1, 1, 1, 2);
    counts->addWidget(Label7, 2, 0);
    // The percent sign follows the text, whatever its length.
    auto* percentage = new QHBoxLayout;
    percentage->addWidget(Label3);
    percentage->addWidget(Label4);
    percentage->addStretch();
    counts->addLayout(percentage, 2, 1, 1, 2);
    counts->setColumnMinimumWidth(
        1, PercentageWidth(Label3->fontMetrics()) + percentage->spacing() + Label4->sizeHint().width());
    counts->setColumnStretch(3, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(counts);
    middle->addWidget(Panel1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm5::Button2Click));
    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm5::Button1Click));
}

void TForm5::WriteRunOutcome(const RunOutcome& outcome)
{
    Label1->setText(platform::IntToStr(outcome.questions));
    Label2->setText(platform::IntToStr(outcome.correct));
    Label3->setText(outcome.percentage);
    outcome_ = outcome;
}

// A task may keep the correct answers from its students: then there is no
// way to the review at all.
void TForm5::FormShow()
{
    Button2->setVisible(program_.TaskRun.Options().showReview);
    Grade(Label3->text(), [this](const QString& grade) { Panel1->setText(grade); });
}

QString TForm5::GradeToShow(const QString& percentage) const
{
    QString grade = Panel1->text();
    try {
        Grade(percentage, [&grade](const QString& shown) { grade = shown; });
    } catch (const platform::EConvertError&) {
        // The panel keeps what the rules before the failure set.
    }
    return grade;
}

// The rules are the task file library's; this window parses the texts they
// compare. A missing character of a short grade line reads as an empty text:
// an empty threshold is not a number, an empty grade shows an empty panel.
void TForm5::Grade(const QString& percentage, const std::function<void(const QString&)>& showGrade) const
{
    const std::array<const platform::HiddenLabel*, 5> lines = {&Label12, &Label11, &Label10,
                                                               &Label9, &Label8};
    std::array<QString, 5> thresholdTexts;
    std::array<QString, 5> grades;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = platform::ToCp1251(lines[i]->Caption);
        thresholdTexts[i] = platform::FromCp1251(taskfile::GradeThresholdText(line));
        grades[i] = platform::FromCp1251(taskfile::GradeText(line));
    }
    // Every comparison parses both texts anew, the percentage first, so a
    // threshold that is not a number stops the grading where it is first used.
    taskfile::ApplyGradingRules(
        [&](int line) {
            const long double parsed = platform::StrToFloat(percentage);
            return parsed >= platform::StrToFloat(thresholdTexts[std::size_t(line - 1)]);
        },
        [&](int line) { showGrade(grades[std::size_t(line - 1)]); });
}

void TForm5::Button2Click()
{
    if (!program_.TaskRun.Options().showReview)
        return;
    hide();
    program_.Form6->show();
}

void TForm5::Button1Click() { program_.Close(); }

void TForm5::FormClose() { program_.Close(); }

}  // namespace player
