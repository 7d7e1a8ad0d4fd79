#include "Unit4.h"

#include "DefaultButton.h"
#include "Display.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "KeyState.h"
#include "PlayerProgram.h"
#include "TaskFile.h"
#include "Unit5.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Keys that move the focus or edit without typing deliver no character.
bool DeliversCharacter(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        return !key->text().isEmpty();
    }
}
}  // namespace

TForm4::TForm4(PlayerProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Введите пароль"));
    SetColor(QColor(128, 128, 192));
    resize(460, 200);
    platform::TrackKeyState();

    Edit1 = new QLineEdit(QStringLiteral("Введите пароль . . ."), this);
    Edit1->setFont(BoldSerifFont(16));
    Edit1->installEventFilter(this);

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

// The box never holds what was typed: every character becomes "*".
bool TForm4::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!DeliversCharacter(key))
            return false;
        for (const QChar character : key->text())
            platform::RunHandler(this, [&] { Edit1KeyPress(character); });
        return true;
    }
    return Form::eventFilter(watched, event);
}

void TForm4::Edit1KeyPress(QChar key)
{
    if (FirstKey == 1) {
        Label2.Caption.clear();
        FirstKey = 2;
    }
    if (platform::IsKeyDown(Qt::Key_Backspace)) {
        Label2.Caption.clear();
        Edit1->clear();
        return;
    }
    Label2.Caption += key;
    Edit1->insert(QStringLiteral("*"));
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
