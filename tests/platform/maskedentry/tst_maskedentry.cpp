// Tests of the password box: what typing keeps and shows, the note of a
// refused character that names none, and what a screen reader learns of it.
#include "AccessibleTexts.h"
#include "BoxNote.h"
#include "Encoding.h"
#include "HiddenLabel.h"
#include "MaskedEntry.h"
#include "PlatformTestSupport.h"

#include <QtTest>

#include <QAccessible>
#include <QLineEdit>
#include <QWidget>

#include <type_traits>

using namespace platform;
using namespace platformtest;

// A hidden label must stay out of the accessibility tree: no object at all.
static_assert(!std::is_base_of_v<QObject, HiddenLabel>);

namespace {

// Types `text` one key event per character, as a keyboard does.
void TypeKeys(QWidget* widget, const QString& text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

}  // namespace

// The box's key handler runs as a window's handler does, so its failure
// would open the error box: WindowTestCase answers it.
class MaskedEntryTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void maskedEntry_typing_data();
    void maskedEntry_typing();
    void maskedEntry_noteNamesNoRefusedCharacter();
    void maskedEntry_screenReadersLearnNothingTyped();
};

void MaskedEntryTest::maskedEntry_typing_data()
{
    QTest::addColumn<QStringList>("keys");  // "<BS>", "<DEL>" or characters
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("handled");       // characters the handler saw
    QTest::newRow("letters") << QStringList{"a", "Б", "1"} << "aБ1" << "***" << 3;
    QTest::newRow("backspace empties both") << QStringList{"a", "b", "<BS>", "c"} << "c" << "*" << 4;
    QTest::newRow("delete delivers nothing")
        << QStringList{"a", "<DEL>", "b"} << "ab" << "**" << 2;
    QTest::newRow("outside the code page") << QStringList{"a", "Ω", "b"} << "ab" << "**" << 2;
    // A menu key no menu took is no typed character, and never reaches the
    // box in the clear either.
    QTest::newRow("alt and ctrl letters type nothing")
        << QStringList{"a", "<ALT>f", "<CTRL>v", "b"} << "ab" << "**" << 2;
}

void MaskedEntryTest::maskedEntry_typing()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, buffer);
    QFETCH(QString, box);
    QFETCH(int, handled);
    QWidget window;
    auto* edit = new QLineEdit(&window);
    QString typed;
    int calls = 0;
    MaskedEntry* entry = nullptr;
    entry = new MaskedEntry(edit, [&](QChar key) {
        ++calls;
        if (!entry->EraseOnBackspace(typed))
            entry->Take(key, typed);
    });
    for (const QString& key : keys) {
        if (key == QLatin1String("<BS>"))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else if (key == QLatin1String("<DEL>"))
            QTest::keyClick(edit, Qt::Key_Delete);
        else if (key.startsWith(QLatin1String("<ALT>")))
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_F, key.mid(5), Qt::AltModifier);
        else if (key.startsWith(QLatin1String("<CTRL>")))
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_V, key.mid(6), Qt::ControlModifier);
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, key, Qt::NoModifier);
    }
    QCOMPARE(typed, buffer);
    QCOMPARE(edit->text(), box);
    QCOMPARE(calls, handled);
}

// A character a password cannot hold is not taken, and the note under the
// box does not show it: it was meant as part of the password.
void MaskedEntryTest::maskedEntry_noteNamesNoRefusedCharacter()
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    QString typed;
    MaskedEntry* entry = nullptr;
    entry = new MaskedEntry(edit, [&](QChar key) { entry->Take(key, typed); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QStringLiteral("Я"), Qt::NoModifier);
    QVERIFY(!window.findChild<BoxNote*>());
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QStringLiteral("π"), Qt::NoModifier);
    QCOMPARE(typed, QStringLiteral("Я"));
    QCOMPARE(edit->text(), QStringLiteral("*"));
    const BoxNote* note = window.findChild<BoxNote*>();
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("введённый символ нельзя записать в кодировке Windows-1251"));
    QCOMPARE(note->text(), UnencodableSecretNote());
}

// A password box tells a screen reader its name and that it takes a
// password, and nothing of its text: no value, no text interface, so no
// count of its "*" either; the platform passes on a text change only with
// the text interface of the object it names.
void MaskedEntryTest::maskedEntry_screenReadersLearnNothingTyped()
{
    QWidget window;
    auto* edit = new QLineEdit(QStringLiteral("Введите пароль . . ."), &window);
    edit->setAccessibleName(QStringLiteral("Пароль"));
    // As a screen reader already listening would have it made.
    QVERIFY(QAccessible::queryAccessibleInterface(edit)->textInterface());
    QString typed;
    MaskedEntry* entry = nullptr;
    entry = new MaskedEntry(edit, [&](QChar key) { entry->Take(key, typed); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->clear();
    TypeKeys(edit, QStringLiteral("Тайна"));
    QCOMPARE(edit->text(), QStringLiteral("*****"));

    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(box);
    QCOMPARE(box->role(), QAccessible::EditableText);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Пароль"));
    QVERIFY(box->state().passwordEdit);
    QVERIFY(box->state().focusable);
    QCOMPARE(box->text(QAccessible::Value), QString());
    QVERIFY(!box->textInterface());
    QVERIFY(!box->editableTextInterface());
    QVERIFY(!box->valueInterface());
    QAccessibleTextInsertEvent inserted(edit, 4, QStringLiteral("*"));
    QVERIFY(!inserted.accessibleInterface()->textInterface());
    for (const QString& text : AccessibleTexts(&window))
        QVERIFY2(!text.contains(QLatin1Char('*')) && !text.contains(QStringLiteral("Тайна")), qPrintable(text));
}

QTEST_MAIN(MaskedEntryTest)
#include "tst_maskedentry.moc"
