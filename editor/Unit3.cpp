/*
 * Shows the help page: short instructions on making a task, then the rules of the text format for
 * importing questions. Both texts are labels inside one scroll area, between a fixed heading and
 * the button back. Escape clicks that button, whose handler hides this window and shows Form1;
 * FormClose goes to program_.Close() instead.
 */
#include "Unit3.h"

#include "EditorProgram.h"
#include "ErrorBox.h"
#include "Form.h"
#include "KeyState.h"
#include "Look.h"
#include "Unit1.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace editor {

// Nothing here enforces these rules: they are prose for the user, so a change in what
// taskfile::ImportQuestions accepts has to be repeated here by hand. The line breaks and
// four-space indents make up the layout of the samples and would collapse if the text were shown
// as rich text.
QString ImportFormatText()
{
    return QStringLiteral(
        "Импорт вопросов из текстового файла («Файл» → «Импорт из текста…», Ctrl+I)\n\n"
        "Файл в кодировке UTF-8 (метка порядка байтов допускается) или Windows-1251. "
        "Вопросы разделяются пустыми строками; пробелы в начале и в конце строк не "
        "учитываются. Вопрос теста — текст вопроса (одна строка или несколько), затем "
        "ровно четыре ответа, начинающиеся с «а)», «б)», «в)», «г)» по порядку; перед "
        "буквой правильного ответа ставится «*»:\n\n"
        "    Сколько будет 2 + 2?\n"
        "    а) 3\n"
        "    *б) 4\n"
        "    в) 5\n"
        "    г) 22\n\n"
        "Вопрос проверочной работы — текст вопроса, затем строка «Ответ:» с правильным "
        "ответом:\n\n"
        "    Самая большая планета Солнечной системы?\n"
        "    Ответ: Юпитер\n\n"
        "Один пробел после «а)» или «Ответ:» отбрасывается. Строки вопроса не должны "
        "начинаться с «а)» – «г)» или «Ответ:». Вид работы задаёт первый вопрос; "
        "смешивать тест и проверочную работу нельзя, вопросов не больше 225. Файл с "
        "ошибкой не загружается: сообщение называет номер строки с первой ошибкой. "
        "Загруженные вопросы открываются в окне теста или проверочной работы, как "
        "будто их ввели вручную; пароль из первого окна сохраняется.");
}

TForm3::TForm3(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Помощь"));
    SetColor(QColor(230, 240, 255));
    platform::TrackKeyState();

    Label1 = new QLabel(QStringLiteral("Помощь в использовании программы ЛОМПАР"), this);
    Label1->setFont(EditorFont(14));
    Label1->setAlignment(Qt::AlignCenter);

    StaticText1 = new QLabel(
        QStringLiteral(
            "В первом окне выберите вид работы и при желании введите пароль, который "
            "понадобится, чтобы ученик увидел свою оценку.\n\n"
            "Если выбран тест, откроется второе окно. В первое текстовое поле впишите "
            "вопрос, в остальные поля — варианты ответа. Правильный ответ отметьте "
            "плюсом; правильным может быть только один ответ. Когда все вопросы "
            "введены, нажмите «Готово».\n\n"
            "Если выбрана проверочная работа, в открывшемся окне два текстовых поля: "
            "в первое впишите вопрос, во второе — правильный ответ.\n\n"
            "Кнопка «Назад» возвращает в первое окно, к выбору вида работы."),
        this);
    StaticText1->setTextFormat(Qt::PlainText);
    StaticText1->setFont(EditorFont(11));
    platform::SetTextColor(StaticText1, QColor(Qt::blue));
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setWordWrap(true);
    StaticText2 = new QLabel(ImportFormatText(), this);
    StaticText2->setTextFormat(Qt::PlainText);
    StaticText2->setFont(EditorFont(10, false));
    StaticText2->setWordWrap(true);
    // Lets the user copy the samples out of the window.
    StaticText2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    StaticText2->setAccessibleName(QStringLiteral("Импорт вопросов из текстового файла"));
    // The instructions stay whole at the top; the format below them scrolls.
    auto* texts = new QWidget;
    auto* textLayout = new QVBoxLayout(texts);
    // The margin on the right keeps the text clear of the vertical scroll bar.
    textLayout->setContentsMargins(0, 0, 8, 0);
    textLayout->addWidget(StaticText1);
    textLayout->addSpacing(12);
    textLayout->addWidget(StaticText2);
    // Takes up spare height, so the labels stay at the top when they are shorter than the area.
    textLayout->addStretch();
    auto* scroll = new QScrollArea(this);
    // The scroll area takes ownership of the widget, which was created without a parent. Its
    // layout has to be in place before this call, or the contents may not show.
    scroll->setWidget(texts);
    // The widget follows the width of the area, so the labels wrap to it; that is what makes it
    // possible to do without a horizontal scroll bar.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The same colour as the window's own, set above, so the scrolled part does not stand out;
    // change the two together.
    platform::SetBackgroundColor(texts, QColor(230, 240, 255));
    Button1 = MakeButton(QStringLiteral("Назад"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(Label1);
    layout->addSpacing(8);
    // The stretch of 1 gives the scroll area all the height the heading and the button leave.
    layout->addWidget(scroll, 1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    setFixedSize(620, 560);

    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm3::Button1Click));
    new KeyPreview(this, [this](QChar key) { FormKeyPress(key); });
}

// Reacts to the Escape key being down, whatever character was passed.
void TForm3::FormKeyPress(QChar)
{
    if (platform::IsKeyDown(Qt::Key_Escape))
        Button1->click();
}

void TForm3::Button1Click()
{
    hide();
    program_.Form1->show();
}

// Unlike "Назад", this does not bring Form1 back itself.
void TForm3::FormClose() { program_.Close(); }

}  // namespace editor
