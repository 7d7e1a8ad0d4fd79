// An authored task (AuthoredTaskInput.h) through the editor's writer and
// back through the player's load: every question, answer, correct letter
// and expected answer, the password and the grade lines must come back
// exactly as written, in the player's task line list and in its run windows,
// and answering every question right must count every answer right.
#include "AuthoredTaskInput.h"
#include "FuzzSupport.h"

#include "tests/editor/EditorHarness.h"

#include "VerbatimText.h"
#include "WrappingPlaces.h"

namespace {

using editortest::Editor;
using playertest::Player;

QString Padded(int threshold) { return QStringLiteral("%1").arg(threshold, 3, 10, QLatin1Char('0')); }

// The five grade lines the writer is to write, grade 5 first.
QStringList GradeLines(const fuzz::AuthoredTask& task)
{
    QStringList lines;
    for (int grade = 5; grade >= 1; --grade)
        lines << Padded(task.thresholds[std::size_t(grade - 1)]) + QStringLiteral(" - %1").arg(grade);
    return lines;
}

QString StoredPassword(const fuzz::AuthoredTask& task)
{
    return task.password.isEmpty() ? playertest::NoPassword() : task.password;
}

// The slots filled the way the window's own handlers fill them: the shown
// slot 1 in the question box and the answer boxes, the others in the tables
// "Следующий" stores them in, the mark as a "+" panel sets it.
void FillTestSlots(editor::TForm4& form, const fuzz::AuthoredTask& task)
{
    for (qsizetype q = 0; q < task.questions.size(); ++q) {
        const int slot = int(q) + 1;
        form.Questions[slot] = task.questions[q].text;
        for (std::size_t i = 0; i < 4; ++i)
            form.Answers[slot][i] = task.questions[q].answers[i];
        form.Marks[slot].fill(false);
        form.Marks[slot][std::size_t(task.questions[q].correct)] = true;
    }
    form.PlaceholderFlag = 2;
    form.Memo1->SetText(form.Questions[1]);
    for (std::size_t i = 0; i < 4; ++i)
        form.AnswerBoxes()[i]->setText(form.Answers[1][i]);
}

void FillCheckSlots(editor::TForm5& form, const fuzz::AuthoredTask& task)
{
    for (qsizetype q = 0; q < task.questions.size(); ++q) {
        form.Questions[int(q) + 1] = task.questions[q].text;
        form.Answers[int(q) + 1] = task.questions[q].expected;
    }
    form.PlaceholderFlag = 2;
    form.Memo1->SetText(form.Questions[1]);
    form.Edit1->setText(form.Answers[1]);
}

// The teacher's road: the password typed in the main window, "Тест" or
// "Проверочная работа", the slots, "Готово", the thresholds, "Готово" and
// the save dialog answering `path`.
void Author(const fuzz::AuthoredTask& task, const QString& path)
{
    Editor editor;
    if (!task.password.isEmpty())
        editor.f1().Label1.Caption = task.password;
    if (task.check) {
        Editor::Click(editor.f1().Panel2);
        FillCheckSlots(editor.f5(), task);
        Editor::Click(editor.f5().Button6);
    } else {
        Editor::Click(editor.f1().Panel1);
        FillTestSlots(editor.f4(), task);
        Editor::Click(editor.f4().Button6);
    }
    editor::TForm7& criteria = editor.f7();
    const std::array<platform::HiddenLabel*, 5> holders{&criteria.Label3, &criteria.Label4, &criteria.Label5,
                                                        &criteria.Label6, &criteria.Label7};
    for (std::size_t grade = 0; grade < 5; ++grade)
        holders[grade]->Caption = QString::number(task.thresholds[grade]);
    editor.dialogAnswer = path;
    Editor::Click(criteria.Button1);
    // A password is typed again before the save, key by key.
    if (editor.program->Form12->isVisible()) {
        playertest::TypeText(editor.program->Form12->Edit1, task.password);
        Editor::Click(editor.program->Form12->Button1);
    }
    if (!editor.errors.isEmpty() || !editor.program->Ended())
        fuzz::Broken("the editor did not write the task", editor.errors.join(QLatin1Char('\n')));
}

void Expect(const char* what, int question, const QString& got, const QString& expected)
{
    if (got != expected)
        fuzz::Broken(what, QStringLiteral("question %1\n   got: %2\nwanted: %3")
                               .arg(question)
                               .arg(fuzz::Visible(got), fuzz::Visible(expected)));
}

// The task line list holds every line as written, and nothing more.
void CheckLoadedLines(const player::PlayerLines& lines, const fuzz::AuthoredTask& task)
{
    Expect("kind marker", 0, lines.Get(0), task.check ? playertest::CheckMarker() : playertest::TestMarker());
    Expect("password line", 0, lines.Get(1), StoredPassword(task));
    int entry = 2;
    for (qsizetype q = 0; q < task.questions.size(); ++q) {
        const fuzz::AuthoredQuestion& question = task.questions[q];
        const int number = int(q) + 1;
        Expect("question line", number, lines.Get(entry++), question.text);
        if (task.check) {
            Expect("expected answer line", number, lines.Get(entry++), question.expected);
            continue;
        }
        for (int i = 0; i < 4; ++i)
            Expect("answer line", number, lines.Get(entry++),
                   playertest::Prefix(i) + question.answers[std::size_t(i)]);
        Expect("correct-answer line", number, lines.Get(entry++), playertest::CorrectLine(question.correct));
    }
    if (lines.Count() != entry + 1)
        fuzz::Broken("lines after the last question", QStringLiteral("%1 entries, wanted %2")
                                                          .arg(lines.Count()).arg(entry + 1));
}

QString ShownQuestion(const QString& text)
{
    return player::DisplayText(platform::CutText(text, player::QuestionShownLimit));
}

// Each question as the test window shows it, answered right.
void RunTest(player::TForm2& run, const fuzz::AuthoredTask& task)
{
    const std::array<QRadioButton*, 4> answers{run.RadioButton1, run.RadioButton2, run.RadioButton3,
                                               run.RadioButton4};
    for (qsizetype q = 0; q < task.questions.size(); ++q) {
        const fuzz::AuthoredQuestion& question = task.questions[q];
        const int number = int(q) + 1;
        if (!run.isVisible())
            fuzz::Broken("the test ended early", QStringLiteral("at question %1").arg(number));
        Expect("question shown", number, run.StaticText1->text(), ShownQuestion(question.text));
        for (int i = 0; i < 4; ++i)
            Expect("answer caption", number, player::Caption(answers[std::size_t(i)]),
                   playertest::Prefix(i) + question.answers[std::size_t(i)]);
        QRadioButton* right = answers[std::size_t(question.correct)];
        QTest::mouseClick(right, Qt::LeftButton, Qt::NoModifier, QPoint(8, right->height() / 2));
        QTest::mouseClick(run.Button2, Qt::LeftButton);
    }
}

// Each question as the knowledge-check window shows it, with the expected
// answer put into the box as a paste would.
void RunCheck(player::TForm3& run, const fuzz::AuthoredTask& task)
{
    for (qsizetype q = 0; q < task.questions.size(); ++q) {
        const int number = int(q) + 1;
        if (!run.isVisible())
            fuzz::Broken("the knowledge check ended early", QStringLiteral("at question %1").arg(number));
        Expect("question shown", number, run.StaticText1->text(), ShownQuestion(task.questions[q].text));
        run.Edit1->setText(task.questions[q].expected);
        QTest::mouseClick(run.Button1, Qt::LeftButton);
    }
}

void Play(const fuzz::AuthoredTask& task, const QString& path)
{
    Player player;
    player.f1().show();
    player.Open(path);
    fuzz::WaitForTimer(player.f1().Timer2);
    if (!player.errors.isEmpty())
        fuzz::Broken("the player reported an error", player.errors.join(QLatin1Char('\n')));
    CheckLoadedLines(player.f1().TaskLines, task);
    const QStringList grades = GradeLines(task);
    const std::array<platform::HiddenLabel*, 5> holders{&player.f5().Label12, &player.f5().Label11,
                                                        &player.f5().Label10, &player.f5().Label9,
                                                        &player.f5().Label8};
    for (int i = 0; i < 5; ++i)
        Expect("grade line", 0, holders[std::size_t(i)]->Caption, grades[i]);

    if (task.check)
        RunCheck(player.f3(), task);
    else
        RunTest(player.f2(), task);
    const QString count = QString::number(task.questions.size());
    Expect("questions counted", 0, player.f5().Label1->text(), count);
    Expect("right answers counted", 0, player.f5().Label2->text(), count);
    // The password line is never empty, so the gate always comes next.
    Expect("window after the run", 0, player.VisibleWindows(), QStringLiteral("4"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Application();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::AuthoredTask task = fuzz::DecodeTask(fuzz::Bytes(data, size));
    const QString path = fuzz::ScratchPath(QStringLiteral("authored.zdn"));
    QFile::remove(path);
    Author(task, path);
    Play(task, path);
    fuzz::Settle();
    return 0;
}
