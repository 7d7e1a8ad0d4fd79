#include "Unit1.h"

#include "Encoding.h"
#include "FileNames.h"
#include "Journal.h"
#include "MenuBar.h"
#include "ErrorBox.h"
#include "PlayerProgram.h"
#include "Questions.h"
#include "TaskFile.h"
#include "TaskFileReader.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit5.h"
#include "Unit7.h"
#include "WrappingPlaces.h"

#include <QCloseEvent>
#include <QFile>
#include <QMenuBar>
#include <QVBoxLayout>

#include <array>

namespace player {

namespace {
const char* const TaskFileFilter = "Файлы ЛОМПАРа (*.zdn)|*.zdn";
}

TForm1::TForm1(PlayerProgram& program)
    : TaskLines(program.TaskRun.Lines()), Options(program.TaskRun.Options()), Plan(program.TaskRun.Plan()),
      program_(program)
{
    setWindowTitle(QStringLiteral("Открытие файла с заданиями"));
    SetColor(QColor(192, 192, 192));
    resize(480, 240);

    MainMenu1 = platform::MakeMenuBar(this);
    N1 = MainMenu1->addMenu(QStringLiteral("&Файл"));
    N2 = N1->addAction(QStringLiteral("&Открыть"));
    N2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    N3 = N1->addAction(QStringLiteral("В&ыход"));
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addStretch();

    OpenDialog1.Filter = QString::fromUtf8(TaskFileFilter);
    Timer2.setSingleShot(true);
    Timer2.setInterval(1);

    connect(N2, &QAction::triggered, this, platform::Handler(this, &TForm1::N2Click));
    connect(N3, &QAction::triggered, this, platform::Handler(this, &TForm1::N3Click));
    connect(&Timer2, &QTimer::timeout, this, platform::Handler(this, &TForm1::Timer2Timer));
    FormCreate();
}

void TForm1::FormCreate()
{
    LineCounter = 0;
    kindDispatchEnabled_ = true;
    Timer2.start();
}

void TForm1::N2Click()
{
    if (OpenDialog1.Execute(this))
        OpenChosenFile(OpenDialog1.FileName);
}

void TForm1::OpenFile(const QString& fileName)
{
    OpenDialog1.FileName = fileName;
    OpenChosenFile(fileName);
}

void TForm1::OpenChosenFile(const QString& fileName)
{
    if (!fileName.isEmpty())
        LoadTaskFile(fileName);
}

// Whatever was stored before a read error stays, and the dispatch still looks
// at it, so the run starts with what could be read.
void TForm1::LoadTaskFile(const QString& fileName)
{
    taskfile::TaskFileReader reader;
    reader.OpenTaskFile(platform::EncodeFileName(fileName).toStdString());
    struct DispatchAfterLoad {
        TForm1* form;
        ~DispatchAfterLoad()
        {
            if (form->kindDispatchEnabled_)
                form->Timer2.start();
        }
    } dispatch{this};

    try {
        // The grade holders take each file's lines before its body is read.
        program_.TaskRun.Load(reader, fileName, [this] { WriteGradeLines(); },
                              !JournalFolder().isEmpty());
    } catch (...) {
        CountStoredLines();
        throw;
    }
    CountStoredLines();
}

void TForm1::WriteGradeLines()
{
    TForm5& result = *program_.Form5;
    const taskfile::GradeLineTexts& gradeLines = program_.TaskRun.GradeLines();
    const std::array<platform::HiddenLabel*, taskfile::GradeLineCount> holders{
        &result.Label12, &result.Label11, &result.Label10, &result.Label9, &result.Label8};
    for (std::size_t i = 0; i < holders.size(); ++i)
        holders[i]->Caption = platform::FromCp1251(gradeLines[i]);
}

// Every line the read stored takes its turn at the line counter.
void TForm1::CountStoredLines()
{
    // Count() includes the trailing empty entry: with 10 lines stored it is 11, and the loop stops
    // at 10.
    while (LineCounter < TaskLines.Count() - 1)
        StoreBodyLine();
}

// The body line stored at the line counter: the first lines also go to the
// run windows that show or check them first, whatever the task's kind (the
// password reaches the gate by way of the test run window's holder).
void TForm1::StoreBodyLine()
{
    constexpr int firstQuestion = taskfile::CheckQuestionEntry(1);
    if (LineCounter == taskfile::PasswordEntry)
        program_.Form2->Label3.Caption = TaskLines.Get(taskfile::PasswordEntry);
    else if (LineCounter == firstQuestion)
        program_.Form3->SetQuestionText(TaskLines.Shown(firstQuestion, QuestionShownLimit));
    else if (LineCounter == firstQuestion + 1)
        program_.Form3->Label3.Caption = platform::FromCp1251(
            taskfile::QuestionLinesAt(TaskLines, taskfile::TaskKind::Check, 1).expected);
    ++LineCounter;
}

void TForm1::N3Click() { close(); }

// The kind dispatch: a handler of its own on the 1 ms timer after start-up
// and after every load, never a step of the load.
void TForm1::Timer2Timer()
{
    if (!kindDispatchEnabled_)
        return;
    Run& run = program_.TaskRun;
    const taskfile::TaskKind kind = run.Kind();
    if (kind == taskfile::TaskKind::Unknown)
        return;
    kindDispatchEnabled_ = false;
    run.DrawPlan(program_.Random);
    if (kind == taskfile::TaskKind::Test) {
        // The test run window opens with its first question already shown.
        TForm2& testRun = *program_.Form2;
        testRun.ShowQuestion();
        hide();
        program_.Form7->BeginRun(&testRun);
    } else {
        // The load handed question 1 over already; a plan may begin elsewhere.
        if (run.Plan().questions.front() != 1) {
            const taskfile::QuestionLines first = run.Question();
            program_.Form3->SetQuestionText(platform::FromCp1251Cut(first.text, QuestionShownLimit));
            program_.Form3->Label3.Caption = platform::FromCp1251(first.expected);
        }
        hide();
        program_.Form7->BeginRun(program_.Form3.get());
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The base class decides first; a refused close leaves the program running.
    Form::closeEvent(event);
    if (event->isAccepted())
        program_.End();
}

}  // namespace player
