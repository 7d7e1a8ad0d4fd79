// Tests of the password typed again (TForm12) before a new task file with a
// password is saved: a match goes on to the save dialog, a mismatch says so
// and asks again, "Отмена", Escape and the close box go back to the criteria
// window with nothing written, and without a password nothing is asked.
#include "EditorHarness.h"

#include "editor/Unit12.h"

#include <QAccessible>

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
    void wayBackWritesNothing_data();
    void wayBackWritesNothing();
    void noPasswordAsksNothing_data();
    void noPasswordAsksNothing();
    void boxTellsScreenReadersNothingTyped();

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
    if (kind == Kind::Test) {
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
    QTest::newRow("match") << Kind::Test << "Тайна" << QStringList{"Тайна"};
    QTest::newRow("mismatch, then match") << Kind::Test << "Тайна" << QStringList{"тайна", "Тайна"};
    QTest::newRow("too long, too short, then match")
        << Kind::Test << "Тайна" << QStringList{"Тайна1", "Тайн", "Тайна"};
    QTest::newRow("nothing typed, then match") << Kind::Test << "7" << QStringList{"", "7"};
    QTest::newRow("Backspace starts again") << Kind::Test << "Тайна" << QStringList{"Тр\bТайна"};
    QTest::newRow("Enter is a character of the password")
        << Kind::Test << "ab\r" << QStringList{"ab", "ab\r"};
    QTest::newRow("knowledge check, mismatch, then match")
        << Kind::Check << "Код 5" << QStringList{"Код5", "Код 5"};
}

// Each mismatch is said in a box titled as the window, which then asks
// again with an empty box; the save dialog opens only after the match.
void PasswordAgainTest::typedAgain()
{
    QFETCH(Kind, kind);
    QFETCH(QString, password);
    QFETCH(QStringList, attempts);
    Editor& e = *editor_;
    PLAYER_STEP(ToCriteria(password, kind));
    PLAYER_STEP(Done());
    for (qsizetype i = 0; i < attempts.size(); ++i) {
        TypeKeys(Again().Edit1, attempts[i]);
        Editor::Click(Again().Button1);
        if (i + 1 == attempts.size())
            break;
        QCOMPARE(e.messages.size(), int(i) + 1);
        QCOMPARE(e.messages.last(), QStringLiteral("Повторите пароль: Пароли не совпадают."));
        QVERIFY(Again().isVisible());
        QCOMPARE(Again().Edit1->text(), QString());
        QCOMPARE(Again().Label2.Caption, QString());
        QVERIFY(Again().Edit1->hasFocus());
        QVERIFY(e.requests.isEmpty());
        QVERIFY(!QFile::exists(Path()));
    }
    QCOMPARE(e.messages.size(), int(attempts.size()) - 1);
    QCOMPARE(e.requests.size(), 1);
    QVERIFY(e.errors.isEmpty());
    QVERIFY(e.program->Ended());
    const QList<QByteArray> lines = FileLines(Path());
    QVERIFY(lines.size() > 16);
    QCOMPARE(lines[16], Scrambled(password));
}

void PasswordAgainTest::wayBackWritesNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Отмена") << "Отмена";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close box";
}

// Back in the criteria window with nothing written, nothing padded and the
// password typed there forgotten; "Готово" asks again from the start.
void PasswordAgainTest::wayBackWritesNothing()
{
    QFETCH(QString, way);
    Editor& e = *editor_;
    PLAYER_STEP(ToCriteria(QStringLiteral("Тайна")));
    PLAYER_STEP(Done());
    TypeKeys(Again().Edit1, QStringLiteral("Тай"));
    if (way == QLatin1String("Отмена"))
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
    QVERIFY(e.messages.isEmpty());
    QVERIFY(e.questions.isEmpty());
    QVERIFY(QDir(e.folder.path()).isEmpty());
    QCOMPARE(e.f7().Label7.Caption, QStringLiteral("90"));  // not padded
    QCOMPARE(Again().Label2.Caption, QString());

    PLAYER_STEP(Done());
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

QTEST_MAIN(PasswordAgainTest)
#include "tst_passwordagain.moc"
