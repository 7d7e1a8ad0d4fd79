// Renders every window of both programs, each in a typical state with Russian
// texts, to docs/screenshots/<program>-<window>.png. Run on the offscreen
// platform by ./screenshots.sh; the windows are driven with the keys and
// clicks the tests use, so a shot shows what a user would see.
//
// Every step checks that it reached the window it meant to: a failed step
// stops the program instead of saving a picture of the wrong state.
#include "tests/editor/EditorHarness.h"

#include "Application.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using playertest::CheckBody;
using playertest::TestBody;
using playertest::TestQuestion;
using playertest::TypeText;
using playertest::WriteTaskFile;
using editortest::TypeAnswer;
using editortest::TypeQuestion;

// Set once in main from the first argument, before any window is opened; Shoot builds its file
// paths from it.
QDir outputFolder;

// Marked noreturn so callers need no fallback path, and a hook called from deep inside a program
// can end the run. The exit status 1 tells the calling script that the set of pictures is
// incomplete.
[[noreturn]] void Fail(const QString& what)
{
    std::fprintf(stderr, "screenshots: %s\n", qPrintable(what));
    std::exit(1);
}

// Polls the condition while Qt keeps processing events, so a window opened by a queued event can
// still appear. A condition that already holds returns at once; one still false after 5000 ms ends
// the run.
void WaitFor(const std::function<bool()>& condition, const QString& what)
{
    if (!QTest::qWaitFor(condition, 5000))
        Fail(QStringLiteral("timed out waiting for ") + what);
}

// With no position given, the click lands in the middle of the widget.
void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Lets the window settle (layouts, deferred focus, timers due now) and saves it.
void Shoot(QWidget* window, const QString& name)
{
    // Visibility comes first because the callers trigger a window and shoot it straight away; only
    // then can exposure and the settling pause mean anything.
    WaitFor([window] { return window->isVisible(); }, name + QStringLiteral(" shown"));
    if (!QTest::qWaitForWindowExposed(window))
        Fail(name + QStringLiteral(" never exposed"));
    QTest::qWait(50);
    const QString path = outputFolder.filePath(name + QStringLiteral(".png"));
    // grab() renders the widget itself, so nothing else on the screen gets into the picture.
    // save() picks the format from the .png suffix and returns false when it cannot write.
    if (!window->grab().save(path))
        Fail(QStringLiteral("cannot write ") + path);
    std::printf("%s %dx%d\n", qPrintable(path), window->width(), window->height());
}

// Six letters, used for every task file. The password windows are shot after left(4), "Паро", and
// mid(4), "ль", then completes the entry, so the two calls must keep splitting at the same place.
const QString Password = QStringLiteral("Пароль");

// The last number of each entry is the zero-based index of the right answer: 1 is "Москва", 1 is
// "56" and 2 is "Л. Н. Толстой". ShootPlayer's clicks and ShootEditor's mark panel depend on this
// order.
QList<TestQuestion> TestQuestions()
{
    return {
        {QStringLiteral("Какой город является столицей Российской Федерации?"),
         {QStringLiteral("Санкт-Петербург"), QStringLiteral("Москва"), QStringLiteral("Казань"),
          QStringLiteral("Новосибирск")},
         1},
        {QStringLiteral("Сколько будет 7 * 8?"),
         {QStringLiteral("54"), QStringLiteral("56"), QStringLiteral("64"), QStringLiteral("48")},
         1},
        {QStringLiteral("Кто написал роман «Война и мир»?"),
         {QStringLiteral("Ф. М. Достоевский"), QStringLiteral("А. С. Пушкин"),
          QStringLiteral("Л. Н. Толстой"), QStringLiteral("Н. В. Гоголь")},
         2},
    };
}

QList<playertest::CheckQuestion> CheckQuestions()
{
    return {
        {QStringLiteral("Назовите самую длинную реку Европы."), QStringLiteral("Волга")},
        {QStringLiteral("Сколько сторон у шестиугольника?"), QStringLiteral("6")},
    };
}

// Each block builds its own PlayerProgram, which is destroyed at the closing brace, so the check
// run starts from fresh windows. References to forms must not outlive their block.
void ShootPlayer(const QTemporaryDir& folder)
{
    const QString testFile = folder.filePath(QStringLiteral("test.zdn"));
    const QString checkFile = folder.filePath(QStringLiteral("check.zdn"));
    WriteTaskFile(testFile, TestBody(Password, TestQuestions()));
    WriteTaskFile(checkFile, CheckBody(Password, CheckQuestions()));

    {
        player::PlayerProgram program;
        program.Form1->show();
        Shoot(program.Form1.get(), QStringLiteral("player-main"));
        program.Form1->OpenFile(testFile);
        player::TForm2& run = *program.Form2;
        Shoot(&run, QStringLiteral("player-test"));

        // Two right, one wrong, so the review shows both kinds of row.
        const std::array<QRadioButton*, 4> radios{run.RadioButton1, run.RadioButton2,
                                                  run.RadioButton3, run.RadioButton4};
        // Against the right indexes 1, 1, 2, the clicks 1, 1, 0 give two hits and a miss on the
        // last question. The count must match the number of questions, since the password window
        // is expected right after the third Button2 click.
        for (const int answer : {1, 1, 0}) {
            QRadioButton* radio = radios[std::size_t(answer)];
            // A radio button reacts only on its indicator and label, so a click in the middle of a
            // wide one with short text could miss. Eight pixels from the left, at half height,
            // hits the indicator.
            QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
            Click(run.Button2);
        }
        player::TForm4& gate = *program.Form4;
        WaitFor([&gate] { return gate.isVisible(); }, QStringLiteral("the password window"));
        // Being visible is not enough for typing: keyboard focus needs the active window.
        if (!QTest::qWaitForWindowActive(&gate))
            Fail(QStringLiteral("the password window never active"));
        TypeText(gate.Edit1, Password.left(4));
        Shoot(&gate, QStringLiteral("player-gate"));
        TypeText(gate.Edit1, Password.mid(4));
        // The button is awaited only after the full password is in, because the click needs it on
        // screen.
        WaitFor([&gate] { return gate.Button1->isVisible(); }, QStringLiteral("\"ОК\""));
        Click(gate.Button1);
        Shoot(program.Form5.get(), QStringLiteral("player-result"));
        Click(program.Form5->Button2);
        Shoot(program.Form6.get(), QStringLiteral("player-review"));
    }
    {
        player::PlayerProgram program;
        program.Form1->show();
        program.Form1->OpenFile(checkFile);
        player::TForm3& check = *program.Form3;
        WaitFor([&check] { return check.isVisible(); }, QStringLiteral("the knowledge check"));
        TypeText(check.Edit1, QStringLiteral("Волга"));
        Shoot(&check, QStringLiteral("player-check"));
    }
}

void ShootEditor(const QTemporaryDir& folder)
{
    {
        editor::EditorProgram program;
        editor::TForm1& main = *program.Form1;
        main.show();
        Shoot(&main, QStringLiteral("editor-main"));
        // Triggering the action directly runs the menu command without opening the menu.
        main.N4->trigger();
        Shoot(program.Form2.get(), QStringLiteral("editor-about"));
        Click(program.Form2->Button1);
        // The next command belongs to the main window, so the run waits until that window is back.
        WaitFor([&main] { return main.isVisible(); }, QStringLiteral("the main window after About"));
        main.N5->trigger();
        Shoot(program.Form3.get(), QStringLiteral("editor-help"));
        Click(program.Form3->Button1);
        WaitFor([&main] { return main.isVisible(); }, QStringLiteral("the main window after Help"));

        TypeText(main.Edit1, Password);
        Click(main.Panel1);
        editor::TForm4& test = *program.Form4;
        WaitFor([&test] { return test.isVisible(); }, QStringLiteral("the test authoring window"));
        const TestQuestion question = TestQuestions().first();
        TypeQuestion(test.Memo1, question.text);
        // Box i takes answer i, and the mark panel below uses the same numbering, so the panel at
        // question.correct (1 here) marks "Москва". The loop relies on the question having four
        // answers.
        for (int i = 0; i < 4; ++i)
            TypeAnswer(test.AnswerBoxes()[std::size_t(i)], question.answers[i]);
        Click(test.MarkPanels()[std::size_t(question.correct)]);
        Shoot(&test, QStringLiteral("editor-test"));
        Click(test.Button6);
        Shoot(program.Form7.get(), QStringLiteral("editor-criteria"));
    }
    {
        editor::EditorProgram program;
        program.Form1->show();
        Click(program.Form1->Panel2);
        editor::TForm5& check = *program.Form5;
        WaitFor([&check] { return check.isVisible(); }, QStringLiteral("the check authoring window"));
        const playertest::CheckQuestion question = CheckQuestions().first();
        TypeQuestion(check.Memo1, question.text);
        TypeAnswer(check.Edit1, question.expected);
        Shoot(&check, QStringLiteral("editor-check"));
    }
    {
        const QString testFile = folder.filePath(QStringLiteral("lines.zdn"));
        WriteTaskFile(testFile, TestBody(Password, TestQuestions()));
        std::optional<QString> answer = testFile;
        // Replaces the hook from main, so the open command receives this file instead of no
        // choice. The lambda holds a reference to answer, which must therefore live until the hook
        // is cleared at the end of the block.
        platform::SetFileDialogHook([&answer](const platform::FileDialogRequest&) { return answer; });
        editor::EditorProgram program;
        program.Form1->show();
        program.Form1->N6->trigger();
        editor::TForm8& gate = *program.Form8;
        WaitFor([&gate] { return gate.isVisible(); }, QStringLiteral("the password window"));
        TypeText(gate.Edit1, Password.left(4));
        Shoot(&gate, QStringLiteral("editor-password"));
        TypeText(gate.Edit1, Password.mid(4));
        // No button is clicked here, unlike in the player: the last letter of the password alone
        // is expected to bring up the next window.
        Shoot(program.Form6.get(), QStringLiteral("editor-lines"));
        platform::SetFileDialogHook({});
    }
    {
        const QString testFile = folder.filePath(QStringLiteral("Контрольная.zdn"));
        WriteTaskFile(testFile, TestBody(Password, TestQuestions()));
        std::optional<QString> answer = testFile;
        platform::SetFileDialogHook([&answer](const platform::FileDialogRequest&) { return answer; });
        editor::EditorProgram program;
        program.Form1->show();
        program.Form1->N8->trigger();
        // Typed in one go, since the password window already has its picture from the block above.
        TypeText(program.Form8->Edit1, Password);
        editor::TForm9& print = *program.Form9;
        WaitFor([&print] { return print.isVisible(); }, QStringLiteral("the print window"));
        Shoot(&print, QStringLiteral("editor-print"));
        platform::SetFileDialogHook({});
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    platform::SetUpApplication(application, QStringLiteral("screenshots"));
    // Checked after QApplication is built, because that removes the options Qt itself understands,
    // such as -platform, from argc and argv. What is left at index 1 is the folder.
    if (argc < 2)
        Fail(QStringLiteral("usage: screenshots OUTPUT_FOLDER"));
    outputFolder.setPath(QString::fromLocal8Bit(argv[1]));
    // Creates the folder itself along with missing parents, and also succeeds when it already
    // exists.
    if (!outputFolder.mkpath(QStringLiteral(".")))
        Fail(QStringLiteral("cannot make ") + outputFolder.path());

    // No modal box may wait for a click nobody gives: an error box stops the run.
    platform::SetErrorBoxHook([](const QString& text) { Fail(QStringLiteral("error box: ") + text); });
    // By default a file dialog returns no file; the blocks that open one install their own answer
    // first.
    platform::SetFileDialogHook([](const platform::FileDialogRequest&) {
        return std::optional<QString>();
    });
    platform::SetQuestionBoxHook([](const QString&, const QString& text) -> bool {
        Fail(QStringLiteral("question box: ") + text);
        // Not reached, since Fail does not return; it only completes the bool signature.
        return false;
    });

    // Holds the generated task files for both programs and is deleted with its contents when main
    // returns.
    QTemporaryDir folder;
    if (!folder.isValid())
        Fail(QStringLiteral("no temporary folder"));
    ShootPlayer(folder);
    ShootEditor(folder);
    return 0;
}
