// Tests of the password gate (TForm4) between a run and its result, and of
// what the six windows let other programs read while a run goes on and while
// the gate waits: never the password, an expected answer or a review answer.
#include "PlayerHarness.h"

using namespace playertest;

namespace {
const QString Backspace = QStringLiteral("<BS>");
const QString Enter = QStringLiteral("<CR>");
}  // namespace

// Qt Test calls init and cleanup around each data row, so a row starts with a fresh player and no
// typed text from the one before. A slot ending in _data fills the table for the slot of the same
// name.
class PlayerGateTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingThePassword_data();
    void typingThePassword();
    void okOpensTheResult_data();
    void okOpensTheResult();
    void closingTheGateEndsTheProgram();
    void noPasswordMarkerLetsTheResultThrough_data();
    void noPasswordMarkerLetsTheResultThrough();
    void secretsStayOutOfTheWidgetTree_data();
    void secretsStayOutOfTheWidgetTree();

private:
    std::unique_ptr<Player> player_;
};

// The player must be made first: its constructor saves the default locale that its destructor puts
// back. With the two lines swapped, the C locale would be saved and would outlive the test.
void PlayerGateTest::init()
{
    player_ = std::make_unique<Player>();
    QLocale::setDefault(QLocale::c());
}

// Runs after a failed test too, so the box hooks and the locale are restored before the next row.
void PlayerGateTest::cleanup() { player_.reset(); }

// okShown needs one digit for each entry of keys, since the test indexes both with the same
// counter.
void PlayerGateTest::typingThePassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("okShown");  // after each key: 1 shown, 0 hidden

    const QString abc = QStringLiteral("Abc");
    QTest::newRow("typed exactly") << abc << QStringList{"A", "b", "c"} << "001";
    QTest::newRow("one wrong character") << abc << QStringList{"A", "x", "c"} << "000";
    // The gate compares the whole collected text, so "xAbc" does not match although it ends with
    // the password.
    QTest::newRow("wrong character, then the password")
        << abc << QStringList{"x", "A", "b", "c"} << "0000";
    QTest::newRow("small letters") << abc << QStringList{"a", "b", "c"} << "000";
    // Backspace drops everything collected, not one character: "Ax" becomes empty and "Abc" then
    // matches. Removing just the "x" would give "AAbc" and no match.
    QTest::newRow("backspace, then the password")
        << abc << QStringList{"A", "x", Backspace, "A", "b", "c"} << "000001";
    QTest::newRow("backspace first") << abc << QStringList{Backspace, "A", "b", "c"} << "0001";
    // Enter before a match is collected as a carriage return, so the text becomes "Ab", CR, "c"
    // and differs from the password.
    QTest::newRow("enter before the match")
        << abc << QStringList{"A", "b", Enter, "c"} << "0000";
    QTest::newRow("enter, backspace, then the password")
        << abc << QStringList{"A", Enter, "b", "c", Backspace, "A", "b", "c"} << "00000001";
    // Once shown, OK stays, even though "Abcd" no longer equals the password. The next row expects
    // the same after the text is cleared.
    QTest::newRow("keys after the match") << abc << QStringList{"A", "b", "c", "d", "e"} << "00111";
    QTest::newRow("backspace after the match")
        << abc << QStringList{"A", "b", "c", Backspace, "x"} << "00111";
    QTest::newRow("cyrillic")
        << QStringLiteral("Секрет123")
        << QStringList{"С", "е", "к", "р", "е", "т", "1", "2", "3"} << "000000001";
    // Differs from the row above in the case of the first letter alone, which shows that Cyrillic
    // letters are compared by case as well.
    QTest::newRow("cyrillic, small first letter")
        << QStringLiteral("Секрет123")
        << QStringList{"с", "е", "к", "р", "е", "т", "1", "2", "3"} << "000000000";
    QTest::newRow("password with a space")
        << QStringLiteral("да нет") << QStringList{"д", "а", " ", "н", "е", "т"} << "000001";
}

// Replays the keys while keeping its own copy of what the gate should hold, and compares button,
// collected text and mask after each key.
void PlayerGateTest::typingThePassword()
{
    QFETCH(QString, password);
    QFETCH(QStringList, keys);
    QFETCH(QString, okShown);
    Player& p = *player_;
    PLAYER_STEP(p.ReachGate(password));
    player::TForm4& gate = p.f4();
    QVERIFY(!gate.Button1->isVisible());
    // The prompt stands in the edit until the first key. From then on the loop expects nothing but
    // asterisks there, or an empty edit after a leading Backspace.
    QCOMPARE(gate.Edit1->text(), QStringLiteral("Введите пароль . . ."));

    QString typed;  // what the gate should have collected so far
    for (int i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        if (key == Backspace) {
            QTest::keyClick(gate.Edit1, Qt::Key_Backspace);
            typed.clear();
        } else if (key == Enter) {
            QTest::keyClick(gate.Edit1, Qt::Key_Return);
            // The carriage return counts as a character, so "A" followed by Enter must show two
            // asterisks.
            typed += QLatin1Char('\r');
        } else {
            TypeText(gate.Edit1, key);
            typed += key;
        }
        const QByteArray where = QByteArray("after key ") + QByteArray::number(i + 1);
        QVERIFY2(gate.Button1->isVisible() == (okShown[i] == QLatin1Char('1')), where);
        QVERIFY2(gate.Label2.Caption == typed, where);
        QVERIFY2(gate.Edit1->text() == QString(typed.size(), QLatin1Char('*')), where);
    }
    // A match merely reveals the button; the gate stays open until OK is clicked or Enter is
    // pressed.
    QCOMPARE(p.VisibleWindows(), QStringLiteral("4"));
    QVERIFY(p.errors.isEmpty());
}

void PlayerGateTest::okOpensTheResult_data()
{
    QTest::addColumn<bool>("useEnter");
    QTest::newRow("click") << false;
    QTest::newRow("Enter") << true;
}

void PlayerGateTest::okOpensTheResult()
{
    QFETCH(bool, useEnter);
    Player& p = *player_;
    PLAYER_STEP(p.ReachGate(QStringLiteral("Abc")));
    TypeText(p.f4().Edit1, QStringLiteral("Abc"));
    QVERIFY(p.f4().Button1->isVisible());
    QCOMPARE(p.f4().Button1->text(), QStringLiteral("ОК"));
    QCOMPARE(p.VisibleWindows(), QStringLiteral("4"));

    // Enter goes to the edit, not the button. The same key that adds a character before the match
    // accepts the password after it.
    if (useEnter)
        QTest::keyClick(p.f4().Edit1, Qt::Key_Return);
    else
        QTest::mouseClick(p.f4().Button1, Qt::LeftButton);

    QCOMPARE(p.VisibleWindows(), QStringLiteral("5"));
    // ReachGate runs one question without choosing an answer: 1 question, 0 right, 0 %, which
    // falls to the last default grade line, "000 - 1".
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("1"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("0"));
    QCOMPARE(p.f5().Panel1->text(), QStringLiteral("1"));
    QVERIFY(!p.program->Ended());
    QVERIFY(p.errors.isEmpty());
}

void PlayerGateTest::closingTheGateEndsTheProgram()
{
    Player& p = *player_;
    PLAYER_STEP(p.ReachGate(QStringLiteral("Abc")));
    TypeText(p.f4().Edit1, QStringLiteral("Ab"));

    p.f4().close();

    QVERIFY(p.program->Ended());
    QCOMPARE(p.VisibleWindows(), QString());
    // Lets pending events and timers run, so a result window that opened late would be noticed.
    QTest::qWait(100);
    QCOMPARE(p.VisibleWindows(), QString());
    QVERIFY(p.errors.isEmpty());
}

void PlayerGateTest::noPasswordMarkerLetsTheResultThrough_data()
{
    QTest::addColumn<bool>("test");
    QTest::newRow("test") << true;
    QTest::newRow("knowledge check") << false;
}

// With the marker in the password line nobody types anything at the gate. The result is awaited
// with QTRY_VERIFY because it may need a turn of the event loop to appear.
void PlayerGateTest::noPasswordMarkerLetsTheResultThrough()
{
    QFETCH(bool, test);
    Player& p = *player_;
    if (test) {
        PLAYER_STEP(p.StartTest(TestBody(NoPassword(), NumberedTestQuestions(2))));
        PLAYER_STEP(p.FinishTestRun());
    } else {
        PLAYER_STEP(p.StartCheck(CheckBody(NoPassword(), {{QStringLiteral("Вопрос"),
                                                           QStringLiteral("Ответ")}})));
        PLAYER_STEP(p.AnswerCheck(QStringLiteral("Ответ")));
    }
    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.VisibleWindows(), QStringLiteral("5"));
    QVERIFY(!p.f4().Button1->isVisible());
    QCOMPARE(p.f5().Label1->text(), test ? QStringLiteral("2") : QStringLiteral("1"));
    QVERIFY(p.errors.isEmpty());
}

void PlayerGateTest::secretsStayOutOfTheWidgetTree_data()
{
    QTest::addColumn<bool>("test");
    QTest::addColumn<bool>("atGate");
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("shownText");  // proves the walk reaches the controls

    // The password box by its name: neither its prompt nor its "*" are there.
    const QStringList shown{QStringLiteral("Файл"), QStringLiteral("Следующий"),
                            QStringLiteral("Следующий"), QStringLiteral("Пароль"),
                            QStringLiteral("Количество вопросов"), QStringLiteral("Выход")};
    // Gives 2 kinds x 2 moments x 6 windows = 24 rows. Hidden windows are included, since their
    // controls still exist and could hold a secret.
    for (const bool test : {true, false})
        for (const bool atGate : {false, true})
            for (int window = 1; window <= 6; ++window) {
                const QString text = shown[window - 1];
                QTest::addRow("%s, %s, window %d", test ? "test" : "knowledge check",
                              atGate ? "gate waiting" : "question 1", window)
                    << test << atGate << window << text;
            }
}

// Gathers the texts that must stay hidden at the chosen moment, then searches one window for them.
// The list depends on the moment: a test's answers are on display during the run and become
// secrets once the gate waits.
void PlayerGateTest::secretsStayOutOfTheWidgetTree()
{
    QFETCH(bool, test);
    QFETCH(bool, atGate);
    QFETCH(int, window);
    QFETCH(QString, shownText);
    Player& p = *player_;
    const QString password = QStringLiteral("Секрет123");
    QStringList secrets{password};

    if (test) {
        const QList<TestQuestion> questions{
            {QStringLiteral("Первый вопрос"),
             {QStringLiteral("Альфа"), QStringLiteral("Бета"), QStringLiteral("Гамма"),
              QStringLiteral("Дельта")},
             1},
            {QStringLiteral("Второй вопрос"),
             {QStringLiteral("Эпсилон"), QStringLiteral("Дзета"), QStringLiteral("Эта"),
              QStringLiteral("Тета")},
             3},
            {QStringLiteral("Третий вопрос"),
             {QStringLiteral("Йота"), QStringLiteral("Каппа"), QStringLiteral("Лямбда"),
              QStringLiteral("Мю")},
             2}};
        PLAYER_STEP(p.StartTest(TestBody(password, questions)));
        if (atGate) {
            // The wrong second choice makes the chosen and the correct answer differ, so both "а)
            // Эпсилон" and "г) Тета" are looked for.
            const QList<int> chosen{1, 0, 2};  // right, wrong, right
            for (int i = 0; i < questions.size(); ++i) {
                PLAYER_STEP(p.ChooseAnswer(chosen[i]));
                QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
                // The review answers: the chosen and the correct answer.
                secrets << Prefix(chosen[i]) + questions[i].answers[chosen[i]]
                        << Prefix(questions[i].correct)
                               + questions[i].answers[questions[i].correct];
            }
        }
    } else {
        const QList<CheckQuestion> questions{
            {QStringLiteral("Первый вопрос"), QStringLiteral("Ответ-один")},
            {QStringLiteral("Второй вопрос"), QStringLiteral("Ответ-два")},
            {QStringLiteral("Третий вопрос"), QStringLiteral("Ответ-три")}};
        PLAYER_STEP(p.StartCheck(CheckBody(password, questions)));
        // Unlike a test's options, the expected answers are not displayed during the run, so they
        // count as secrets from question 1 on.
        for (const CheckQuestion& question : questions)
            secrets << question.expected;
        if (atGate) {
            const QStringList typed{QStringLiteral("Ответ-один"), QStringLiteral("Догадка"),
                                    QStringLiteral("Ответ-три")};
            for (const QString& answer : typed)
                PLAYER_STEP(p.AnswerCheck(answer));
            // The typed answers belong to the review as well; "Догадка" is the one that differs
            // from its expected answer.
            secrets << typed;
        }
    }

    if (atGate) {
        QVERIFY(p.f4().isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&p.f4()));
        // An unfinished password keeps the gate waiting. It has to be listed separately, because a
        // search for the full password would miss a control showing just "Сек".
        const QString typedPart = QStringLiteral("Сек");
        TypeText(p.f4().Edit1, typedPart);
        QCOMPARE(p.f4().Edit1->text(), QStringLiteral("***"));
        QVERIFY(!p.f4().Button1->isVisible());
        secrets << typedPart;
        QCOMPARE(p.VisibleWindows(), QStringLiteral("4"));
    }

    const QStringList texts = AccessibleTexts(p.Window(window));
    // The title and the known caption must be found first; otherwise an empty walk would pass the
    // search for secrets without having looked at anything.
    QVERIFY2(texts.contains(p.Window(window)->windowTitle()), qPrintable(texts.join(" | ")));
    QVERIFY2(texts.contains(shownText), qPrintable(texts.join(" | ")));
    // Searches inside each text, so a secret embedded in a longer caption or description is found
    // too.
    for (const QString& text : texts)
        for (const QString& secret : secrets)
            QVERIFY2(!text.contains(secret),
                     qPrintable(QStringLiteral("\"%1\" shows \"%2\"").arg(text, secret)));
    if (window == 4)  // not even how many characters were typed
        for (const QString& text : texts)
            QVERIFY2(!text.contains(QLatin1Char('*')), qPrintable(text));
    QVERIFY(p.errors.isEmpty());
}

// Supplies main with a QApplication, which the windows need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(PlayerGateTest)
#include "tst_playergate.moc"
