/*
 * Builds the editor's main window and routes its menu and buttons to the other windows of the
 * program. The password typed here gathers in Label1 and goes to an authoring window when a task
 * kind is chosen. Opening, printing and exporting a task file share one path through the password
 * window, told apart by an AfterPassword value; importing skips that window and fills an authoring
 * window, or shows a report first. Most actions hide this window and show another, and an accepted
 * close ends the program.
 */
#include "Unit1.h"

#include "Buttons.h"
#include "EditorProgram.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "FileNames.h"
#include "Fonts.h"
#include "Form.h"
#include "MaskedEntry.h"
#include "MenuBar.h"
#include "Gift.h"
#include "MoodleXml.h"
#include "QuestionFile.h"
#include "SafeFile.h"
#include "TaskContent.h"
#include "TaskFile.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit8.h"
#include "Unit9.h"
#include "Unit10.h"
#include "Unit13.h"
#include "Unit7.h"

#include <QCloseEvent>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

namespace {
// Plain UTF-8 constants because each title serves several places: every use decodes it with
// fromUtf8, so a dialog and the message that follows it carry the same words.
const char* const ImportTitle = "Импорт из текста";
const char* const ExportTitle = "Экспорт";

QPushButton* ChoiceButton(const QString& caption, QWidget* parent)
{
    QPushButton* button = MakeButton(caption, parent);
    button->setFont(EditorFont(18));
    button->setMinimumHeight(56);
    return button;
}
}  // namespace

TForm1::TForm1(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Ломпар"));
    SetColor(QColor(192, 220, 255));

    MainMenu1 = platform::MakeMenuBar(this);
    N1 = MainMenu1->addMenu(QStringLiteral("&Файл"));
    N6 = N1->addAction(QStringLiteral("&Открыть"));
    N6->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    N7 = N1->addAction(QStringLiteral("&Импорт из текста…"));
    N7->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    N8 = N1->addAction(QStringLiteral("&Печать…"));
    N8->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    N10 = N1->addAction(QStringLiteral("&Экспорт…"));
    N9 = N1->addAction(QStringLiteral("&Результаты…"));
    N9->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    N2 = N1->addAction(QStringLiteral("В&ыход"));
    N3 = MainMenu1->addMenu(QStringLiteral("&Помощь"));
    N4 = N3->addAction(QStringLiteral("&О программе"));
    N5 = N3->addAction(QStringLiteral("&Помощь"));
    N5->setShortcut(QKeySequence(Qt::Key_F1));

    const QString prompt = QStringLiteral("Введите свой пароль (необязательно)");
    // The prompt is real text in the box, not a placeholder, so it has to be cleared by code: on a
    // click in Edit1Click, or on the first key in Edit1KeyPress.
    Edit1 = new QLineEdit(prompt, this);
    Edit1->setFont(EditorFont(16));
    platform::SetTextColor(Edit1, QColor(Qt::red));
    Edit1->setAccessibleName(QStringLiteral("Пароль"));
    // Keeps the prompt available to screen readers after the visible text has been cleared.
    Edit1->setAccessibleDescription(prompt);
    Edit1->setValidator(new platform::Cp1251Validator(Edit1));
    Edit1->installEventFilter(this);
    // Keys typed in the box arrive in Edit1KeyPress, which keeps the real characters in Label1;
    // the box itself shows only the mask.
    passwordEntry_ = new platform::MaskedEntry(Edit1, [this](QChar key) { Edit1KeyPress(key); });

    // The marker stands for "nothing typed yet". HandOver compares against this same constant, so
    // both places must change together.
    Label1.Caption = platform::FromCp1251(taskfile::NoPasswordMarker);

    Panel1 = ChoiceButton(QStringLiteral("Тест"), this);
    Panel2 = ChoiceButton(QStringLiteral("Проверочная работа"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->setContentsMargins(24, 16, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(Edit1);
    layout->addStretch();
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    setTabOrder(Edit1, Panel1);
    setTabOrder(Panel1, Panel2);
    setFixedSize(640, 320);
    Edit1->setFocus();

    OpenDialog1.Filter = QString::fromUtf8(TaskFileFilter);
    OpenDialog3.Filter = OpenDialog1.Filter;
    OpenDialog4.Filter = OpenDialog1.Filter;
    OpenDialog4.Title = QString::fromUtf8(ExportTitle);
    SaveDialog1.Title = QString::fromUtf8(ExportTitle);
    SaveDialog1.ConfirmOverwrite = true;
    FolderDialog1.Title = QStringLiteral("Папка с результатами");
    OpenDialog2.Title = QString::fromUtf8(ImportTitle);
    OpenDialog2.Filter =
        QStringLiteral("Файлы вопросов (*.txt *.gift *.xml)|*.txt;*.gift;*.xml|Все файлы (*)|*");

    connect(Panel1, &QPushButton::clicked, this, platform::Handler(this, &TForm1::Panel1Click));
    connect(Panel2, &QPushButton::clicked, this, platform::Handler(this, &TForm1::Panel2Click));
    connect(N6, &QAction::triggered, this, platform::Handler(this, &TForm1::N6Click));
    connect(N7, &QAction::triggered, this, platform::Handler(this, &TForm1::N7Click));
    connect(N8, &QAction::triggered, this, platform::Handler(this, &TForm1::N8Click));
    connect(N9, &QAction::triggered, this, platform::Handler(this, &TForm1::N9Click));
    connect(N10, &QAction::triggered, this, platform::Handler(this, &TForm1::N10Click));
    connect(N2, &QAction::triggered, this, platform::Handler(this, &TForm1::N2Click));
    connect(N4, &QAction::triggered, this, platform::Handler(this, &TForm1::N4Click));
    connect(N5, &QAction::triggered, this, platform::Handler(this, &TForm1::N5Click));
    FormCreate();
}

// Edit1KeyPress recognises the first key by this value of 1, so the counter has to be set before
// the box takes any key; the field itself starts at 0.
void TForm1::FormCreate() { KeyCounter = 1; }

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1) {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The event still goes on to the box through the base call below, so the click also
            // places the cursor as usual.
            platform::RunHandler(this, [this] { Edit1Click(); });
        } else if (event->type() == QEvent::FocusIn) {
            // The prompt stays unselected, whichever way the box is entered.
            Edit1->event(event);
            // The box has to handle the focus first, since entering it by Tab selects its text;
            // only then is there a selection to drop. Calling event() directly does not pass
            // through this filter again, and returning true keeps the box from getting the same
            // event twice.
            Edit1->deselect();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void TForm1::Edit1Click() { Edit1->clear(); }

// The counter is tested on both sides of its increment. For a first key "a" it is 1, so the prompt
// goes; it becomes 2, so the marker goes; then "a" is taken. For the next key it is 2 and then 3,
// and neither is cleared again.
void TForm1::Edit1KeyPress(QChar key)
{
    if (KeyCounter == 1)
        Edit1->clear();  // the prompt
    ++KeyCounter;
    if (passwordEntry_->EraseOnBackspace(Label1.Caption))
        return;
    // Has to come before Take, or the first character would join the marker text instead of
    // starting a password.
    if (KeyCounter == 2)
        Label1.Caption.clear();  // the no-password marker
    passwordEntry_->Take(key, Label1.Caption);
}

// A buffer still holding the marker means nothing was typed: the holder
// keeps whatever it has.
void TForm1::HandOver(platform::HiddenLabel& holder, QWidget* authoringWindow)
{
    if (Label1.Caption != platform::FromCp1251(taskfile::NoPasswordMarker))
        holder.Caption = Label1.Caption;
    hide();
    authoringWindow->show();
}

// Each authoring window keeps the password in a label of its own: Label7 in Form4, Label1 in
// Form5.
void TForm1::Panel1Click() { HandOver(program_.Form4->Label7, program_.Form4.get()); }

void TForm1::Panel2Click() { HandOver(program_.Form5->Label1, program_.Form5.get()); }

// After a cancel the dialog still holds the name chosen last, and that file
// is read again.
void TForm1::N6Click()
{
    // Only the name's copy for Form8 depends on the answer; the call below runs either way, and
    // with no file ever chosen the empty name stops in OpenChosenFile.
    if (OpenDialog1.Execute(this))
        TakeChosenName(OpenDialog1.FileName);
    OpenChosenFile(OpenDialog1.FileName);
}

void TForm1::OpenFile(const QString& fileName)
{
    // Stored in the dialog as well, so that a later cancelled "Открыть" reads this file again.
    OpenDialog1.FileName = fileName;
    TakeChosenName(fileName);
    OpenChosenFile(fileName);
}

// The password window reads the file again by this name; a cancelled dialog
// leaves it holding the last choice.
void TForm1::TakeChosenName(const QString& fileName)
{
    program_.Form8->Label1.Caption = fileName;
}

void TForm1::OpenChosenFile(const QString& fileName)
{
    if (!fileName.isEmpty())
        OpenBehindPassword(fileName, AfterPassword::LineEditor);
}

// The password window reads the file named in its holder: the one read
// here, whichever menu item chose it last.
void TForm1::OpenBehindPassword(const QString& fileName, AfterPassword next)
{
    // `next` tells the password window what follows: the line editor, printing or the export.
    // `this` names the window that asked, as the results window passes itself for its own task
    // file.
    program_.Form8->OpenChosen(this, fileName, next);
}

// A refused file changes nothing; an accepted one in the project's own
// format goes on as "Тест" or "Проверочная работа" would, and its questions
// are then typed in. A bank of another program shows its report first. A
// file that cannot be read at all is the error box's, with its standard text.
void TForm1::N7Click()
{
    if (!OpenDialog2.Execute(this) || OpenDialog2.FileName.isEmpty())
        return;
    questionxml::QuestionFile file;
    try {
        // Only ImportError is answered here, with its own message; any other exception leaves this
        // method for the handler wrapper it was connected through.
        file = questionxml::ReadQuestionFile(platform::EncodeFileName(OpenDialog2.FileName).toStdString());
    } catch (const questionimport::ImportError& error) {
        platform::ShowMessageBox(this, QString::fromUtf8(ImportTitle), QString::fromUtf8(error.what()));
        return;
    }
    if (file.format == questionimport::QuestionFormat::Own)
        OpenImported(file.own);
    else
        program_.Form13->ShowReport(OpenDialog2.FileName, std::move(file.bank));
}

// The options are set before the authoring window opens. Just three fields are copied, so the rest
// of Form7's options stay; a false value switches its option off. Without `options`, as from
// N7Click, Form7 is not touched.
void TForm1::OpenImported(const questionimport::ImportedQuestions& imported, const taskfile::TaskOptions* options)
{
    if (options) {
        taskfile::TaskOptions& taskOptions = program_.Form7->Options;
        taskOptions.lenient = options->lenient;
        taskOptions.severalAnswers = options->severalAnswers;
        taskOptions.shuffleAnswers = options->shuffleAnswers;
    }
    // Any kind other than Check opens as a test. The button's handler runs first, so the password
    // is handed over and the window is shown before it receives the questions.
    if (imported.kind == taskfile::TaskKind::Check) {
        Panel2Click();
        program_.Form5->TakeImportedQuestions(imported.questions);
    } else {
        Panel1Click();
        program_.Form4->TakeImportedQuestions(imported.questions);
    }
}

// Unlike "Открыть", a cancelled dialog prints nothing.
void TForm1::N8Click()
{
    if (!OpenDialog3.Execute(this) || OpenDialog3.FileName.isEmpty())
        return;
    OpenBehindPassword(OpenDialog3.FileName, AfterPassword::Print);
}

// Like "Печать…": a cancelled dialog exports nothing.
void TForm1::N10Click()
{
    if (!OpenDialog4.Execute(this) || OpenDialog4.FileName.isEmpty())
        return;
    OpenBehindPassword(OpenDialog4.FileName, AfterPassword::Export);
}

// The main window is back before anything is asked, so that a failure or a
// cancel leaves the teacher where the export began.
void TForm1::ExportTaskFile(const QString& fileName)
{
    show();
    platform::RunHandler(this, [&] {
        // Read before any question is put to the teacher, so an unreadable file or one of unknown
        // kind fails at once. The exception thrown below leaves the lambda into RunHandler.
        const taskfile::TaskContent content = taskfile::ReadTaskContent(platform::EncodeFileName(fileName).toStdString());
        if (content.kind == taskfile::TaskKind::Unknown)
            throw questionimport::ExportError("В файле не указан вид задания, ни тест, ни проверочная работа: "
                                              "вопросы не прочесть.");
        // The answer is the index in this list, 0 for GIFT and 1 for Moodle XML, and negative when
        // nothing was chosen; reordering the list would swap the formats.
        const int format = platform::ChooseOne(this, QString::fromUtf8(ExportTitle),
                                               QStringLiteral("В каком формате сохранить вопросы?"),
                                               {QStringLiteral("GIFT"), QStringLiteral("Moodle XML")});
        if (format < 0)
            return;
        const bool gift = format == 0;
        const QFileInfo task(fileName);
        // Only the last suffix is dropped: "a.b.zdn" gives "a.b". A file named just ".zdn" has an
        // empty base name, so its full name is used instead.
        const QString name = task.completeBaseName().isEmpty() ? task.fileName() : task.completeBaseName();
        // The dialog is reused between exports, so filter, extension and name are all set anew to
        // match the chosen format.
        SaveDialog1.Filter = gift ? QStringLiteral("GIFT (*.gift.txt)|*.gift.txt|Все файлы (*)|*")
                                  : QStringLiteral("Moodle XML (*.xml)|*.xml|Все файлы (*)|*");
        SaveDialog1.DefaultExt = gift ? QStringLiteral("gift.txt") : QStringLiteral("xml");
        // Proposes a name beside the task file: "test.zdn" becomes "test.gift.txt" or "test.xml"
        // in the same folder.
        SaveDialog1.FileName = task.dir().filePath(name + (gift ? QStringLiteral(".gift.txt") : QStringLiteral(".xml")));
        if (!SaveDialog1.Execute(this) || SaveDialog1.FileName.isEmpty())
            return;
        const questionimport::ExportedTask exported{content.kind, content.questions, content.options};
        // The whole export is built in memory first, so a failure while writing the format leaves
        // the chosen file untouched.
        const std::string bytes = gift ? questionimport::WriteGift(exported) : questionxml::WriteMoodleXml(exported);
        files::SaveFileSafely(platform::EncodeFileName(SaveDialog1.FileName).toStdString(), bytes);
    });
}

void TForm1::N9Click()
{
    if (!FolderDialog1.Execute(this))
        return;
    // The first step of reading runs inside this call, before the results window is visible; a
    // folder that needs longer is read on from that window's timer.
    program_.Form10->LoadFolder(FolderDialog1.Folder);
    hide();
    program_.Form10->show();
}

// Goes through closeEvent, so the menu item and the window's own close button end the program the
// same way.
void TForm1::N2Click() { close(); }

void TForm1::N4Click()
{
    hide();
    program_.Form2->show();
}

void TForm1::N5Click()
{
    hide();
    program_.Form3->show();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The base class decides first whether the close is accepted; a refused one keeps the program
    // running. Hiding the window to show another sends no close event, so it never gets here.
    Form::closeEvent(event);
    if (event->isAccepted())
        program_.End();
}

}  // namespace editor
