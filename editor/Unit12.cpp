#include "Unit12.h"

#include "Buttons.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "MaskedEntry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace editor {

TForm12::TForm12()
{
    setWindowTitle(QStringLiteral("Повторите пароль"));
    setWindowFlag(Qt::Dialog);
    SetColor(QColor(192, 220, 255));

    Label1 = new QLabel(QStringLiteral("Введите пароль ещё раз:"), this);
    Label1->setFont(EditorFont(12, false));
    Edit1 = new QLineEdit(this);
    Edit1->setFont(EditorFont(16));
    platform::SetTextColor(Edit1, Qt::blue);
    Edit1->setAccessibleName(QStringLiteral("Пароль"));
    platform::AcceptOnlyMaskedText(Edit1);
    Label1->setBuddy(Edit1);
    passwordEntry_ = new platform::MaskedEntry(Edit1, [this](QChar key) { Edit1KeyPress(key); });

    Button1 = MakeButton(QStringLiteral("ОК"), this);
    Button2 = MakeButton(QStringLiteral("Отмена"), this);
    Button2->setToolTip(QStringLiteral("Отмена (Escape)"));
    for (QPushButton* button : {Button1, Button2})
        button->setFont(EditorFont(12));
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(420, 170);

    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm12::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm12::Button2Click));
    connect(escape_, &QShortcut::activated, Button2, &QPushButton::click);
}

// The window becomes a dialog of its opener, so the window system keeps it
// over that window and the opener takes no input until it goes.
void TForm12::AskAgain(QWidget* opener, const QString& password,
                       std::function<void(const QString& password)> confirmed)
{
    if (parentWidget() != opener) {
        setParent(opener, windowFlags());
        setWindowModality(Qt::WindowModal);
    }
    opener_ = opener;
    password_ = password;
    confirmed_ = std::move(confirmed);
    Clear();
    ShowStep(Step::Again);
    show();
}

// The prompt is the box's description too: the keyboard stays in the box
// from one step to the next, so a screen reader hears the new prompt there.
void TForm12::ShowStep(Step step)
{
    step_ = step;
    const bool anew = step == Step::Anew;
    setWindowTitle(anew ? QStringLiteral("Введите пароль заново") : QStringLiteral("Повторите пароль"));
    Label1->setText(anew ? QStringLiteral("Введите пароль заново:") : QStringLiteral("Введите пароль ещё раз:"));
    Edit1->setAccessibleDescription(Label1->text().chopped(1));
    EnableOk();
}

// A new password is one of at least one character: "ОК" waits for it.
void TForm12::EnableOk() { Button1->setEnabled(step_ == Step::Again || !Label2.Caption.isEmpty()); }

void TForm12::FormShow() { Edit1->setFocus(); }

void TForm12::Edit1KeyPress(QChar key)
{
    if (!passwordEntry_->EraseOnBackspace(Label2.Caption))
        passwordEntry_->Take(key, Label2.Caption);
    EnableOk();
}

void TForm12::Button1Click()
{
    if (step_ == Step::Anew)
        return TakeNewPassword();
    if (Label2.Caption != password_) {
        Clear();
        platform::ShowMessageBox(this, windowTitle(), QStringLiteral("Пароли не совпадают."));
        ShowStep(Step::Anew);
        Edit1->setFocus();
        return;
    }
    const QString password = password_;
    const std::function<void(const QString&)> confirmed = std::move(confirmed_);
    GoBack();
    if (confirmed)
        confirmed(password);
}

// The entry becomes the password the next one must repeat; nothing is kept
// of it until they match.
void TForm12::TakeNewPassword()
{
    if (Label2.Caption.isEmpty())
        return;
    password_ = Label2.Caption;
    Clear();
    ShowStep(Step::Again);
    Edit1->setFocus();
}

void TForm12::Button2Click() { GoBack(); }

void TForm12::GoBack()
{
    hide();
    WakeOpener();
}

// The window is already on its way out: only the opener is left to wake.
void TForm12::FormClose() { WakeOpener(); }

void TForm12::WakeOpener()
{
    Clear();
    password_.clear();
    confirmed_ = nullptr;
    if (opener_ && opener_->isVisible())
        opener_->activateWindow();
}

// Emptying the box is no key press.
void TForm12::Clear()
{
    const QSignalBlocker quiet(Edit1);
    Edit1->clear();
    Label2.Caption.clear();
    EnableOk();
}

}  // namespace editor
