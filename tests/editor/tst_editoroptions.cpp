// Tests of the task options window (TForm11) as a teacher reaches it: from
// the grading criteria window, whose save writes the options into the task
// file, and from the line editor, which keeps a file's options across its
// save and writes the ones changed.
#include "EditorHarness.h"
#include "FileNames.h"

#include "editor/Unit11.h"

#include "TaskFileWriter.h"
#include "TaskHead.h"
#include "TaskOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

// Windows are waited for by QApplication::activeWindow(): qWaitForWindowActive
// counts a window active while a dialog of its own has the keyboard, so it
// answers before the keyboard is back when the dialog goes.
using namespace editortest;
using playertest::Focused;
using playertest::Press;
using playertest::TabTo;
using playertest::Type;

Q_DECLARE_METATYPE(taskfile::TaskOptions)

namespace {

taskfile::TaskOptions Options(bool shuffleQuestions, bool shuffleAnswers, int askCount, int minutes,
                              bool lenient, bool severalAnswers, bool showReview)
{
    return {shuffleQuestions, shuffleAnswers, askCount, minutes, lenient, severalAnswers, showReview};
}

const taskfile::TaskOptions SomeOptions = Options(true, false, 5, 30, false, false, false);

// The controls of the options window by their field names.
QWidget* Control(editor::TForm11& form, const QString& name)
{
    const QHash<QString, QWidget*> controls{
        {"CheckBox1", form.CheckBox1}, {"CheckBox2", form.CheckBox2}, {"SpinEdit1", form.SpinEdit1},
        {"SpinEdit2", form.SpinEdit2}, {"CheckBox3", form.CheckBox3}, {"CheckBox4", form.CheckBox4},
        {"CheckBox5", form.CheckBox5}, {"Button1", form.Button1},     {"Button2", form.Button2}};
    return controls.value(name);
}

// The value `options` gives the control named `name`.
QVariant ValueFor(const taskfile::TaskOptions& options, const QString& name)
{
    const QHash<QString, QVariant> values{
        {"CheckBox1", options.shuffleQuestions}, {"CheckBox2", options.shuffleAnswers},
        {"SpinEdit1", options.askCount},         {"SpinEdit2", options.minutes},
        {"CheckBox3", options.lenient},          {"CheckBox4", options.severalAnswers},
        {"CheckBox5", options.showReview}};
    return values.value(name);
}

// What the window shows, read back as options.
taskfile::TaskOptions Shown(const editor::TForm11& form)
{
    return Options(form.CheckBox1->isChecked(), form.CheckBox2->isChecked(), form.SpinEdit1->value(),
                   form.SpinEdit2->value(), form.CheckBox3->isChecked(), form.CheckBox4->isChecked(),
                   form.CheckBox5->isChecked());
}

// A test of one question, its filler carrying `options`.
void WriteTask(const QString& path, const taskfile::TaskOptions& options, const QString& kindMarker)
{
    playertest::WriteTaskFile(path,
                              {kindMarker, NoPassword(), QStringLiteral("2 + 2?"), QStringLiteral("а) 3"),
                               QStringLiteral("б) 4"), QStringLiteral("в) 5"), QStringLiteral("г) 6"),
                               Cp(taskfile::CorrectAnswerLine(1))},
                              playertest::DefaultGrades(), options);
}

taskfile::TaskOptions OptionsOf(const QString& path)
{
    return taskfile::ReadTaskHead(platform::EncodeFileName(path).toStdString()).options;
}

// File line 6, where the options stand: the bytes after the fifth CR LF
// of the saved file up to the sixth, counted here, not through the
// writer's own constants, so that the place itself is pinned.
QByteArray Line6(const QString& path)
{
    const QByteArray bytes = FileBytes(path);
    qsizetype start = 0;
    for (int ended = 0; ended < 5; ++ended) {
        const qsizetype end = bytes.indexOf("\r\n", start);
        if (end < 0)
            return QByteArrayLiteral("<fewer than 6 lines>");
        start = end + 2;
    }
    const qsizetype end = bytes.indexOf("\r\n", start);
    return end < 0 ? QByteArrayLiteral("<line 6 without CR LF>") : bytes.mid(start, end - start);
}

}  // namespace

class EditorOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void criteriaWritesWhatTheKeysSet_data();
    void criteriaWritesWhatTheKeysSet();
    void goingBackChangesNothing_data();
    void goingBackChangesNothing();
    void controlsOfTheKind_data();
    void controlsOfTheKind();
    void lineEditorKeepsTheOptions_data();
    void lineEditorKeepsTheOptions();
    void lineEditorWritesChangedOptions();
    void changedOptionsAskBeforeExit();
    void controlsAreNamedForScreenReaders();
    void askCountBeyondTheTask_data();
    void askCountBeyondTheTask();

private:
    // From the main window to the criteria window of a test ("4") or a
    // knowledge check ("5") of one question.
    void ToCriteria(const QString& mode);
    // "Параметры…" of the criteria window by Tab and Enter.
    void OpenFromCriteria();
    // Opens `path` in the line editor.
    void OpenInLineEditor(const QString& path);
    // Sets every control in Tab order, starting from the first one, which
    // has the focus; the order must be `tabOrder`.
    void SetByKeys(const QStringList& tabOrder, const taskfile::TaskOptions& options);

    std::unique_ptr<Editor> editor_;
};

void EditorOptionsTest::init() { editor_ = std::make_unique<Editor>(); }

void EditorOptionsTest::cleanup() { editor_.reset(); }

void EditorOptionsTest::ToCriteria(const QString& mode)
{
    Editor& e = *editor_;
    QTRY_COMPARE(QApplication::activeWindow(), &e.f1());
    WriteOneQuestionToCriteria(e, mode.toInt());
    QTRY_VERIFY(e.f7().isVisible());
    QCOMPARE(e.f7().Label8.Caption, mode);
    QTRY_COMPARE(QApplication::activeWindow(), &e.f7());
}

void EditorOptionsTest::OpenFromCriteria()
{
    Editor& e = *editor_;
    QTRY_COMPARE(QApplication::activeWindow(), &e.f7());
    TabTo(e.f7().Button2);
    Press(Qt::Key_Return);
    editor::TForm11& form = *e.program->Form11;
    QVERIFY(form.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    QTRY_COMPARE(Focused(), form.CheckBox1);
}

void EditorOptionsTest::OpenInLineEditor(const QString& path)
{
    Editor& e = *editor_;
    e.dialogAnswer = path;
    e.f1().N6->trigger();
    QCOMPARE(e.VisibleWindows(), QStringLiteral("6"));
    QTRY_VERIFY(!e.f6().IsLoading());
    QVERIFY(e.errors.isEmpty());
}

void EditorOptionsTest::SetByKeys(const QStringList& tabOrder, const taskfile::TaskOptions& options)
{
    editor::TForm11& form = *editor_->program->Form11;
    for (qsizetype i = 0; i < tabOrder.size(); ++i) {
        if (i > 0)
            PLAYER_STEP(Press(Qt::Key_Tab));
        QWidget* control = Control(form, tabOrder[i]);
        QVERIFY2(Focused() == control, qPrintable(tabOrder[i]));
        const QVariant value = ValueFor(options, tabOrder[i]);
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            if (box->isChecked() != value.toBool())
                PLAYER_STEP(Press(Qt::Key_Space));
            QCOMPARE(box->isChecked(), value.toBool());
        } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
            // Tab selects the number, so typing replaces it.
            if (spin->value() != value.toInt())
                PLAYER_STEP(Type(QString::number(value.toInt())));
            QCOMPARE(spin->value(), value.toInt());
        }
    }
    // Round again to the first.
    PLAYER_STEP(Press(Qt::Key_Tab));
    QCOMPARE(Focused(), Control(form, tabOrder.first()));
}

// ------------------------------------------------ from the criteria window --

void EditorOptionsTest::criteriaWritesWhatTheKeysSet_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("tabOrder");
    QTest::addColumn<taskfile::TaskOptions>("options");

    const QStringList test{"CheckBox1", "CheckBox2", "SpinEdit1", "SpinEdit2", "CheckBox5", "Button1", "Button2"};
    const QStringList check{"CheckBox1", "SpinEdit1", "SpinEdit2", "CheckBox3",
                            "CheckBox4", "CheckBox5", "Button1",   "Button2"};
    QTest::newRow("test, every option") << "4" << test << Options(true, true, 3, 20, false, false, false);
    QTest::newRow("test, the limits") << "4" << test << Options(false, false, 225, 600, false, false, true);
    QTest::newRow("test, defaults") << "4" << test << taskfile::TaskOptions{};
    QTest::newRow("check, every option") << "5" << check << Options(true, false, 1, 45, true, true, false);
    QTest::newRow("check, typed answers only") << "5" << check << Options(false, false, 0, 0, true, false, true);
    QTest::newRow("check, defaults") << "5" << check << taskfile::TaskOptions{};
}

// Every control set from the keyboard, Enter for "ОК", then "Готово": file
// line 6 holds the options line, or, for the defaults, filler as always.
void EditorOptionsTest::criteriaWritesWhatTheKeysSet()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, tabOrder);
    QFETCH(taskfile::TaskOptions, options);
    Editor& e = *editor_;
    PLAYER_STEP(ToCriteria(mode));
    PLAYER_STEP(OpenFromCriteria());
    editor::TForm11& form = *e.program->Form11;
    QVERIFY(Shown(form) == taskfile::TaskOptions{});
    PLAYER_STEP(SetByKeys(tabOrder, options));
    PLAYER_STEP(TabTo(form.CheckBox5));
    PLAYER_STEP(Press(Qt::Key_Return));  // the Default button
    QVERIFY(!form.isVisible());
    QVERIFY(e.f7().isVisible());
    QVERIFY(e.f7().Options == options);
    QTRY_COMPARE(QApplication::activeWindow(), &e.f7());

    const QString path = e.Path(QStringLiteral("параметры.zdn"));
    e.dialogAnswer = path;
    PLAYER_STEP(TabTo(e.f7().Button1));
    PLAYER_STEP(Press(Qt::Key_Return));
    QVERIFY(e.program->Ended());
    QVERIFY(e.errors.isEmpty());

    const QList<QByteArray> lines = FileLines(path);
    CheckFillerLines(lines);
    if (taskfile::IsDefault(options))
        QVERIFY(!taskfile::ParseOptionsLine(Line6(path).toStdString()));
    else
        QCOMPARE(Line6(path), Bytes(taskfile::OptionsLine(options)));
    QVERIFY(OptionsOf(path) == options);
    QCOMPARE(lines.value(15), Scrambled(mode == QLatin1String("4") ? QStringLiteral("тест")
                                                                   : QStringLiteral("Проверка знаний")));
}

void EditorOptionsTest::goingBackChangesNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Отмена") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "close";
}

// With options already taken by "ОК", a second visit changes every control
// and leaves: the options stay, the window shows them again next time, the
// criteria window has the keyboard back and its save writes them.
void EditorOptionsTest::goingBackChangesNothing()
{
    QFETCH(QString, way);
    Editor& e = *editor_;
    PLAYER_STEP(ToCriteria(QStringLiteral("5")));
    editor::TForm11& form = *e.program->Form11;
    const QStringList check{"CheckBox1", "SpinEdit1", "SpinEdit2", "CheckBox3",
                            "CheckBox4", "CheckBox5", "Button1",   "Button2"};
    PLAYER_STEP(OpenFromCriteria());
    PLAYER_STEP(SetByKeys(check, SomeOptions));
    Editor::Click(form.Button1);
    QVERIFY(e.f7().Options == SomeOptions);

    PLAYER_STEP(OpenFromCriteria());
    QVERIFY(Shown(form) == SomeOptions);
    PLAYER_STEP(SetByKeys(check, Options(false, false, 9, 0, true, true, true)));
    if (way == QLatin1String("cancel")) {
        PLAYER_STEP(TabTo(form.Button2));
        PLAYER_STEP(Press(Qt::Key_Return));
    } else if (way == QLatin1String("escape")) {
        PLAYER_STEP(TabTo(form.SpinEdit1));  // a number box lets it pass too
        PLAYER_STEP(Press(Qt::Key_Escape));
    } else {
        QVERIFY(form.close());
    }
    QVERIFY(!form.isVisible());
    QCOMPARE(e.VisibleWindows(), QStringLiteral("7"));
    QVERIFY(e.questions.isEmpty());
    QVERIFY(e.f7().Options == SomeOptions);
    QTRY_COMPARE(QApplication::activeWindow(), &e.f7());

    PLAYER_STEP(OpenFromCriteria());
    QVERIFY(Shown(form) == SomeOptions);
    PLAYER_STEP(Press(Qt::Key_Escape));

    const QString path = e.Path(QStringLiteral("отмена.zdn"));
    e.dialogAnswer = path;
    Editor::Click(e.f7().Button1);
    QVERIFY(e.program->Ended());
    QCOMPARE(Line6(path), Bytes(taskfile::OptionsLine(SomeOptions)));
}

void EditorOptionsTest::controlsOfTheKind_data()
{
    QTest::addColumn<QString>("from");     // "4", "5": the criteria window's mode; else a kind marker
    QTest::addColumn<bool>("answers");     // "Перемешивать ответы" shown
    QTest::addColumn<bool>("typed");       // the two typed-answer boxes shown
    QTest::newRow("criteria of a test") << "4" << true << false;
    QTest::newRow("criteria of a knowledge check") << "5" << false << true;
    QTest::newRow("line editor, test") << "тест" << true << false;
    QTest::newRow("line editor, knowledge check") << "Проверка знаний" << false << true;
    QTest::newRow("line editor, neither kind") << "Тест" << true << true;
}

// The shuffle of the answers is for tests only, the typed-answer rules for
// knowledge checks only; a file of neither kind shows all. The window is a
// dialog of the one that opened it, which stays on show under it.
void EditorOptionsTest::controlsOfTheKind()
{
    QFETCH(QString, from);
    QFETCH(bool, answers);
    QFETCH(bool, typed);
    Editor& e = *editor_;
    QWidget* opener = nullptr;
    if (from == QLatin1String("4") || from == QLatin1String("5")) {
        PLAYER_STEP(ToCriteria(from));
        PLAYER_STEP(OpenFromCriteria());
        opener = &e.f7();
    } else {
        const QString path = e.Path(QStringLiteral("вид.zdn"));
        WriteTask(path, {}, from);
        PLAYER_STEP(OpenInLineEditor(path));
        Editor::Click(e.f6().Button4);
        opener = &e.f6();
    }
    editor::TForm11& form = *e.program->Form11;
    QVERIFY(form.isVisible());
    QCOMPARE(form.windowTitle(), QStringLiteral("Параметры задания"));
    QVERIFY(form.isModal());
    QCOMPARE(form.parentWidget(), opener);
    QVERIFY(opener->isVisible());
    for (QWidget* always : std::initializer_list<QWidget*>{form.CheckBox1, form.SpinEdit1, form.Label2,
                                                           form.SpinEdit2, form.Label4, form.CheckBox5,
                                                           form.Button1, form.Button2})
        QVERIFY(always->isVisible());
    QCOMPARE(form.CheckBox2->isVisible(), answers);
    QCOMPARE(form.CheckBox3->isVisible(), typed);
    QCOMPARE(form.CheckBox4->isVisible(), typed);
    QVERIFY(form.CheckBox5->isChecked());
}

// ------------------------------------------------------ from the line editor --

void EditorOptionsTest::lineEditorKeepsTheOptions_data()
{
    QTest::addColumn<taskfile::TaskOptions>("options");
    QTest::newRow("none") << taskfile::TaskOptions{};
    QTest::newRow("some") << SomeOptions;
    QTest::newRow("every one") << Options(true, true, 225, 600, true, true, false);
}

// A save from the line editor writes back the options it read, a file
// without options stays without; the window shows what the file holds.
void EditorOptionsTest::lineEditorKeepsTheOptions()
{
    QFETCH(taskfile::TaskOptions, options);
    Editor& e = *editor_;
    const QString path = e.Path(QStringLiteral("строки.zdn"));
    WriteTask(path, options, QStringLiteral("тест"));
    const QByteArray before = Line6(path);
    PLAYER_STEP(OpenInLineEditor(path));
    QVERIFY(e.f6().Options == options);
    QVERIFY(!e.f6().WouldLoseWork());

    Editor::Click(e.f6().Button4);
    editor::TForm11& form = *e.program->Form11;
    QVERIFY(form.isVisible());
    QVERIFY(Shown(form) == options);
    Editor::Click(form.Button2);

    Editor::Click(e.f6().Button2);
    QVERIFY(e.program->Ended());
    QVERIFY(e.errors.isEmpty());
    CheckFillerLines(FileLines(path));
    QVERIFY(OptionsOf(path) == options);
    if (taskfile::IsDefault(options)) {
        QVERIFY(!taskfile::ParseOptionsLine(Line6(path).toStdString()));
        QVERIFY(Line6(path) != before);  // fresh filler
    } else {
        QCOMPARE(Line6(path), Bytes(taskfile::OptionsLine(options)));
    }
}

// Options changed by keys reach the file; hidden ones stay as read.
void EditorOptionsTest::lineEditorWritesChangedOptions()
{
    Editor& e = *editor_;
    const QString path = e.Path(QStringLiteral("изменить.zdn"));
    const taskfile::TaskOptions read = Options(false, false, 0, 0, true, false, true);  // lenient, on a test
    WriteTask(path, read, QStringLiteral("тест"));
    PLAYER_STEP(OpenInLineEditor(path));
    QTRY_COMPARE(QApplication::activeWindow(), &e.f6());
    PLAYER_STEP(TabTo(e.f6().Button4));
    PLAYER_STEP(Press(Qt::Key_Return));
    editor::TForm11& form = *e.program->Form11;
    QVERIFY(form.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    QTRY_COMPARE(Focused(), form.CheckBox1);
    const taskfile::TaskOptions wanted = Options(true, true, 7, 15, true, false, false);
    const QStringList test{"CheckBox1", "CheckBox2", "SpinEdit1", "SpinEdit2", "CheckBox5", "Button1", "Button2"};
    PLAYER_STEP(SetByKeys(test, wanted));
    PLAYER_STEP(Press(Qt::Key_Return));
    QVERIFY(!form.isVisible());
    QVERIFY(e.f6().Options == wanted);

    Editor::Click(e.f6().Button2);
    QVERIFY(e.program->Ended());
    QCOMPARE(Line6(path), Bytes(taskfile::OptionsLine(wanted)));
    QVERIFY(OptionsOf(path) == wanted);
}

// Options changed and not saved are work "Выход" would throw away.
void EditorOptionsTest::changedOptionsAskBeforeExit()
{
    Editor& e = *editor_;
    const QString path = e.Path(QStringLiteral("выход.zdn"));
    WriteTask(path, {}, QStringLiteral("тест"));
    const QByteArray before = FileBytes(path);
    PLAYER_STEP(OpenInLineEditor(path));
    Editor::Click(e.f6().Button4);
    editor::TForm11& form = *e.program->Form11;
    Editor::Click(form.CheckBox1);
    Editor::Click(form.Button1);
    QVERIFY(e.f6().WouldLoseWork());

    e.questionAnswer = false;
    Editor::Click(e.f6().Button1);
    QCOMPARE(e.questions,
             QStringList{QStringLiteral("Редактор вопросов: Завершить работу? Несохранённые данные будут потеряны.")});
    QVERIFY(!e.program->Ended());
    e.questionAnswer = true;
    Editor::Click(e.f6().Button1);
    QVERIFY(e.program->Ended());
    QCOMPARE(FileBytes(path), before);
}

void EditorOptionsTest::controlsAreNamedForScreenReaders()
{
    Editor& e = *editor_;
    PLAYER_STEP(ToCriteria(QStringLiteral("5")));
    const auto name = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(e.f7().Button2->text(), QStringLiteral("Параметры…"));
    QCOMPARE(name(e.f7().Button2), QStringLiteral("Параметры…"));
    QCOMPARE(e.f6().Button4->text(), QStringLiteral("Параметры…"));
    QCOMPARE(name(e.f6().Button4), QStringLiteral("Параметры…"));
    PLAYER_STEP(OpenFromCriteria());
    editor::TForm11& form = *e.program->Form11;
    const QList<QPair<QWidget*, QString>> named{
        {form.CheckBox1, QStringLiteral("Перемешивать вопросы")},
        {form.SpinEdit1, QStringLiteral("Задавать вопросов:")},
        {form.SpinEdit2, QStringLiteral("Время на работу, мин:")},
        {form.CheckBox3, QStringLiteral("Не различать заглавные и строчные буквы, «ё» и «е» и лишние пробелы")},
        {form.CheckBox4, QStringLiteral("Несколько верных ответов через «|»")},
        {form.CheckBox5, QStringLiteral("Показывать ученику ошибки")},
        {form.Button1, QStringLiteral("ОК")},
        {form.Button2, QStringLiteral("Отмена")}};
    for (const auto& [control, caption] : named)
        QCOMPARE(name(control), caption);
    QCOMPARE(form.CheckBox2->text(), QStringLiteral("Перемешивать ответы"));
    QCOMPARE(name(form.CheckBox2), QStringLiteral("Перемешивать ответы"));
    QCOMPARE(form.Label1->text(), QStringLiteral("Задавать вопросов:"));
    QCOMPARE(form.Label1->buddy(), form.SpinEdit1);
    QCOMPARE(form.Label3->text(), QStringLiteral("Время на работу, мин:"));
    QCOMPARE(form.Label3->buddy(), form.SpinEdit2);
    QCOMPARE(form.Label2->text(), QStringLiteral("0 — все"));
    QCOMPARE(form.Label4->text(), QStringLiteral("0 — без ограничения"));
    QCOMPARE(QAccessible::queryAccessibleInterface(form.SpinEdit1)->text(QAccessible::Description),
             QStringLiteral("0 — все"));
    QCOMPARE(QAccessible::queryAccessibleInterface(form.SpinEdit2)->text(QAccessible::Description),
             QStringLiteral("0 — без ограничения"));
    QCOMPARE(QAccessible::queryAccessibleInterface(form.SpinEdit1)->role(), QAccessible::SpinBox);
    QCOMPARE(form.SpinEdit1->minimum(), 0);
    QCOMPARE(form.SpinEdit1->maximum(), 225);
    QCOMPARE(form.SpinEdit2->minimum(), 0);
    QCOMPARE(form.SpinEdit2->maximum(), 600);
}

// ---------------------------------------------- a count beyond the task --

void EditorOptionsTest::askCountBeyondTheTask_data()
{
    QTest::addColumn<QString>("from");  // "4", "5": authored of that kind; "тест", "Проверка знаний": a file
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("note");  // under the count, once 10 is typed
    QTest::newRow("test, 3 questions") << "4" << 3 << "В задании 3 вопроса — будут заданы все.";
    QTest::newRow("knowledge check, 1 question") << "5" << 1 << "В задании 1 вопрос — будут заданы все.";
    QTest::newRow("knowledge check, 5 questions") << "5" << 5 << "В задании 5 вопросов — будут заданы все.";
    QTest::newRow("knowledge check, 10 questions") << "5" << 10 << "";
    QTest::newRow("line editor, test of 2") << "тест" << 2 << "В задании 2 вопроса — будут заданы все.";
    QTest::newRow("line editor, check of 7") << "Проверка знаний" << 7
                                             << "В задании 7 вопросов — будут заданы все.";
    QTest::newRow("line editor, neither kind") << "Тест" << 3 << "";
}

// Where the window knows the task's questions, a count beyond them is said
// to ask them all, under the count and to a screen reader with it; a count
// within them takes the note away. The count is kept as typed.
void EditorOptionsTest::askCountBeyondTheTask()
{
    QFETCH(QString, from);
    QFETCH(int, questions);
    QFETCH(QString, note);
    Editor& e = *editor_;
    editor::TForm11& form = *e.program->Form11;
    if (from == QLatin1String("4") || from == QLatin1String("5")) {
        QTRY_COMPARE(QApplication::activeWindow(), &e.f1());
        Editor::Click(from == QLatin1String("4") ? e.f1().Panel1 : e.f1().Panel2);
        for (int k = 1; k <= questions; ++k) {
            if (from == QLatin1String("4")) {
                TypeQuestion(e.f4().Memo1, QStringLiteral("Вопрос %1").arg(k));
                for (QLineEdit* answer : e.f4().AnswerBoxes())
                    TypeAnswer(answer, QStringLiteral("Ответ"));
                Editor::Click(e.f4().Panel1);
                if (k < questions)
                    Editor::Click(e.f4().Button3);
            } else {
                TypeQuestion(e.f5().Memo1, QStringLiteral("Вопрос %1").arg(k));
                TypeAnswer(e.f5().Edit1, QStringLiteral("Ответ %1").arg(k));
                if (k < questions)
                    Editor::Click(e.f5().Button3);
            }
        }
        Editor::Click(from == QLatin1String("4") ? e.f4().Button6 : e.f5().Button6);
        QTRY_COMPARE(QApplication::activeWindow(), &e.f7());
        PLAYER_STEP(OpenFromCriteria());
    } else {
        QStringList body{from, NoPassword()};
        for (int k = 1; k <= questions; ++k) {
            body << QStringLiteral("Вопрос %1").arg(k);
            if (from == QStringLiteral("Проверка знаний"))
                body << QStringLiteral("Ответ %1").arg(k);
            else
                body << QStringLiteral("а) 1") << QStringLiteral("б) 2") << QStringLiteral("в) 3")
                     << QStringLiteral("г) 4") << Cp(taskfile::CorrectAnswerLine(1));
        }
        const QString path = e.Path(QStringLiteral("счёт.zdn"));
        playertest::WriteTaskFile(path, body);
        PLAYER_STEP(OpenInLineEditor(path));
        Editor::Click(e.f6().Button4);
        QTRY_COMPARE(QApplication::activeWindow(), &form);
    }
    QVERIFY(form.isVisible());
    QVERIFY(form.Label5->isHidden());
    // Unsaid, the note takes no room: the time row follows the count row
    // as the count row follows the box above it.
    const auto gapAbove = [](const QWidget* above, const QWidget* below) {
        return below->mapTo(below->window(), QPoint()).y()
             - (above->mapTo(above->window(), QPoint()).y() + above->height());
    };
    QWidget* aboveCount = form.CheckBox2->isVisible() ? form.CheckBox2 : form.CheckBox1;
    QTRY_COMPARE(gapAbove(form.SpinEdit1, form.SpinEdit2), gapAbove(aboveCount, form.SpinEdit1));
    PLAYER_STEP(TabTo(form.SpinEdit1));
    PLAYER_STEP(Type(QStringLiteral("10")));
    QCOMPARE(form.SpinEdit1->value(), 10);
    QCOMPARE(form.Label5->isVisible(), !note.isEmpty());
    const QString description =
        QAccessible::queryAccessibleInterface(form.SpinEdit1)->text(QAccessible::Description);
    if (!note.isEmpty()) {
        QCOMPARE(form.Label5->text(), note);
        QVERIFY(AccessibleTexts(&form).contains(note));
        QVERIFY2(description.contains(note), qPrintable(description));
        QVERIFY(form.rect().contains(QRect(form.Label5->mapTo(&form, QPoint()), form.Label5->size())));
        QTRY_VERIFY(form.Label5->y() > form.SpinEdit1->y() && form.Label5->y() < form.SpinEdit2->y());
    }
    QVERIFY(description.contains(QStringLiteral("0 — все")));

    // A count the task holds says nothing; one more says it again.
    PLAYER_STEP(Press(Qt::Key_Backspace));
    PLAYER_STEP(Press(Qt::Key_Backspace));
    PLAYER_STEP(Type(QString::number(questions - 1)));
    QVERIFY(form.Label5->isHidden());
    PLAYER_STEP(Press(Qt::Key_Up));
    QCOMPARE(form.SpinEdit1->value(), questions);
    QVERIFY(form.Label5->isHidden());
    PLAYER_STEP(Press(Qt::Key_Up));
    QCOMPARE(form.Label5->isVisible(), from != QStringLiteral("Тест"));
    PLAYER_STEP(Press(Qt::Key_Return));  // "ОК" takes the count as it stands
    QVERIFY(!form.isVisible());
    QCOMPARE(from == QLatin1String("4") || from == QLatin1String("5") ? e.f7().Options.askCount
                                                                        : e.f6().Options.askCount,
             questions + 1);
    QVERIFY(e.errors.isEmpty());
}

QTEST_MAIN(EditorOptionsTest)
#include "tst_editoroptions.moc"
