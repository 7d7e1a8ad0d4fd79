// Any bytes as a task file, through the whole player as a student uses it:
// the program starts with the file named, the kind dispatch runs, every
// question is answered to the end, the password gate is passed with the
// stored password, and the result and the review are shown (the grade lines
// are read only there). Error boxes are fine; a crash, a leak or a sanitizer
// report is not.
#include "FuzzSupport.h"

#include "tests/player/PlayerHarness.h"

namespace {

// Enough to run every kind of block many times over, and little enough that
// one input stays far below the time limit however it is laid out.
constexpr int MaxQuestions = 300;
// Typing an expected answer whole would only repeat the same key handling.
constexpr int TypedAnswerLength = 12;

using playertest::TypeText;

void ChooseAnswer(QRadioButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
}

// Answers question after question: answer а, б, в, г or none in turn.
// False when the test is longer than this target runs.
bool RunTest(player::PlayerProgram& program)
{
    player::TForm2& run = *program.Form2;
    const std::array<QRadioButton*, 4> answers{run.RadioButton1, run.RadioButton2,
                                               run.RadioButton3, run.RadioButton4};
    for (int question = 0; run.isVisible(); ++question) {
        if (question == MaxQuestions)
            return false;
        if (question % 5 < 4)
            ChooseAnswer(answers[std::size_t(question % 5)]);
        QTest::mouseClick(run.Button2, Qt::LeftButton);
    }
    return true;
}

// Types the start of the expected answer into every question's box: short
// expected answers are typed right, the rest wrong.
bool RunCheck(player::PlayerProgram& program)
{
    player::TForm3& run = *program.Form3;
    const player::PlayerLines& lines = program.Form1->TaskLines;
    for (int question = 1; run.isVisible(); ++question) {
        if (question > MaxQuestions)
            return false;
        TypeText(run.Edit1, lines.Get(2 * question + 1).left(TypedAnswerLength));
        QTest::mouseClick(run.Button1, Qt::LeftButton);
    }
    return true;
}

// Lets the gate's timer pass a task without a password, or types the stored
// password and presses "ОК". False when the gate cannot be passed: a stored
// password that is empty can never be typed.
bool PassGate(player::PlayerProgram& program)
{
    player::TForm4& gate = *program.Form4;
    if (!gate.isVisible())
        return true;
    fuzz::WaitForTimer(gate.Timer1);
    if (gate.isVisible()) {
        TypeText(gate.Edit1, gate.Label1.Caption);
        if (gate.Button1->isVisible())
            QTest::mouseClick(gate.Button1, Qt::LeftButton);
    }
    return !gate.isVisible();
}

void ShowResultAndReview(player::PlayerProgram& program)
{
    if (!program.Form5->isVisible())
        fuzz::Broken("the run ended without the result", QStringLiteral("gate passed, no result"));
    const bool reviewShown = program.Form1->Options.showReview;
    if (program.Form5->Button2->isVisible() != reviewShown)
        fuzz::Broken("\"Ошибки\" shown against the task's options");
    if (!reviewShown)
        return;
    QTest::mouseClick(program.Form5->Button2, Qt::LeftButton);
    if (!program.Form6->isVisible() || !program.Form6->StringGrid1->Table())
        fuzz::Broken("\"Ошибки\" did not show the review grid");
}

void Play(player::PlayerProgram& program)
{
    fuzz::WaitForTimer(program.Form1->Timer2);
    bool finished = false;
    if (program.Form2->isVisible())
        finished = RunTest(program);
    else if (program.Form3->isVisible())
        finished = RunCheck(program);
    if (finished && PassGate(program))
        ShowResultAndReview(program);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Application();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::ScratchPath(QStringLiteral("task.zdn"));
    fuzz::WriteFile(path, fuzz::Bytes(data, size));
    {
        fuzz::Seams seams;
        std::unique_ptr<player::PlayerProgram> program = player::StartPlayer(fuzz::Application(), path);
        // The plan is drawn as the run begins: the same input, the same run.
        program->Random.seed(static_cast<std::uint32_t>(size));
        Play(*program);
    }
    fuzz::Settle();
    return 0;
}
