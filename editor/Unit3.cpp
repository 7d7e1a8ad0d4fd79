#include "Unit3.h"

#include "EditorProgram.h"
#include "ErrorBox.h"
#include "Form.h"
#include "KeyState.h"
#include "Look.h"
#include "SystemFolders.h"
#include "Unit1.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace editor {

QString ImportFormatText()
{
    return QStringLiteral(
        "Импорт вопросов из текстового файла («Файл» → «Импорт из текста…», Ctrl+I)\n\n"
        "Файл в кодировке UTF-8 (метка порядка байтов допускается) или Windows-1251, "
        "а также UTF-16 с меткой порядка байтов; не больше 16 МБ. "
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
        "начинаться с «а)» – «г)» или «Ответ:». Буквы ответов — строчные русские. Текст "
        "вопроса и ответ после «Ответ:» не должны начинаться с «!», пробела или табуляции: "
        "в начале строки задания они пропадают при чтении. Вид работы задаёт первый вопрос; "
        "смешивать тест и проверочную работу нельзя, вопросов не больше 225. Файл с "
        "ошибкой не загружается: сообщение называет номер строки с первой ошибкой. "
        "Загруженные вопросы открываются в окне теста или проверочной работы, как "
        "будто их ввели вручную; пароль из первого окна сохраняется.");
}

QString MenuAndJournalText()
{
    const files::SettingsPlaces places = files::SettingsPlacesShown();
    return QStringLiteral(
        "Печать, результаты и журнал\n\n"
        "«Файл» → «Импорт из текста…» (Ctrl+I) читает вопросы из текстового файла в формате, "
        "описанном выше, и открывает их в окне теста или проверочной работы.\n\n"
        "«Файл» → «Печать…» (Ctrl+P) открывает файл задания (если у него есть пароль, — после "
        "пароля) и показывает его страницы для печати: вопросы с вариантами ответа, а с новой "
        "страницы «Ключ ответов» и критерии оценок. Задание можно напечатать или сохранить в PDF.\n\n"
        "«Файл» → «Результаты…» (Ctrl+R) показывает записи журнала результатов из выбранной "
        "папки: таблицу, которую можно сортировать, отбирать по файлу задания и сохранить в CSV.\n\n"
        "Журнал результатов ведёт программа ученика, когда для него указана папка: для всех "
        "пользователей в файле %1, для одного — в "
        "%2 (если указаны оба, действует первый):\n\n"
        "    [journal]\n"
        "    folder=%3\n\n"
        "Тогда программа ученика перед первым вопросом спрашивает имя ученика, а после "
        "последнего записывает в эту папку его результат.")
        .arg(QString::fromStdString(places.forAll), QString::fromStdString(places.forOne),
             QString::fromStdString(places.journalFolder));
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
    StaticText2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    StaticText2->setAccessibleName(QStringLiteral("Импорт вопросов из текстового файла"));
    StaticText3 = new QLabel(MenuAndJournalText(), this);
    StaticText3->setTextFormat(Qt::PlainText);
    StaticText3->setFont(EditorFont(10, false));
    StaticText3->setWordWrap(true);
    StaticText3->setTextInteractionFlags(Qt::TextSelectableByMouse);
    StaticText3->setAccessibleName(QStringLiteral("Печать, результаты и журнал"));
    // The instructions stay whole at the top; the format and the other items
    // of "Файл" below them scroll.
    auto* texts = new QWidget;
    auto* textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 8, 0);
    textLayout->addWidget(StaticText1);
    textLayout->addSpacing(12);
    textLayout->addWidget(StaticText2);
    textLayout->addSpacing(12);
    textLayout->addWidget(StaticText3);
    textLayout->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(texts);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    platform::SetBackgroundColor(texts, QColor(230, 240, 255));
    Button1 = MakeButton(QStringLiteral("Назад"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(Label1);
    layout->addSpacing(8);
    layout->addWidget(scroll, 1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    setFixedSize(620, 560);

    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm3::Button1Click));
    new KeyPreview(this, [this](QChar key) { FormKeyPress(key); });
}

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

void TForm3::FormClose() { program_.Close(); }

}  // namespace editor
