// Shared helpers of the editor tests: a fresh editor with its test seams
// answered, and the ways a teacher drives its windows. Typing and the
// accessibility walk come from the player tests' harness.
#pragma once

#include "tests/player/PlayerHarness.h"

#include "editor/EditorProgram.h"
#include "editor/Memo.h"
#include "editor/RowView.h"
#include "editor/Unit1.h"
#include "editor/Unit2.h"
#include "editor/Unit3.h"
#include "editor/Unit4.h"
#include "editor/Unit5.h"
#include "editor/Unit6.h"
#include "editor/Unit7.h"
#include "editor/Unit8.h"
#include "editor/Unit9.h"
#include "editor/Unit10.h"
#include "editor/Unit12.h"

#include "PrintDialog.h"

#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

namespace editortest {

using playertest::AccessibleTexts;
using playertest::Cp;
using playertest::NoPassword;
using playertest::TypeText;

// A fresh editor, main window on show, with the error box and the file
// dialogs answered by the test. Restores the hooks when it goes.
class Editor : public playertest::AnsweredBoxes {
public:
    Editor()
    {
        platform::SetPrintDialogHook([this](QPrinter& printer) { return printDialogAnswer(printer); });
        // The test's own account owns every record it writes, whatever
        // account the record names: unless a test says otherwise, no owner
        // is known, and no record is doubted for its owner.
        editor::SetAccountNameHook([this](const files::FileOwner& owner) { return accountName(owner); });
        program = std::make_unique<editor::EditorProgram>();
        f1().show();
    }

    ~Editor()
    {
        program.reset();
        platform::SetPrintDialogHook({});
        editor::SetAccountNameHook({});
    }

    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    std::unique_ptr<editor::EditorProgram> program;
    QTemporaryDir folder;
    // What the print dialog does: Cancel unless a test sets it.
    std::function<bool(QPrinter&)> printDialogAnswer = [](QPrinter&) { return false; };
    // The name of a record file's owner: none unless a test sets it.
    std::function<std::optional<std::string>(const files::FileOwner&)> accountName =
        [](const files::FileOwner&) { return std::optional<std::string>(); };

    editor::TForm1& f1() const { return *program->Form1; }
    editor::TForm2& f2() const { return *program->Form2; }
    editor::TForm3& f3() const { return *program->Form3; }
    editor::TForm4& f4() const { return *program->Form4; }
    editor::TForm5& f5() const { return *program->Form5; }
    editor::TForm6& f6() const { return *program->Form6; }
    editor::TForm7& f7() const { return *program->Form7; }
    editor::TForm8& f8() const { return *program->Form8; }
    editor::TForm9& f9() const { return *program->Form9; }
    editor::TForm10& f10() const { return *program->Form10; }

    std::array<QWidget*, 10> Windows() const
    {
        return {&f1(), &f2(), &f3(), &f4(), &f5(), &f6(), &f7(), &f8(), &f9(), &f10()};
    }
    QWidget* Window(int number) const { return Windows()[std::size_t(number - 1)]; }

    // "1" for Form1 and so on for every visible window, e.g. "4" or "".
    QString VisibleWindows() const
    {
        QString visible;
        for (int i = 1; i <= int(Windows().size()); ++i)
            if (Window(i)->isVisible())
                visible += QString::number(i);
        return visible;
    }

    QString Path(const QString& name) const { return folder.filePath(name); }

    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
};

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of a task file, split at CR LF, as Windows-1251 bytes; the text
// after the last CR LF (nothing, in a well-formed file) is left off.
inline QList<QByteArray> FileLines(const QString& path)
{
    QList<QByteArray> lines = FileBytes(path).split('\n');
    if (!lines.isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        else
            line += "<no CR>";
    }
    return lines;
}

// A filler line as every save draws it: ten characters with codes 32 to 225.
inline bool IsFillerLine(const QByteArray& line)
{
    return line.size() == taskfile::FillerLineLength
        && std::ranges::all_of(line, [](char c) {
               return uchar(c) >= taskfile::FillerFirstCode && uchar(c) <= taskfile::FillerLastCode;
           });
}

// Lines 6 to 15 of `lines` (as FileLines gives them) are filler lines.
inline void CheckFillerLines(const QList<QByteArray>& lines)
{
    constexpr int first = taskfile::GradeLineCount;
    QVERIFY(lines.size() >= first + taskfile::FillerLineCount);
    for (int i = first; i < first + taskfile::FillerLineCount; ++i)
        QVERIFY2(IsFillerLine(lines[i]), lines[i].constData());
}

// The texts of a written task file's lines (as FileLines gives them) from
// line 16 on, past the grade and filler lines, unscrambled.
inline QStringList BodyTexts(const QList<QByteArray>& lines)
{
    QStringList body;
    for (qsizetype i = 15; i < lines.size(); ++i)
        body << Cp(taskfile::Unscramble(lines[i].toStdString()));
    return body;
}

// Empties the question box and types `text`, starting a new row with Enter
// at each line break ("\r\n", as the box keeps them, or "\n").
inline void TypeQuestion(editor::TMemo* memo, const QString& text)
{
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Delete);
    const QStringList rows = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            QTest::keyClick(memo, Qt::Key_Return);
        TypeText(memo, rows[r]);
    }
}

// Empties an answer box the way a user does and types `text`.
inline void TypeAnswer(QLineEdit* box, const QString& text)
{
    QTest::mouseDClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    TypeText(box, text);
}

// Gives the test question on show what it lacks for "Готово" to go on:
// the answers left empty get "1" to "4", and the answer а the mark when
// none is set. What was typed or marked stays.
inline void CompleteTestQuestion(editor::TForm4& form)
{
    for (int i = 0; i < 4; ++i)
        if (form.AnswerBoxes()[std::size_t(i)]->text().isEmpty())
            TypeAnswer(form.AnswerBoxes()[std::size_t(i)], QString::number(i + 1));
    if (!std::ranges::any_of(form.Marks[form.CurrentSlot], std::identity()))
        QTest::mouseClick(form.Panel1, Qt::LeftButton);
}

// Starts a new test (`window` 4) or knowledge check (`window` 5) from the
// main window, writes one whole question in it and presses "Готово", which
// goes on to the criteria window.
inline void WriteOneQuestionToCriteria(const Editor& e, int window)
{
    if (window == 4) {
        Editor::Click(e.f1().Panel1);
        TypeQuestion(e.f4().Memo1, QStringLiteral("2 + 2?"));
        CompleteTestQuestion(e.f4());
        Editor::Click(e.f4().Button6);
    } else {
        Editor::Click(e.f1().Panel2);
        TypeQuestion(e.f5().Memo1, QStringLiteral("Столица Франции?"));
        TypeAnswer(e.f5().Edit1, QStringLiteral("Париж"));
        Editor::Click(e.f5().Button6);
    }
}

// Types `password` again where the criteria window's "Готово" asks for it,
// before saving a task file with a password, and presses "ОК".
inline void ConfirmPassword(const Editor& e, const QString& password)
{
    editor::TForm12& again = *e.program->Form12;
    QVERIFY(again.isVisible());
    TypeText(again.Edit1, password);
    QTest::mouseClick(again.Button1, Qt::LeftButton);
}

// Every row of the line editor, in order, as it shows them.
inline QStringList Rows(const editor::TForm6& form)
{
    QStringList rows;
    for (int i = 0; i < form.Memo1->RowCount(); ++i)
        rows << form.Row(i);
    return rows;
}

// Puts the line editor's cursor at the start of `row` by keys, as a user does.
inline void GoToRow(editor::TRowView* memo, int row)
{
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(memo, Qt::Key_Down);
    QTest::keyClick(memo, Qt::Key_Home);
}

inline QByteArray Bytes(const std::string& bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }
inline QByteArray Plain(const QString& text) { return Bytes(platform::ToCp1251(text)); }
inline QByteArray Scrambled(const QString& text)
{
    return Bytes(taskfile::Scramble(platform::ToCp1251(text)));
}

}  // namespace editortest
