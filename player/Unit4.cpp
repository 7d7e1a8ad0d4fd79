#include "Unit4.h"

#include "DefaultButton.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "MaskedEntry.h"
#include "PlayerFont.h"
#include "PlayerProgram.h"
#include "TaskFile.h"
#include "Unit5.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace player {

TForm4::TForm4(PlayerProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Введите пароль"));
    SetColor(QColor(128, 128, 192));
    resize(460, 200);

    Edit1 = new QLineEdit(QStringLiteral("Введите пароль . . ."), this);
    Edit1->setFont(BoldSerifFont(16));
    Edit1->setAccessibleName(QStringLiteral("Пароль"));
    Edit1->setValidator(new platform::Cp1251Validator(Edit1));  // what a paste puts there
    passwordEntry_ = new platform::MaskedEntry(Edit1, [this](QChar key) { Edit1KeyPress(key); });

    Button1 = new QPushButton(QStringLiteral("ОК"), this);
    Button1->setCursor(Qt::PointingHandCursor);
    Button1->hide();

    Label2.Caption = platform::FromCp1251(taskfile::NoPasswordMarker);
    Timer1.setSingleShot(true);
    Timer1.setInterval(10);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(Edit1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    layout->addStretch();

    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm4::Button1Click));
    connect(&Timer1, &QTimer::timeout, this, platform::Handler(this, &TForm4::Timer1Timer));
    platform::MakeDefaultButton(Button1);
}

void TForm4::FormShow()
{
    FirstKey = 1;
    Timer1.start();
    // The prompt is selected, so the first typed character replaces it.
    Edit1->setFocus();
    Edit1->selectAll();
}

void TForm4::Timer1Timer()
{
    Timer1.stop();
    if (Label1.Caption == platform::FromCp1251(taskfile::NoPasswordMarker))
        ShowResult();
}

void TForm4::Edit1KeyPress(QChar key)
{
    // The buffer starts out holding the no-password marker, or what was typed at an earlier
    // showing; the first key drops it so that it cannot become part of the password.
    if (FirstKey == 1) {
        Label2.Caption.clear();
        FirstKey = 2;
    }
    if (passwordEntry_->EraseOnBackspace(Label2.Caption))
        return;
    passwordEntry_->Take(key, Label2.Caption);
    // Compared in full after each key taken, with letter case counting, so a partial password
    // leaves the button as it was.
    if (Label2.Caption == Label1.Caption)
        Button1->show();
}

void TForm4::Button1Click() { ShowResult(); }

void TForm4::ShowResult()
{
    hide();
    program_.Form5->show();
}

void TForm4::FormClose() { program_.Close(); }

}  // namespace player
