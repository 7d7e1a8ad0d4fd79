#include "Unit2.h"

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

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace player {

namespace {
// The designed sizes: no text changes them. Two columns of answer cells
// are as wide as the question place.
const QSize WindowSize(720, 480);
const QSize QuestionSize(680, 200);
constexpr int AnswerSpacing = 10;
const QSize AnswerSize((QuestionSize.width() - AnswerSpacing) / 2, 88);
}  // namespace

TForm2::TForm2(PlayerProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Тест"));
    SetColor(QColor(32, 236, 174));
    resize(WindowSize);

    Label1 = new QLabel(QStringLiteral("1"), this);
    QFont numberFont = Label1->font();
    numberFont.setPointSize(20);
    numberFont.setBold(true);
    Label1->setFont(numberFont);
    platform::SetTextColor(Label1, QColor(Qt::blue));
    Label2 = new QLabel(QStringLiteral("Вопрос"), this);
    Label2->setFont(numberFont);
    Label4 = new QLabel(this);
    Label4->setFont(numberFont);
    runTime_ = new RunTime(program_, Label4, this, [this] { TimeUp(); });

    auto* question = new WrappingLabel;
    StaticText1 = question;
    QFont boldFont = font();
    boldFont.setBold(true);
    boldFont.setPointSize(12);
    StaticText1->setFont(boldFont);
    StaticText1->setAlignment(Qt::AlignCenter);

    answers_ = {new AnswerRadioButton(this), new AnswerRadioButton(this),
                new AnswerRadioButton(this), new AnswerRadioButton(this)};
    RadioButton1 = answers_[0];
    RadioButton2 = answers_[1];
    RadioButton3 = answers_[2];
    RadioButton4 = answers_[3];
    answerGroup_ = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        answers_[i]->setFont(boldFont);
        answers_[i]->setFixedSize(AnswerSize);
        answerGroup_->addButton(answers_[i], i);
        answers_[i]->installEventFilter(this);
    }

    Button2 = new QPushButton(QStringLiteral("Следующий"), this);
    Button1 = new QPushButton(QStringLiteral("Выход"), this);
    // Made last, the question's place is last in the focus chain: the first
    // answer takes the keyboard when the window opens, as it did before the
    // question could scroll, and Shift+Tab from it reaches the question.
    questionPlace_ = ScrollingPlace(question, QuestionSize, this);

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(Label2);
    top->addStretch();
    top->addWidget(Label4);
    auto* options = new QGridLayout;  // а top left, б bottom left, в top right, г bottom right
    options->setHorizontalSpacing(AnswerSpacing);
    options->addWidget(RadioButton1, 0, 0);
    options->addWidget(RadioButton2, 1, 0);
    options->addWidget(RadioButton3, 0, 1);
    options->addWidget(RadioButton4, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(questionPlace_, 0, Qt::AlignHCenter);
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addStretch();
    optionsRow->addLayout(options);
    optionsRow->addStretch();
    layout->addLayout(optionsRow);
    layout->addStretch();
    layout->addLayout(buttons);

    // toggled(true) comes only from the user: the window itself only ever clears.
    for (int i = 0; i < 4; ++i)
        connect(answers_[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                platform::RunHandler(this, [&] { RadioButtonClick(i); });
        });
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm2::Button2Click));
    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm2::Button1Click));
    platform::MakeDefaultButton(Button2);
}

void TForm2::SetQuestionText(const QString& text)
{
    SetPlainText(StaticText1, platform::CutText(text, QuestionShownLimit));
    questionPlace_->verticalScrollBar()->setValue(0);  // a new question is read from its start
}

void TForm2::SetAnswerCaption(int answer, const QString& text) { answers_[answer]->SetAnswer(text); }

void TForm2::ShowQuestion()
{
    const Run& run = program_.TaskRun;
    SetQuestionText(platform::FromCp1251Cut(run.Question().text, QuestionShownLimit));
    for (int place = 0; place < 4; ++place)
        SetAnswerCaption(place, run.AnswerCaption(place));
}

// The main window has shown the plan's first question already.
void TForm2::FormShow()
{
    Label1->setText(QStringLiteral("1"));
    program_.TaskRun.Start();
    // The gate's password comes from this window's holder, where the load put it.
    program_.Form4->Label1.Caption = Label3.Caption;
    runTime_->Start(program_.TaskRun.Options().minutes);
}

// The arrow keys move the choice through the answers in their order а, б,
// в, г, from the last round to the first, as in a group of radio buttons:
// the newly chosen answer is clicked, also while none is chosen yet.
bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return Form::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto from = std::ranges::find(answers_, watched);
    int step = 0;
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
        step = 1;
    else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
        step = int(answers_.size()) - 1;
    if (from == answers_.end() || step == 0 || key->modifiers() & ~Qt::KeypadModifier)
        return Form::eventFilter(watched, event);
    AnswerRadioButton* next = answers_[std::size_t(from - answers_.begin() + step) % answers_.size()];
    next->setFocus(Qt::TabFocusReason);
    next->click();
    return true;
}

void TForm2::RadioButtonClick(int answer) { program_.TaskRun.Choose(answer); }

void TForm2::Button2Click()
{
    Run& run = program_.TaskRun;
    run.ScoreTest();
    if (run.Ended())
        EndRun();
    else
        ShowNextQuestion();
}

void TForm2::ShowNextQuestion()
{
    ClearAnswers();
    Label1->setText(platform::IntToStr(platform::StrToInt(Label1->text()) + 1));
    ShowQuestion();
}

// Said first; then as though "Следующий" were pressed on the shown question
// as it stands and on every question left, unanswered.
void TForm2::TimeUp()
{
    SayTimeUp(this);
    const Run& run = program_.TaskRun;
    while (run.Started() && !run.Ended())
        Button2Click();
}

// An exclusive group cannot be cleared to "none selected" while it is exclusive.
void TForm2::ClearAnswers()
{
    answerGroup_->setExclusive(false);
    for (QRadioButton* answer : answers_)
        answer->setChecked(false);
    answerGroup_->setExclusive(true);
}

// The hidden window keeps no answer of the last question: the review holds
// them now, and they are not to be read before the review is shown.
void TForm2::EndRun()
{
    runTime_->Stop();
    const RunOutcome outcome = program_.TaskRun.Outcome(runTime_->Seconds());
    program_.Form5->WriteRunOutcome(outcome);
    program_.Form7->RecordRun(this, outcome);
    for (int i = 0; i < 4; ++i)
        SetAnswerCaption(i, QString());
    hide();
    program_.Form4->show();
}

bool TForm2::WouldLoseWork() const
{
    return isVisible() && (program_.TaskRun.Position() > 1 || answerGroup_->checkedButton() != nullptr);
}

// A run left before its end leaves its record all the same: otherwise a
// student could quietly start again.
void TForm2::RecordLeftRun()
{
    const Run& run = program_.TaskRun;
    if (run.PlanKind() != taskfile::TaskKind::Test || !run.Started() || run.Ended() || left_)
        return;
    left_ = true;
    runTime_->Stop();
    program_.Form7->RecordRun(this, run.LeftOutcome(runTime_->Seconds()));
}

void TForm2::Button1Click()
{
    if (!ConfirmEnd())
        return;
    RecordLeftRun();
    program_.Close();
}

void TForm2::FormClose()
{
    RecordLeftRun();
    program_.Close();
}

}  // namespace player
