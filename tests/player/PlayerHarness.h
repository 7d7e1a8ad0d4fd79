// Shared helpers of the player tests: task files written through the task
// file library from readable texts, a fresh player with its test seams
// answered, and the ways a user drives its windows.
//
// Helpers that check something use QVERIFY/QCOMPARE and return nothing; run
// them through PLAYER_STEP so the calling test stops at the first failure.
#pragma once

#include "AccessibleTexts.h"
#include "Encoding.h"
#include "FileNames.h"
#include "ErrorBox.h"
#include "FileDialogs.h"
#include "Journal.h"
#include "PlayerProgram.h"
#include "RunOutcome.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"
#include "TaskOptions.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

#include <QtTest>

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Runs a checking helper and leaves the calling test if it failed.
#define PLAYER_STEP(call)                    \
    do {                                     \
        call;                                \
        if (QTest::currentTestFailed())      \
            return;                          \
    } while (false)

namespace playertest {

// ------------------------------------------------------------ fixed texts --

inline QString Cp(const std::string& bytes) { return platform::FromCp1251(bytes); }
inline QString TestMarker() { return Cp(taskfile::TestKindMarker); }
inline QString CheckMarker() { return Cp(taskfile::CheckKindMarker); }
inline QString NoPassword() { return Cp(taskfile::NoPasswordMarker); }
// "а) ", "б) ", "в) ", "г) "
inline QString Prefix(int answer) { return Cp(taskfile::AnswerPrefixes[std::size_t(answer)]); }
// "Правильный ответ: " followed by the prefix of `answer`.
inline QString CorrectLine(int answer) { return Cp(taskfile::CorrectAnswerLabel) + Prefix(answer); }

inline QStringList DefaultGrades()
{
    return {QStringLiteral("090 - 5"), QStringLiteral("070 - 4"), QStringLiteral("050 - 3"),
            QStringLiteral("030 - 2"), QStringLiteral("000 - 1")};
}

// --------------------------------------------------------------- task bodies --

struct TestQuestion {
    QString text;
    QStringList answers;  // four texts, without their prefixes
    int correct;          // 0 to 3
};

struct CheckQuestion {
    QString text;
    QString expected;
};

// One test block: the question, the four answer lines with their prefixes
// and the given correct-answer line.
inline QStringList TestBlock(const QString& question, const QStringList& answers,
                             const QString& correctLine)
{
    QStringList block{question};
    for (int i = 0; i < 4; ++i)
        block << Prefix(i) + answers.value(i);
    block << correctLine;
    return block;
}

inline QStringList TestBody(const QString& password, const QList<TestQuestion>& questions)
{
    QStringList body{TestMarker(), password};
    for (const TestQuestion& question : questions)
        body << TestBlock(question.text, question.answers, CorrectLine(question.correct));
    return body;
}

inline QStringList CheckBody(const QString& password, const QList<CheckQuestion>& questions)
{
    QStringList body{CheckMarker(), password};
    for (const CheckQuestion& question : questions)
        body << question.text << question.expected;
    return body;
}

// `count` test questions "Вопрос k" with answers "Ответ k.1" to "Ответ k.4";
// question k's correct answer is answer (k - 1) mod 4.
inline QList<TestQuestion> NumberedTestQuestions(int count)
{
    QList<TestQuestion> questions;
    for (int k = 1; k <= count; ++k) {
        QStringList answers;
        for (int a = 1; a <= 4; ++a)
            answers << QStringLiteral("Ответ %1.%2").arg(k).arg(a);
        questions.append({QStringLiteral("Вопрос %1").arg(k), answers, (k - 1) % 4});
    }
    return questions;
}

// ------------------------------------------------------------- task files --

// Writes a task file the way the editor does: the grade lines as they are,
// the filler lines (`options` among them), then every body line scrambled.
// Texts are Windows-1251.
inline void WriteTaskFile(const QString& path, const QStringList& body,
                          const QStringList& grades = DefaultGrades(),
                          const taskfile::TaskOptions& options = {})
{
    taskfile::TaskFileWriter writer;
    writer.CreateTaskFile(platform::EncodeFileName(path).toStdString());
    for (const QString& line : grades)
        writer.WritePlainLine(platform::ToCp1251(line));
    writer.WriteFillerLines(options);
    for (const QString& line : body)
        writer.WriteScrambledLine(platform::ToCp1251(line));
    writer.CloseTaskFile();
}

// The first `count` lines of a task file that stops before its body: the
// grade lines, then filler lines; every line ends with CR LF.
inline QByteArray TruncatedTaskFile(const QStringList& grades, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const std::string line = i < grades.size() ? platform::ToCp1251(grades[i])
                                                   : std::string("Fil#ler%&*");
        bytes += QByteArray(line.data(), qsizetype(line.size())) + "\r\n";
    }
    return bytes;
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// ------------------------------------------------------------ typing keys --

// Types `text` into `widget` one key at a time, the way a keyboard does:
// printable ASCII as its key, any other character as a key Qt does not know
// carrying that character.
inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar character : text) {
        const ushort code = character.unicode();
        if (code >= 0x20 && code < 0x7F)
            QTest::keyClick(widget, char(code));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
    }
}

// ------------------------------------------------------- keyboard alone --

inline QWidget* Focused() { return QApplication::focusWidget(); }

// A key pressed on whatever has the keyboard, as a user presses it: the
// focused control, or the active window when none has the focus.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = Focused() ? Focused() : QApplication::activeWindow();
    QVERIFY2(target, "no window has the keyboard");
    QTest::keyClick(target, key, modifiers);
}

inline void Type(const QString& text)
{
    QWidget* target = Focused();
    QVERIFY2(target, "nothing has the focus");
    TypeText(target, text);
}

// Tab until `widget` has the focus; fails after a round of the window.
inline void TabTo(QWidget* widget)
{
    for (int i = 0; i < 20 && Focused() != widget; ++i)
        Press(Qt::Key_Tab);
    QCOMPARE(Focused(), widget);
}

// Tabs to the visible button captioned `caption` in `window` and presses
// Enter on it.
inline void PressWithEnter(QWidget* window, const QString& caption)
{
    QPushButton* target = nullptr;
    for (QPushButton* candidate : window->findChildren<QPushButton*>())
        if (candidate->text() == caption && candidate->isVisible())
            target = candidate;
    QVERIFY2(target, qPrintable(caption));
    TabTo(target);
    if (!QTest::currentTestFailed())
        Press(Qt::Key_Return);
}


// --------------------------------------------------------- accessibility --

// The walk of the accessibility tree, by the names the player and editor
// tests call it.
using ::AccessibleTexts;
using ::CollectAccessibleTexts;

// ------------------------------------------------------------- the player --

// No player test reads the machine's own settings: the build's folder stands
// in for the system's settings folder from the start.
inline const bool SystemSettingsOfTheBuild = [] {
    player::SetSystemSettingsFolder(QStringLiteral(TEST_SYSTEM_SETTINGS));
    return true;
}();

// The error box, the file dialogs, the question box and the message box
// answered by the test for the helper's lifetime: each records what it was
// asked and answers what the test sets. The player and the editor of a test
// derive from it, so that the hooks are set before their program is made and
// restored only once it is gone.
class AnsweredBoxes {
public:
    AnsweredBoxes()
    {
        platform::SetErrorBoxHook([this](const QString& text) { errors << text; });
        platform::SetFileDialogHook([this](const platform::FileDialogRequest& request) {
            requests.append(request);
            return dialogAnswer;
        });
        platform::SetQuestionBoxHook([this](const QString& title, const QString& text) {
            questions << title + QStringLiteral(": ") + text;
            return questionAnswer;
        });
        platform::SetMessageBoxHook([this](const QString& title, const QString& text) {
            messages << title + QStringLiteral(": ") + text;
        });
    }

    ~AnsweredBoxes()
    {
        platform::SetErrorBoxHook({});
        platform::SetFileDialogHook({});
        platform::SetQuestionBoxHook({});
        platform::SetMessageBoxHook({});
    }

    AnsweredBoxes(const AnsweredBoxes&) = delete;
    AnsweredBoxes& operator=(const AnsweredBoxes&) = delete;

    QStringList errors;                            // every error box text, in order
    QList<platform::FileDialogRequest> requests;   // every file dialog asked
    std::optional<QString> dialogAnswer;           // what the file dialogs answer
    QStringList questions;       // every question box asked, as "title: text"
    bool questionAnswer = true;  // true answers "Да"
    QStringList messages;        // every message box, as "title: text"
};

// A fresh player with the error box and the open dialog answered by the test.
// Restores the hooks and the default locale when it goes.
class Player : public AnsweredBoxes {
public:
    Player() : savedLocale_(QLocale()) { program = std::make_unique<player::PlayerProgram>(); }

    ~Player()
    {
        program.reset();
        QLocale::setDefault(savedLocale_);
    }

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    std::unique_ptr<player::PlayerProgram> program;
    QTemporaryDir folder;

    player::TForm1& f1() const { return *program->Form1; }
    player::TForm2& f2() const { return *program->Form2; }
    player::TForm3& f3() const { return *program->Form3; }
    player::TForm4& f4() const { return *program->Form4; }
    player::TForm5& f5() const { return *program->Form5; }
    player::TForm6& f6() const { return *program->Form6; }

    std::array<QWidget*, 6> Windows() const
    {
        return {&f1(), &f2(), &f3(), &f4(), &f5(), &f6()};
    }
    QWidget* Window(int number) const { return Windows()[std::size_t(number - 1)]; }

    // "1" for Form1 and so on for every visible window, e.g. "2" or "".
    QString VisibleWindows() const
    {
        QString visible;
        for (int i = 1; i <= 6; ++i)
            if (Window(i)->isVisible())
                visible += QString::number(i);
        return visible;
    }

    std::array<QRadioButton*, 4> Radios() const
    {
        return {f2().RadioButton1, f2().RadioButton2, f2().RadioButton3, f2().RadioButton4};
    }

    QString Path(const QString& name) const { return folder.filePath(name); }

    QString Write(const QString& name, const QStringList& body,
                  const QStringList& grades = DefaultGrades()) const
    {
        const QString path = Path(name);
        WriteTaskFile(path, body, grades);
        return path;
    }

    // "Файл" / "Открыть" with the open dialog answering `answer`.
    void Open(const std::optional<QString>& answer)
    {
        dialogAnswer = answer;
        f1().N2->trigger();
    }

    // Shows the main window and opens a written task file.
    void ShowAndOpen(const QStringList& body, const QStringList& grades = DefaultGrades())
    {
        f1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f1()));
        Open(Write(QStringLiteral("task.zdn"), body, grades));
    }

    void StartTest(const QStringList& body, const QStringList& grades = DefaultGrades())
    {
        ShowAndOpen(body, grades);
        QTRY_VERIFY(f2().isVisible());
        QCOMPARE(VisibleWindows(), QStringLiteral("2"));
    }

    void StartCheck(const QStringList& body, const QStringList& grades = DefaultGrades())
    {
        ShowAndOpen(body, grades);
        QTRY_VERIFY(f3().isVisible());
        QCOMPARE(VisibleWindows(), QStringLiteral("3"));
    }

    // Clicks a radio button on its indicator, as a user does.
    void ChooseAnswer(int answer) const
    {
        QRadioButton* button = Radios()[std::size_t(answer)];
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                          QPoint(8, button->height() / 2));
        QVERIFY2(button->isChecked(), qPrintable(QStringLiteral("answer %1 not chosen").arg(answer)));
    }

    // Presses "Следующий" of the test run until the run window goes away.
    void FinishTestRun() const
    {
        for (int guard = 0; f2().isVisible() && guard < 100000; ++guard)
            QTest::mouseClick(f2().Button2, Qt::LeftButton);
        QVERIFY(!f2().isVisible());
    }

    // Types an answer of the knowledge check and presses "Следующий".
    void AnswerCheck(const QString& answer) const
    {
        TypeText(f3().Edit1, answer);
        QCOMPARE(f3().Edit1->text(), answer);
        QTest::mouseClick(f3().Button1, Qt::LeftButton);
    }

    // Puts `body` into the run the way a load does, empty lines included
    // (which a file never gives), lets the main window write the holders a
    // load writes, and hands it to the kind dispatch.
    void LoadByHand(const QStringList& body, const QStringList& grades = DefaultGrades())
    {
        f1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f1()));
        taskfile::GradeLineTexts gradeLines;
        for (std::size_t i = 0; i < gradeLines.size(); ++i)
            gradeLines[i] = platform::ToCp1251(grades.value(qsizetype(i)));
        std::vector<std::string> lines;
        for (const QString& line : body)
            lines.push_back(platform::ToCp1251(line));
        program->TaskRun.LoadLines(gradeLines, lines);
        f1().WriteGradeLines();
        f1().CountStoredLines();
        f1().Timer2Timer();
    }

    // Shows the main window and opens `path` with Ctrl+O, as a keyboard does.
    void OpenByKeyboard(const QString& path)
    {
        f1().show();
        QVERIFY(QTest::qWaitForWindowActive(&f1()));
        dialogAnswer = path;
        Press(Qt::Key_O, Qt::ControlModifier);
    }

    // Runs a one-question test to its end, leaving the gate with `password`.
    void ReachGate(const QString& password)
    {
        PLAYER_STEP(StartTest(TestBody(password, NumberedTestQuestions(1))));
        PLAYER_STEP(FinishTestRun());
        QVERIFY(f4().isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&f4()));
    }

private:
    QLocale savedLocale_;
};

// ------------------------------------------------------- files as bytes --

// A task file put together line by line, not by the task file writer: the
// grade lines and the filler lines as they are, then the body lines
// scrambled; every line ends with CR LF. Texts are Windows-1251.
inline QByteArray TaskFileBytes(const QStringList& grades, const QStringList& filler,
                                const QStringList& body)
{
    QByteArray bytes;
    const auto add = [&bytes](const std::string& line) {
        bytes += QByteArray(line.data(), qsizetype(line.size())) + "\r\n";
    };
    for (const QString& line : grades + filler)
        add(platform::ToCp1251(line));
    for (const QString& line : body)
        add(taskfile::Scramble(platform::ToCp1251(line)));
    return bytes;
}

// Ten filler lines of ten characters that no reader can mistake for anything.
inline QStringList PlainFiller()
{
    QStringList filler;
    for (int i = 0; i < 10; ++i)
        filler << QStringLiteral("Filler#%1%&").arg(i);
    return filler;
}

// Shows the main window and opens the task file made of `bytes`.
inline void ShowAndOpenBytes(Player& player, const QByteArray& bytes)
{
    const QString path = player.Path(QStringLiteral("bytes.zdn"));
    QVERIFY(WriteBytes(path, bytes));
    player.f1().show();
    QVERIFY(QTest::qWaitForWindowExposed(&player.f1()));
    player.Open(path);
}

}  // namespace playertest
