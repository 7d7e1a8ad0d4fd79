// Tests of the test authoring window (TForm4): slots, "+" panels, keys.
#include "EditorHarness.h"

using namespace editortest;

namespace {
// Expected memo text right after a new test is started. It is compared both with the memo on show
// and with the question stored for slot 1, because pressing "Следующий" without typing stores it
// like any other question.
const QString Placeholder = QStringLiteral("Введите вопрос");

// "1" for each visible "+" panel, "0" for each hidden one, а to г.
QString VisiblePanels(const editor::TForm4& form)
{
    // isVisible() also needs the window itself to be on show, so this helper gives "0000" for a
    // closed form whatever the panels' own state.
    QString shown;
    for (QPushButton* panel : form.MarkPanels())
        shown += panel->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
    return shown;
}

// The mark of a slot as "1000" … "0001", or "0000" for none.
QString Mark(const editor::TForm4& form, int slot)
{
    QString mark;
    // Marks is indexed by the slot number as Label2 shows it, counted from 1, so slot 1 is
    // Marks[1].
    for (bool flag : form.Marks[std::size_t(slot)])
        mark += flag ? QLatin1Char('1') : QLatin1Char('0');
    return mark;
}
}  // namespace

// Drives the authoring window the way a user does: Show() opens it from the main window, simulated
// keys and clicks change it, and the tests then compare its controls with the stored Questions,
// Answers and Marks. Those stored values change when the user moves between slots, so tests click
// Button3 or Button5 before they look at them. Functions ending in _data supply rows for the test
// of the same name.
class EditorTestWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // slots or marks left by another.
    void init();
    // Runs after a failed check too, as QVERIFY and QCOMPARE only return from the test function.
    void cleanup();

    void showingStartsANewTest();
    void placeholderGoesWithTheFirstKey();
    void deleteIsNoKeyPress();
    void questionKeepsEveryTypedCharacter();
    void enterInTheMemoStartsANewRow();
    void nextWithoutTypingStoresThePlaceholder();
    void nextAndPreviousStoreAndShow();
    void previousAtTheFirstSlotStores();
    void panels_data();
    void panels();
    void enterInAnAnswerBoxPressesNext();
    void tabOrder();
    void lastSlotIsKept();
    void backThenTestStartsAgain();
    void separatorSpansTheMainWindow();
    void doneOpensTheCriteria();
    void doneRefusesAQuestionThePlayerWouldCut_data();
    void doneRefusesAQuestionThePlayerWouldCut();
    void doneRefusesAnIncompleteQuestion_data();
    void doneRefusesAnIncompleteQuestion();
    void exitEndsTheProgram();
    void textsOutsideTheCodePageAreRefused();
    void controlsAreNamedForScreenReaders();

private:
    // The returned form belongs to the current editor_, so the reference must not outlive the test
    // that asked for it.
    editor::TForm4& Show();
    void Fill(const QString& question, const QStringList& answers);

    std::unique_ptr<Editor> editor_;
};

void EditorTestWindowTest::init() { editor_ = std::make_unique<Editor>(); }

void EditorTestWindowTest::cleanup() { editor_.reset(); }

editor::TForm4& EditorTestWindowTest::Show()
{
    // The click on the main window is what resets the slots, so a form taken straight from f4()
    // would not be at the start of a new test.
    Editor::Click(editor_->f1().Panel1);
    return editor_->f4();
}

// Answer boxes are cleared before typing but the memo is not. The question therefore comes out
// right on the untouched placeholder or on an empty slot; over a stored question the caller has to
// clear the memo first, as nextAndPreviousStoreAndShow() does.
void EditorTestWindowTest::Fill(const QString& question, const QStringList& answers)
{
    editor::TForm4& form = editor_->f4();
    TypeText(form.Memo1, question);
    for (int i = 0; i < 4; ++i) {
        form.AnswerBoxes()[i]->clear();
        // value() gives an empty string past the end of the list, so Fill(question, {}) leaves all
        // four boxes empty instead of reading out of range.
        TypeText(form.AnswerBoxes()[i], answers.value(i));
    }
}

void EditorTestWindowTest::showingStartsANewTest()
{
    editor::TForm4& form = Show();
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("4"));
    // Keyboard focus exists only in an active window, so the hasFocus() check below would be
    // unreliable without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.Label2->text(), QStringLiteral("1"));
    QCOMPARE(form.Label1->text(), QStringLiteral("Вопрос"));
    QCOMPARE(form.Memo1->Text(), Placeholder);
    QVERIFY(form.Memo1->hasFocus());
    QCOMPARE(VisiblePanels(form), QStringLiteral("1111"));
    // isHidden() tells that the button itself was hidden, which !isVisible() would not tell apart
    // from a closed window.
    QVERIFY(form.Button4->isHidden());
    QCOMPARE(form.Button4->text(), QStringLiteral("Готово"));
    QCOMPARE(form.Label7.Caption, NoPassword());
    const QStringList captions{"а)", "б)", "в)", "г)"};
    const std::array<QLabel*, 4> labels{form.Label3, form.Label4, form.Label5, form.Label6};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(labels[std::size_t(i)]->text(), captions[i]);
    // Equal limits mean the user cannot resize the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
}

void EditorTestWindowTest::placeholderGoesWithTheFirstKey()
{
    editor::TForm4& form = Show();
    // A scroll area gets its mouse events through the viewport, so the click goes there. Placing
    // the cursor must not count as the first key: the placeholder has to survive it.
    QTest::mouseClick(form.Memo1->viewport(), Qt::LeftButton);
    QCOMPARE(form.Memo1->Text(), Placeholder);
    TypeText(form.Memo1, QStringLiteral("Сколько"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Сколько"));
}

// Delete arrives with a DEL character as its text, as the window system sends
// it, yet it delivers no character: it edits the placeholder and leaves the
// first key press to come.
void EditorTestWindowTest::deleteIsNoKeyPress()
{
    editor::TForm4& form = Show();
    // With the cursor at the start, Delete has a letter to remove: "Введите вопрос" becomes
    // "ведите вопрос", which is mid(1).
    form.Memo1->moveCursor(QTextCursor::Start);
    // sendKeyEvent() lets the test set the event's text itself; here it carries the DEL character
    // while the key is Delete.
    QTest::sendKeyEvent(QTest::Click, form.Memo1, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
    QCOMPARE(form.Memo1->Text(), Placeholder.mid(1));
    // The shortened placeholder still counts as untouched, so "Да" replaces it whole instead of
    // being inserted into it.
    TypeText(form.Memo1, QStringLiteral("Да"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Да"));
}

// A no-break space and a row broken by Shift+Enter reach the slot as typed.
void EditorTestWindowTest::questionKeepsEveryTypedCharacter()
{
    editor::TForm4& form = Show();
    // U+00A0 is worth its own check because QTextDocument::toPlainText() turns it into a plain
    // space, so a memo read that way would lose it.
    TypeText(form.Memo1, QStringLiteral("100\u00A0%"));
    QTest::keyClick(form.Memo1, Qt::Key_Return, Qt::ShiftModifier);
    TypeText(form.Memo1, QStringLiteral("да"));
    // Shift+Enter gives the same \r\n as Enter does in enterInTheMemoStartsANewRow(), although
    // Qt's editors keep the two breaks as different characters.
    QCOMPARE(form.Memo1->Text(), QStringLiteral("100\u00A0%\r\nда"));
    Editor::Click(form.Button3);
    QCOMPARE(form.Questions[1], QStringLiteral("100\u00A0%\r\nда"));
}

void EditorTestWindowTest::enterInTheMemoStartsANewRow()
{
    editor::TForm4& form = Show();
    TypeText(form.Memo1, QStringLiteral("Строка 1"));
    QTest::keyClick(form.Memo1, Qt::Key_Return);
    TypeText(form.Memo1, QStringLiteral("Строка 2"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Строка 1\r\nСтрока 2"));
    // Enter in the memo must not move to the next slot, unlike Enter in an answer box.
    QCOMPARE(form.Label2->text(), QStringLiteral("1"));
    Editor::Click(form.Button3);
    QCOMPARE(form.Questions[1], QStringLiteral("Строка 1\r\nСтрока 2"));
}

void EditorTestWindowTest::nextWithoutTypingStoresThePlaceholder()
{
    editor::TForm4& form = Show();
    Editor::Click(form.Button3);
    // The placeholder is stored as if it had been typed, so a later pass over slot 1 finds a
    // question there.
    QCOMPARE(form.Questions[1], Placeholder);
    QCOMPARE(form.Label2->text(), QStringLiteral("2"));
    QCOMPARE(form.CurrentSlot, 2);
    // The placeholder belongs to the start of a test only: an unused slot that is reached by
    // "Следующий" shows an empty memo.
    QCOMPARE(form.Memo1->Text(), QString());
}

void EditorTestWindowTest::nextAndPreviousStoreAndShow()
{
    editor::TForm4& form = Show();
    Fill(QStringLiteral("Первый"), {"1а", "1б", "1в", "1г"});
    Editor::Click(form.Button3);
    QCOMPARE(form.Label2->text(), QStringLiteral("2"));
    QCOMPARE(form.Edit1->text(), QString());
    Fill(QStringLiteral("Второй"), {"2а", "", "2в", ""});
    // "Предыдущий" stores slot 2 before it shows slot 1. The checks after the next click on
    // Button3 depend on this, as they expect "Второй" and its answers back.
    Editor::Click(form.Button5);
    QCOMPARE(form.Label2->text(), QStringLiteral("1"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Первый"));
    QCOMPARE(form.Edit4->text(), QStringLiteral("1г"));
    // Typing replaces only the untouched placeholder. Without this clear, the new text would be
    // added to the stored "Первый".
    form.Memo1->clear();
    TypeText(form.Memo1, QStringLiteral("Первый!"));
    Editor::Click(form.Button3);
    QCOMPARE(form.Questions[1], QStringLiteral("Первый!"));
    const std::array<QString, 4> firstAnswers{"1а", "1б", "1в", "1г"};
    // The answers were not edited on the second visit, so they must survive being shown and stored
    // again.
    QVERIFY(form.Answers[1] == firstAnswers);
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Второй"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("2а"));
    // An empty answer must come back empty, not keep "1б" from the slot shown before.
    QCOMPARE(form.Edit2->text(), QString());
    QCOMPARE(form.Edit3->text(), QStringLiteral("2в"));
    QCOMPARE(form.Label2->text(), QStringLiteral("2"));
    QCOMPARE(form.CurrentSlot, 2);
}

void EditorTestWindowTest::previousAtTheFirstSlotStores()
{
    editor::TForm4& form = Show();
    Fill(QStringLiteral("Вопрос"), {"а", "б", "в", "г"});
    // There is no slot before the first, so the number stays at 1, yet the click still stores the
    // question and answers on show.
    Editor::Click(form.Button5);
    QCOMPARE(form.Label2->text(), QStringLiteral("1"));
    QCOMPARE(form.CurrentSlot, 1);
    QCOMPARE(form.Questions[1], QStringLiteral("Вопрос"));
    QCOMPARE(form.Answers[1][3], QStringLiteral("г"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Вопрос"));
}

void EditorTestWindowTest::panels_data()
{
    QTest::addColumn<QList<int>>("clicks");  // panels clicked, 0 to 3
    QTest::addColumn<QString>("visible");    // afterwards
    QTest::addColumn<QString>("mark");
    // On return the panels are rebuilt from the mark alone: a marked slot shows only its marked
    // panel, an unmarked one shows all four.
    QTest::addColumn<QString>("visibleOnReturn");  // after "Следующий", "Предыдущий"

    QTest::newRow("no click") << QList<int>{} << "1111" << "0000" << "1111";
    QTest::newRow("б") << QList<int>{1} << "0100" << "0100" << "0100";
    // The first click marks б and hides the others (0100). The second brings all panels back but
    // keeps the mark, so visibility and mark differ until the slot is shown again.
    QTest::newRow("б twice") << QList<int>{1, 1} << "1111" << "0100" << "0100";
    // The second click makes г reachable again; clicking it moves the mark from 0100 to 0001, so a
    // slot never ends with two marks here.
    QTest::newRow("б twice, then г") << QList<int>{1, 1, 3} << "0001" << "0001" << "0001";
    // Clicks on the marked panel alternate between hiding and showing the others, so the third one
    // hides them again.
    QTest::newRow("а, а, а") << QList<int>{0, 0, 0} << "1000" << "1000" << "1000";
}

void EditorTestWindowTest::panels()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, visible);
    QFETCH(QString, mark);
    QFETCH(QString, visibleOnReturn);
    editor::TForm4& form = Show();
    for (int panel : clicks) {
        // A user can click only what is on show, so a row that names a hidden panel fails here
        // rather than testing an impossible step.
        QVERIFY(form.MarkPanels()[std::size_t(panel)]->isVisible());
        Editor::Click(form.MarkPanels()[std::size_t(panel)]);
    }
    QCOMPARE(VisiblePanels(form), visible);
    QCOMPARE(Mark(form, 1), mark);
    Editor::Click(form.Button3);
    // Slot 2 has no mark, so moving to it must bring back the panels hidden for slot 1.
    QCOMPARE(VisiblePanels(form), QStringLiteral("1111"));
    QCOMPARE(Mark(form, 2), QStringLiteral("0000"));
    Editor::Click(form.Button5);
    QCOMPARE(VisiblePanels(form), visibleOnReturn);
    QCOMPARE(Mark(form, 1), mark);
}

void EditorTestWindowTest::enterInAnAnswerBoxPressesNext()
{
    editor::TForm4& form = Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Edit2->setFocus();
    TypeText(form.Edit2, QStringLiteral("ответ"));
    QTest::keyClick(form.Edit2, Qt::Key_Return);
    QCOMPARE(form.Label2->text(), QStringLiteral("2"));
    QCOMPARE(form.Answers[1][1], QStringLiteral("ответ"));
    // Focus returns to the memo, so the next question can be typed without the mouse.
    QVERIFY(form.Memo1->hasFocus());
}

void EditorTestWindowTest::tabOrder()
{
    editor::TForm4& form = Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Each correct-answer mark right after its answer box.
    const QList<QWidget*> expected{form.Edit1,   form.Panel1,  form.Edit2,   form.Panel2,
                                   form.Edit3,   form.Panel3,  form.Edit4,   form.Panel4,
                                   form.Button2, form.Button5, form.Button3, form.Button6,
                                   form.Button1, form.Memo1};
    // The walk starts in Memo1, which has the focus when the window opens, and ends there, proving
    // that the order is a closed ring. It also shows that Tab leaves the memo instead of typing a
    // tab character. Button4 is absent because it is hidden.
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Entering an answer box by Tab selects its whole text.
    form.Edit1->setText(QStringLiteral("выделено"));
    // The loop ended in Memo1, so one more Tab enters Edit1. setText() leaves nothing selected, so
    // the selection seen next comes from entering the box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(form.Edit1->selectedText(), QStringLiteral("выделено"));
}

void EditorTestWindowTest::lastSlotIsKept()
{
    editor::TForm4& form = Show();
    // Starting at slot 1, 224 clicks reach slot 225, the last one.
    for (int i = 1; i < 225; ++i)
        Editor::Click(form.Button3);
    QCOMPARE(form.Label2->text(), QStringLiteral("225"));
    Fill(QStringLiteral("Последний"), {"а", "б", "в", "г"});
    Editor::Click(form.MarkPanels()[2]);
    // At the last slot "Следующий" stores but has nowhere to go. The second click shows that
    // repeating it neither moves CurrentSlot past 225 nor empties the controls.
    Editor::Click(form.Button3);
    Editor::Click(form.Button3);
    QCOMPARE(form.Label2->text(), QStringLiteral("225"));
    QCOMPARE(form.CurrentSlot, 225);
    QCOMPARE(form.Questions[225], QStringLiteral("Последний"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Последний"));
    QCOMPARE(form.Answers[225][3], QStringLiteral("г"));
    QCOMPARE(Mark(form, 225), QStringLiteral("0010"));
    QVERIFY(editor_->errors.isEmpty());
    // Moving back still works after the extra clicks and goes to 224, so they were not counted.
    Editor::Click(form.Button5);
    QCOMPARE(form.Label2->text(), QStringLiteral("224"));
}

void EditorTestWindowTest::backThenTestStartsAgain()
{
    editor::TForm4& form = Show();
    Fill(QStringLiteral("Вопрос 1"), {"а1", "б1", "в1", "г1"});
    Editor::Click(form.MarkPanels()[0]);
    Editor::Click(form.Button3);
    Fill(QStringLiteral("Вопрос 2"), {"а2", "б2", "в2", "г2"});
    Editor::Click(form.MarkPanels()[1]);
    // Button2 leads back to the main window with two slots in use, so the next click on Panel1 has
    // something to reset.
    Editor::Click(form.Button2);
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("1"));
    Editor::Click(editor_->f1().Panel1);
    QCOMPARE(form.Label2->text(), QStringLiteral("1"));
    QCOMPARE(form.CurrentSlot, 1);
    QCOMPARE(form.Memo1->Text(), Placeholder);
    QCOMPARE(VisiblePanels(form), QStringLiteral("1111"));
    // Question and marks are checked for emptiness directly, since the reset must reach the stored
    // data and not just the controls.
    QCOMPARE(form.Questions[1], QString());
    QCOMPARE(Mark(form, 1), QStringLiteral("0000"));
    QCOMPARE(Mark(form, 2), QStringLiteral("0000"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("а2"));  // the boxes keep their texts
    Editor::Click(form.Button3);
    // The boxes still hold the answers of the old slot 2, so "Следующий" stores "б2" for the new
    // slot 1, not the earlier "б1".
    QCOMPARE(form.Answers[1][1], QStringLiteral("б2"));
    QCOMPARE(form.Questions[1], Placeholder);
}

void EditorTestWindowTest::separatorSpansTheMainWindow()
{
    editor::TForm4& form = Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The width is taken from the main window's frame, borders included, not from its client area.
    QCOMPARE(form.Bevel1->width(), editor_->f1().frameGeometry().width() - 1);
    // Together with the next check this puts the separator between the last answer box and the
    // buttons without fixing exact coordinates.
    QVERIFY(form.Bevel1->geometry().bottom() < form.Button3->y());
    QVERIFY(form.Bevel1->y() > form.Edit4->geometry().bottom());
}

void EditorTestWindowTest::doneOpensTheCriteria()
{
    editor::TForm4& form = Show();
    Fill(QStringLiteral("Не сохранён"), {});
    // Fill() with an empty list leaves the answers blank, and Button6 refuses such a question, so
    // it has to be completed before the click.
    CompleteTestQuestion(form);
    Editor::Click(form.Button6);
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));
    QCOMPARE(editor_->f7().Label8.Caption, QStringLiteral("4"));
    QCOMPARE(form.Questions[1], QString());  // stored only by the writer
}

// Just the first character of the question decides. Each refused row gives one message naming the
// slot by its number, whether that slot is already stored or still on show.
void EditorTestWindowTest::doneRefusesAQuestionThePlayerWouldCut_data()
{
    QTest::addColumn<QStringList>("questions");  // typed slot by slot, the last left on show
    QTest::addColumn<QString>("message");        // empty: the criteria window opens
    // Shared tail of the three messages; the part before it names the slot and what the question
    // starts with.
    const QString lost = QStringLiteral(", а такое начало строки пропадает при чтении задания.");
    QTest::newRow("«!» first, stored")
        << QStringList{QStringLiteral("!Почему?"), QStringLiteral("Второй")}
        << QStringLiteral("Тест: Вопрос 1: текст вопроса начинается с «!»") + lost;
    QTest::newRow("a space first, on show")
        << QStringList{QStringLiteral("Первый"), QStringLiteral(" 2 + 2?")}
        << QStringLiteral("Тест: Вопрос 2: текст вопроса начинается с пробела") + lost;
    QTest::newRow("an empty first row")
        << QStringList{QStringLiteral("\r\nСколько?")}
        << QStringLiteral("Тест: Вопрос 1: текст вопроса начинается с пустой строки") + lost;
    // Slots 2 and 4 both start with "!", but the box names only slot 2, the first in order.
    QTest::newRow("the first of two, between good ones")
        << QStringList{QStringLiteral("Один"), QStringLiteral("!"), QStringLiteral("Три"), QStringLiteral("!!")}
        << QStringLiteral("Тест: Вопрос 2: текст вопроса начинается с «!»") + lost;
    // Accepted although its second row starts with "!!": the rule looks at the start of the whole
    // text, not of each row.
    QTest::newRow("«!» and spaces elsewhere")
        << QStringList{QStringLiteral("Ура!\r\n!!"), QStringLiteral("x !")} << QString();
}

// Typed and clicked as a teacher does, answers "!" and " два" included,
// which follow their prefix on their line; a refused question names its
// slot in a box titled as the window, and the window stays as it was.
void EditorTestWindowTest::doneRefusesAQuestionThePlayerWouldCut()
{
    QFETCH(QStringList, questions);
    QFETCH(QString, message);
    editor::TForm4& form = Show();
    for (qsizetype q = 0; q < questions.size(); ++q) {
        // "Следующий" is pressed between questions but not after the last, so that one stays
        // unstored on the controls and tests the check of the slot on show.
        if (q > 0)
            Editor::Click(form.Button3);
        TypeQuestion(form.Memo1, questions[q]);
        for (int i = 0; i < 4; ++i)
            TypeAnswer(form.AnswerBoxes()[std::size_t(i)], QStringList{"!", " два", "3", "4"}[i]);
        Editor::Click(form.MarkPanels()[0]);
    }
    // Read before the click, so that a refusal can be shown to leave the criteria window's caption
    // alone.
    const QString mode = editor_->f7().Label8.Caption;
    Editor::Click(form.Button6);
    QVERIFY(editor_->errors.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(editor_->messages.isEmpty());
        QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));
        return;
    }
    QCOMPARE(editor_->messages, QStringList{message});
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("4"));
    QCOMPARE(editor_->f7().Label8.Caption, mode);
    QCOMPARE(form.Label2->text(), QString::number(questions.size()));
    QCOMPARE(form.Memo1->Text(), questions.last());
    // Slots count from 1, so the number of typed questions is also the index of the slot on show.
    // The check must read that slot from the controls without storing it.
    QCOMPARE(form.Questions[int(questions.size())], QString());  // the slot on show is not stored
}

// The rows fix the order of the checks within a slot: question text, then answers а to г, then the
// mark, with only the first lack reported. A slot with nothing in it is passed over.
void EditorTestWindowTest::doneRefusesAnIncompleteQuestion_data()
{
    // Typed slot by slot, the last left on show: "question|а|б|в|г|mark",
    // the mark 0 to 3 for а to г or "-" for none.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");  // empty: the criteria window opens
    const QString one = QStringLiteral("Один|1|2|3|4|0");
    // Five bars split into five empty parts and the "-": no question, no answers, no mark.
    const QString empty = QStringLiteral("|||||-");
    // Slot 3 is refused although the whole slot 4 is on show, so stored slots are checked as well.
    QTest::newRow("no mark, stored")
        << QStringList{one, QStringLiteral("Два|1|2|3|4|1"), QStringLiteral("Три|1|2|3|4|-"),
                       QStringLiteral("Четыре|1|2|3|4|2")}
        << QStringLiteral("Тест: Вопрос 3: не отмечен правильный ответ.");
    QTest::newRow("no answer в, on show") << QStringList{one, QStringLiteral("Два|1|2||4|1")}
                                          << QStringLiteral("Тест: Вопрос 2: нет ответа «в)».");
    // Answers а and г are both missing; the message names а, the earlier one.
    QTest::newRow("no answer а, the first of two")
        << QStringList{QStringLiteral("Один||2|3||1")} << QStringLiteral("Тест: Вопрос 1: нет ответа «а)».");
    QTest::newRow("no answer г, marked")
        << QStringList{one, QStringLiteral("Два|1|2|3||3"), one}
        << QStringLiteral("Тест: Вопрос 2: нет ответа «г)».");
    // Both в and the mark are missing, and the answer is reported before the mark.
    QTest::newRow("an answer before the mark")
        << QStringList{QStringLiteral("Один|1|2||4|-")} << QStringLiteral("Тест: Вопрос 1: нет ответа «в)».");
    QTest::newRow("answers without a question") << QStringList{one, QStringLiteral("|1|2|3|4|0")}
                                                << QStringLiteral("Тест: Вопрос 2: нет текста вопроса.");
    // A mark is enough to make a slot count as used, so it is not skipped like a wholly empty one.
    QTest::newRow("a mark alone") << QStringList{one, QStringLiteral("|||||2"), one}
                                  << QStringLiteral("Тест: Вопрос 2: нет текста вопроса.");
    // The empty slot 2 is skipped but keeps its number, so the message speaks of question 3, not
    // 2.
    QTest::newRow("a question alone, after an empty slot")
        << QStringList{one, empty, QStringLiteral("Три|||||-")}
        << QStringLiteral("Тест: Вопрос 3: нет ответа «а)».");
    // The placeholder on show is the question the writer would write.
    QTest::newRow("untouched") << QStringList{} << QStringLiteral("Тест: Вопрос 1: нет ответа «а)».");
    QTest::newRow("whole questions") << QStringList{one, QStringLiteral("Два|а|б|в|г|3")} << QString();
    // An empty slot in the middle neither blocks the criteria window nor ends the check.
    QTest::newRow("a wholly empty slot between whole ones")
        << QStringList{one, empty, QStringLiteral("Три|1|2|3|4|2")} << QString();
    QTest::newRow("a wholly empty slot on show") << QStringList{one, empty} << QString();
}

// A slot that would write a block short of a line is refused in a box
// titled as the window, which names it and what it lacks; the window stays
// as it was, and no save dialog opens.
void EditorTestWindowTest::doneRefusesAnIncompleteQuestion()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    editor::TForm4& form = Show();
    for (qsizetype s = 0; s < typed.size(); ++s) {
        if (s > 0)
            Editor::Click(form.Button3);
        // split() keeps empty parts by default, so the indexes stay fixed: 0 is the question, 1 to
        // 4 the answers, 5 the mark.
        const QStringList parts = typed[s].split(QLatin1Char('|'));
        TypeQuestion(form.Memo1, parts[0]);
        for (int i = 0; i < 4; ++i)
            TypeAnswer(form.AnswerBoxes()[std::size_t(i)], parts[i + 1]);
        if (parts[5] != QLatin1String("-"))
            Editor::Click(form.MarkPanels()[std::size_t(parts[5].toInt())]);
    }
    const QString mode = editor_->f7().Label8.Caption;
    // Taken from the memo rather than from typed, because the "untouched" row types nothing and
    // leaves the placeholder on show.
    const QString shownQuestion = form.Memo1->Text();
    Editor::Click(form.Button6);
    QVERIFY(editor_->errors.isEmpty());
    QVERIFY(editor_->requests.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(editor_->messages.isEmpty());
        QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));
        return;
    }
    QCOMPARE(editor_->messages, QStringList{message});
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("4"));
    QCOMPARE(editor_->f7().Label8.Caption, mode);
    // The "untouched" row has no typed slots, yet the window shows slot 1, hence the lower limit.
    // The explicit type is needed because size() and the literal 1 differ in type.
    QCOMPARE(form.Label2->text(), QString::number(std::max<qsizetype>(typed.size(), 1)));
    QCOMPARE(form.Memo1->Text(), shownQuestion);
    QCOMPARE(form.Questions[form.CurrentSlot], QString());  // the slot on show is not stored
    QVERIFY(!editor_->program->Ended());
}

void EditorTestWindowTest::exitEndsTheProgram()
{
    editor::TForm4& form = Show();
    Editor::Click(form.Button1);
    QVERIFY(editor_->program->Ended());
    // An empty string means that no window is left, neither this one nor the main one.
    QCOMPARE(editor_->VisibleWindows(), QString());
}

void EditorTestWindowTest::textsOutsideTheCodePageAreRefused()
{
    editor::TForm4& form = Show();
    // Only the character outside the code page is dropped; those around it are kept, and the euro
    // sign is accepted.
    TypeText(form.Memo1, QStringLiteral("aΩb€"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("ab€"));
    TypeText(form.Edit1, QStringLiteral("cΩd"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("cd"));
    // insert() sends no key event, so this shows that the box itself refuses the character, not
    // just its key handling.
    form.Edit2->insert(QStringLiteral("Ω"));
    QCOMPARE(form.Edit2->text(), QString());
}

void EditorTestWindowTest::controlsAreNamedForScreenReaders()
{
    editor::TForm4& form = Show();
    const auto node = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); };
    QCOMPARE(node(form.Memo1)->role(), QAccessible::EditableText);
    QCOMPARE(node(form.Memo1)->text(QAccessible::Name), QStringLiteral("Вопрос"));
    // Either interface will do: the test asks that the memo's text can be reached, not which of
    // the two provides it.
    QVERIFY(node(form.Memo1)->editableTextInterface() || node(form.Memo1)->textInterface());
    const QStringList letters{"а)", "б)", "в)", "г)"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(node(form.AnswerBoxes()[i])->role(), QAccessible::EditableText);
        QCOMPARE(node(form.AnswerBoxes()[i])->text(QAccessible::Name), letters[i]);
        QCOMPARE(node(form.MarkPanels()[i])->role(), QAccessible::Button);
        // All four panels have the same name, so the description has to carry the letter that
        // tells them apart.
        QCOMPARE(node(form.MarkPanels()[i])->text(QAccessible::Name), QStringLiteral("+"));
        QVERIFY(node(form.MarkPanels()[i])->text(QAccessible::Description).contains(letters[i]));
    }
    // Button4 is left out because it is hidden. The others are expected to be announced by their
    // visible captions.
    for (QPushButton* button : {form.Button1, form.Button2, form.Button3, form.Button5, form.Button6})
        QCOMPARE(node(button)->text(QAccessible::Name), button->text());
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(EditorTestWindowTest)
#include "tst_editortest.moc"
