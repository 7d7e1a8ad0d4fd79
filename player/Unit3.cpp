#include "Unit3.h"

#include "Conversions.h"
#include "DefaultButton.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "Form.h"
#include "PlayerProgram.h"
#include "RunOutcome.h"
#include "RunTime.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit7.h"
#include "VerbatimText.h"
#include "WrappingPlaces.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace player {

namespace {

QFrame* DecorationSquare(QWidget* parent)
{
    auto* square = new QFrame(parent);
    square->setFrameShape(QFrame::Box);
    square->setFixedSize(14, 14);
    return square;
}
}  // namespace

TForm3::TForm3(PlayerProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Проверочная работа"));
    SetColor(QColor(255, 169, 83));
    QFont boldFont = font();
    boldFont.setBold(true);
    boldFont.setPointSize(12);
    setFont(boldFont);
    resize(720, 440);

    Label1 = new QLabel(QStringLiteral("1"), this);
    QFont numberFont = boldFont;
    numberFont.setPointSize(20);
    Label1->setFont(numberFont);
    platform::SetTextColor(Label1, QColor(Qt::blue));
    Label2 = new QLabel(QStringLiteral("Вопрос"), this);
    Label2->setFont(numberFont);
    Label5 = new QLabel(this);
    Label5->setFont(numberFont);
    runTime_ = new RunTime(program_, Label5, this, [this] { TimeUp(); });

    auto* question = new WrappingLabel;
    StaticText1 = question;
    StaticText1->setAlignment(Qt::AlignCenter);
    questionPlace_ = ScrollingPlace(question, QSize(680, 200), this);

    Edit1 = new QLineEdit(this);
    QFont answerFont = boldFont;
    answerFont.setPointSize(16);
    Edit1->setFont(answerFont);
    Edit1->setAccessibleName(QStringLiteral("Ответ"));
    Edit1->setValidator(new platform::Cp1251Validator(Edit1));

    Button1 = new QPushButton(QStringLiteral("Следующий"), this);
    Button2 = new QPushButton(QStringLiteral("Выход"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(Label2);
    top->addStretch();
    top->addWidget(Label5);
    auto* answer = new QGridLayout;  // three small squares either side of the box
    for (int row = 0; row < 3; ++row) {
        answer->addWidget(DecorationSquare(this), row, 0);
        answer->addWidget(DecorationSquare(this), row, 2);
    }
    answer->addWidget(Edit1, 0, 1, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(questionPlace_, 0, Qt::AlignHCenter);
    layout->addLayout(answer);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm3::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm3::Button2Click));
    platform::MakeDefaultButton(Button1);
}

void TForm3::SetQuestionText(const QString& text)
{
    SetPlainText(StaticText1, platform::CutText(text, QuestionShownLimit));
    questionPlace_->verticalScrollBar()->setValue(0);  // a new question is read from its start
}

void TForm3::FormShow()
{
    Run& run = program_.TaskRun;
    run.Start();
    // Question 1's expected answer comes from this window's holder, where the
    // load (or the dispatch) put it.
    run.ExpectAnswer(platform::ToCp1251(Label3.Caption));
    Edit1->setFocus();
    runTime_->Start(run.Options().minutes);
}

void TForm3::Button1Click()
{
    Run& run = program_.TaskRun;
    Label4.Caption = run.ScoreCheck(Edit1->text()) ? QStringLiteral("+") : QStringLiteral("-");
    if (run.Ended()) {
        EndRun();
        return;
    }
    SetQuestionText(platform::FromCp1251Cut(run.Question().text, QuestionShownLimit));
    Edit1->clear();
    Label1->setText(platform::IntToStr(platform::StrToInt(Label1->text()) + 1));
}

// Said first; then as though "Следующий" were pressed on the shown question
// with what is typed and on every question left, with nothing typed.
void TForm3::TimeUp()
{
    SayTimeUp(this);
    const Run& run = program_.TaskRun;
    while (run.Started() && !run.Ended())
        Button1Click();
}

// The hidden window keeps no typed answer: the review holds it now, and it
// may be the expected answer.
void TForm3::EndRun()
{
    runTime_->Stop();
    const RunOutcome outcome = program_.TaskRun.Outcome(runTime_->Seconds());
    program_.Form5->WriteRunOutcome(outcome);
    program_.Form7->RecordRun(this, outcome);
    Edit1->clear();

    const QString passwordLine = program_.TaskRun.PasswordLine();
    hide();
    if (!passwordLine.isEmpty()) {
        // Unlike the test's, the check's gate password is written at the end of the run.
        program_.Form4->Label1.Caption = passwordLine;
        program_.Form4->show();
    } else {
        program_.Form5->show();
    }
}

bool TForm3::WouldLoseWork() const
{
    return isVisible() && (program_.TaskRun.Position() > 1 || !Edit1->text().isEmpty());
}

// A run left before its end leaves its record all the same: otherwise a
// student could quietly start again.
void TForm3::RecordLeftRun()
{
    const Run& run = program_.TaskRun;
    if (run.PlanKind() != taskfile::TaskKind::Check || !run.Started() || run.Ended() || left_)
        return;
    left_ = true;
    runTime_->Stop();
    program_.Form7->RecordRun(this, run.LeftOutcome(runTime_->Seconds()));
}

void TForm3::Button2Click()
{
    if (!ConfirmEnd())
        return;
    RecordLeftRun();
    program_.Close();
}

void TForm3::FormClose()
{
    RecordLeftRun();
    program_.Close();
}

}  // namespace player
