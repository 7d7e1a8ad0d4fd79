// Tests of question banks of other programs in the editor: "Импорт из
// текста…" shows its report before anything changes, driven by keyboard and
// read by a screen reader; "Импортировать" opens the questions as the
// project's own import does, with the options the source compares by;
// "Отмена", Escape and the close box change nothing. "Экспорт…" saves a task
// file, behind its password, as GIFT or Moodle XML, and the saved file reads
// back as the same questions.
#include "EditorHarness.h"

#include "Gift.h"
#include "MoodleXml.h"
#include "editor/Unit13.h"

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

using namespace editortest;

namespace {

const QByteArray MixedBank =
    "// банк\n"
    "::1::Сколько будет 2 + 2? {~3 =4 ~5 ~22}\n\n"
    "::2::Столица России? {=Москва ~Тверь ~Омск ~Тула}\n\n"
    "::3::Самая большая планета? {=Юпитер =Jupiter}\n\n"
    "::4::Сопоставьте страны и столицы {=Франция -> Париж =Италия -> Рим}\n";

// Compared as a whole, both as the row of ListBox2 and as an entry of the accessibility tree. The
// 8 is the line of the matching question in MixedBank.
const QString MatchingSkip = QStringLiteral(
    "Строка 8: вопрос «Сопоставьте страны и столицы» — это вопрос на сопоставление; в задании бывают только "
    "вопросы с четырьмя вариантами или с вводом ответа.");

// Keeps the rows in list order, so comparing with an expected list checks their order and number
// too.
QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

}  // namespace

// Each test drives a whole editor through its windows. Tests of import start at Import() and
// continue in f13(); tests of export set choiceAnswer, queue file names with AnswerDialogs() and
// trigger N10 of the main window.
class EditorBankTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reportListsWhatComesAndWhatNot();
    void keyboardChoosesTheKindAndImports();
    void screenReaderHearsWhatEachKindBrings();
    void nothingSkippedShowsNoSkipList();
    void importOpensTheTestAsTyped();
    void largerKindIsChosenFirst();
    void wayBackChangesNothing_data();
    void wayBackChangesNothing();
    void nothingImportableOffersNoImport();
    void moreThan225TakesTheFirst();
    void refusedBankChangesNothing();
    void exportSavesTheChosenFormat_data();
    void exportSavesTheChosenFormat();
    void exportAsksThePasswordFirst();
    void cancelledExportWritesNothing_data();
    void cancelledExportWritesNothing();
    void exportOfAFileOfNeitherKindSaysSo();
    void helpDescribesTheBanks();

private:
    void Import(const QString& name, const QByteArray& bytes);
    editor::TForm13& f13() const { return *editor_->program->Form13; }
    // The file dialogs answer from `answers` in turn (Cancel when none is left).
    void AnswerDialogs(QStringList answers);

    // Made anew in init() and destroyed in cleanup(), so references to its forms are good only
    // within one test or one data row.
    std::unique_ptr<Editor> editor_;
    QStringList choiceBoxes;  // every format question asked, "title: text: choices"
    // Index into the offered choices that the hook returns: 0 is GIFT, 1 is Moodle XML, and -1
    // stands for a box dismissed without a choice.
    int choiceAnswer = 0;
};

// Qt Test runs this before each test and before each row of a data-driven one, so texts, options
// and recorded boxes of one row cannot reach the next.
void EditorBankTest::init()
{
    editor_ = std::make_unique<Editor>();
    choiceBoxes.clear();
    choiceAnswer = 0;
    // The lambda reads choiceAnswer when the box is asked, not now, so a test may set it any time
    // before it triggers the export.
    platform::SetChoiceBoxHook([this](const QString& title, const QString& text, const QStringList& choices) {
        choiceBoxes << title + QStringLiteral(": ") + text + QStringLiteral(": ") + choices.join(QLatin1Char('|'));
        return choiceAnswer;
    });
}

void EditorBankTest::cleanup()
{
    editor_.reset();
    // The hook captures this test object and is set through a free function, so it is taken off
    // explicitly; destroying the editor alone is no reason for it to go.
    platform::SetChoiceBoxHook({});
}

void EditorBankTest::Import(const QString& name, const QByteArray& bytes)
{
    const QString path = editor_->Path(name);
    QVERIFY(playertest::WriteBytes(path, bytes));
    editor_->dialogAnswer = path;
    // A shortcut reaches its action only in an active window, so the key must not be sent before
    // the main window has become active.
    QVERIFY(QTest::qWaitForWindowActive(&editor_->f1()));
    QTest::keyClick(&editor_->f1(), Qt::Key_I, Qt::ControlModifier);
}

void EditorBankTest::AnswerDialogs(QStringList answers)
{
    // The lambda owns a copy of the list and shortens it with each call, hence mutable. With
    // {task, saved} the first dialog gets task, the second saved, and a third would be cancelled.
    platform::SetFileDialogHook([this, answers](const platform::FileDialogRequest& request) mutable {
        // Requests are recorded here because the export tests check how many dialogs were opened,
        // and the kind, title and proposed name of each.
        editor_->requests.append(request);
        if (answers.isEmpty())
            return std::optional<QString>();
        return std::optional<QString>(answers.takeFirst());
    });
}

void EditorBankTest::reportListsWhatComesAndWhatNot()
{
    Editor& e = *editor_;
    PLAYER_STEP(Import(QStringLiteral("банк.gift"), MixedBank));
    QTRY_VERIFY(f13().isVisible());
    QCOMPARE(e.VisibleWindows(), QString());  // the main window waits hidden
    QCOMPARE(f13().Label1->text(), QStringLiteral("Файл «банк.gift», формат GIFT."));
    QVERIFY(f13().RadioButton1->isVisible());
    QCOMPARE(f13().RadioButton1->text(), QStringLiteral("Тест (2 вопроса)"));
    QCOMPARE(f13().RadioButton2->text(), QStringLiteral("Проверочная работа (1 вопрос)"));
    // The test is preselected because it brings two questions and the knowledge check one.
    QVERIFY(f13().RadioButton1->isChecked());
    QCOMPARE(Items(f13().ListBox1),
             (QStringList{"Строка 2: «Сколько будет 2 + 2?»", "Строка 4: «Столица России?»"}));
    QCOMPARE(Items(f13().ListBox2), QStringList{MatchingSkip});
    QVERIFY(f13().Label2->text().contains(QStringLiteral("Будет импортировано: тест, 2 вопроса.")));
    // The typed-answer question is not in the list of skips: it could be imported, only not as the
    // kind now chosen, so the note under the choice has to mention it.
    QVERIFY(f13().Label2->text().contains(QStringLiteral("Вопросы с вводом ответа (1 вопрос) не войдут")));

    // Every control is in the accessibility tree by its caption.
    const QStringList texts = AccessibleTexts(&f13());
    // MatchingSkip is a row of a list and not a caption, so this also proves that the rows
    // themselves can be reached by a screen reader.
    for (const QString& caption : {QStringLiteral("Тест (2 вопроса)"), QStringLiteral("Проверочная работа (1 вопрос)"),
                                   QStringLiteral("Будут импортированы"), QStringLiteral("Пропущены (1 вопрос)"),
                                   QStringLiteral("Импортировать"), QStringLiteral("Отмена"), MatchingSkip})
        QVERIFY2(texts.contains(caption), qPrintable(caption + QStringLiteral(" missing in ") + texts.join('|')));
    // The report is a window of its own; a message box on top of it would be recorded here.
    QVERIFY(e.messages.isEmpty());
}

// The arrows move the choice, Tab reaches the lists and the buttons, Enter
// imports the kind chosen, switching on the options the source compares by.
void EditorBankTest::keyboardChoosesTheKindAndImports()
{
    Editor& e = *editor_;
    // The same GIFT text under a .txt name has to give the same questions as under .gift.
    PLAYER_STEP(Import(QStringLiteral("банк.txt"), MixedBank));
    QTRY_VERIFY(QTest::qWaitForWindowActive(&f13()));
    // Focus can settle a little after the window becomes active, so it is waited for. It belongs
    // on the checked button, from which the arrow key below moves the choice.
    QTRY_COMPARE(QApplication::focusWidget(), f13().RadioButton1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(f13().RadioButton2->isChecked());
    QCOMPARE(f13().ChosenKind(), taskfile::TaskKind::Check);
    QCOMPARE(Items(f13().ListBox1), QStringList{"Строка 6: «Самая большая планета?»"});
    QVERIFY(f13().Label2->text().contains(QStringLiteral("«Не различать заглавные и строчные буквы")));
    QVERIFY(f13().Label2->text().contains(QStringLiteral("«Несколько верных ответов через «|»»")));
    // The radio buttons are one Tab stop together, so the first Tab leaves the pair and lands in
    // the list of questions.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f13().ListBox1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f13().ListBox2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f13().Button1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // VisibleWindows gives the numbers of the forms on show; 5 is the authoring window for
    // knowledge checks, and nothing else may be visible beside it.
    QCOMPARE(e.VisibleWindows(), QStringLiteral("5"));
    QVERIFY(!f13().isVisible());
    QCOMPARE(e.f5().Memo1->Text(), QStringLiteral("Самая большая планета?"));
    // The two right answers of the bank are joined with "|" into one expected answer. That is read
    // as two answers only while severalAnswers is on, which is checked below.
    QCOMPARE(e.f5().Edit1->text(), QStringLiteral("Юпитер|Jupiter"));
    // These are the two options Label2 announced before the import. Without them the same
    // questions would be judged more strictly than in the source.
    QVERIFY(e.f7().Options.lenient);
    QVERIFY(e.f7().Options.severalAnswers);
}

// The notes under the choice change where the keyboard is not: each kind's
// button carries its own as its description, read with the button.
void EditorBankTest::screenReaderHearsWhatEachKindBrings()
{
    PLAYER_STEP(Import(QStringLiteral("банк.gift"), MixedBank));
    QTRY_VERIFY(QTest::qWaitForWindowActive(&f13()));
    QAccessibleInterface* test = QAccessible::queryAccessibleInterface(f13().RadioButton1);
    QAccessibleInterface* check = QAccessible::queryAccessibleInterface(f13().RadioButton2);
    QCOMPARE(test->text(QAccessible::Name), QStringLiteral("Тест (2 вопроса)"));
    // The description is compared with Label2 while its kind is the chosen one, so the spoken text
    // and the visible text cannot drift apart.
    QCOMPARE(test->text(QAccessible::Description), f13().Label2->text());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(f13().RadioButton2->isChecked());
    QCOMPARE(check->text(QAccessible::Description), f13().Label2->text());
    QVERIFY(check->text(QAccessible::Description)
                .startsWith(QStringLiteral("Будет импортировано: проверочная работа, 1 вопрос.\nВопросы теста (2 вопроса) "
                                           "не войдут")));
    QVERIFY(check->text(QAccessible::Description).contains(QStringLiteral("«Несколько верных ответов через «|»»")));
    // Choosing the check must leave the description of the other button alone: it still tells of
    // the test, not of the note now on show.
    QVERIFY(!test->text(QAccessible::Description).contains(QStringLiteral("Несколько верных ответов")));
}

// With every question taken there is no empty list of skips to see or to
// stop at: Tab goes from the questions to "Импортировать".
void EditorBankTest::nothingSkippedShowsNoSkipList()
{
    // Both questions have four choices, so nothing is skipped and there is no second kind to
    // choose.
    PLAYER_STEP(Import(QStringLiteral("банк.gift"), "A {=1 ~2 ~3 ~4}\n\nB {~1 =2 ~3 ~4}\n"));
    QTRY_VERIFY(QTest::qWaitForWindowActive(&f13()));
    QVERIFY(f13().ListBox1->isVisible());
    QVERIFY(!f13().ListBox2->isVisible());
    QVERIFY(!f13().Label4->isVisible());
    // With no choice to make, the focus starts on the import button. The Tabs below go to Button2,
    // to ListBox1 and back to Button1: a circle of three stops, in which neither the radio buttons
    // nor the hidden list takes part.
    QTRY_COMPARE(QApplication::focusWidget(), f13().Button1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f13().Button2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f13().ListBox1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f13().Button1);
    // Being hidden on screen is not enough: the accessibility tree has to report the empty list
    // and its caption as invisible too.
    QVERIFY(QAccessible::queryAccessibleInterface(f13().ListBox2)->state().invisible);
    QVERIFY(QAccessible::queryAccessibleInterface(f13().Label4)->state().invisible);
}

void EditorBankTest::importOpensTheTestAsTyped()
{
    Editor& e = *editor_;
    PLAYER_STEP(Import(QStringLiteral("банк.gift"), MixedBank));
    QTRY_VERIFY(f13().isVisible());
    Editor::Click(f13().Button1);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("4"));
    QCOMPARE(e.f4().Memo1->Text(), QStringLiteral("Сколько будет 2 + 2?"));
    // The boxes are counted from 0. In {~3 =4 ~5 ~22} the 4 comes second, so index 1 shows that
    // the answers kept the order of the bank.
    QCOMPARE(e.f4().AnswerBoxes()[1]->text(), QStringLiteral("4"));
    Editor::Click(e.f4().Button3);  // "Следующий"
    QCOMPARE(e.f4().Memo1->Text(), QStringLiteral("Столица России?"));
    // Questions with four choices from GIFT need no special comparison, so an import of the test
    // leaves the options at their defaults.
    QVERIFY(taskfile::IsDefault(e.f7().Options));
}

void EditorBankTest::largerKindIsChosenFirst()
{
    PLAYER_STEP(Import(QStringLiteral("банк.gift"), "A {=1 ~2 ~3 ~4}\n\nB {=да}\n\nC {=нет}\n"));
    QTRY_VERIFY(QTest::qWaitForWindowActive(&f13()));
    QVERIFY(f13().RadioButton2->isChecked());
    QCOMPARE(f13().ChosenKind(), taskfile::TaskKind::Check);
    QCOMPARE(Items(f13().ListBox1), (QStringList{"Строка 3: «B»", "Строка 5: «C»"}));
    QVERIFY(f13().Label2->text().startsWith(QStringLiteral("Будет импортировано: проверочная работа, 2 вопроса.")));
    // The focus follows the checked button, not the first one; otherwise the keyboard would start
    // on a kind that is not chosen.
    QTRY_COMPARE(QApplication::focusWidget(), f13().RadioButton2);
}

void EditorBankTest::wayBackChangesNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Отмена") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "close";
}

void EditorBankTest::wayBackChangesNothing()
{
    QFETCH(QString, way);
    Editor& e = *editor_;
    PLAYER_STEP(Import(QStringLiteral("банк.gift"), MixedBank));
    QTRY_VERIFY(QTest::qWaitForWindowActive(&f13()));
    // All three ways must end in the same state, so the checks after them are shared by the rows.
    if (way == QLatin1String("button"))
        Editor::Click(f13().Button2);
    else if (way == QLatin1String("escape"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        f13().close();
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!f13().isVisible());
    // A freshly made form supplies the expected text, so the check holds whatever prompt an
    // untouched authoring window shows.
    QCOMPARE(e.f4().Memo1->Text(), editor::TForm4(*e.program).Memo1->Text());
    QVERIFY(taskfile::IsDefault(e.f7().Options));
    // Closing the report, even by its close box, leads back to the main window and must not end
    // the program.
    QVERIFY(!e.program->Ended());
}

void EditorBankTest::nothingImportableOffersNoImport()
{
    PLAYER_STEP(Import(QStringLiteral("банк.xml"),
                       "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"truefalse\"><questiontext><text>Земля "
                       "круглая.</text></questiontext></question>\n</quiz>\n"));
    QTRY_VERIFY(QTest::qWaitForWindowActive(&f13()));
    QVERIFY(!f13().Button1->isVisible());
    QVERIFY(!f13().RadioButton1->isVisible());
    QVERIFY(!f13().ListBox1->isVisible());
    QCOMPARE(f13().Label2->text(), QStringLiteral("В файле нет ни одного вопроса, который можно импортировать."));
    QCOMPARE(Items(f13().ListBox2),
             QStringList{"Строка 3: вопрос «Земля круглая.» — это вопрос «верно или неверно»; в задании бывают только "
                         "вопросы с четырьмя вариантами или с вводом ответа."});
    // The import button is hidden, so the focus has to go to the one button left. Enter then
    // closes the report and shows the main window again.
    QTRY_COMPARE(QApplication::focusWidget(), f13().Button2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("1"));
}

void EditorBankTest::moreThan225TakesTheFirst()
{
    // Five questions more than the 225 slots of a task: 230 - 225 = 5, the number the note must
    // give for those left out.
    QByteArray gift;
    for (int q = 1; q <= 230; ++q)
        gift += "Вопрос " + QByteArray::number(q) + " {=a ~b ~c ~d}\n\n";
    PLAYER_STEP(Import(QStringLiteral("банк.gift"), gift));
    QTRY_VERIFY(f13().isVisible());
    // The bank holds one kind only, so no choice between kinds is offered.
    QVERIFY(!f13().RadioButton1->isVisible());
    QVERIFY(f13().Label2->text().contains(
        QStringLiteral("В задании не больше 225 вопросов: взяты первые 225, ещё 5 вопросов не войдут.")));
    QCOMPARE(f13().ListBox1->count(), 225);
    Editor::Click(f13().Button1);
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("4"));
    // The first 225 are kept, not the last, so slot 1 opens with question 1.
    QCOMPARE(editor_->f4().Memo1->Text(), QStringLiteral("Вопрос 1"));
}

void EditorBankTest::refusedBankChangesNothing()
{
    PLAYER_STEP(Import(QStringLiteral("банк.gift"), "Q {=a}\n\nQ2 {=b\n~c\n"));
    QCOMPARE(editor_->messages,
             QStringList{"Импорт из текста: Строка 3: «{» не закрыта: нет «}» до конца вопроса (вопросы разделяет пустая строка)."});
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!f13().isVisible());
}

void EditorBankTest::exportSavesTheChosenFormat_data()
{
    // The rows cover both task kinds in both formats; format is the index of the choice that the
    // format box returns.
    QTest::addColumn<bool>("check");
    QTest::addColumn<int>("format");
    QTest::newRow("test as GIFT") << false << 0;
    QTest::newRow("test as Moodle XML") << false << 1;
    QTest::newRow("check as GIFT") << true << 0;
    QTest::newRow("check as Moodle XML") << true << 1;
}

void EditorBankTest::exportSavesTheChosenFormat()
{
    QFETCH(bool, check);
    QFETCH(int, format);
    Editor& e = *editor_;
    // The first text holds =, {, ~ and }, which are control characters in GIFT, so it reads back
    // whole only if the export escapes them. The right answers sit at index 1 and index 0, so a
    // reader that took the first answer every time would fail.
    const QList<playertest::TestQuestion> tests{{QStringLiteral("2 + 2 = ? {~} «ёлки» — ё"), {"3", "4", "5", "22"}, 1},
                                                {QStringLiteral("Столица?"), {"Москва", "Тверь", "Омск", "Тула"}, 0}};
    const QList<playertest::CheckQuestion> checks{{QStringLiteral("Планета?"), QStringLiteral("Юпитер|Jupiter")}};
    // The options differ from their defaults where they matter for the kind: comparison of typed
    // answers for the check, shuffling for the test.
    taskfile::TaskOptions options;
    options.severalAnswers = check;
    options.lenient = check;
    options.shuffleAnswers = !check;
    const QString task = e.Path(QStringLiteral("урок.zdn"));
    playertest::WriteTaskFile(task, check ? playertest::CheckBody(NoPassword(), checks) : playertest::TestBody(NoPassword(), tests),
                              playertest::DefaultGrades(), options);
    // The expected proposal is the name of the task with its extension replaced: урок.zdn gives
    // урок.gift.txt or урок.xml.
    const QString saved = e.Path(format == 0 ? QStringLiteral("урок.gift.txt") : QStringLiteral("урок.xml"));
    {
        QFile taken(saved);  // a file of that name is asked about, then replaced
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write("old");
    }
    choiceAnswer = format;
    AnswerDialogs({task, saved});
    QVERIFY(QTest::qWaitForWindowActive(&e.f1()));
    e.f1().N10->trigger();
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(e.errors.isEmpty());
    // The comparison with a list of one also proves that the format was asked exactly once.
    QCOMPARE(choiceBoxes, QStringList{"Экспорт: В каком формате сохранить вопросы?: GIFT|Moodle XML"});
    QCOMPARE(e.requests.size(), 2);
    QCOMPARE(e.requests[0].kind, platform::FileDialogRequest::Kind::Open);
    QCOMPARE(e.requests[0].title, QStringLiteral("Экспорт"));
    QCOMPARE(e.requests[1].kind, platform::FileDialogRequest::Kind::Save);
    QCOMPARE(e.requests[1].fileName, saved);  // the task's name in the task's folder
    QCOMPARE(e.questions.size(), 1);
    QVERIFY2(e.questions[0].endsWith(QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(QFileInfo(saved).fileName())),
             qPrintable(e.questions[0]));

    // The saved file goes through the readers for banks, so the export is judged by what an import
    // makes of it and not by its layout.
    const QByteArray bytes = FileBytes(saved);
    // The view points into bytes and does not own them, so bytes has to stay alive and unchanged
    // while the bank is read.
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    const questionimport::QuestionBank bank =
        format == 0 ? questionimport::ReadGift(view) : questionxml::ReadMoodleXml(view);
    QCOMPARE(bank.skippedCount, 0);
    const questionimport::BankChoice read =
        questionimport::ChooseQuestions(bank, check ? taskfile::TaskKind::Check : taskfile::TaskKind::Test);
    QCOMPARE(read.imported.questions.size(), std::size_t(check ? checks.size() : tests.size()));
    for (std::size_t q = 0; q < read.imported.questions.size(); ++q) {
        const taskfile::Question& question = read.imported.questions[q];
        if (check) {
            QCOMPARE(platform::FromCp1251(question.text), checks[qsizetype(q)].text);
            QCOMPARE(platform::FromCp1251(question.expected), checks[qsizetype(q)].expected);
        } else {
            QCOMPARE(platform::FromCp1251(question.text), tests[qsizetype(q)].text);
            QCOMPARE(question.correct, tests[qsizetype(q)].correct);
            // Answer lines carry a prefix before the text, so it is put in front of the expected
            // answer. The last of the four is compared, which also shows that none before it was
            // lost.
            QCOMPARE(platform::FromCp1251(question.answerLines[3]), playertest::Prefix(3) + tests[qsizetype(q)].answers[3]);
        }
    }
    QCOMPARE(read.options.severalAnswers, check);
    QCOMPARE(read.options.lenient, check);
    // True in one row of the four, the test saved as Moodle XML; the check never had shuffling on.
    QCOMPARE(read.options.shuffleAnswers, !check && format == 1);  // GIFT carries no shuffling
    // The file has to begin with these very characters, so a byte order mark in front of them
    // would fail the test.
    if (format == 0)
        QVERIFY(bytes.startsWith("::Вопрос 1::"));
    else
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

void EditorBankTest::exportAsksThePasswordFirst()
{
    Editor& e = *editor_;
    const QString task = e.Path(QStringLiteral("тайна.zdn"));
    playertest::WriteTaskFile(task, playertest::CheckBody(QStringLiteral("Тайна"), {{QStringLiteral("Q"), QStringLiteral("A")}}));
    const QString saved = e.Path(QStringLiteral("тайна.xml"));
    choiceAnswer = 1;
    AnswerDialogs({task, saved});
    e.f1().N10->trigger();
    // The password window comes up before the format is asked: no choice box has been recorded
    // yet.
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    QVERIFY(e.f8().Button2->isVisible());  // the way back, as for printing
    QVERIFY(choiceBoxes.isEmpty());
    // No button is pressed after the typing: the right password is accepted as soon as it is
    // complete, and the export goes on from there.
    TypeText(e.f8().Edit1, QStringLiteral("Тайна"));
    QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QCOMPARE(choiceBoxes.size(), 1);
    // The task is written without options, so capital letters count in its answers, which Moodle
    // expresses as usecase 1.
    QVERIFY(FileBytes(saved).contains("<usecase>1</usecase>"));
    // The password guards the task file and must not travel into the exported text.
    QVERIFY(!FileBytes(saved).contains("Тайна"));
}

void EditorBankTest::cancelledExportWritesNothing_data()
{
    QTest::addColumn<int>("step");  // 0 the open dialog, 1 the format, 2 the save dialog, 3 the password window
    QTest::newRow("open dialog") << 0;
    QTest::newRow("format") << 1;
    QTest::newRow("save dialog") << 2;
    QTest::newRow("password window") << 3;
}

void EditorBankTest::cancelledExportWritesNothing()
{
    QFETCH(int, step);
    Editor& e = *editor_;
    const QString task = e.Path(QStringLiteral("урок.zdn"));
    playertest::WriteTaskFile(task, playertest::TestBody(step == 3 ? QStringLiteral("Тайна") : NoPassword(),
                                                         {{QStringLiteral("Q"), {"a", "b", "c", "d"}, 0}}));
    const QString saved = e.Path(QStringLiteral("урок.gift.txt"));
    // Only the row for the format dismisses the box; the others answer GIFT, should they get that
    // far.
    choiceAnswer = step == 1 ? -1 : 0;
    // Step 0 leaves the open dialog without an answer. Step 2 answers it with task and leaves the
    // save dialog without one. Steps 1 and 3 have both names ready, so there it is the format box
    // or the password window that stops the export.
    AnswerDialogs(step == 0 ? QStringList{} : step == 2 ? QStringList{task} : QStringList{task, saved});
    e.f1().N10->trigger();
    if (step == 3) {
        QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
        QVERIFY(QTest::qWaitForWindowActive(&e.f8()));
        QTest::keyClick(e.f8().Edit1, Qt::Key_Escape);
    }
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!QFile::exists(saved));
    QVERIFY(e.errors.isEmpty());
}

void EditorBankTest::exportOfAFileOfNeitherKindSaysSo()
{
    Editor& e = *editor_;
    const QString task = e.Path(QStringLiteral("чужой.zdn"));
    // The first line of the body names the kind of task, and this word is neither of the two known
    // ones.
    playertest::WriteTaskFile(task, {QStringLiteral("диктант"), NoPassword(), QStringLiteral("Q")});
    // A name for saving is ready, so a missing file at the end is due to the refusal and not to a
    // cancelled dialog.
    AnswerDialogs({task, e.Path(QStringLiteral("чужой.xml"))});
    e.f1().N10->trigger();
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QCOMPARE(e.errors, QStringList{"В файле не указан вид задания, ни тест, ни проверочная работа: вопросы не прочесть."});
    QVERIFY(choiceBoxes.isEmpty());
    QVERIFY(!QFile::exists(e.Path(QStringLiteral("чужой.xml"))));
}

void EditorBankTest::helpDescribesTheBanks()
{
    Editor& e = *editor_;
    e.f1().N5->trigger();
    QCOMPARE(e.VisibleWindows(), QStringLiteral("3"));
    const QLabel* banks = e.f3().Sections[1];
    for (const QString& part : {QStringLiteral("GIFT"), QStringLiteral("Aiken"), QStringLiteral("Moodle XML"),
                                QStringLiteral("{~3 =4 ~5 ~22}"), QStringLiteral("ANSWER: B"),
                                QStringLiteral("«Экспорт…»"), QStringLiteral("«ё»"), QStringLiteral("225")})
        QVERIFY2(banks->text().contains(part), qPrintable(part));
    QVERIFY(AccessibleTexts(&e.f3()).contains(QStringLiteral("Вопросы из Moodle: GIFT, Aiken и Moodle XML")));
    // The section has to stand between its neighbours on the page as well as in the array, so the
    // vertical positions are compared.
    QVERIFY(banks->y() > e.f3().Sections[0]->y() && banks->y() < e.f3().Sections[2]->y());
}

QTEST_MAIN(EditorBankTest)
#include "tst_editorbank.moc"
