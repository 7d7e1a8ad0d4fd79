#include "Unit8.h"

#include "Buttons.h"
#include "EditorProgram.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "FileNames.h"
#include "Fonts.h"
#include "MaskedEntry.h"
#include "TaskHead.h"
#include "Unit1.h"
#include "Unit10.h"
#include "Unit6.h"
#include "Unit9.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace editor {

TForm8::TForm8(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Введите пароль"));
    SetColor(QColor(192, 220, 255));
    resize(460, 200);

    Edit1 = new QLineEdit(this);
    Edit1->setFont(EditorFont(16));
    platform::SetTextColor(Edit1, Qt::blue);
    Edit1->setAccessibleName(QStringLiteral("Пароль"));
    platform::AcceptOnlyMaskedText(Edit1);
    passwordEntry_ = new platform::MaskedEntry(Edit1, [this](QChar key) { Edit1KeyPress(key); });

    Button1 = MakeButton(QStringLiteral("Ок"), this);
    Button1->setFont(EditorFont(14));
    Button1->hide();
    Button2 = MakeButton(QStringLiteral("Отмена"), this);
    Button2->setToolTip(QStringLiteral("Отмена (Escape)"));
    Button2->hide();
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape_->setEnabled(false);

    Timer1.setSingleShot(true);
    Timer1.setInterval(10);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 24);
    layout->addStretch();
    layout->addWidget(Edit1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    layout->addStretch();
    // Hidden, it takes no room: the window looks as it always has.
    layout->addWidget(Button2, 0, Qt::AlignRight);

    connect(Edit1, &QLineEdit::textChanged, this, platform::Handler(this, &TForm8::Edit1Change));
    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm8::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm8::Button2Click));
    connect(escape_, &QShortcut::activated, Button2, &QPushButton::click);
    connect(&Timer1, &QTimer::timeout, this, platform::Handler(this, &TForm8::Timer1Timer));
}

// Printing and the results window are ways the editor goes on from; the
// line editor ends it.
bool TForm8::GoesOn() const { return Next != AfterPassword::LineEditor; }

// The way back is there before the file is read, so that a file that
// cannot be read still leaves one.
void TForm8::FormShow()
{
    Button2->setVisible(GoesOn());
    escape_->setEnabled(GoesOn());
    Edit1->setFocus();
    const taskfile::TaskHead head = taskfile::ReadTaskHead(platform::EncodeFileName(Label1.Caption).toStdString());
    Label2.Caption += platform::FromCp1251(head.passwordLine);
}

void TForm8::Edit1KeyPress(QChar key)
{
    if (passwordEntry_->EraseOnBackspace(Label3.Caption))
        return;
    passwordEntry_->Take(key, Label3.Caption);
}

// Runs after the key press that changed the box, so the buffer already
// holds the new character.
void TForm8::Edit1Change()
{
    if (Label3.Caption == Label2.Caption)
        Button1->show();
    Timer1.start();
}

void TForm8::Timer1Timer()
{
    if (Label3.Caption == Label2.Caption)
        Admit();
}

void TForm8::Button1Click() { Admit(); }

void TForm8::Button2Click()
{
    hide();
    GoBack();
}

// To the window the file was chosen in, nothing of the password kept.
void TForm8::GoBack()
{
    Forget();
    if (Next == AfterPassword::Results)
        program_.Form10->show();
    else
        program_.Form1->show();
}

void TForm8::OpenChosen(QWidget* from, const QString& fileName, AfterPassword next)
{
    Label1.Caption = fileName;
    const bool noPassword =
        taskfile::ReadTaskHead(platform::EncodeFileName(fileName).toStdString()).passwordLine
        == taskfile::NoPasswordMarker;
    Next = next;
    // The results window reads a file without a password as it stays.
    if (!noPassword || from != NextWindow())
        from->hide();
    if (noPassword)
        ShowNext(fileName);
    else
        show();
}

QWidget* TForm8::NextWindow() const
{
    switch (Next) {
    case AfterPassword::Print:
        return program_.Form9.get();
    case AfterPassword::Results:
        return program_.Form10.get();
    case AfterPassword::Export:  // the export's questions are asked over the main window
        return program_.Form1.get();
    case AfterPassword::LineEditor:
        break;
    }
    return program_.Form6.get();
}

void TForm8::Admit()
{
    Timer1.stop();
    hide();
    if (GoesOn())
        Reset();
    ShowNext(Label1.Caption);
}

// The results window is on show before it reads the task file, so that an
// error box about the file stands over it.
void TForm8::ShowNext(const QString& fileName)
{
    if (Next == AfterPassword::Export) {
        program_.Form1->ExportTaskFile(fileName);
    } else if (Next == AfterPassword::Print) {
        if (!program_.Form9->ShowTask(fileName))
            program_.Form1->show();
    } else if (Next == AfterPassword::Results) {
        program_.Form10->show();
        program_.Form10->TakeTaskFile(fileName);
    } else {
        program_.Form6->Label1.Caption = fileName;
        program_.Form6->show();
    }
}

// The editor goes on after printing, and this window may be asked again:
// nothing of the password just typed or read stays behind.
void TForm8::Reset()
{
    const QSignalBlocker quiet(Edit1);
    Edit1->clear();
    Label2.Caption.clear();
    Label3.Caption.clear();
    Button1->hide();
}

void TForm8::Forget()
{
    Timer1.stop();
    Label2.Caption.clear();
    Label3.Caption.clear();
    // Emptying the box is no key press: it must not match the empty buffers.
    const QSignalBlocker quiet(Edit1);
    Edit1->clear();
    Button1->hide();
}

// Asked for by the results window, the close box goes back to it as
// "Отмена" does, as that window's own close box goes back.
void TForm8::FormClose()
{
    Timer1.stop();
    if (Next == AfterPassword::Results)
        GoBack();
    else
        program_.Close();
}

}  // namespace editor
