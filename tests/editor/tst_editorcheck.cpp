// Tests of the knowledge-check authoring window (TForm5), its writer and a
// round trip through the player's windows.
#include "EditorHarness.h"

using namespace editortest;
using playertest::Player;

namespace {
// The prompt that Memo1 shows in a new check. It counts as text: pressed on without typing, it is
// stored as the question.
const QString Placeholder = QStringLiteral("Введите свой вопрос");
}  // namespace

// Tests work the authoring window through clicks and keys, then look at its public state:
// Questions and Answers, counted from slot 1, CurrentSlot, and the texts on show. The writer tests
// go on through the criteria window and read the saved file back.
class EditorCheckTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showingStartsANewCheck();
    void nextWithoutTypingStoresThePrompts();
    void clickInTheAnswerBoxEmptiesIt();
    void placeholderGoesWithTheFirstKeyOfEveryShowing();
    void nextAndPrevious();
    void previousAtTheFirstSlotDoesNothing();
    void enterKeys();
    void tabOrder();
    void lastSlotIsKept();
    void doneOpensTheCriteriaAndExitEnds();
    void doneRefusesATextThePlayerWouldCut_data();
    void doneRefusesATextThePlayerWouldCut();
    void doneRefusesAnIncompleteQuestion_data();
    void doneRefusesAnIncompleteQuestion();
    void textsOutsideTheCodePageAreRefused();
    void controlsAreNamedForScreenReaders();

    void writerBytes();
    void writerStopsAtTheFirstEmptyQuestion();
    void writerStopsAfterSlot225();
    void saveDialog();
    void cancelWritesNothing();
    void checkRoundTrip();

private:
    editor::TForm5& Show();
    // Types a question and its answer into the slot on show.
    void Fill(const QString& question, const QString& answer);
    // The password typed again where the save asks for it.
    void Save(const std::optional<QString>& answer, const QString& password = QString());

    std::unique_ptr<Editor> editor_;
};

// A new editor for each test and each data row, because stored slots and the password live in its
// forms.
void EditorCheckTest::init() { editor_ = std::make_unique<Editor>(); }

void EditorCheckTest::cleanup() { editor_.reset(); }

// Opens the window from the main window as a user does, so the code that starts a new check runs.
// The reference returned is good until editor_ is reset.
editor::TForm5& EditorCheckTest::Show()
{
    Editor::Click(editor_->f1().Panel2);
    return editor_->f5();
}

// The click on Edit1 is needed, not decoration: it empties the box, so the answer replaces the
// prompt or the earlier text instead of being added to it. An empty answer therefore leaves the
// box empty. Nothing is stored until a button moves on.
void EditorCheckTest::Fill(const QString& question, const QString& answer)
{
    editor::TForm5& form = editor_->f5();
    TypeQuestion(form.Memo1, question);
    Editor::Click(form.Edit1);
    TypeText(form.Edit1, answer);
}

// Goes the whole way from the authoring window to the file: Button6 opens the criteria window,
// whose Button1 opens the save dialog. The answer is set first, since the dialog is answered
// during that click; std::nullopt cancels it. Tests with a password must pass it, or the save
// stays waiting for it.
void EditorCheckTest::Save(const std::optional<QString>& answer, const QString& password)
{
    editor_->dialogAnswer = answer;
    Editor::Click(editor_->f5().Button6);
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));
    // The criteria window keeps the number of the window it was opened from, here 5.
    QCOMPARE(editor_->f7().Label8.Caption, QStringLiteral("5"));
    Editor::Click(editor_->f7().Button1);
    if (!password.isEmpty())
        ConfirmPassword(*editor_, password);
}

void EditorCheckTest::showingStartsANewCheck()
{
    editor::TForm5& form = Show();
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("5"));
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.Memo1->hasFocus());
    QCOMPARE(form.Memo1->Text(), Placeholder);
    QCOMPARE(form.Edit1->text(), QStringLiteral("Ответ"));
    QCOMPARE(form.Label3->text(), QStringLiteral("1"));
    QCOMPARE(form.Label2->text(), QStringLiteral("Вопрос"));
    // Without a password typed in the main window, Label1 carries the text that stands for none,
    // the same that later goes into the file.
    QCOMPARE(form.Label1.Caption, NoPassword());
    QVERIFY(form.Button4->isHidden());
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    QCOMPARE(form.minimumSize(), form.maximumSize());
}

void EditorCheckTest::nextWithoutTypingStoresThePrompts()
{
    editor::TForm5& form = Show();
    Editor::Click(form.Button3);
    // The prompts are stored like typed texts, yet slot 2 opens with empty boxes: the prompts
    // belong to the start of a check and not to each new slot.
    QCOMPARE(form.Questions[1], Placeholder);
    QCOMPARE(form.Answers[1], QStringLiteral("Ответ"));
    QCOMPARE(form.Label3->text(), QStringLiteral("2"));
    QCOMPARE(form.Memo1->Text(), QString());
    QCOMPARE(form.Edit1->text(), QString());
}

void EditorCheckTest::clickInTheAnswerBoxEmptiesIt()
{
    editor::TForm5& form = Show();
    Editor::Click(form.Edit1);
    QCOMPARE(form.Edit1->text(), QString());
    TypeText(form.Edit1, QStringLiteral("Париж"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("Париж"));
    // The second click empties typed text as well: the box does not distinguish its prompt from an
    // answer.
    Editor::Click(form.Edit1);
    QCOMPARE(form.Edit1->text(), QString());
}

void EditorCheckTest::placeholderGoesWithTheFirstKeyOfEveryShowing()
{
    editor::TForm5& form = Show();
    // Unlike in the answer box, a click in the question leaves the prompt there; the first key
    // typed removes it.
    QTest::mouseClick(form.Memo1->viewport(), Qt::LeftButton);
    QCOMPARE(form.Memo1->Text(), Placeholder);
    TypeText(form.Memo1, QStringLiteral("Да"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Да"));
    Editor::Click(form.Edit1);
    TypeText(form.Edit1, QStringLiteral("ответ"));
    // Button2 leads back to the main window, from which the same form is shown a second time.
    Editor::Click(form.Button2);
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("1"));
    Editor::Click(editor_->f1().Panel2);
    QCOMPARE(form.Memo1->Text(), Placeholder);
    QCOMPARE(form.Label3->text(), QStringLiteral("1"));
    // A new showing starts with empty slots, so nothing of the earlier check can get into the next
    // file.
    QCOMPARE(form.Questions[1], QString());
    QCOMPARE(form.Edit1->text(), QStringLiteral("ответ"));  // the box keeps its text
    // The first key has to clear the prompt again on the second showing. If that worked once per
    // form only, the text here would be the prompt with the new word added.
    TypeText(form.Memo1, QStringLiteral("Нет"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Нет"));
}

void EditorCheckTest::nextAndPrevious()
{
    editor::TForm5& form = Show();
    Fill(QStringLiteral("Первый"), QStringLiteral("1"));
    Editor::Click(form.Button3);
    Fill(QStringLiteral("Второй"), QStringLiteral("2"));
    // Going back stores slot 2 before slot 1 is loaded, so text typed last is not lost when the
    // author turns back.
    Editor::Click(form.Button5);
    QCOMPARE(form.Label3->text(), QStringLiteral("1"));
    QCOMPARE(form.CurrentSlot, 1);
    QCOMPARE(form.Questions[2], QStringLiteral("Второй"));
    QCOMPARE(form.Answers[2], QStringLiteral("2"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Первый"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("1"));
    Editor::Click(form.Button3);
    QCOMPARE(form.Label3->text(), QStringLiteral("2"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Второй"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("2"));
}

void EditorCheckTest::previousAtTheFirstSlotDoesNothing()
{
    editor::TForm5& form = Show();
    Fill(QStringLiteral("Вопрос"), QStringLiteral("Ответ 1"));
    Editor::Click(form.Button5);
    // At slot 1 there is nowhere to go back to, so the click does not even store: the slot stays
    // empty while the typed texts remain on show.
    QCOMPARE(form.Questions[1], QString());
    QCOMPARE(form.Answers[1], QString());
    QCOMPARE(form.Label3->text(), QStringLiteral("1"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Вопрос"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("Ответ 1"));
}

void EditorCheckTest::enterKeys()
{
    editor::TForm5& form = Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TypeText(form.Memo1, QStringLiteral("а"));
    // Enter in the question makes a new line and stays in the slot, and the text holds it as CR
    // LF. In the answer box below, the same key moves to the next slot.
    QTest::keyClick(form.Memo1, Qt::Key_Return);
    TypeText(form.Memo1, QStringLiteral("б"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("а\r\nб"));
    QCOMPARE(form.Label3->text(), QStringLiteral("1"));
    form.Edit1->setFocus();
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    QCOMPARE(form.Label3->text(), QStringLiteral("2"));
    QCOMPARE(form.Questions[1], QStringLiteral("а\r\nб"));
    // After the move the focus is back in the question, so a series of questions can be typed
    // without the mouse.
    QVERIFY(form.Memo1->hasFocus());
}

void EditorCheckTest::tabOrder()
{
    editor::TForm5& form = Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The order starts from Memo1, which has the focus when the window opens, and ends there after
    // seven Tabs. It also shows that Tab leaves the question box instead of typing a tab
    // character.
    const QList<QWidget*> expected{form.Edit1,   form.Button2, form.Button5, form.Button3,
                                   form.Button6, form.Button1, form.Memo1};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Reached by Tab, the answer box keeps its text and selects it, so typing replaces it; a click
    // would have emptied the box.
    QCOMPARE(form.Edit1->selectedText(), QStringLiteral("Ответ"));
}

void EditorCheckTest::lastSlotIsKept()
{
    editor::TForm5& form = Show();
    // 224 clicks lead from slot 1 to slot 225, the last one.
    for (int i = 1; i < 225; ++i)
        Editor::Click(form.Button3);
    QCOMPARE(form.Label3->text(), QStringLiteral("225"));
    Fill(QStringLiteral("Последний"), QStringLiteral("последний"));
    // At the last slot the button still stores the texts but does not move on. The second click
    // shows that doing this again neither runs past the end of the arrays nor clears the boxes.
    Editor::Click(form.Button3);
    Editor::Click(form.Button3);
    QCOMPARE(form.Label3->text(), QStringLiteral("225"));
    QCOMPARE(form.CurrentSlot, 225);
    QCOMPARE(form.Questions[225], QStringLiteral("Последний"));
    QCOMPARE(form.Answers[225], QStringLiteral("последний"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("Последний"));
    QVERIFY(editor_->errors.isEmpty());
}

void EditorCheckTest::doneOpensTheCriteriaAndExitEnds()
{
    editor::TForm5& form = Show();
    // The untouched prompts are a question and an answer like others, so a check that holds
    // nothing else is accepted.
    Editor::Click(form.Button6);
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));
    QCOMPARE(editor_->f7().Label8.Caption, QStringLiteral("5"));
    // The criteria window is put away by hand to reach Button1 again; showing the form directly
    // does not go through the main window.
    editor_->f7().hide();
    form.show();
    Editor::Click(form.Button1);
    QVERIFY(editor_->program->Ended());
    QCOMPARE(editor_->VisibleWindows(), QString());
}

void EditorCheckTest::doneRefusesATextThePlayerWouldCut_data()
{
    // Question and answer of each slot, typed slot by slot; the last on show.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");  // empty: the criteria window opens
    // The common end of the messages on a text that would lose its beginning; the rows put the
    // slot, the field and the offending character before it.
    const QString lost = QStringLiteral(", а такое начало строки пропадает при чтении задания.");
    QTest::newRow("a question of «!»")
        << QStringList{QStringLiteral("!"), QStringLiteral("да"), QStringLiteral("Второй"), QStringLiteral("2")}
        << QStringLiteral("Проверочная работа: Вопрос 1: текст вопроса начинается с «!»") + lost;
    QTest::newRow("an answer of «!», on show")
        << QStringList{QStringLiteral("Первый"), QStringLiteral("1"), QStringLiteral("Ура?"), QStringLiteral("!")}
        << QStringLiteral("Проверочная работа: Вопрос 2: ответ начинается с «!»") + lost;
    QTest::newRow("an answer beginning with a space")
        << QStringList{QStringLiteral("Ёлка?"), QStringLiteral(" ель")}
        << QStringLiteral("Проверочная работа: Вопрос 1: ответ начинается с пробела") + lost;
    // Both fields of the slot would be refused here. The question is checked first, and one
    // message is shown, not two.
    QTest::newRow("the question before its answer")
        << QStringList{QStringLiteral(" Ёлка?"), QStringLiteral("!")}
        << QStringLiteral("Проверочная работа: Вопрос 1: текст вопроса начинается с пробела") + lost;
    // An empty answer writes an empty line, which readers skip.
    QTest::newRow("an empty answer")
        << QStringList{QStringLiteral("Без ответа"), QString(), QStringLiteral("Второй"), QStringLiteral("2")}
        << QStringLiteral("Проверочная работа: Вопрос 1: нет ответа.");
    // The writer stops at the first empty question, and its answer is lost.
    QTest::newRow("past the first empty question, nothing is written")
        << QStringList{QStringLiteral("Один"), QStringLiteral("1"), QString(), QStringLiteral("2"),
                       QStringLiteral("!"), QStringLiteral("!")}
        << QStringLiteral("Проверочная работа: Вопрос 2: нет текста вопроса.");
    // A slot with neither text ends the check, so the faulty third slot is never written and need
    // not be refused.
    QTest::newRow("past a wholly empty slot, nothing is written")
        << QStringList{QStringLiteral("Один"), QStringLiteral("1"), QString(), QString(),
                       QStringLiteral("!"), QStringLiteral("!")}
        << QString();
    // Only the very beginning of a text matters: an exclamation mark at the start of its second
    // line, or at its end, is accepted.
    QTest::newRow("«!» not first") << QStringList{QStringLiteral("Ура!\r\n!"), QStringLiteral("да!")}
                                   << QString();
}

void EditorCheckTest::doneRefusesATextThePlayerWouldCut()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    editor::TForm5& form = Show();
    // The texts come in pairs, so i = 0 fills slot 1, i = 2 slot 2 and i = 4 slot 3. The button is
    // pressed between pairs only, which leaves the last pair on show and not stored.
    for (qsizetype i = 0; i + 1 < texts.size(); i += 2) {
        if (i > 0)
            Editor::Click(form.Button3);
        Fill(texts[i], texts[i + 1]);
    }
    // Taken before the click, to show below that a refusal does not touch the criteria window.
    const QString mode = editor_->f7().Label8.Caption;
    Editor::Click(form.Button6);
    QVERIFY(editor_->errors.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(editor_->messages.isEmpty());
        QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));
        return;
    }
    QCOMPARE(editor_->messages, QStringList{message});
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("5"));
    QCOMPARE(editor_->f7().Label8.Caption, mode);
    // The window stays at the slot on show and does not jump to the one at fault: with four texts
    // it shows 2 even when the message names question 1.
    QCOMPARE(form.Label3->text(), QString::number(texts.size() / 2));
    QCOMPARE(form.Edit1->text(), texts.last());
    // The slot on show was checked from its boxes without being stored, so its entry is still
    // empty after the refusal.
    QCOMPARE(form.Answers[int(texts.size() / 2)], QString());  // the slot on show is not stored
}

void EditorCheckTest::doneRefusesAnIncompleteQuestion_data()
{
    // Typed slot by slot, the last left on show: "question|answer".
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");  // empty: the criteria window opens
    // The fault sits in slot 2 while slot 3 is on show, so the stored slots have to be checked as
    // well as the boxes.
    QTest::newRow("no answer, stored")
        << QStringList{"Один|1", "Два|", "Три|3"} << QStringLiteral("Проверочная работа: Вопрос 2: нет ответа.");
    QTest::newRow("no answer, on show")
        << QStringList{"Один|1", "Два|2", "Три|3", "Четыре|"}
        << QStringLiteral("Проверочная работа: Вопрос 4: нет ответа.");
    QTest::newRow("an answer without a question")
        << QStringList{"Один|1", "|2", "Три|3"} << QStringLiteral("Проверочная работа: Вопрос 2: нет текста вопроса.");
    QTest::newRow("an answer without a question, on show")
        << QStringList{"|1"} << QStringLiteral("Проверочная работа: Вопрос 1: нет текста вопроса.");
    QTest::newRow("whole questions") << QStringList{"Один|1", "Два|2"} << QString();
    // An empty slot after the last question is what an author leaves after pressing on once too
    // often; it ends the check and is no fault.
    QTest::newRow("a wholly empty slot on show") << QStringList{"Один|1", "|"} << QString();
    // The writer stops at the first empty question: what follows is not written.
    QTest::newRow("after a wholly empty slot") << QStringList{"Один|1", "|", "Три|"} << QString();
}

// A slot that would write an empty expected answer, or lose its answer, is
// refused in a box titled as the window, which names it and what it lacks;
// the window stays as it was, and no save dialog opens.
void EditorCheckTest::doneRefusesAnIncompleteQuestion()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    editor::TForm5& form = Show();
    for (qsizetype s = 0; s < typed.size(); ++s) {
        if (s > 0)
            Editor::Click(form.Button3);
        // Splitting keeps empty parts, so "Два|" gives an empty answer, "|2" an empty question and
        // "|" both; there are two parts in each case.
        const QStringList parts = typed[s].split(QLatin1Char('|'));
        Fill(parts[0], parts[1]);
    }
    const QString mode = editor_->f7().Label8.Caption;
    const QString shownAnswer = form.Edit1->text();
    Editor::Click(form.Button6);
    QVERIFY(editor_->errors.isEmpty());
    // The refusal comes before the criteria window, so no file dialog may have been asked for.
    QVERIFY(editor_->requests.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(editor_->messages.isEmpty());
        QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));
        return;
    }
    QCOMPARE(editor_->messages, QStringList{message});
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("5"));
    QCOMPARE(editor_->f7().Label8.Caption, mode);
    QCOMPARE(form.Label3->text(), QString::number(typed.size()));
    QCOMPARE(form.Edit1->text(), shownAnswer);
    QCOMPARE(form.Questions[form.CurrentSlot], QString());  // the slot on show is not stored
    QVERIFY(!editor_->program->Ended());
}

void EditorCheckTest::textsOutsideTheCodePageAreRefused()
{
    editor::TForm5& form = Show();
    // Omega has no place in code page 1251, in which the texts are kept. The character is dropped
    // as it is typed and its neighbours stay.
    TypeText(form.Memo1, QStringLiteral("xΩy"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("xy"));
    Editor::Click(form.Edit1);
    TypeText(form.Edit1, QStringLiteral("Ωz"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("z"));
}

void EditorCheckTest::controlsAreNamedForScreenReaders()
{
    editor::TForm5& form = Show();
    // Asks for the node a screen reader would get, so names and roles are checked as they are read
    // out and not as they are set on the widgets.
    const auto node = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); };
    QCOMPARE(node(form.Memo1)->role(), QAccessible::EditableText);
    QCOMPARE(node(form.Memo1)->text(QAccessible::Name), QStringLiteral("Вопрос"));
    QCOMPARE(node(form.Edit1)->role(), QAccessible::EditableText);
    QCOMPARE(node(form.Edit1)->text(QAccessible::Name), QStringLiteral("Ответ"));
    for (QPushButton* button : {form.Button1, form.Button2, form.Button3, form.Button5, form.Button6})
        QCOMPARE(node(button)->text(QAccessible::Name), button->text());
}

void EditorCheckTest::writerBytes()
{
    // The password is typed before the authoring window opens, as it belongs to the main window
    // and is taken over from there.
    TypeText(editor_->f1().Edit1, QStringLiteral("пароль"));
    editor::TForm5& form = Show();
    Fill(QStringLiteral("Первый\r\nвопрос"), QStringLiteral("один"));
    Editor::Click(form.Button3);
    Fill(QStringLiteral("Без ответа"), QString());
    Editor::Click(form.Button3);
    Fill(QStringLiteral("Третий, на экране"), QStringLiteral("три"));
    // Leaves a slot in the middle on show with its answer still missing. The text typed next is
    // therefore in the box alone, and the file holds it only if finishing stores the slot on show
    // without cutting off slot 3.
    Editor::Click(form.Button5);  // slot 3 stored, slot 2 on show
    Editor::Click(form.Edit1);
    TypeText(form.Edit1, QStringLiteral("теперь есть"));
    // The name is given without an extension; the file is looked for below under the same name
    // with .zdn added.
    const QString path = editor_->Path(QStringLiteral("check"));
    Save(path, QStringLiteral("пароль"));
    QVERIFY(editor_->errors.isEmpty());
    QVERIFY(editor_->program->Ended());
    const QList<QByteArray> lines = FileLines(path + QStringLiteral(".zdn"));
    // Five lines of grades, ten more of ten characters each, the kind and the password make 17;
    // three questions with their answers add 6.
    QCOMPARE(lines.size(), 17 + 6);
    const QList<QByteArray> grades{"090 - 5", "070 - 4", "050 - 3", "030 - 2", "000 - 1"};
    QCOMPARE(lines.mid(0, 5), grades);
    for (int i = 5; i < 15; ++i)
        QCOMPARE(lines[i].size(), 10);
    QCOMPARE(lines[15], Scrambled(QStringLiteral("Проверка знаний")));
    QCOMPARE(lines[16], Scrambled(QStringLiteral("пароль")));
    // The line break inside the question is scrambled with the rest of the text, so a question of
    // two lines still takes one line of the file.
    QCOMPARE(lines[17], Scrambled(QStringLiteral("Первый\r\nвопрос")));
    // BodyTexts starts with the kind, the password and the first question, so mid(3) begins at the
    // first answer; the five texts left are those of slots 1 to 3 in order.
    QCOMPARE(BodyTexts(lines).mid(3),
             (QStringList{QStringLiteral("один"), QStringLiteral("Без ответа"),
                          QStringLiteral("теперь есть"), QStringLiteral("Третий, на экране"),
                          QStringLiteral("три")}));
}

void EditorCheckTest::writerStopsAtTheFirstEmptyQuestion()
{
    editor::TForm5& form = Show();
    Fill(QStringLiteral("Один"), QStringLiteral("1"));
    Editor::Click(form.Button3);
    // Slot 2 is left wholly empty, so the third question, though stored, is not written, and the
    // file ends after the first pair.
    Fill(QString(), QString());
    Editor::Click(form.Button3);
    Fill(QStringLiteral("Три"), QStringLiteral("3"));
    const QString path = editor_->Path(QStringLiteral("stop.zdn"));
    Save(path);
    const QList<QByteArray> lines = FileLines(path);
    QCOMPARE(BodyTexts(lines),
             (QStringList{QStringLiteral("Проверка знаний"), NoPassword(), QStringLiteral("Один"),
                          QStringLiteral("1")}));
}

void EditorCheckTest::writerStopsAfterSlot225()
{
    editor::TForm5& form = Show();
    for (int slot = 1; slot <= 225; ++slot) {
        Fill(QStringLiteral("В%1").arg(slot), QStringLiteral("О%1").arg(slot));
        // After the 225th pair the click stores it and stays at the slot, so the loop needs no
        // special case for the end.
        Editor::Click(form.Button3);
    }
    QCOMPARE(form.Label3->text(), QStringLiteral("225"));
    const QString path = editor_->Path(QStringLiteral("full.zdn"));
    Save(path);
    const QStringList body = BodyTexts(FileLines(path));
    // Kind and password, then 225 pairs: 2 + 450 = 452 texts. The last question is at index 2 + 2
    // * 224 = 450 and its answer at 451, so nothing is written twice at the end.
    QCOMPARE(body.size(), 2 + 2 * 225);
    QCOMPARE(body.last(), QStringLiteral("О225"));
    QCOMPARE(body[2 + 2 * 224], QStringLiteral("В225"));
}

void EditorCheckTest::saveDialog()
{
    editor::TForm5& form = Show();
    QCOMPARE(form.SaveDialog1.Filter, QStringLiteral("Только файлы ЛОМПАРа (.zdn)|*.zdn"));
    Save(std::nullopt);
    QCOMPARE(editor_->requests.size(), 1);
    QCOMPARE(editor_->requests[0].title, QStringLiteral("Тест1"));
    QCOMPARE(editor_->requests[0].filter, platform::QtFilter(form.SaveDialog1.Filter));
    QVERIFY(editor_->requests[0].patternsAdded);  // the list shows the description as written
}

void EditorCheckTest::cancelWritesNothing()
{
    Show();
    Fill(QStringLiteral("Вопрос"), QStringLiteral("ответ"));
    Save(std::nullopt);
    // A cancelled dialog leaves the criteria window open with the check still in memory.
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));
    QVERIFY(QDir(editor_->folder.path()).isEmpty());
    const QString path = editor_->Path(QStringLiteral("again.zdn"));
    editor_->dialogAnswer = path;
    // Saving again needs this one button: the questions were stored when the authoring window was
    // left, so the author does not have to go back to it.
    Editor::Click(editor_->f7().Button1);
    QVERIFY(editor_->program->Ended());
    QCOMPARE(BodyTexts(FileLines(path)).mid(2),
             (QStringList{QStringLiteral("Вопрос"), QStringLiteral("ответ")}));
}

// Authored by keys and clicks, saved, then answered in the player's windows.
void EditorCheckTest::checkRoundTrip()
{
    editor::TForm5& form = Show();
    Fill(QStringLiteral("Столица Франции?"), QStringLiteral("Париж"));
    Editor::Click(form.Button3);
    Fill(QStringLiteral("Два\r\nслова?"), QStringLiteral("да"));
    Editor::Click(form.Button3);
    Fill(QStringLiteral("5 * 5"), QStringLiteral("25"));
    const QString path = editor_->Path(QStringLiteral("check.zdn"));
    Save(path);
    QVERIFY(editor_->errors.isEmpty());
    // The bytes are read into memory first, because the file lies in the folder of the editor,
    // which is destroyed on the next line. The reference form must not be used after that either.
    const QByteArray bytes = FileBytes(path);
    editor_.reset();

    Player p;
    QVERIFY(playertest::WriteBytes(p.Path(QStringLiteral("check.zdn")), bytes));
    p.f1().show();
    p.Open(p.Path(QStringLiteral("check.zdn")));
    QTRY_VERIFY(p.f3().isVisible());
    QCOMPARE(p.f3().StaticText1->text(), QStringLiteral("Столица Франции?"));
    PLAYER_STEP(p.AnswerCheck(QStringLiteral("Париж")));
    // The break stored as CR LF is shown by the player as a plain line feed.
    QCOMPARE(p.f3().StaticText1->text(), QStringLiteral("Два\nслова?"));
    // Wrong on purpose, as the expected answer is "да"; a result with one mistake tells the three
    // numbers below apart from a full score.
    PLAYER_STEP(p.AnswerCheck(QStringLiteral("нет")));
    QCOMPARE(p.f3().StaticText1->text(), QStringLiteral("5 * 5"));
    PLAYER_STEP(p.AnswerCheck(QStringLiteral("25")));
    // No password: the gate lets the result through by itself.
    QTRY_VERIFY(p.f5().isVisible());
    // Three questions, two of them right: about 67 percent, which is under the 70 needed for a 4
    // and over the 50 needed for a 3, so the grade in Panel1 is 3.
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("3"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("2"));
    QCOMPARE(p.f5().Panel1->text(), QStringLiteral("3"));
    QVERIFY(p.errors.isEmpty());
}

QTEST_MAIN(EditorCheckTest)
#include "tst_editorcheck.moc"
