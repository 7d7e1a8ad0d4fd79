#include "Unit11.h"

#include "Buttons.h"
#include "DefaultButton.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "OptionsSummary.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace editor {

namespace {

QCheckBox* OptionBox(const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setFont(EditorFont(11, false));
    box->setAccessibleName(caption);
    return box;
}

// A number box named by its label, which reads it to a screen reader; the
// note beside it says what 0 means, to the reader too.
QSpinBox* NumberBox(QLabel* label, int maximum, QLabel* note, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, maximum);
    box->setFont(EditorFont(11, false));
    box->setAccessibleName(label->text());
    box->setAccessibleDescription(note->text());
    label->setBuddy(box);
    return box;
}

QLabel* TextLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(EditorFont(11, false));
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// The controls are made in the order they stand, top to bottom, so Tab
// walks them that way.
TForm11::TForm11()
{
    setWindowTitle(QStringLiteral("Параметры задания"));
    setWindowFlag(Qt::Dialog);
    SetColor(QColor(235, 230, 210));

    CheckBox1 = OptionBox(QStringLiteral("Перемешивать вопросы"), this);
    CheckBox2 = OptionBox(QStringLiteral("Перемешивать ответы"), this);
    Label1 = TextLabel(QStringLiteral("Задавать вопросов:"), this);
    Label2 = TextLabel(QStringLiteral("0 — все"), this);
    SpinEdit1 = NumberBox(Label1, taskfile::MaxAskCount, Label2, this);
    Label5 = TextLabel(QString(), this);
    Label5->hide();
    Label3 = TextLabel(QStringLiteral("Время на работу, мин:"), this);
    Label4 = TextLabel(QStringLiteral("0 — без ограничения"), this);
    SpinEdit2 = NumberBox(Label3, taskfile::MaxMinutes, Label4, this);
    CheckBox3 = OptionBox(
        QStringLiteral("Не различать заглавные и строчные буквы, «ё» и «е» и лишние пробелы"), this);
    CheckBox4 = OptionBox(QStringLiteral("Несколько верных ответов через «|»"), this);
    CheckBox5 = OptionBox(QStringLiteral("Показывать ученику ошибки"), this);
    CheckBox5->setChecked(true);
    Button1 = MakeButton(QStringLiteral("ОК"), this);
    Button2 = MakeButton(QStringLiteral("Отмена"), this);
    for (QPushButton* button : {Button1, Button2})
        button->setFont(EditorFont(12));

    auto* numbers = new QGridLayout;
    numbers->addWidget(Label1, 0, 0);
    numbers->addWidget(SpinEdit1, 0, 1);
    numbers->addWidget(Label2, 0, 2);
    numbers->addWidget(Label5, 1, 1, 1, 3);  // under the count; hidden, its row takes no room
    numbers->addWidget(Label3, 2, 0);
    numbers->addWidget(SpinEdit2, 2, 1);
    numbers->addWidget(Label4, 2, 2);
    numbers->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(CheckBox1);
    layout->addWidget(CheckBox2);
    layout->addLayout(numbers);
    layout->addWidget(CheckBox3);
    layout->addWidget(CheckBox4);
    layout->addWidget(CheckBox5);
    layout->addStretch();
    layout->addLayout(buttons);
    platform::MakeDefaultButton(Button1);

    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm11::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm11::Button2Click));
    connect(SpinEdit1, &QSpinBox::valueChanged, this, platform::Handler(this, &TForm11::SpinEdit1Change));
}

// The window becomes a dialog of its opener, so the window system keeps it
// over that window and the opener takes no input until it goes.
void TForm11::ShowOptions(QWidget* opener, taskfile::TaskKind kind, const taskfile::TaskOptions& options,
                          Accept accept, int questionCount)
{
    questionCount_ = questionCount;
    if (parentWidget() != opener) {
        setParent(opener, windowFlags());
        setWindowModality(Qt::WindowModal);
    }
    opener_ = opener;
    accept_ = std::move(accept);
    CheckBox1->setChecked(options.shuffleQuestions);
    CheckBox2->setChecked(options.shuffleAnswers);
    SpinEdit1->setValue(options.askCount);
    SpinEdit2->setValue(options.minutes);
    CheckBox3->setChecked(options.lenient);
    CheckBox4->setChecked(options.severalAnswers);
    CheckBox5->setChecked(options.showReview);
    SpinEdit1Change();
    CheckBox2->setVisible(kind != taskfile::TaskKind::Check);
    for (QCheckBox* typedAnswers : {CheckBox3, CheckBox4})
        typedAnswers->setVisible(kind != taskfile::TaskKind::Test);
    adjustSize();
    show();
}

void TForm11::FormShow() { CheckBox1->setFocus(); }

void TForm11::Button1Click()
{
    taskfile::TaskOptions options;
    options.shuffleQuestions = CheckBox1->isChecked();
    options.shuffleAnswers = CheckBox2->isChecked();
    options.askCount = SpinEdit1->value();
    options.minutes = SpinEdit2->value();
    options.lenient = CheckBox3->isChecked();
    options.severalAnswers = CheckBox4->isChecked();
    options.showReview = CheckBox5->isChecked();
    const Accept accept = std::move(accept_);
    GoBack();
    if (accept)
        accept(options);
}

void TForm11::Button2Click() { GoBack(); }

// The note reads to a screen reader with the box, as the box's description.
void TForm11::SpinEdit1Change()
{
    const QString note = QString::fromStdString(taskfile::AskCountNote(SpinEdit1->value(), questionCount_));
    Label5->setText(note);
    SpinEdit1->setAccessibleDescription(note.isEmpty() ? Label2->text()
                                                       : Label2->text() + QStringLiteral(". ") + note);
    if (Label5->isHidden() == note.isEmpty())
        return;
    Label5->setVisible(!note.isEmpty());
    if (isVisible())
        adjustSize();
}

void TForm11::GoBack()
{
    hide();
    WakeOpener();
}

// The window is already on its way out: only the opener is left to wake.
void TForm11::FormClose() { WakeOpener(); }

void TForm11::WakeOpener()
{
    accept_ = nullptr;
    if (opener_ && opener_->isVisible())
        opener_->activateWindow();
}

// Escape goes back as "Отмена" does, once the control with the focus has
// let it pass.
void TForm11::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        platform::RunHandler(this, [this] { Button2Click(); });
        return;
    }
    Form::keyPressEvent(event);
}

}  // namespace editor
