/*
 * Lets a teacher type a test in numbered slots, one on show at a time, and later writes the slots
 * to a task file. The widgets hold the slot on show and the arrays hold the rest, so a move stores
 * the widgets before CurrentSlot changes and then fills them from the new slot. Marks are the
 * exception: a click on "+" goes straight to the array. "Готово" checks the slots and hands over
 * to Form7, while the slots wait here for Button4Click to write them. Code that judges or counts
 * questions in between reads the slot on show from its widgets.
 */
#include "Unit4.h"

#include "Buttons.h"
#include "Conversions.h"
#include "DefaultButton.h"
#include "EditorProgram.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "Memo.h"
#include "QuestionGap.h"
#include "Questions.h"
#include "Refusals.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"
#include "Unit1.h"
#include "Unit7.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace editor {

namespace {
// BackWouldLoseWork compares the memo and the stored questions with this exact text to tell the
// prompt from typed work, so FormShow must set the same constant.
const QString Placeholder = QStringLiteral("Введите вопрос");

QPushButton* MarkPanel(const QString& answerCaption, QWidget* parent)
{
    QPushButton* panel = MakeButton(QStringLiteral("+"), parent);
    // The four buttons all read "+", so the description is what tells a screen reader which answer
    // each one marks.
    panel->setAccessibleDescription(QStringLiteral("Правильный ответ %1").arg(answerCaption));
    // Reached by Tab; a click leaves the focus where the teacher is typing.
    panel->setFocusPolicy(Qt::TabFocus);
    panel->setFixedSize(32, 28);
    panel->setFont(EditorFont(14));
    // The style sheet replaces the style's focus frame, so it draws its own.
    panel->setStyleSheet(QStringLiteral(
        "QPushButton { background: #33cc33; color: blue; border: 1px solid #1a801a; }"
        "QPushButton:focus { border: 2px dotted black; }"));
    return panel;
}
}  // namespace

TForm4::TForm4(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Тест"));
    SetColor(QColor(220, 235, 220));
    const QFont bold = EditorFont(12);

    Label2 = new QLabel(QStringLiteral("1"), this);
    Label2->setFont(EditorFont(16));
    Label1 = new QLabel(QStringLiteral("Вопрос"), this);
    Label1->setFont(EditorFont(16));
    Memo1 = new TMemo(QStringLiteral("Вопрос"), this);
    Memo1->setFont(EditorFont(12, false));
    Memo1->OnKeyPress = [this](QChar key) { Memo1KeyPress(key); };

    // The position of a letter here is the answer's index, 0 to 3, in Answers, in Marks and in
    // PanelClick: "в)" is 2.
    const QStringList letters{"а)", "б)", "в)", "г)"};
    std::array<QLabel*, 4> captions{};
    std::array<QLineEdit*, 4> boxes{};
    std::array<QPushButton*, 4> panels{};
    for (int i = 0; i < 4; ++i) {
        captions[i] = new QLabel(letters[i], this);
        captions[i]->setFont(bold);
        boxes[i] = new QLineEdit(this);
        boxes[i]->setFont(bold);
        boxes[i]->setAccessibleName(letters[i]);
        boxes[i]->setValidator(new platform::Cp1251Validator(boxes[i]));
        captions[i]->setBuddy(boxes[i]);
        panels[i] = MarkPanel(letters[i], this);
    }
    // The named members point to the same widgets as the local arrays. AnswerBoxes() and
    // MarkPanels() build their arrays from these names, so the order here must stay that of the
    // letters.
    Label3 = captions[0], Label4 = captions[1], Label5 = captions[2], Label6 = captions[3];
    Edit1 = boxes[0], Edit2 = boxes[1], Edit3 = boxes[2], Edit4 = boxes[3];
    Panel1 = panels[0], Panel2 = panels[1], Panel3 = panels[2], Panel4 = panels[3];

    Label7.Caption = platform::FromCp1251(taskfile::NoPasswordMarker);

    Button2 = MakeButton(QStringLiteral("Назад"), this);
    Button5 = MakeButton(QStringLiteral("Предыдущий"), this);
    Button3 = MakeButton(QStringLiteral("Следующий"), this);
    Button6 = MakeButton(QStringLiteral("Готово"), this);
    Button1 = MakeButton(QStringLiteral("Выход"), this);
    Button4 = MakeButton(QStringLiteral("Готово"), this);
    // Hidden and left out of the layout and the tab order, but still connected below, so a click
    // made by code reaches Button4Click.
    Button4->hide();

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    auto* heading = new QHBoxLayout;
    heading->addWidget(Label2);
    heading->addWidget(Label1);
    heading->addStretch();
    auto* answers = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        answers->addWidget(captions[i], i, 0);
        answers->addWidget(boxes[i], i, 1);
        answers->addWidget(panels[i], i, 2);
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Button2, Button5, Button3, Button6, Button1})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(Memo1, 1);
    layout->addLayout(answers);
    // Bevel1 is in no layout; FormResize places it by hand in this gap, 10 pixels above the
    // buttons.
    layout->addSpacing(16);  // room for the separator line
    layout->addLayout(buttons);
    setFixedSize(640, 500);

    // Each mark follows its answer box.
    QWidget* order[] = {Memo1,  Edit1,   Panel1,  Edit2,   Panel2,  Edit3, Panel3,
                        Edit4,  Panel4,  Button2, Button5, Button3, Button6, Button1};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Teachers know the dialog by these texts: the title "Тест1" and the
    // filter's text without its closing parenthesis stay as they are.
    SaveDialog1.Title = QStringLiteral("Тест1");
    SaveDialog1.Filter = QStringLiteral("Только файлы ЛОМПАРа (*.zdn |*.zdn");
    SaveDialog1.DefaultExt = QStringLiteral("zdn");

    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm4::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm4::Button2Click));
    connect(Button3, &QPushButton::clicked, this, platform::Handler(this, &TForm4::Button3Click));
    connect(Button5, &QPushButton::clicked, this, platform::Handler(this, &TForm4::Button5Click));
    connect(Button6, &QPushButton::clicked, this, platform::Handler(this, &TForm4::Button6Click));
    connect(Button4, &QPushButton::clicked, this, platform::Handler(this, &TForm4::Button4Click));
    // The outer lambda copies i, because the loop variable is gone by the time a button is
    // clicked.
    for (int i = 0; i < 4; ++i)
        connect(panels[i], &QPushButton::clicked, this,
                [this, i] { platform::RunHandler(this, [&] { PanelClick(i); }); });
    platform::MakeDefaultButton(Button3);

    changes_ = new platform::ChangeWatch(this);
    changes_->Watch(Memo1);
    // The marks are watched as well as the texts, so choosing a correct answer alone counts as a
    // change.
    for (int i = 0; i < 4; ++i) {
        changes_->Watch(boxes[i]);
        changes_->Watch(panels[i]);
    }
}

// Starts an empty test on each showing: whatever the slots held before is dropped, so anything
// that fills them, such as TakeImportedQuestions, has to come after it.
void TForm4::FormShow()
{
    Memo1->setFocus();
    for (int slot = 1; slot <= SlotCount; ++slot) {
        Questions[slot].clear();
        for (QString& answer : Answers[slot])
            answer.clear();
        Marks[slot].fill(false);
    }
    CurrentSlot = 1;
    Label2->setText(QStringLiteral("1"));
    // With no mark set all four buttons are visible; this matches the cleared Marks and undoes the
    // hiding left from an earlier showing.
    for (QPushButton* panel : MarkPanels())
        panel->show();
    PlaceholderFlag = 1;
    Memo1->SetText(Placeholder);
    // Comes after the prompt is set, so that the window starts out unchanged.
    changes_->Reset();
}

// The first key press finds the flag at 1 and clears the prompt; the flag is then 2 or more, so
// later keys leave the text alone.
void TForm4::Memo1KeyPress(QChar)
{
    if (PlaceholderFlag == 1)
        Memo1->clear();
    ++PlaceholderFlag;
}

// Marks are not copied here, because PanelClick has already written them to the slot.
void TForm4::StoreShownSlot()
{
    Questions[CurrentSlot] = Memo1->Text();
    for (int i = 0; i < 4; ++i)
        Answers[CurrentSlot][i] = AnswerBoxes()[i]->text();
}

void TForm4::ShowSlot()
{
    Memo1->SetText(Questions[CurrentSlot]);
    for (int i = 0; i < 4; ++i)
        AnswerBoxes()[i]->setText(Answers[CurrentSlot][i]);
    for (QPushButton* panel : MarkPanels())
        panel->show();
    // A marked slot shows its one "+" and hides the other three: with Marks {false, true, false,
    // false} Panel2 alone stays. A slot without a mark keeps all four.
    for (int k = 0; k < 4; ++k)
        if (Marks[CurrentSlot][k])
            for (int other = 0; other < 4; ++other)
                if (other != k)
                    MarkPanels()[other]->hide();
}

// The last slot is stored and kept on show: there is no slot after it.
void TForm4::Button3Click()
{
    Memo1->setFocus();
    if (CurrentSlot == SlotCount) {
        StoreShownSlot();
        return;
    }
    Label2->setText(platform::IntToStr(platform::StrToInt(Label2->text()) + 1));
    // Must run before CurrentSlot moves, since it writes to that slot: going on from slot 3 stores
    // the texts in 3, then shows 4. The other way round, slot 4 would be overwritten with them.
    StoreShownSlot();
    ++CurrentSlot;
    ShowSlot();
}

void TForm4::Button5Click()
{
    // Stored before the test for slot 1, so pressing the button there still saves the texts on
    // show.
    StoreShownSlot();
    if (CurrentSlot == 1)
        return;
    --CurrentSlot;
    Label2->setText(platform::IntToStr(platform::StrToInt(Label2->text()) - 1));
    ShowSlot();
}

// Records the mark, then switches the buttons between two views. With all four shown, the three
// others are hidden; with one shown, all four come back so that another can be chosen, and the
// mark stays where it was until then. `answer` must be 0 to 3, as it is used as an index
// unchecked.
void TForm4::PanelClick(int answer)
{
    Marks[CurrentSlot].fill(false);
    Marks[CurrentSlot][answer] = true;
    const auto panels = MarkPanels();
    // isHidden() reads the button's own state. isVisible() would be false for all of them while
    // the window itself is hidden.
    const bool allShown = std::ranges::all_of(panels, [](QPushButton* p) { return !p->isHidden(); });
    for (int i = 0; i < 4; ++i)
        panels[i]->setVisible(!allShown || i == answer);
}

// Slot `slot` as the writer will write it: the slot on show with the texts
// on show, which it stores only when it runs.
taskfile::QuestionGap TForm4::GapOf(int slot) const
{
    const bool shown = slot == CurrentSlot;
    const std::string text = platform::ToCp1251(shown ? Memo1->Text() : Questions[slot]);
    std::array<std::string, 4> answers;
    for (std::size_t i = 0; i < 4; ++i)
        answers[i] = platform::ToCp1251(shown ? AnswerBoxes()[i]->text() : Answers[slot][i]);
    // Gives the index of the marked answer, or -1 without one: {false, false, true, false} gives
    // 2.
    const auto mark = std::ranges::find(Marks[slot], true);
    return taskfile::FirstGap(taskfile::TestSlot{
        text, {answers[0], answers[1], answers[2], answers[3]},
        mark == Marks[slot].end() ? -1 : int(mark - Marks[slot].begin())});
}

// Every slot is written, empty ones as nothing, so every slot is judged.
// Answers follow their prefix on their line and never lose their start.
void TForm4::Button6Click()
{
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (RefuseIncompleteQuestion(this, slot, GapOf(slot))
            || RefuseLostLineStart(this, slot, QStringLiteral("текст вопроса"),
                                   slot == CurrentSlot ? Memo1->Text() : Questions[slot]))
            return;
    // Set before Form7 is shown. TForm5 puts "5" in the same place, so the value tells which of
    // the two windows the teacher came from.
    program_.Form7->Label8.Caption = QStringLiteral("4");
    hide();
    program_.Form7->show();
}

// The answer boxes keep their texts through the next showing, so what is
// typed there alone is not lost.
bool TForm4::BackWouldLoseWork() const
{
    if (!changes_->Changed())
        return false;
    const auto typed = [](const QString& question) { return !question.isEmpty() && question != Placeholder; };
    if (typed(Memo1->Text()))
        return true;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        // Checked for the slot on show too, since its marks are already in the array; its question
        // was judged above from the memo.
        if (std::ranges::any_of(Marks[slot], std::identity()))
            return true;
        if (slot != CurrentSlot
            && (typed(Questions[slot]) || std::ranges::any_of(Answers[slot], [](const QString& answer) {
                    return !answer.isEmpty();
                })))
            return true;
    }
    return false;
}

void TForm4::Button2Click()
{
    if (!ConfirmBack(this, BackWouldLoseWork()))
        return;
    hide();
    program_.Form1->show();
}

void TForm4::Button1Click()
{
    if (ConfirmEnd())
        program_.Close();
}

void TForm4::FormClose() { program_.Close(); }

void TForm4::Button4Click()
{
    // A cancelled dialog or an empty name returns before anything is written, and the slots stay
    // as they are.
    if (!SaveDialog1.Execute(this) || SaveDialog1.FileName.isEmpty())
        return;
    taskfile::TaskFileWriter writer;
    program_.Form7->BeginTaskFile(writer, SaveDialog1.FileName, taskfile::TestKindMarker, Label7.Caption);
    // Brings the slot on show into the arrays, as the loop below reads nothing else; its last
    // edits would be missing from the file otherwise.
    StoreShownSlot();
    // Within a slot the order is question, answers, correct answer. Empty parts write no line, so
    // an empty slot leaves no gap: with slots 1 and 3 filled, the lines of 3 follow those of 1.
    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (!Questions[slot].isEmpty())
            writer.WriteScrambledLine(platform::ToCp1251(Questions[slot]));
        for (std::size_t i = 0; i < 4; ++i)
            if (!Answers[slot][i].isEmpty())
                writer.WriteScrambledLine(taskfile::AnswerLine(int(i), platform::ToCp1251(Answers[slot][i])));
        for (std::size_t i = 0; i < 4; ++i)
            if (Marks[slot][i])
                writer.WriteScrambledLine(taskfile::CorrectAnswerLine(int(i)));
    }
    writer.CloseTaskFile();
    program_.Close();
}

// Passes each question through the widgets, as typing would. Question 0 goes to slot 1 and
// question 224 to slot 225, where the loop stops even if more were given.
void TForm4::TakeImportedQuestions(const std::vector<taskfile::Question>& questions)
{
    for (std::size_t q = 0; q < questions.size() && q < SlotCount; ++q) {
        CurrentSlot = int(q) + 1;
        // Shows the new slot's own marks first, so the buttons hidden for the previous question do
        // not affect the switch in PanelClick.
        ShowSlot();
        Memo1->SetText(platform::FromCp1251(questions[q].text));
        for (std::size_t i = 0; i < 4; ++i)
            AnswerBoxes()[i]->setText(
                platform::FromCp1251(taskfile::AnswerText(int(i), questions[q].answerLines[i])));
        PanelClick(questions[q].correct);
        StoreShownSlot();
    }
    CurrentSlot = 1;
    Label2->setText(QStringLiteral("1"));
    PlaceholderFlag = 2;  // the prompt has gone, as after typing
    // The widgets still hold the last question imported; without this the next store would write
    // it over slot 1.
    ShowSlot();
    // Counts the import as a change, so that WouldLoseWork() reports it although nobody has typed.
    changes_->Mark();
}

void TForm4::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    platform::RunHandler(this, [this] { FormResize(); });
}

// The separator spans the width of the main window, whatever this window's.
void TForm4::FormResize()
{
    // With Button3 at y 460 and a main window 800 wide, the line lies at y 450 and is 799 wide;
    // what passes this window's edge is clipped.
    Bevel1->setGeometry(0, Button3->y() - 10, program_.Form1->frameGeometry().width() - 1, 2);
}

// Empty slots are skipped rather than ending the count: with 1, 2 and 4 filled the result is 3.
int TForm4::QuestionCount() const
{
    int count = 0;
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (!(slot == CurrentSlot ? Memo1->Text() : Questions[slot]).isEmpty())
            ++count;
    return count;
}

}  // namespace editor
