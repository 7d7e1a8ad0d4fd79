/*
 * Lets a teacher type questions with one expected answer each, slot by slot, and later writes them
 * to a task file. The memo and the answer box hold the slot on show; moving to another stores them
 * in the arrays before loading the next. "Готово" checks the slots and passes on to Form7, and
 * Button4Click writes them afterwards. The first slot without a question ends the task, and the
 * check, the count and the writing all stop there.
 */
#include "Unit5.h"

#include "Conversions.h"
#include "Buttons.h"
#include "DefaultButton.h"
#include "EditorProgram.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "Memo.h"
#include "Refusals.h"
#include "QuestionGap.h"
#include "Questions.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"
#include "Unit1.h"
#include "Unit7.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

namespace {
// Also the text BackWouldLoseWork compares with, so that an untouched prompt is not taken for a
// typed question.
const QString Placeholder = QStringLiteral("Введите свой вопрос");
}

TForm5::TForm5(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Проверочная работа"));
    SetColor(QColor(250, 225, 190));
    const QFont bold = EditorFont(12);

    Label3 = new QLabel(QStringLiteral("1"), this);
    Label3->setFont(EditorFont(16));
    Label2 = new QLabel(QStringLiteral("Вопрос"), this);
    Label2->setFont(EditorFont(16));
    Memo1 = new TMemo(QStringLiteral("Вопрос"), this);
    Memo1->setFont(bold);
    Memo1->OnKeyPress = [this](QChar key) { Memo1KeyPress(key); };
    Edit1 = new QLineEdit(QStringLiteral("Ответ"), this);
    Edit1->setFont(EditorFont(14));
    Edit1->setAccessibleName(QStringLiteral("Ответ"));
    // Limits typing to characters of code page 1251, the encoding in which the answers are written
    // to the file.
    Edit1->setValidator(new platform::Cp1251Validator(Edit1));
    // QLineEdit has no clicked signal, so eventFilter watches its mouse events and calls
    // Edit1Click.
    Edit1->installEventFilter(this);

    Label1.Caption = platform::FromCp1251(taskfile::NoPasswordMarker);

    Button3 = MakeButton(QStringLiteral("Следующий"), this);
    Button5 = MakeButton(QStringLiteral("Предыдущий"), this);
    Button6 = MakeButton(QStringLiteral("Готово"), this);
    Button2 = MakeButton(QStringLiteral("Назад"), this);
    Button1 = MakeButton(QStringLiteral("Выход"), this);
    Button4 = MakeButton(QStringLiteral("Готово"), this);
    // Stays connected though hidden, so code can still trigger the writing through it; it is in
    // neither the layout nor the tab order.
    Button4->hide();

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    auto* heading = new QHBoxLayout;
    heading->addWidget(Label3);
    heading->addWidget(Label2);
    heading->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Button2, Button5, Button3, Button6, Button1})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(Memo1, 1);
    layout->addWidget(Edit1);
    layout->addSpacing(8);
    // The separator is part of the layout here, so it needs no placing by hand as in TForm4.
    layout->addWidget(Bevel1);
    layout->addLayout(buttons);
    setFixedSize(640, 440);

    // Tab goes as the eye reads: the question, the answer, then the
    // buttons from left to right.
    QWidget* order[] = {Memo1, Edit1, Button2, Button5, Button3, Button6, Button1};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Teachers know the dialog by these texts: the title "Тест1", as the
    // test's, and the filter's text with no "*" before ".zdn" stay as they are.
    SaveDialog1.Title = QStringLiteral("Тест1");
    SaveDialog1.Filter = QStringLiteral("Только файлы ЛОМПАРа (.zdn)|*.zdn");
    SaveDialog1.DefaultExt = QStringLiteral("zdn");

    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm5::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm5::Button2Click));
    connect(Button3, &QPushButton::clicked, this, platform::Handler(this, &TForm5::Button3Click));
    connect(Button5, &QPushButton::clicked, this, platform::Handler(this, &TForm5::Button5Click));
    connect(Button6, &QPushButton::clicked, this, platform::Handler(this, &TForm5::Button6Click));
    connect(Button4, &QPushButton::clicked, this, platform::Handler(this, &TForm5::Button4Click));
    platform::MakeDefaultButton(Button3);

    changes_ = new platform::ChangeWatch(this);
    changes_->Watch(Memo1);
    changes_->Watch(Edit1);
}

// Clears the slots on each showing, so an import has to come after it. Edit1 is not touched and
// keeps the text it had.
void TForm5::FormShow()
{
    Memo1->setFocus();
    Memo1->SetText(Placeholder);
    for (int slot = 1; slot <= SlotCount; ++slot) {
        Questions[slot].clear();
        Answers[slot].clear();
    }
    CurrentSlot = 1;
    Label3->setText(QStringLiteral("1"));
    PlaceholderFlag = 1;
    // Last, so that setting the prompt above does not leave the window marked as changed.
    changes_->Reset();
}

// Acts when the left button is released over the answer box, then passes the event on, so that the
// box still handles the click itself.
bool TForm5::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        platform::RunHandler(this, [this] { Edit1Click(); });
    return Form::eventFilter(watched, event);
}

void TForm5::Memo1KeyPress(QChar)
{
    if (PlaceholderFlag == 1)
        Memo1->clear();
    ++PlaceholderFlag;
}

// A left click empties the box whatever it holds; reaching it with Tab does not come through here
// and keeps the text.
void TForm5::Edit1Click() { Edit1->clear(); }

// Takes the slot as a parameter because TakeImportedQuestions fills slots without moving
// CurrentSlot.
void TForm5::StoreShownSlot(int slot)
{
    Questions[slot] = Memo1->Text();
    Answers[slot] = Edit1->text();
}

void TForm5::ShowSlot()
{
    Memo1->SetText(Questions[CurrentSlot]);
    Edit1->setText(Answers[CurrentSlot]);
}

// The last slot is stored and kept on show: there is no slot after it.
void TForm5::Button3Click()
{
    Memo1->setFocus();
    // Without this stop CurrentSlot would become 226, past the end of the arrays, whose last index
    // is 225.
    if (CurrentSlot == SlotCount) {
        StoreShownSlot(CurrentSlot);
        return;
    }
    Label3->setText(platform::IntToStr(platform::StrToInt(Label3->text()) + 1));
    // Has to come before CurrentSlot moves: from slot 2 the texts go to 2, and then 3 is loaded
    // over them.
    StoreShownSlot(CurrentSlot);
    ++CurrentSlot;
    ShowSlot();
}

void TForm5::Button5Click()
{
    // Nothing is stored on slot 1: its texts stay in the widgets, where Button6Click and
    // QuestionCount read them.
    if (CurrentSlot == 1)
        return;
    Label3->setText(platform::IntToStr(platform::StrToInt(Label3->text()) - 1));
    StoreShownSlot(CurrentSlot);
    --CurrentSlot;
    ShowSlot();
}

void TForm5::TakeImportedQuestions(const std::vector<taskfile::Question>& questions)
{
    // The vector counts from 0 and the slots from 1, so question 0 lands in slot 1; the loop ends
    // after slot 225 however many are given.
    for (std::size_t q = 0; q < questions.size() && q < SlotCount; ++q) {
        Memo1->SetText(platform::FromCp1251(questions[q].text));
        Edit1->setText(platform::FromCp1251(questions[q].expected));
        StoreShownSlot(int(q) + 1);
    }
    CurrentSlot = 1;
    Label3->setText(QStringLiteral("1"));
    PlaceholderFlag = 2;  // the prompt has gone, as after typing
    // Replaces the last imported question in the widgets with slot 1; otherwise the next store
    // would copy it over the first question.
    ShowSlot();
    // Makes the import count as unsaved work, as typing would.
    changes_->Mark();
}

// Judged as the writer will write them: the slot on show as it is shown,
// and the slots up to the first empty question, where the writer stops. A
// slot there that holds an answer alone would lose it without a word.
void TForm5::Button6Click()
{
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const bool shown = slot == CurrentSlot;
        const QString question = shown ? Memo1->Text() : Questions[slot];
        const QString answer = shown ? Edit1->text() : Answers[slot];
        const std::string questionBytes = platform::ToCp1251(question);
        const std::string answerBytes = platform::ToCp1251(answer);
        // Comes before the test for an empty question below: a slot with an answer alone must be
        // refused here, not taken for the end of the task.
        if (RefuseIncompleteQuestion(this, slot, taskfile::FirstGap(taskfile::CheckSlot{questionBytes, answerBytes})))
            return;
        if (question.isEmpty())
            break;
        if (RefuseLostLineStart(this, slot, QStringLiteral("текст вопроса"), question)
            || RefuseLostLineStart(this, slot, QStringLiteral("ответ"), answer))
            return;
    }
    // Tells Form7 that the knowledge check is being saved; TForm4 leaves "4" here for a test.
    program_.Form7->Label8.Caption = QStringLiteral("5");
    hide();
    program_.Form7->show();
}

// The answer box keeps its text through the next showing, so what is typed
// there alone is not lost.
bool TForm5::BackWouldLoseWork() const
{
    if (!changes_->Changed())
        return false;
    const auto typed = [](const QString& question) { return !question.isEmpty() && question != Placeholder; };
    if (typed(Memo1->Text()))
        return true;
    // The slot on show is passed over, because its array entry may be older than the memo, which
    // was judged above.
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (slot != CurrentSlot && (typed(Questions[slot]) || !Answers[slot].isEmpty()))
            return true;
    return false;
}

void TForm5::Button2Click()
{
    if (!ConfirmBack(this, BackWouldLoseWork()))
        return;
    hide();
    program_.Form1->show();
}

void TForm5::Button1Click()
{
    if (ConfirmEnd())
        program_.Close();
}

void TForm5::FormClose() { program_.Close(); }

void TForm5::Button4Click()
{
    // Cancelling the dialog, or an empty name, leaves the slots untouched and writes nothing.
    if (!SaveDialog1.Execute(this) || SaveDialog1.FileName.isEmpty())
        return;
    taskfile::TaskFileWriter writer;
    program_.Form7->BeginTaskFile(writer, SaveDialog1.FileName, taskfile::CheckKindMarker, Label1.Caption);
    // The number on the label moves together with CurrentSlot, so this stores the slot on show. It
    // must precede the loop, which reads the arrays alone.
    StoreShownSlot(platform::StrToInt(Label3->text()));
    // Each question takes exactly two lines, itself and its answer, so three questions give six
    // lines.
    for (int slot = 1; slot <= SlotCount && !Questions[slot].isEmpty(); ++slot) {
        writer.WriteScrambledLine(platform::ToCp1251(Questions[slot]));
        writer.WriteScrambledLine(platform::ToCp1251(Answers[slot]));
    }
    writer.CloseTaskFile();
    // Reached once the file is closed; an error thrown while writing skips it, and the program
    // does not end here.
    program_.Close();
}

// Follows the same rule as the loop in Button4Click: with slots 1, 2 and 4 filled the result is 2.
// The bound is tested first, so the index count + 1 never passes 225.
int TForm5::QuestionCount() const
{
    int count = 0;
    while (count < SlotCount && !(count + 1 == CurrentSlot ? Memo1->Text() : Questions[count + 1]).isEmpty())
        ++count;
    return count;
}

}  // namespace editor
