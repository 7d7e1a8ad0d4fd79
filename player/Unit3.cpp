#include "Unit3.h"

#include "Conversions.h"
#include "DefaultButton.h"
#include "Display.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "Form.h"
#include "PlayerProgram.h"
#include "Questions.h"
#include "AnswerMatch.h"
#include "RunOutcome.h"
#include "RunTime.h"
#include "TaskFile.h"
#include "TextPlaces.h"
#include "Unit1.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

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
    position_ = 1;
    correctCount_ = 0;
    results_.clear();
    expectedAnswers_[1] = Label3.Caption;
    Edit1->setFocus();
    runTime_->Start(program_.Form1->Options.minutes);
}

void TForm3::Button1Click()
{
    const QString given = Edit1->text();
    givenAnswers_[position_] = given;
    const QString expected = expectedAnswers_[position_];
    // Without options the rules ask for the very text expected, byte for byte.
    const taskfile::TaskOptions& options = program_.Form1->Options;
    const taskfile::AnswerRules rules{options.lenient, options.severalAnswers};
    const std::string expectedBytes = platform::ToCp1251(expected);
    TStringGrid& review = *program_.Form6->StringGrid1;
    review.SetCell(0, position_, given);
    review.SetCell(1, position_, platform::FromCp1251(taskfile::ShownExpectedAnswer(expectedBytes, rules)));
    const bool right = taskfile::AnswerCounts(platform::ToCp1251(given), expectedBytes, rules);
    results_.push_back({given.toStdString(), right});
    if (right) {
        ++correctCount_;
        Label4.Caption = QStringLiteral("+");
    } else {
        Label4.Caption = QStringLiteral("-");
    }
    ++position_;

    if (Ended()) {
        EndRun();
        return;
    }
    const taskfile::QuestionLines next = taskfile::QuestionLinesAt(
        program_.Form1->TaskLines, taskfile::TaskKind::Check,
        program_.Form1->Plan.questions[std::size_t(position_ - 1)]);
    SetQuestionText(platform::FromCp1251Cut(next.text, QuestionShownLimit));
    Edit1->clear();
    Label1->setText(platform::IntToStr(platform::StrToInt(Label1->text()) + 1));
    expectedAnswers_[position_] = platform::FromCp1251(next.expected);
}

bool TForm3::Ended() const { return position_ > int(program_.Form1->Plan.questions.size()); }

// Said first; then as though "Следующий" were pressed on the shown question
// with what is typed and on every question left, with nothing typed.
void TForm3::TimeUp()
{
    SayTimeUp(this);
    while (position_ > 0 && !Ended())
        Button1Click();
}

// The hidden window keeps no typed answer: the review holds it now, and it
// may be the expected answer.
void TForm3::EndRun()
{
    runTime_->Stop();
    const RunOutcome outcome = EndOfRun(program_, taskfile::TaskKind::Check, program_.Form1->Plan.questions,
                                        correctCount_, std::move(results_), runTime_->Seconds());
    program_.Form5->WriteRunOutcome(outcome);
    program_.Form7->RecordRun(this, outcome);
    Edit1->clear();

    const QString passwordLine = program_.Form1->TaskLines.Get(taskfile::PasswordEntry);
    hide();
    if (!passwordLine.isEmpty()) {
        program_.Form4->Label1.Caption = passwordLine;
        program_.Form4->show();
    } else {
        program_.Form5->show();
    }
}

bool TForm3::WouldLoseWork() const
{
    return isVisible() && (position_ > 1 || !Edit1->text().isEmpty());
}

// A run left before its end leaves its record all the same: otherwise a
// student could quietly start again.
void TForm3::RecordLeftRun()
{
    if (position_ == 0 || Ended() || left_)
        return;
    left_ = true;
    runTime_->Stop();
    program_.Form7->RecordRun(this, LeftRun(program_, taskfile::TaskKind::Check, program_.Form1->Plan.questions,
                                            correctCount_, results_, runTime_->Seconds()));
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
