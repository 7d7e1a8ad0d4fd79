/*
 * Shows the About text in a window of fixed size and leads back to the main one. "Назад" and
 * Escape share one path through Button1Click, which hides this window and shows Form1; the close
 * box goes through FormClose instead, which closes the program.
 */
#include "Unit2.h"

#include "Buttons.h"
#include "EditorProgram.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "Form.h"
#include "KeyPreview.h"
#include "KeyState.h"
#include "Unit1.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

namespace {
QLabel* BlueText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(EditorFont(12));
    platform::SetTextColor(label, QColor(Qt::blue));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}
}  // namespace

TForm2::TForm2(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("О программе"));
    SetColor(QColor(230, 240, 255));
    platform::TrackKeyState();

    StaticText1 = BlueText(
        QStringLiteral("ЛОМПАР — программа для составления заданий к уроку: тестов с четырьмя "
                       "вариантами ответа и проверочных работ, в которых ученик вписывает "
                       "ответ сам. Учитель задаёт вопросы, критерии оценки и, если нужно, "
                       "пароль; готовое задание ученик выполняет в программе taskplayer."),
        this);
    Label1 = BlueText(QStringLiteral("Автор: коллектив разработчиков ЛОМПАР"), this);
    Label2 = BlueText(QStringLiteral("Декабрь 2026 г."), this);
    Button1 = MakeButton(QStringLiteral("Назад"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addWidget(StaticText1);
    layout->addStretch();
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addSpacing(12);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    // The description wraps to this width and cannot scroll, so a longer text has to be checked
    // against the fixed height.
    setFixedSize(500, 320);

    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm2::Button1Click));
    new KeyPreview(this, [this](QChar key) { FormKeyPress(key); });
}

// The character passed in is not used: Escape is looked up in the key state, which the constructor
// asks to have tracked. Going through click() gives the key the same Handler wrapping as a mouse
// click.
void TForm2::FormKeyPress(QChar)
{
    if (platform::IsKeyDown(Qt::Key_Escape))
        Button1->click();
}

void TForm2::Button1Click()
{
    hide();
    program_.Form1->show();
}

void TForm2::FormClose() { program_.Close(); }

}  // namespace editor
