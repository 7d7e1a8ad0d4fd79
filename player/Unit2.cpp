#include "Unit2.h"

#include "Conversions.h"
#include "DefaultButton.h"
#include "Display.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "Form.h"
#include "PlayerProgram.h"
#include "Questions.h"
#include "RunOutcome.h"
#include "RunTime.h"
#include "TaskFile.h"
#include "TextPlaces.h"
#include "Unit1.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"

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

namespace {
QString AnswerLetter(int answer) { return platform::FromCp1251(taskfile::AnswerLetters[answer]); }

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

void TForm2::ShowQuestion(const taskfile::QuestionLines& lines, const taskfile::AnswerOrder& order)
{
    SetQuestionText(platform::FromCp1251Cut(lines.text, QuestionShownLimit));
    for (int place = 0; place < 4; ++place) {
        const int answer = order[std::size_t(place)];
        SetAnswerCaption(place, platform::FromCp1251(taskfile::AnswerLineShownAt(
                                    place, answer, lines.answerLines[std::size_t(answer)])));
    }
}

// The main window has shown the plan's first question already.
void TForm2::FormShow()
{
    const taskfile::RunPlan& plan = program_.Form1->Plan;
    correctAnswerLine_ = std::string(taskfile::QuestionLinesAt(program_.Form1->TaskLines, taskfile::TaskKind::Test,
                                                               plan.questions.front())
                                         .correctAnswerLine);
    answerOrder_ = plan.answers.front();
    Label1->setText(QStringLiteral("1"));
    position_ = 1;
    correctCount_ = 0;
    results_.clear();
    program_.Form4->Label1.Caption = Label3.Caption;
    runTime_->Start(program_.Form1->Options.minutes);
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

void TForm2::RadioButtonClick(int answer) { chosenLetters_[position_] = AnswerLetter(answer); }

// The radio button's position, not its caption, names its letter.
QRadioButton* TForm2::AnswerButton(const QString& letter) const
{
    for (int i = 0; i < 4; ++i)
        if (letter == AnswerLetter(i))
            return answers_[i];
    return nullptr;
}

// The journal names an answer by the letter the task file gives it, as the
// printed key does; the student saw the letter of its place.
QString TForm2::FileLetter(const QString& shownLetter) const
{
    for (int place = 0; place < 4; ++place)
        if (shownLetter == AnswerLetter(place))
            return AnswerLetter(answerOrder_[std::size_t(place)]);
    return QString();
}

void TForm2::Button2Click()
{
    // The letter of the place the correct answer is shown in; a
    // correct-answer line too short to have a letter names no answer, one
    // whose letter is none of the four keeps it and names none either.
    const int correctPlace = taskfile::PlaceOf(answerOrder_, taskfile::CorrectAnswerOf(correctAnswerLine_));
    const QString letter = correctPlace >= 0
                               ? AnswerLetter(correctPlace)
                               : platform::FromCp1251(taskfile::CorrectLetterOf(correctAnswerLine_));
    correctLetters_[position_] = letter;
    if (QRadioButton* correct = AnswerButton(letter))
        correctAnswerTexts_[position_] = Caption(correct);
    const QString chosen = chosenLetters_[position_];
    if (QRadioButton* selected = AnswerButton(chosen))
        chosenAnswerTexts_[position_] = Caption(selected);

    TStringGrid& review = *program_.Form6->StringGrid1;
    review.SetCell(0, position_, chosenAnswerTexts_[position_]);
    review.SetCell(1, position_, correctAnswerTexts_[position_]);

    const bool right = !chosen.isEmpty() && chosen == letter;
    results_.push_back({FileLetter(chosen).toStdString(), right});
    if (right)
        ++correctCount_;
    ++position_;

    if (Ended())
        EndRun();
    else
        ShowNextQuestion();
}

void TForm2::ShowNextQuestion()
{
    const taskfile::RunPlan& plan = program_.Form1->Plan;
    const std::size_t asked = std::size_t(position_ - 1);
    const taskfile::QuestionLines next =
        taskfile::QuestionLinesAt(program_.Form1->TaskLines, taskfile::TaskKind::Test, plan.questions[asked]);
    ClearAnswers();
    Label1->setText(platform::IntToStr(platform::StrToInt(Label1->text()) + 1));
    answerOrder_ = plan.answers[asked];
    ShowQuestion(next, answerOrder_);
    correctAnswerLine_ = std::string(next.correctAnswerLine);
}

bool TForm2::Ended() const { return position_ > int(program_.Form1->Plan.questions.size()); }

// Said first; then as though "Следующий" were pressed on the shown question
// as it stands and on every question left, unanswered.
void TForm2::TimeUp()
{
    SayTimeUp(this);
    while (position_ > 0 && !Ended())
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
    const RunOutcome outcome = EndOfRun(program_, taskfile::TaskKind::Test, program_.Form1->Plan.questions,
                                        correctCount_, std::move(results_), runTime_->Seconds());
    program_.Form5->WriteRunOutcome(outcome);
    program_.Form7->RecordRun(this, outcome);
    for (int i = 0; i < 4; ++i)
        SetAnswerCaption(i, QString());
    hide();
    program_.Form4->show();
}

bool TForm2::WouldLoseWork() const
{
    return isVisible() && (position_ > 1 || answerGroup_->checkedButton() != nullptr);
}

// A run left before its end leaves its record all the same: otherwise a
// student could quietly start again.
void TForm2::RecordLeftRun()
{
    if (position_ == 0 || Ended() || left_)
        return;
    left_ = true;
    runTime_->Stop();
    program_.Form7->RecordRun(this, LeftRun(program_, taskfile::TaskKind::Test, program_.Form1->Plan.questions,
                                            correctCount_, results_, runTime_->Seconds()));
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
