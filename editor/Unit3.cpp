/*
 * Builds the help window: a short instruction and headed sections in a scroll area, with "Назад"
 * below it. Each section comes from a function that returns a heading with its text; the
 * constructor gathers them in reading order, turns each pair into two labels and stacks these in
 * the scrolled widget. The texts are built once, with the window, so the paths named in one of
 * them are those found at that moment. "Назад" and Escape return to the main window, while the
 * close box closes the program.
 */
#include "Unit3.h"

#include "Buttons.h"
#include "EditorProgram.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "Form.h"
#include "KeyPreview.h"
#include "KeyState.h"
#include "SystemFolders.h"
#include "Unit1.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace editor {

// The literals are joined with nothing between them, so a piece that runs on must end in its own
// space, and a line break has to be written as "\n". The limits named here, 225 questions and 16
// MB, are plain words: unlike the bank import's report, which prints taskfile::MaxQuestions, they
// do not follow a change in the code and must be edited by hand.
HelpSection ImportFormatHelp()
{
    return {QStringLiteral("Импорт вопросов из текстового файла («Файл» → «Импорт из текста…», Ctrl+I)"),
            QStringLiteral(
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
        "будто их ввели вручную; пароль из первого окна сохраняется.")};
}

// The two GIFT samples show how the kind follows from the answers: {~3 =4 ~5 ~22} has one right
// answer among four and becomes a test question, while {=Юпитер =Jupiter} has nothing but right
// answers and becomes a typed one, with both written as "Юпитер|Jupiter". The reasons for skipping
// restate rules of the import, so a change to those rules calls for a change here.
HelpSection BankFormatsHelp()
{
    return {QStringLiteral("Вопросы из Moodle: GIFT, Aiken и Moodle XML"),
            QStringLiteral(
        "«Импорт из текста…» читает и банки вопросов Moodle. Формат узнаётся по содержимому "
        "файла, расширение (.gift, .txt, .xml) решает только спорные случаи. GIFT и Aiken "
        "читаются в UTF-8, Moodle XML — в кодировке из его объявления; не больше 16 МБ. Сначала "
        "открывается отчёт: какие вопросы войдут в задание, а какие нет и почему (с номером "
        "строки); «Импортировать» открывает вопросы в окне теста или проверочной работы, "
        "«Отмена» ничего не меняет. Если в файле есть вопросы обоих видов, отчёт предлагает "
        "выбрать тест или проверочную работу; больше 225 вопросов — берутся первые 225.\n\n"
        "В тест входят вопросы с одним верным ответом из ровно четырёх, в проверочную работу — "
        "вопросы с вводом ответа (несколько верных ответов записываются через «|»). "
        "Пропускаются, ничего не меняя: вопросы других типов (верно/неверно, на сопоставление, "
        "числовые, эссе, Cloze, описания), вопросы не с четырьмя вариантами или с несколькими "
        "верными, с частичными оценками, с «*» или «|» в ответе, с картинками и файлами, с "
        "символами вне Windows-1251, с текстом, который начинается с «!» или пробела, и пустые. "
        "Названия вопросов, отзывы и категории отбрасываются, HTML становится простым текстом.\n\n"
        "GIFT:\n\n"
        "    ::Вопрос 1::Сколько будет 2 + 2? {~3 =4 ~5 ~22}\n"
        "    ::Вопрос 2::Самая большая планета? {=Юпитер =Jupiter}\n\n"
        "Aiken (только тесты):\n\n"
        "    Сколько будет 2 + 2?\n"
        "    A) 3\n"
        "    B) 4\n"
        "    C) 5\n"
        "    D) 22\n"
        "    ANSWER: B\n\n"
        "Moodle XML: вопросы multichoice (single true, четыре ответа, один с fraction 100) и "
        "shortanswer (ответы с fraction 100; usecase 0 — без учёта регистра).\n\n"
        "«Файл» → «Экспорт…» сохраняет вопросы файла задания (после пароля, если он есть) в GIFT "
        "или Moodle XML. Moodle сравнивает ответы по-своему: без учёта регистра он не путает «ё» "
        "с «е» и не пропускает лишние пробелы. GIFT не хранит ни учёт регистра, ни перемешивание "
        "ответов; ответ с «|» без параметра «Несколько верных ответов» в Moodle одним ответом не "
        "станет, а пробелы вокруг «|» не сохраняются.")};
}

HelpSection MenuAndJournalHelp()
{
    // The three values go in through one arg call, which fills the markers in a single pass: a
    // "%2" inside a path stays as it is, whereas chained calls could replace it. %1 is the
    // settings file for all users, %2 the one for a single user and %3 the folder shown after
    // "folder=". A percent sign followed by a digit elsewhere in this text would be taken for a
    // marker too.
    const files::SettingsPlaces places = files::SettingsPlacesShown();
    return {QStringLiteral("Печать, результаты и журнал"),
            QStringLiteral(
        "«Файл» → «Импорт из текста…» (Ctrl+I) читает вопросы из текстового файла в формате, "
        "описанном выше, или из банка вопросов Moodle и открывает их в окне теста или проверочной "
        "работы. «Файл» → «Экспорт…» сохраняет вопросы файла задания для Moodle.\n\n"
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
                     QString::fromStdString(places.journalFolder))};
}

// The text has to spell out the edge values: 0 questions means all of them, 0 minutes means no
// limit, and asking for 10 questions of a task that holds 7 gives all 7. An answer written
// "Юпитер|Jupiter" accepts either word and is shown to the pupil as the two joined by "или".
HelpSection OptionsHelp()
{
    return {QStringLiteral("Параметры задания («Параметры…»)"),
            QStringLiteral(
        "Кнопка «Параметры…» окна критериев оценивания и редактора вопросов открывает окно "
        "«Параметры задания». В нём можно перемешивать вопросы, а в тесте и ответы; задавать "
        "только часть вопросов («Задавать вопросов», 0 — все; если в задании вопросов меньше, "
        "будут заданы все); ограничить время на работу в минутах (0 — без ограничения): ученик "
        "видит, сколько осталось, а когда время выйдет, ответы на оставшиеся вопросы не "
        "засчитываются. В проверочной работе можно не различать заглавные и строчные буквы, "
        "«ё» и «е» и лишние пробелы, а также принимать несколько верных ответов, записанных "
        "через «|» (в разборе ошибок ученик увидит их через «или»). Можно не показывать ученику "
        "ошибки. «ОК» принимает выбор, «Отмена» и Escape оставляют всё как было; параметры "
        "записываются в файл задания вместе с ним.")};
}

HelpSection LineEditorHelp()
{
    return {QStringLiteral("Редактор вопросов («Файл» → «Открыть», Ctrl+O)"),
            QStringLiteral(
        "«Открыть» читает готовый файл задания (если у задания есть пароль, — после пароля) и "
        "показывает его строки в окне «Редактор вопросов». Строки 1–5 — пороги оценок "
        "(«090 - 5»: от 90 % — оценка 5), строка 6 — вид задания, строка 7 — пароль (пустая "
        "строка — без пароля). Дальше идут вопросы: в тесте по шесть строк (вопрос, ответы "
        "«а)» – «г)» и строка правильного ответа), в проверочной работе по две (вопрос и "
        "ответ). Строки правятся как в обычном текстовом поле; «Параметры…» меняет параметры "
        "задания. «Сохранить изменения» записывает файл и закрывает программу, «Выход» "
        "закрывает её без записи, спросив прежде, если что-то изменено.")};
}

// An example of the order described: a question asked in 20 works and answered rightly in 5 has 25
// percent, and stands above one with 50, because the lowest share comes first.
HelpSection ByQuestionHelp()
{
    return {QStringLiteral("Результаты по вопросам («По вопросам»)"),
            QStringLiteral(
        "В окне «Результаты» выберите в списке «Файл задания» одно задание и отметьте «По "
        "вопросам» (Alt+В): вместо записей учеников появится таблица по номерам вопросов этого "
        "файла — «Вопрос», «Задан» (в скольких работах), «Верно» и «Процент» верных ответов. "
        "Первыми идут вопросы, на которые верно отвечали реже всего. «Сохранить таблицу…» "
        "сохраняет эту таблицу в файл CSV. При «Все» флажок недоступен: под одним номером в "
        "разных файлах — разные вопросы.")};
}

TForm3::TForm3(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Помощь"));
    SetColor(QColor(230, 240, 255));
    platform::TrackKeyState();

    Label1 = MakeHeading(QStringLiteral("Помощь в использовании программы ЛОМПАР"), 14, this);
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
    // A section's text is an ordinary label, which a screen reader reads as
    // it stands; its heading is one of its own.
    const std::array<HelpSection, SectionCount> sections{ImportFormatHelp(), BankFormatsHelp(), MenuAndJournalHelp(), OptionsHelp(),
                                                         LineEditorHelp(), ByQuestionHelp()};
    // Headings[i] and Sections[i] come from the same entry, so a new section means extending the
    // list above and SectionCount together: a count larger than the list leaves entries with empty
    // texts, and a smaller one does not compile.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        Headings[i] = MakeHeading(sections[i].heading, 12, this);
        Sections[i] = new QLabel(sections[i].text, this);
        // Plain text keeps the line breaks and the four-space indents of the samples; in rich
        // text, runs of spaces would shrink to one.
        Sections[i]->setTextFormat(Qt::PlainText);
        Sections[i]->setFont(EditorFont(10, false));
        Sections[i]->setWordWrap(true);
        Sections[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // The instructions stay whole at the top; the format and the other items
    // of "Файл" below them scroll.
    auto* texts = new QWidget;
    auto* textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 8, 0);
    textLayout->addWidget(StaticText1);
    // The labels were made as children of the window; adding them to this layout moves them into
    // the scrolled widget, so they scroll with it.
    for (std::size_t i = 0; i < Sections.size(); ++i) {
        textLayout->addSpacing(12);
        textLayout->addWidget(Headings[i]);
        textLayout->addSpacing(4);
        textLayout->addWidget(Sections[i]);
    }
    textLayout->addStretch();
    auto* scroll = new QScrollArea(this);
    // The scroll area takes ownership of the widget, which was made without a parent.
    scroll->setWidget(texts);
    // The widget follows the width of the view, so the texts wrap to it. Without this they could
    // run wider than the view, and with the horizontal bar switched off their ends could not be
    // reached.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scrolled widget paints its own background, so the window's color is given again; the two
    // values have to stay the same.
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

// Escape is looked up in the key state, not in the character, and click() sends it down the same
// path as the button.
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
