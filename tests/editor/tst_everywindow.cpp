// What holds for every window of both programs: each fits a 1024 × 768
// screen at the size it opens with; each table is one stop of the Tab order;
// each password box is named for screen readers and tells them nothing of
// what was typed, while the answer boxes are named by their prompt.
#include "EditorHarness.h"

#include "ResultRecord.h"
#include "editor/Unit11.h"
#include "editor/Unit13.h"
#include "Unit7.h"  // the player's

#include "BoxNote.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>

using namespace editortest;
using playertest::Focused;
using playertest::Player;
using playertest::Press;

namespace {

const QList<playertest::TestQuestion> TestQuestions{
    {QStringLiteral("Сколько будет 2 + 2?"), {"3", "4", "5", "22"}, 1},
    {QStringLiteral("Столица России?"), {"Москва", "Тверь", "Омск", "Тула"}, 0}};

const QList<playertest::CheckQuestion> CheckQuestions{
    {QStringLiteral("Самая большая планета?"), QStringLiteral("Юпитер")},
    {QStringLiteral("Сколько ног у паука?"), QStringLiteral("8")}};

const journal::ResultRecord Record = {"05.03.2026", "09:07:01", "Иванова Мария", "pc1", "maria",
                                       "физика.zdn", "Тест", "3", "2", "66.6666666666667", "3",
                                       {{"б", true}, {"в", true}, {"г", false}}, {}, 250};

// Programs with the windows they own, the way a user brings them up: a
// window is reached through the program's own steps, with a typical task.
struct Programs {
    Editor editor;
    std::unique_ptr<Player> player;

    QString WriteTask(const QString& name, const QStringList& body) const
    {
        const QString path = editor.Path(name);
        playertest::WriteTaskFile(path, body);
        return path;
    }

    // Opens (or prints) `body`'s task file from the editor's main window.
    void EditorFile(QAction* menuItem, const QStringList& body)
    {
        editor.dialogAnswer = WriteTask(QStringLiteral("урок.zdn"), body);
        menuItem->trigger();
    }

    // The results window over a folder of three records.
    void Results()
    {
        const QString folder = editor.Path(QStringLiteral("журнал"));
        QDir().mkpath(folder);
        for (int n = 1; n <= 3; ++n) {
            QFile file(QDir(folder).filePath(QStringLiteral("2026-03-05_09-07-01_maria_pc1_%1.csv").arg(n)));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot write the record");
            file.write(QByteArray::fromStdString(journal::ResultRecordBytes(Record)));
        }
        editor.dialogAnswer = folder;
        editor.f1().N9->trigger();
    }

    Player& NewPlayer()
    {
        player = std::make_unique<Player>();
        return *player;
    }
};

// Brings up window `name` ("editor 4", "player 6", "editor answers") and
// returns it.
QWidget* Reach(Programs& programs, const QString& name)
{
    Editor& e = programs.editor;
    if (name == QLatin1String("editor 1"))
        return &e.f1();
    if (name == QLatin1String("editor 2")) {
        e.f1().N4->trigger();
        return &e.f2();
    }
    if (name == QLatin1String("editor 3")) {
        e.f1().N5->trigger();
        return &e.f3();
    }
    if (name == QLatin1String("editor 4")) {
        Editor::Click(e.f1().Panel1);
        return &e.f4();
    }
    if (name == QLatin1String("editor 5")) {
        Editor::Click(e.f1().Panel2);
        return &e.f5();
    }
    if (name == QLatin1String("editor 6")) {
        programs.EditorFile(e.f1().N6, playertest::TestBody(NoPassword(), TestQuestions));
        return &e.f6();
    }
    if (name == QLatin1String("editor 7")) {
        Editor::Click(e.f1().Panel1);
        CompleteTestQuestion(e.f4());
        Editor::Click(e.f4().Button6);
        return &e.f7();
    }
    if (name == QLatin1String("editor 8")) {
        programs.EditorFile(e.f1().N6, playertest::TestBody(QStringLiteral("Тайна"), TestQuestions));
        return &e.f8();
    }
    if (name == QLatin1String("editor 9")) {
        programs.EditorFile(e.f1().N8, playertest::TestBody(NoPassword(), TestQuestions));
        return &e.f9();
    }
    if (name == QLatin1String("editor 10")) {
        programs.Results();
        return &e.f10();
    }
    if (name == QLatin1String("editor 10 by question")) {
        programs.Results();
        e.f10().ComboBox1->setCurrentIndex(1);
        e.f10().CheckBox1->click();
        return &e.f10();
    }
    if (name == QLatin1String("editor 11")) {
        Editor::Click(e.f1().Panel2);
        Editor::Click(e.f5().Button6);
        Editor::Click(e.f7().Button2);
        return e.program->Form11.get();
    }
    if (name == QLatin1String("editor 13")) {
        const QString path = e.Path(QStringLiteral("банк.gift"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the bank");
        file.write("A {=1 ~2 ~3 ~4}\n\nB {=да}\n\nC {T}\n");
        file.close();
        e.dialogAnswer = path;
        e.f1().N7->trigger();
        return e.program->Form13.get();
    }
    if (name == QLatin1String("editor answers")) {
        programs.Results();
        e.f10().StringGrid1->setCurrentIndex(e.f10().StringGrid1->model()->index(0, 0));
        e.f10().StringGrid1DblClick();
        return e.f10().Answers;
    }
    e.f1().hide();
    Player& p = programs.NewPlayer();
    const QStringList testBody = playertest::TestBody(NoPassword(), TestQuestions);
    if (name == QLatin1String("player 1")) {
        p.f1().show();
        return &p.f1();
    }
    if (name == QLatin1String("player 2")) {
        p.StartTest(testBody);
        return &p.f2();
    }
    if (name == QLatin1String("player 3")) {
        p.StartCheck(playertest::CheckBody(NoPassword(), CheckQuestions));
        return &p.f3();
    }
    if (name == QLatin1String("player 4")) {
        p.ReachGate(QStringLiteral("Тайна"));
        return &p.f4();
    }
    p.StartTest(testBody);
    p.FinishTestRun();
    if (!QTest::qWaitFor([&] { return p.f5().isVisible(); }))
        return nullptr;
    if (name == QLatin1String("player 5"))
        return &p.f5();
    if (name == QLatin1String("player 6")) {
        QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
        return &p.f6();
    }
    // The student's name window, before the first question of a journal's run.
    p.f5().hide();
    p.program->Form7->show();
    return p.program->Form7.get();
}

// Text box `box` of window `window` (as Reach names them).
QWidget* BoxOf(Programs& programs, const QString& window, const QString& box)
{
    Editor& e = programs.editor;
    if (window == QLatin1String("editor 1"))
        return e.f1().Edit1;
    if (window == QLatin1String("editor 4"))
        return box == QLatin1String("question") ? static_cast<QWidget*>(e.f4().Memo1) : e.f4().Edit3;
    if (window == QLatin1String("editor 5"))
        return box == QLatin1String("question") ? static_cast<QWidget*>(e.f5().Memo1) : e.f5().Edit1;
    if (window == QLatin1String("editor 7"))
        return e.f7().Edit2;
    if (window == QLatin1String("editor 8"))
        return e.f8().Edit1;
    if (window == QLatin1String("player 3"))
        return programs.player->f3().Edit1;
    if (window == QLatin1String("player 4"))
        return programs.player->f4().Edit1;
    if (window == QLatin1String("player 7"))
        return programs.player->program->Form7->Edit1;
    return nullptr;
}

// The text of a line edit or of a question box.
QString BoxText(QWidget* box)
{
    if (auto* memo = dynamic_cast<editor::TMemo*>(box))
        return memo->Text();
    return static_cast<QLineEdit*>(box)->text();
}

QStringList EveryWindow()
{
    QStringList names;
    for (int n = 1; n <= 11; ++n)
        names << QStringLiteral("editor %1").arg(n);
    names << QStringLiteral("editor 13") << QStringLiteral("editor answers");
    for (int n = 1; n <= 7; ++n)
        names << QStringLiteral("player %1").arg(n);
    return names;
}

}  // namespace

class EveryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void fitsA1024By768Screen_data();
    void fitsA1024By768Screen();
    void tableIsOneTabStop_data();
    void tableIsOneTabStop();
    void passwordBoxTellsScreenReadersNothingTyped_data();
    void passwordBoxTellsScreenReadersNothingTyped();
    void answerBoxesAreNamedByTheirPrompt();
    void textBoxKeepsWhatTheCodePageHolds_data();
    void textBoxKeepsWhatTheCodePageHolds();
    void tabFollowsTheScreen_data();
    void tabFollowsTheScreen();
};

void EveryWindowTest::fitsA1024By768Screen_data()
{
    QTest::addColumn<QString>("window");
    for (const QString& name : EveryWindow())
        QTest::newRow(qPrintable(name)) << name;
}

// At the size it opens with, frame included, and as small as its layout lets
// it be.
void EveryWindowTest::fitsA1024By768Screen()
{
    QFETCH(QString, window);
    Programs programs;
    QWidget* shown = Reach(programs, window);
    QVERIFY(shown);
    QTRY_VERIFY(shown->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QSize screen(1024, 768);
    const QSize frame = shown->frameGeometry().size();
    QVERIFY2(frame.width() <= screen.width() && frame.height() <= screen.height(),
             qPrintable(QStringLiteral("%1 × %2").arg(frame.width()).arg(frame.height())));
    const QSize least = shown->minimumSizeHint().expandedTo(shown->minimumSize());
    QVERIFY2(least.width() <= screen.width() && least.height() <= screen.height(),
             qPrintable(QStringLiteral("at least %1 × %2").arg(least.width()).arg(least.height())));
}

void EveryWindowTest::tableIsOneTabStop_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("player review") << QStringLiteral("player 6");
    QTest::newRow("editor results") << QStringLiteral("editor 10");
    QTest::newRow("editor results by question") << QStringLiteral("editor 10 by question");
    QTest::newRow("editor answers") << QStringLiteral("editor answers");
}

// Tab leaves the table for the next control and Shift+Tab comes back to it;
// inside, the arrow keys move from cell to cell.
void EveryWindowTest::tableIsOneTabStop()
{
    QFETCH(QString, window);
    Programs programs;
    QWidget* shown = Reach(programs, window);
    QTRY_VERIFY(shown->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(shown));
    // The results window shows one of its two tables at a time.
    QList<QTableView*> tables;
    for (QTableView* each : shown->findChildren<QTableView*>())
        if (each->window() == shown && each->isVisible())
            tables << each;
    QCOMPARE(tables.size(), 1);
    QTableView* table = tables.first();
    table->setFocus();
    QTRY_COMPARE(Focused(), table);
    table->setCurrentIndex(table->model()->index(1, 0));
    PLAYER_STEP(Press(Qt::Key_Right));
    QCOMPARE(table->currentIndex().column(), 1);
    PLAYER_STEP(Press(Qt::Key_Down));
    QCOMPARE(table->currentIndex().row(), 2);
    QCOMPARE(Focused(), table);

    PLAYER_STEP(Press(Qt::Key_Tab));
    QVERIFY(Focused() != table);
    QVERIFY(Focused() && Focused()->window() == shown);
    PLAYER_STEP(Press(Qt::Key_Tab, Qt::ShiftModifier));
    QCOMPARE(Focused(), table);
    PLAYER_STEP(Press(Qt::Key_Tab, Qt::ShiftModifier));
    QVERIFY(Focused() != table);
    QCOMPARE(table->currentIndex().row(), 2);  // where the arrows left it
}

void EveryWindowTest::passwordBoxTellsScreenReadersNothingTyped_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("player gate") << QStringLiteral("player 4");
    QTest::newRow("editor main window") << QStringLiteral("editor 1");
    QTest::newRow("editor password window, open") << QStringLiteral("editor 8");
    QTest::newRow("editor password window, print") << QStringLiteral("editor 8 print");
}

// Named "Пароль" and known as a password box; no value, no text interface,
// nothing in the window's accessibility tree of the characters or their "*".
void EveryWindowTest::passwordBoxTellsScreenReadersNothingTyped()
{
    QFETCH(QString, window);
    Programs programs;
    QWidget* shown = nullptr;
    if (window == QLatin1String("editor 8 print")) {
        programs.EditorFile(programs.editor.f1().N8, playertest::TestBody(QStringLiteral("Тайна"), TestQuestions));
        shown = &programs.editor.f8();
    } else {
        shown = Reach(programs, window);
    }
    QTRY_VERIFY(shown->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QLineEdit* box = nullptr;
    for (QLineEdit* each : shown->findChildren<QLineEdit*>())
        if (each->isVisible())
            box = each;
    QVERIFY(box);
    TypeText(box, QStringLiteral("Секр"));
    QCOMPARE(box->text().right(4), QStringLiteral("****"));

    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Пароль"));
    QCOMPARE(node->role(), QAccessible::EditableText);
    QVERIFY(node->state().passwordEdit);
    QCOMPARE(node->text(QAccessible::Value), QString());
    QVERIFY(!node->textInterface());
    QVERIFY(!node->editableTextInterface());
    const QStringList texts = AccessibleTexts(shown);
    QVERIFY(texts.contains(QStringLiteral("Пароль")));
    for (const QString& text : texts)
        QVERIFY2(!text.contains(QLatin1Char('*')) && !text.contains(QStringLiteral("Сек")), qPrintable(text));
}

// The knowledge check's answer boxes, in the editor and in the player, are
// named by their prompt; what is typed there is no secret and reads as the
// box's value.
void EveryWindowTest::answerBoxesAreNamedByTheirPrompt()
{
    Programs programs;
    QWidget* editorCheck = Reach(programs, QStringLiteral("editor 5"));
    QVERIFY(QTest::qWaitForWindowActive(editorCheck));
    QCOMPARE(QAccessible::queryAccessibleInterface(programs.editor.f5().Edit1)->text(QAccessible::Name),
             QStringLiteral("Ответ"));

    QWidget* playerCheck = Reach(programs, QStringLiteral("player 3"));
    QVERIFY(QTest::qWaitForWindowActive(playerCheck));
    QLineEdit* answer = programs.player->f3().Edit1;
    TypeText(answer, QStringLiteral("Юпитер"));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(answer);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Ответ"));
    QCOMPARE(node->role(), QAccessible::EditableText);
    QCOMPARE(node->text(QAccessible::Value), QStringLiteral("Юпитер"));
    QVERIFY(!node->state().passwordEdit);
}

void EveryWindowTest::textBoxKeepsWhatTheCodePageHolds_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");  // "paste" by Ctrl+V, "menu paste" as the context menu does, "type"
    QTest::addColumn<QString>("shown");  // what the box shows afterwards
    QTest::addColumn<bool>("secret");    // the note names no character
    QTest::newRow("editor main, password pasted") << "editor 1" << "" << "menu paste" << "22=4" << false;
    QTest::newRow("editor main, password typed") << "editor 1" << "" << "type" << "****" << true;
    QTest::newRow("editor test, question") << "editor 4" << "question" << "paste" << "22=4" << false;
    QTest::newRow("editor test, answer") << "editor 4" << "answer" << "paste" << "22=4" << false;
    QTest::newRow("editor test, answer typed") << "editor 4" << "answer" << "type" << "22=4" << false;
    QTest::newRow("editor check, question") << "editor 5" << "question" << "paste" << "22=4" << false;
    QTest::newRow("editor check, answer") << "editor 5" << "answer" << "paste" << "22=4" << false;
    QTest::newRow("editor criteria, threshold") << "editor 7" << "" << "paste" << "22=4" << false;
    QTest::newRow("editor password window, typed") << "editor 8" << "" << "type" << "****" << true;
    QTest::newRow("player check, answer") << "player 3" << "" << "paste" << "22=4" << false;
    QTest::newRow("player check, answer typed") << "player 3" << "" << "type" << "22=4" << false;
    QTest::newRow("player gate, typed") << "player 4" << "" << "type" << "****" << true;
    // Pasted text shows in the clear there and is no part of the password.
    QTest::newRow("player gate, pasted") << "player 4" << "" << "menu paste" << "22=4" << false;
    QTest::newRow("player student name") << "player 7" << "" << "paste" << "22=4" << false;
}

// A character the code page cannot hold is left out and the rest is kept,
// whether typed or pasted; a note under the box names what was left out,
// except in a password box, whose note names nothing.
void EveryWindowTest::textBoxKeepsWhatTheCodePageHolds()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(QString, shown);
    QFETCH(bool, secret);
    Programs programs;
    QWidget* shownWindow = Reach(programs, window);
    QTRY_VERIFY(shownWindow->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(shownWindow));
    QWidget* target = BoxOf(programs, window, box);
    QVERIFY(target);
    target->setFocus();
    QTRY_COMPARE(Focused(), target);
    if (auto* memo = dynamic_cast<editor::TMemo*>(target))
        TypeQuestion(memo, QString());
    else if (how != QLatin1String("type") || !secret)
        static_cast<QLineEdit*>(target)->clear();
    QVERIFY(!shownWindow->findChild<platform::BoxNote*>());

    const QString text = QStringLiteral("2×2=4");
    if (how == QLatin1String("type")) {
        TypeText(target, text);
    } else {
        QGuiApplication::clipboard()->setText(text);
        if (how == QLatin1String("menu paste"))
            static_cast<QLineEdit*>(target)->paste();
        else
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(BoxText(target), shown);
    const platform::BoxNote* note = shownWindow->findChild<platform::BoxNote*>();
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), secret ? platform::UnencodableSecretNote()
                                  : QStringLiteral("символ «×» нельзя записать в кодировке Windows-1251"));
    // Under the box, or above it at the window's foot.
    const QRect boxArea(target->mapTo(shownWindow, QPoint(0, 0)), target->size());
    QVERIFY(note->geometry().top() > boxArea.top() || note->geometry().bottom() < boxArea.top());
    if (secret)
        for (const QString& accessible : AccessibleTexts(shownWindow))
            QVERIFY2(!accessible.contains(QStringLiteral("×")), qPrintable(accessible));
}

void EveryWindowTest::tabFollowsTheScreen_data()
{
    QTest::addColumn<QString>("window");
    for (const QString& name : EveryWindow())
        QTest::newRow(qPrintable(name)) << name;
    QTest::newRow("editor 10 by question") << QStringLiteral("editor 10 by question");
}

// Tab walks the controls as the eye reads them, left to right, top to
// bottom, and from the last round to the first: walked from any control, the
// stops taken from the one that comes first on screen are in reading order.
void EveryWindowTest::tabFollowsTheScreen()
{
    QFETCH(QString, window);
    Programs programs;
    QWidget* shown = Reach(programs, window);
    QVERIFY(shown);
    QTRY_VERIFY(shown->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(shown));
    if (!Focused()) {  // a window of a menu alone
        for (QWidget* child : shown->findChildren<QWidget*>())
            QVERIFY2(!child->isVisible() || !(child->focusPolicy() & Qt::TabFocus),
                     child->metaObject()->className());
        return;
    }
    QList<QWidget*> stops;
    for (int i = 0; i < 60 && !stops.contains(Focused()); ++i) {
        stops << Focused();
        PLAYER_STEP(Press(Qt::Key_Tab));
        QVERIFY(Focused() && Focused()->window() == shown);
    }
    QCOMPARE(Focused(), stops.first());  // round, back where it began
    const auto place = [&](const QWidget* stop) { return QRect(stop->mapTo(shown, QPoint()), stop->size()); };
    const auto describe = [&](const QWidget* stop) {
        const QRect at = place(stop);
        return QStringLiteral("%1 «%2» at %3,%4").arg(stop->metaObject()->className(), stop->accessibleName())
            .arg(at.x()).arg(at.y());
    };
    // Read before: wholly above, or beside it and further left.
    const auto before = [&](const QWidget* a, const QWidget* b) {
        const QRect first = place(a);
        const QRect second = place(b);
        if (first.bottom() < second.top())
            return true;
        const bool sameRow = first.top() <= second.bottom() && second.top() <= first.bottom();
        return sameRow && first.center().x() < second.center().x();
    };
    const auto firstOnScreen = std::ranges::min_element(stops, [&](QWidget* a, QWidget* b) { return before(a, b); });
    std::rotate(stops.begin(), firstOnScreen, stops.end());
    for (qsizetype i = 0; i < stops.size(); ++i)
        for (qsizetype j = i + 1; j < stops.size(); ++j)
            QVERIFY2(!before(stops[j], stops[i]),
                     qPrintable(QStringLiteral("%1 is reached after %2").arg(describe(stops[j]), describe(stops[i]))));
}

QTEST_MAIN(EveryWindowTest)
#include "tst_everywindow.moc"
