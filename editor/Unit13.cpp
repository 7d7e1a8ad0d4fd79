/*
 * Reports what a parsed question bank would bring into a task and, once accepted, hands those
 * questions to the main window. ShowReport takes over the bank, fills in what stays fixed and
 * preselects a kind; ShowChoice then draws what depends on the kind, and runs again when the radio
 * buttons change. ChoiceNotes and Button1Click both put bank_ through ChooseQuestions, so the
 * notes describe the choice that gets opened. bank_ is emptied on each way out, so ShowReport has
 * to fill it before the window is used again.
 */
#include "Unit13.h"

#include "Buttons.h"
#include "DefaultButton.h"
#include "EditorProgram.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "Unit1.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace editor {

using namespace questionimport;

namespace {

// Plain text is forced because these labels carry file names too: left to guess, a QLabel may take
// text with tags in it for rich text and hide them.
QLabel* TextLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(EditorFont(11, false));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The list's accessible name is taken from the label, so the label must have its text, colon
// included, before this call. A label whose text changes later needs the name set again, as
// ShowReport does for ListBox2.
QListWidget* ReportList(QLabel* label, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setFont(EditorFont(10, false));
    list->setWordWrap(true);
    list->setAccessibleName(label->text().chopped(1));  // without its colon
    label->setBuddy(list);
    return list;
}

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

QString TakenLine(const BankQuestion& question)
{
    const std::string text = platform::FromCp1251(question.question.text).toStdString();
    // The question's words go in last, so a "%1" or "%2" inside them is not taken for a place to
    // fill.
    return QStringLiteral("Строка %1: «%2»").arg(question.line).arg(Utf8(FirstWords(text)));
}

}  // namespace

// Picks the Russian noun form by the last digit, testing 11 to 14 first because they break that
// rule: 21 gives "вопрос" and 22 "вопроса", but 11 and 112 give "вопросов", as do 0 and 5.
QString QuestionCount(int count)
{
    const int lastTwo = count % 100;
    const int last = count % 10;
    const char* word = (lastTwo >= 11 && lastTwo <= 14) ? "вопросов"
                     : last == 1                        ? "вопрос"
                     : (last >= 2 && last <= 4)         ? "вопроса"
                                                        : "вопросов";
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(word));
}

TForm13::TForm13(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Импорт из текста"));
    SetColor(QColor(235, 230, 210));

    Label1 = TextLabel(QString(), this);
    RadioButton1 = new QRadioButton(this);
    RadioButton2 = new QRadioButton(this);
    for (QRadioButton* button : {RadioButton1, RadioButton2})
        button->setFont(EditorFont(11, false));
    Label2 = TextLabel(QString(), this);
    Label3 = TextLabel(QStringLiteral("Будут импортированы:"), this);
    ListBox1 = ReportList(Label3, this);
    Label4 = TextLabel(QStringLiteral("Пропущены:"), this);
    ListBox2 = ReportList(Label4, this);
    Button1 = MakeButton(QStringLiteral("Импортировать"), this);
    Button2 = MakeButton(QStringLiteral("Отмена"), this);
    for (QPushButton* button : {Button1, Button2})
        button->setFont(EditorFont(12));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(Label1);
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(Label4);
    layout->addWidget(ListBox2, 2);
    layout->addLayout(buttons);
    platform::MakeDefaultButton(Button1);
    resize(900, 640);

    // One connection serves both buttons: they exclude each other as siblings, so choosing either
    // one toggles RadioButton1, and ShowChoice runs once per change.
    connect(RadioButton1, &QRadioButton::toggled, this, platform::Handler(this, &TForm13::RadioButtonClick));
    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm13::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm13::Button2Click));
}

void TForm13::ShowReport(const QString& fileName, QuestionBank bank)
{
    bank_ = std::move(bank);
    Label1->setText(QStringLiteral("Файл «%1», формат %2.")
                        .arg(QFileInfo(fileName).fileName(), Utf8(FormatName(bank_.format))));
    mixed_ = bank_.testCount > 0 && bank_.checkCount > 0;
    RadioButton1->setText(QStringLiteral("Тест (%1)").arg(QuestionCount(bank_.testCount)));
    RadioButton2->setText(QStringLiteral("Проверочная работа (%1)").arg(QuestionCount(bank_.checkCount)));
    for (QRadioButton* button : {RadioButton1, RadioButton2}) {
        button->setAccessibleName(button->text());
        button->setVisible(mixed_);
    }
    // The notes beside the choice change as it moves, where the keyboard is
    // not: a screen reader hears each kind's on its button.
    RadioButton1->setAccessibleDescription(mixed_ ? ChoiceNotes(taskfile::TaskKind::Test) : QString());
    RadioButton2->setAccessibleDescription(mixed_ ? ChoiceNotes(taskfile::TaskKind::Check) : QString());
    {
        // The signal is held back so that ShowChoice does not run in the middle of the filling. It
        // is called once below, which is needed anyway when the button was checked already and
        // nothing toggles. The larger kind is preselected, and a tie, say 4 and 4, goes to the
        // test.
        const QSignalBlocker quiet(RadioButton1);
        (bank_.testCount >= bank_.checkCount ? RadioButton1 : RadioButton2)->setChecked(true);
    }
    ListBox2->clear();
    for (const SkippedQuestion& skipped : bank_.skipped)
        ListBox2->addItem(Utf8(SkipText(skipped)));
    // The count may exceed the list: with 120 questions skipped and 100 listed, the last row reads
    // "…и ещё 20 вопросов.".
    if (bank_.skippedCount > int(bank_.skipped.size()))
        ListBox2->addItem(QStringLiteral("…и ещё %1.").arg(QuestionCount(bank_.skippedCount - int(bank_.skipped.size()))));
    Label4->setText(QStringLiteral("Пропущены (%1):").arg(QuestionCount(bank_.skippedCount)));
    ListBox2->setAccessibleName(Label4->text().chopped(1));
    // No empty list to stop at when every question comes.
    Label4->setVisible(bank_.skippedCount > 0);
    ListBox2->setVisible(bank_.skippedCount > 0);
    Button1->setVisible(bank_.testCount + bank_.checkCount > 0);
    ShowChoice();
    program_.Form1->hide();
    show();
}

// With one kind in the bank the hidden buttons are not consulted, and the count of tests decides;
// a bank with nothing to import therefore gives Check.
taskfile::TaskKind TForm13::ChosenKind() const
{
    const bool test = mixed_ ? RadioButton1->isChecked() : bank_.testCount > 0;
    return test ? taskfile::TaskKind::Test : taskfile::TaskKind::Check;
}

void TForm13::RadioButtonClick() { ShowChoice(); }

// What a kind brings: its questions, the options the source compares them
// by, those left over, and the other kind's left out.
QString TForm13::ChoiceNotes(taskfile::TaskKind kind) const
{
    // Works from the kind passed in, not from the checked button, which lets ShowReport describe
    // both kinds at once.
    const BankChoice choice = ChooseQuestions(bank_, kind);
    const bool test = kind == taskfile::TaskKind::Test;
    const int taken = int(choice.imported.questions.size());
    QStringList notes;
    if (taken == 0)
        notes << QStringLiteral("В файле нет ни одного вопроса, который можно импортировать.");
    else
        notes << QStringLiteral("Будет импортировано: %1, %2.")
                     .arg(test ? QStringLiteral("тест") : QStringLiteral("проверочная работа"), QuestionCount(taken));
    // "%1" stands here twice and the first arg fills both. With a limit of 225 and 5 left over,
    // the note says that the first 225 are taken and 5 more do not go in.
    if (choice.leftOver > 0)
        notes << QStringLiteral("В задании не больше %1 вопросов: взяты первые %1, ещё %2 не войдут.")
                     .arg(taskfile::MaxQuestions)
                     .arg(QuestionCount(choice.leftOver));
    const int otherKind = test ? bank_.checkCount : bank_.testCount;
    if (taken > 0 && otherKind > 0)
        notes << QStringLiteral("%1 %2 не войдут: в одном задании вопросы только одного вида.")
                     .arg(test ? QStringLiteral("Вопросы с вводом ответа") : QStringLiteral("Вопросы теста"),
                          QStringLiteral("(%1)").arg(QuestionCount(otherKind)));
    if (choice.options.lenient)
        notes << QStringLiteral("Источник сравнивает ответы без учёта заглавных и строчных букв: в параметрах "
                                "задания будет включено «Не различать заглавные и строчные буквы, «ё» и «е» и лишние пробелы».");
    if (choice.options.severalAnswers)
        notes << QStringLiteral("У вопросов есть несколько верных ответов: они записаны через «|», и в параметрах "
                                "задания будет включено «Несколько верных ответов через «|»».");
    if (choice.options.shuffleAnswers)
        notes << QStringLiteral("Источник перемешивает ответы: в параметрах задания будет включено «Перемешивать ответы».");
    return notes.join(QLatin1Char('\n'));
}

void TForm13::ShowChoice()
{
    const taskfile::TaskKind kind = ChosenKind();
    const bool test = kind == taskfile::TaskKind::Test;
    Label2->setText(ChoiceNotes(kind));
    ListBox1->clear();
    for (const BankQuestion& question : test ? bank_.tests : bank_.checks)
        ListBox1->addItem(TakenLine(question));
    const bool taken = ListBox1->count() > 0;
    Label3->setVisible(taken);
    ListBox1->setVisible(taken);
}

// The keyboard goes to the first decision to make: the kind, else the import, else "Отмена", since
// Button1 is hidden when nothing can be imported.
void TForm13::FormShow()
{
    if (mixed_)
        (RadioButton1->isChecked() ? RadioButton1 : RadioButton2)->setFocus();
    else
        (bank_.testCount + bank_.checkCount > 0 ? Button1 : Button2)->setFocus();
}

void TForm13::Button1Click()
{
    // Chosen while bank_ still holds the questions and the counts ChosenKind reads; emptied first,
    // it would leave nothing to import.
    const BankChoice choice = ChooseQuestions(bank_, ChosenKind());
    hide();
    bank_ = {};
    program_.Form1->OpenImported(choice.imported, &choice.options);
}

void TForm13::Button2Click()
{
    hide();
    bank_ = {};
    program_.Form1->show();
}

// The close box goes back as "Отмена" does.
void TForm13::FormClose()
{
    bank_ = {};
    program_.Form1->show();
}

// Plain Escape does what "Отмена" does and stops here. Escape with a modifier and the other keys
// go on to Form, which handles them in its own way.
void TForm13::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        platform::RunHandler(this, [this] { Button2Click(); });
        return;
    }
    Form::keyPressEvent(event);
}

}  // namespace editor
