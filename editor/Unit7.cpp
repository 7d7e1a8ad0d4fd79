/*
 * Keeps five grade thresholds as text in hidden holders and lets two boxes edit them one grade at
 * a time: a change of grade loads its threshold, and a change of threshold goes back to that
 * grade's holder. Label8 names the mode, which decides the authoring window used for the password,
 * the question count, unsaved work and the save itself. Saving pads the thresholds first and then
 * clicks that window's own button. BeginTaskFile writes the holders as they stand, so it relies on
 * the padding being done.
 */
#include "Unit7.h"

#include "Buttons.h"
#include "EditorProgram.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "FileNames.h"
#include "Fonts.h"
#include "GradeLines.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit11.h"
#include "Unit12.h"
#include "UpDown.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

namespace {
QLineEdit* NumberBox(const QString& text, const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setFont(EditorFont(20));
    box->setAccessibleName(name);
    box->setValidator(new platform::Cp1251Validator(box));
    box->setMinimumWidth(110);
    return box;
}
}  // namespace

TForm7::TForm7(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Критерии оценивания"));
    SetColor(QColor(235, 230, 210));

    const QString gradeCaption = QStringLiteral("оценка :");
    const QString thresholdCaption = QStringLiteral("расчет оценки в процентах: (больше или равно)");
    Label1 = new QLabel(gradeCaption, this);
    Label1->setFont(EditorFont(12));
    Edit1 = NumberBox(QStringLiteral("5"), gradeCaption, this);
    UpDown1 = new TUpDown(Edit1, 1, 5, 5, QStringLiteral("оценка"), this);
    Label2 = new QLabel(thresholdCaption, this);
    Label2->setFont(EditorFont(12));
    Edit2 = NumberBox(QStringLiteral("90"), thresholdCaption, this);
    UpDown2 = new TUpDown(Edit2, 0, 100, 90, QStringLiteral("расчет оценки в процентах"), this);
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);

    // The defaults run from grade 1 to grade 5. Label7 must agree with the "90" put in Edit2
    // above, because no handler is connected yet to bring the two together.
    Label3.Caption = QStringLiteral("0");
    Label4.Caption = QStringLiteral("30");
    Label5.Caption = QStringLiteral("50");
    Label6.Caption = QStringLiteral("70");
    Label7.Caption = QStringLiteral("90");
    Label8.Caption = QStringLiteral("Label8");

    // Made before "Готово", which it stands to the left of, so Tab reaches
    // it first.
    Button2 = MakeButton(QStringLiteral("Параметры…"), this);
    Button1 = MakeButton(QStringLiteral("Готово"), this);
    for (QPushButton* button : {Button2, Button1})
        button->setFont(EditorFont(12));

    auto* boxes = new QGridLayout;
    boxes->addWidget(Label1, 0, 0, 1, 3);
    boxes->addWidget(Edit1, 1, 0);
    boxes->addWidget(UpDown1, 1, 1);
    boxes->addWidget(Label2, 2, 0, 1, 3);
    boxes->addWidget(Edit2, 3, 0);
    boxes->addWidget(UpDown2, 3, 1);
    // The empty third column takes the spare width, so each box stays next to its arrows while the
    // captions span all three columns.
    boxes->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addLayout(boxes);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(480, 260);

    // Connected last, so filling the boxes during construction runs none of the handlers.
    UpDown1->OnClick = [this] { UpDown1Click(); };
    UpDown2->OnClick = [this] { UpDown2Click(); };
    connect(Edit1, &QLineEdit::textChanged, this, platform::Handler(this, &TForm7::Edit1Change));
    connect(Edit2, &QLineEdit::textChanged, this, platform::Handler(this, &TForm7::Edit2Change));
    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm7::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm7::Button2Click));
}

std::array<platform::HiddenLabel*, 5> TForm7::Holders()
{
    // The order is a rule: ShownGradeHolder takes index grade - 1, so "4" in the grade box gives
    // index 3, Label6.
    return {&Label3, &Label4, &Label5, &Label6, &Label7};
}

platform::HiddenLabel* TForm7::ShownGradeHolder()
{
    // The text must match exactly. An empty box, "05" or "6" gives no holder, and then neither box
    // changes anything in the other or in the holders.
    for (int grade = 5; grade >= 1; --grade)
        if (Edit1->text() == QString::number(grade))
            return Holders()[std::size_t(grade - 1)];
    return nullptr;
}

void TForm7::Edit1Change()
{
    // Typing "4" puts Label6's "70" into Edit2, whose textChanged runs Edit2Change. Edit1 already
    // names the new grade by then, so "70" goes back into Label6 and no other grade's threshold is
    // overwritten.
    if (platform::HiddenLabel* holder = ShownGradeHolder())
        Edit2->setText(holder->Caption);
}

void TForm7::UpDown1Click() { Edit1Change(); }

void TForm7::Edit2Change()
{
    if (platform::HiddenLabel* holder = ShownGradeHolder())
        holder->Caption = Edit2->text();
}

void TForm7::UpDown2Click() { Edit2Change(); }

// A task file with a password is saved only once the password has been
// typed again, or set anew and typed again: the holder takes the password
// the two entries agreed on. "Отмена" there leaves everything as it was.
void TForm7::Button1Click()
{
    const QString password = PasswordToWrite();
    if (password.isEmpty())
        return Save();
    // The save waits for the answer. The holder is looked up anew when it comes, so Label8 must
    // still name the same mode then.
    program_.Form12->AskAgain(this, password, [this](const QString& confirmed) {
        // Must come before Save, since the authoring window writes the password from this holder.
        PasswordHolder()->Caption = confirmed;
        Save();
    });
}

TForm7::Mode TForm7::CurrentMode() const
{
    if (Label8.Caption == QStringLiteral("4"))
        return Mode::Test;
    if (Label8.Caption == QStringLiteral("5"))
        return Mode::Check;
    return Mode::None;
}

platform::HiddenLabel* TForm7::PasswordHolder() const
{
    switch (CurrentMode()) {
    case Mode::Test:
        return &program_.Form4->Label7;
    case Mode::Check:
        return &program_.Form5->Label1;
    case Mode::None:
        break;
    }
    return nullptr;
}

// The no-password marker and an empty holder both write no password.
QString TForm7::PasswordToWrite() const
{
    const platform::HiddenLabel* holder = PasswordHolder();
    // The null check comes first because there is no holder without a mode.
    if (!holder || holder->Caption == platform::FromCp1251(taskfile::NoPasswordMarker))
        return {};
    return holder->Caption;
}

void TForm7::Save()
{
    for (platform::HiddenLabel* holder : Holders()) {
        // The two steps together give three characters: "5" becomes "005" here, "90" becomes "090"
        // in the next step, and an empty caption passes through both, "00" and then "000". Longer
        // text stays as it is, so a second save adds nothing.
        if (holder->Caption.size() < 2)
            holder->Caption.prepend(QStringLiteral("00"));
        if (holder->Caption.size() < 3)
            holder->Caption.prepend(QStringLiteral("0"));
    }
    // The mode is read again once the test's save has returned, as it always was.
    if (CurrentMode() == Mode::Test)
        program_.Form4->Button4->click();
    // A separate test rather than an else: if Label8 became "5" during the test's save, this save
    // would run as well.
    if (CurrentMode() == Mode::Check)
        program_.Form5->Button4->click();
}

// For the kind the mode names; without a mode, every option shows.
void TForm7::Button2Click()
{
    taskfile::TaskKind kind = taskfile::TaskKind::Unknown;
    int questionCount = 0;
    switch (CurrentMode()) {
    case Mode::Test:
        kind = taskfile::TaskKind::Test;
        questionCount = program_.Form4->QuestionCount();
        break;
    case Mode::Check:
        kind = taskfile::TaskKind::Check;
        questionCount = program_.Form5->QuestionCount();
        break;
    case Mode::None:
        break;
    }
    // Options changes only when the options window calls back; until then the earlier choice
    // stands.
    program_.Form11->ShowOptions(
        this, kind, Options, [this](const taskfile::TaskOptions& options) { Options = options; }, questionCount);
}

void TForm7::BeginTaskFile(taskfile::TaskFileWriter& writer, const QString& fileName,
                           const std::string& kindMarker, const QString& password) const
{
    // The order of the writes below is the file's layout, which is read back by row position:
    // grades, filler, kind marker, password.
    writer.CreateTaskFile(platform::EncodeFileName(fileName).toStdString());
    const std::array<const platform::HiddenLabel*, 5> fromGrade5{&Label7, &Label6, &Label5, &Label4,
                                                                 &Label3};
    // Counts down through the grades: i = 0 writes Label7 as grade 5, and i = 4 writes Label3 as
    // grade 1.
    for (int i = 0; i < 5; ++i)
        writer.WritePlainLine(taskfile::GradeLine(platform::ToCp1251(fromGrade5[std::size_t(i)]->Caption), 5 - i));
    writer.WriteFillerLines(Options);
    writer.WriteScrambledLine(kindMarker);
    writer.WriteScrambledLine(password.isEmpty() ? taskfile::NoPasswordMarker
                                                 : platform::ToCp1251(password));
}

bool TForm7::WouldLoseWork() const
{
    // This window reports no unsaved work of its own; changed thresholds or options alone do not
    // count.
    switch (CurrentMode()) {
    case Mode::Test:
        return program_.Form4->WouldLoseWork();
    case Mode::Check:
        return program_.Form5->WouldLoseWork();
    case Mode::None:
        break;
    }
    return false;
}

void TForm7::FormClose() { program_.Close(); }

}  // namespace editor
