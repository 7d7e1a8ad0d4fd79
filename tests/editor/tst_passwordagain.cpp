// Tests of the password typed again (TForm12) before a new task file with a
// password is saved: a match goes on to the save dialog, a mismatch says so
// and asks for the password anew, then for it again, until two entries
// match; "Отмена", Escape and the close box go back to the criteria window
// with nothing written, and without a password nothing is asked.
#include "EditorHarness.h"

#include "editor/Unit12.h"
#include "platform/Encoding.h"
#include "platform/FileNames.h"
#include "taskfile/TaskHead.h"

#include <QAccessible>
#include <QLabel>

using namespace editortest;

namespace {

// Types `text` into a password box one key at a time: "\r" is Enter and
// "\b" Backspace, which empties the box.
void TypeKeys(QWidget* box, const QString& text)
{
    for (const QChar character : text) {
        if (character == QLatin1Char('\r'))
            QTest::keyClick(box, Qt::Key_Return);
        else if (character == QLatin1Char('\b'))
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            TypeText(box, QString(character));
    }
}

enum class Kind { Test, Check };

}  // namespace

Q_DECLARE_METATYPE(Kind)

class PasswordAgainTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedAgain_data();
    void typedAgain();
    void newPasswordIsNeverEmpty();
    void wayBackWritesNothing_data();
    void wayBackWritesNothing();
    void noPasswordAsksNothing_data();
    void noPasswordAsksNothing();
    void boxTellsScreenReadersNothingTyped();
    void screenReadersHearTheNewPrompt();

private:
    editor::TForm12& Again() const { return *editor_->program->Form12; }
    // Types `password` (keys as TypeKeys takes them) into the main window,
    // writes one whole question of `kind`, and goes on to the criteria window.
    void ToCriteria(const QString& password, Kind kind = Kind::Test);
    // The criteria window's "Готово", which asks for the password again.
    void Done();
    QString Path() const { return editor_->Path(QStringLiteral("урок.zdn")); }

    std::unique_ptr<Editor> editor_;
};

void PasswordAgainTest::init() { editor_ = std::make_unique<Editor>(); }

void PasswordAgainTest::cleanup() { editor_.reset(); }

void PasswordAgainTest::ToCriteria(const QString& password, Kind kind)
{
    Editor& e = *editor_;
    TypeKeys(e.f1().Edit1, password);
    WriteOneQuestionToCriteria(e, kind == Kind::Test ? 4 : 5);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("7"));
    e.dialogAnswer = Path();
}

void PasswordAgainTest::Done()
{
    Editor::Click(editor_->f7().Button1);
    QTRY_VERIFY(Again().isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &Again());
    QCOMPARE(Again().parentWidget(), &editor_->f7());
    QVERIFY(Again().isModal());
    QVERIFY(Again().Edit1->hasFocus());
    QCOMPARE(Again().Edit1->text(), QString());
}

void PasswordAgainTest::typedAgain_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("password");     // typed in the main window
    QTest::addColumn<QStringList>("attempts"); // typed again, each followed by "ОК"
    QTest::addColumn<QStringList>("asks");     // the window's title after each attempt but the last
    QTest::addColumn<QString>("saved");        // the password the file is written with
    const QString anew = QStringLiteral("Введите пароль заново");
    const QString again = QStringLiteral("Повторите пароль");
    QTest::newRow("match") << Kind::Test << "Тайна" << QStringList{"Тайна"} << QStringList{} << "Тайна";
    QTest::newRow("mismatch, then set anew")
        << Kind::Test << "Тайна" << QStringList{"тайна", "Тайна", "Тайна"} << QStringList{anew, again}
        << "Тайна";
    QTest::newRow("typo in the first entry") << Kind::Test << "Тайан" << QStringList{"Тайна", "Тайна", "Тайна"}
                                             << QStringList{anew, again} << "Тайна";
    QTest::newRow("the new password mistyped, then set anew once more")
        << Kind::Test << "Тайан" << QStringList{"Тайна", "Тайна", "тайна", "Тайна", "Тайна"}
        << QStringList{anew, again, anew, again} << "Тайна";
    QTest::newRow("too long, then too short a new one")
        << Kind::Test << "Тайна" << QStringList{"Тайна1", "Тайн", "Тайна", "Тайна", "Тайна"}
        << QStringList{anew, again, anew, again} << "Тайна";
    QTest::newRow("nothing typed, then set anew")
        << Kind::Test << "7" << QStringList{"", "7", "7"} << QStringList{anew, again} << "7";
    QTest::newRow("Backspace starts again") << Kind::Test << "Тайна" << QStringList{"Тр\bТайна"} << QStringList{}
                                            << "Тайна";
    QTest::newRow("Backspace in the new password")
        << Kind::Test << "Тайан" << QStringList{"x", "Тр\bТайна", "Тайна"} << QStringList{anew, again}
        << "Тайна";
    QTest::newRow("Enter is a character of the password")
        << Kind::Test << "ab\r" << QStringList{"ab", "ab\r", "ab\r"} << QStringList{anew, again} << "ab\r";
    QTest::newRow("knowledge check, mismatch, then set anew")
        << Kind::Check << "Код 5" << QStringList{"Код5", "Код 5", "Код 5"} << QStringList{anew, again}
        << "Код 5";
    QTest::newRow("knowledge check, typo in the first entry")
        << Kind::Check << "Кол 5" << QStringList{"Код 5", "Код 5", "Код 5"} << QStringList{anew, again}
        << "Код 5";
}

// Each mismatch is said in a box titled as the window, which then asks for
// the password anew, and the entry after that asks for it again; the box is
// empty each time. The save dialog opens only after two entries match, and
// the file holds the password they agreed on, as the task file reader reads
// its password line.
void PasswordAgainTest::typedAgain()
{
    QFETCH(Kind, kind);
    QFETCH(QString, password);
    QFETCH(QStringList, attempts);
    QFETCH(QStringList, asks);
    QFETCH(QString, saved);
    Editor& e = *editor_;
    PLAYER_STEP(ToCriteria(password, kind));
    PLAYER_STEP(Done());
    for (qsizetype i = 0; i < attempts.size(); ++i) {
        TypeKeys(Again().Edit1, attempts[i]);
        Editor::Click(Again().Button1);
        if (i + 1 == attempts.size())
            break;
        const QString& asked = asks.value(i);
        QCOMPARE(Again().windowTitle(), asked);
        QCOMPARE(Again().Label1->text(), asked == QStringLiteral("Повторите пароль")
                                             ? QStringLiteral("Введите пароль ещё раз:")
                                             : QStringLiteral("Введите пароль заново:"));
        QCOMPARE(e.messages.size(), int(asks.mid(0, i + 1).count(QStringLiteral("Введите пароль заново"))));
        if (asked == QStringLiteral("Введите пароль заново"))
            QCOMPARE(e.messages.last(), QStringLiteral("Повторите пароль: Пароли не совпадают."));
        QVERIFY(Again().isVisible());
        QCOMPARE(Again().Edit1->text(), QString());
        QCOMPARE(Again().Label2.Caption, QString());
        QVERIFY(Again().Edit1->hasFocus());
        QVERIFY(e.requests.isEmpty());
        QVERIFY(!QFile::exists(Path()));
    }
    QCOMPARE(e.messages.size(), int(asks.count(QStringLiteral("Введите пароль заново"))));
    QCOMPARE(e.requests.size(), 1);
    QVERIFY(e.errors.isEmpty());
    QVERIFY(e.program->Ended());
    const QList<QByteArray> lines = FileLines(Path());
    QVERIFY(lines.size() > 16);
    QCOMPARE(lines[16], Scrambled(saved));
    const taskfile::TaskHead head = taskfile::ReadTaskHead(platform::FilePath(Path()));
    QCOMPARE(platform::FromCp1251(head.passwordLine), saved);
}

// "ОК" takes a new password only once one is typed: it waits, disabled,
// while the box is empty, and Backspace empties it again.
void PasswordAgainTest::newPasswordIsNeverEmpty()
{
    Editor& e = *editor_;
    PLAYER_STEP(ToCriteria(QStringLiteral("Тайан")));
    PLAYER_STEP(Done());
    QVERIFY(Again().Button1->isEnabled());
    TypeKeys(Again().Edit1, QStringLiteral("Тайна"));
    Editor::Click(Again().Button1);
    QCOMPARE(Again().windowTitle(), QStringLiteral("Введите пароль заново"));
    QVERIFY(!Again().Button1->isEnabled());
    Editor::Click(Again().Button1);
    QCOMPARE(Again().windowTitle(), QStringLiteral("Введите пароль заново"));
    TypeKeys(Again().Edit1, QStringLiteral("Т"));
    QVERIFY(Again().Button1->isEnabled());
    TypeKeys(Again().Edit1, QStringLiteral("\b"));
    QVERIFY(!Again().Button1->isEnabled());
    QCOMPARE(Again().windowTitle(), QStringLiteral("Введите пароль заново"));
    QCOMPARE(e.messages.size(), 1);
    QVERIFY(e.requests.isEmpty());
    TypeKeys(Again().Edit1, QStringLiteral("Тайна"));
    Editor::Click(Again().Button1);
    QCOMPARE(Again().windowTitle(), QStringLiteral("Повторите пароль"));
    QVERIFY(Again().Button1->isEnabled());
    TypeKeys(Again().Edit1, QStringLiteral("Тайна"));
    Editor::Click(Again().Button1);
    QVERIFY(e.program->Ended());
    QCOMPARE(platform::FromCp1251(taskfile::ReadTaskHead(platform::FilePath(Path())).passwordLine),
             QStringLiteral("Тайна"));
}

void PasswordAgainTest::wayBackWritesNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("attempts");  // typed and "ОК" before the way back
    const QStringList none;
    const QStringList mismatch{QStringLiteral("тайна")};
    const QStringList newPassword{QStringLiteral("тайна"), QStringLiteral("Новый")};
    for (const char* way : {"Отмена", "Escape", "close box"}) {
        QTest::addRow("%s", way) << way << none;
        QTest::addRow("%s after a mismatch", way) << way << mismatch;
        QTest::addRow("%s after a new password", way) << way << newPassword;
    }
}

// Back in the criteria window with nothing written, nothing padded, the
// password as the main window gave it and what was typed here forgotten, a
// new password not yet repeated too; "Готово" asks again from the start.
void PasswordAgainTest::wayBackWritesNothing()
{
    QFETCH(QString, way);
    QFETCH(QStringList, attempts);
    Editor& e = *editor_;
    PLAYER_STEP(ToCriteria(QStringLiteral("Тайна")));
    PLAYER_STEP(Done());
    for (const QString& attempt : attempts) {
        TypeKeys(Again().Edit1, attempt);
        Editor::Click(Again().Button1);
    }
    TypeKeys(Again().Edit1, QStringLiteral("Тай"));
    if (way == QStringLiteral("Отмена"))
        Editor::Click(Again().Button2);
    else if (way == QLatin1String("Escape"))
        QTest::keyClick(Again().Edit1, Qt::Key_Escape);
    else
        QVERIFY(Again().close());
    QTRY_VERIFY(!Again().isVisible());
    QCOMPARE(e.VisibleWindows(), QStringLiteral("7"));
    QTRY_COMPARE(QApplication::activeWindow(), &e.f7());
    QVERIFY(!e.program->Ended());
    QVERIFY(e.requests.isEmpty());
    QCOMPARE(e.messages.size(), attempts.isEmpty() ? 0 : 1);
    QVERIFY(e.questions.isEmpty());
    QVERIFY(QDir(e.folder.path()).isEmpty());
    QCOMPARE(e.f7().Label7.Caption, QStringLiteral("90"));  // not padded
    QCOMPARE(Again().Label2.Caption, QString());
    QCOMPARE(e.f4().Label7.Caption, QStringLiteral("Тайна"));

    PLAYER_STEP(Done());
    QCOMPARE(Again().windowTitle(), QStringLiteral("Повторите пароль"));
    QVERIFY(Again().Button1->isEnabled());
    TypeKeys(Again().Edit1, QStringLiteral("Тайна"));
    Editor::Click(Again().Button1);
    QVERIFY(e.program->Ended());
    QCOMPARE(FileLines(Path()).value(16), Scrambled(QStringLiteral("Тайна")));
}

void PasswordAgainTest::noPasswordAsksNothing_data()
{
    QTest::addColumn<QString>("typed");  // in the main window, keys as TypeKeys takes them
    QTest::newRow("nothing typed") << "";
    QTest::newRow("typed, then erased") << "ab\b";
}

void PasswordAgainTest::noPasswordAsksNothing()
{
    QFETCH(QString, typed);
    Editor& e = *editor_;
    PLAYER_STEP(ToCriteria(typed));
    Editor::Click(e.f7().Button1);
    QVERIFY(!Again().isVisible());
    QCOMPARE(e.requests.size(), 1);
    QVERIFY(e.messages.isEmpty());
    QVERIFY(e.program->Ended());
    QCOMPARE(FileLines(Path()).value(16), Scrambled(NoPassword()));
}

// Named "Пароль" and known as a password box, without a text interface;
// nothing of what was typed, nor its "*", reaches the accessibility tree.
void PasswordAgainTest::boxTellsScreenReadersNothingTyped()
{
    PLAYER_STEP(ToCriteria(QStringLiteral("Секрет")));
    PLAYER_STEP(Done());
    TypeKeys(Again().Edit1, QStringLiteral("Секр"));
    QCOMPARE(Again().Edit1->text(), QStringLiteral("****"));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(Again().Edit1);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Пароль"));
    QCOMPARE(node->role(), QAccessible::EditableText);
    QVERIFY(node->state().passwordEdit);
    QCOMPARE(node->text(QAccessible::Value), QString());
    QVERIFY(!node->textInterface());
    const QStringList texts = AccessibleTexts(&Again());
    for (const char* caption : {"Пароль", "ОК", "Отмена"})
        QVERIFY2(texts.contains(QString::fromUtf8(caption)), caption);
    for (const QString& text : texts)
        QVERIFY2(!text.contains(QLatin1Char('*')) && !text.contains(QStringLiteral("Сек")), qPrintable(text));
    QVERIFY(Again().frameGeometry().width() <= 1024 && Again().frameGeometry().height() <= 768);
}

// After a mismatch the keyboard stays in the box: a screen reader hears the
// new prompt as the box's description, and still nothing of what is typed.
void PasswordAgainTest::screenReadersHearTheNewPrompt()
{
    PLAYER_STEP(ToCriteria(QStringLiteral("Секрет")));
    PLAYER_STEP(Done());
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(Again().Edit1);
    QCOMPARE(node->text(QAccessible::Description), QStringLiteral("Введите пароль ещё раз"));
    TypeKeys(Again().Edit1, QStringLiteral("Сек"));
    Editor::Click(Again().Button1);
    QVERIFY(Again().Edit1->hasFocus());
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Пароль"));
    QCOMPARE(node->text(QAccessible::Description), QStringLiteral("Введите пароль заново"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&Again())->text(QAccessible::Name),
             QStringLiteral("Введите пароль заново"));
    TypeKeys(Again().Edit1, QStringLiteral("Новый"));
    const QStringList texts = AccessibleTexts(&Again());
    for (const char* caption : {"Введите пароль заново:", "Пароль", "ОК", "Отмена"})
        QVERIFY2(texts.contains(QString::fromUtf8(caption)), caption);
    for (const QString& text : texts)
        QVERIFY2(!text.contains(QLatin1Char('*')) && !text.contains(QStringLiteral("Нов")), qPrintable(text));
    Editor::Click(Again().Button1);
    QCOMPARE(node->text(QAccessible::Description), QStringLiteral("Введите пароль ещё раз"));
}

QTEST_MAIN(PasswordAgainTest)
#include "tst_passwordagain.moc"
