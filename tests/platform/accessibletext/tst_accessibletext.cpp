// Tests of what screen readers read of the text boxes: characters, words and
// sentences (TextItemNear) and the one-line boxes' interface (AccessibleLineEdit),
// on real boxes in shown windows.
#include "AccessibleLineEdit.h"
#include "AccessibleText.h"
#include "Application.h"
#include "Deadline.h"
#include "Encoding.h"
#include "MaskedEntry.h"

#include <QtTest>

#include <QAccessible>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <chrono>

using namespace platform;

namespace {

// A shown window with one line edit in it, named as the programs name theirs.
struct BoxWindow {
    // Declared before the box, whose initializer needs it as parent. The window owns the box and
    // deletes it when the struct goes out of scope.
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);

    explicit BoxWindow(const QString& text)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        box->setAccessibleName(QStringLiteral("Ответ"));
        box->setText(text);
        window.show();
    }
    // Qt keeps the interface it returns, so callers must not delete it. Asking again gives the one
    // in use at that moment.
    QAccessibleInterface* reader() const { return QAccessible::queryAccessibleInterface(box); }
};

// The fixed expectations in textItems cover the first three; for paragraph, line and no boundary
// the tests check that the box's interface and TextItemNear agree.
const QAccessible::TextBoundaryType AllBoundaries[] = {
    QAccessible::CharBoundary, QAccessible::WordBoundary,      QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

const ItemSide AllSides[] = {ItemSide::Before, ItemSide::At, ItemSide::After};

}  // namespace

// Qt Test runs initTestCase before the tests, so the set-up order made there holds for all of
// them.
class AccessibleTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void textItems_data();
    void textItems();

    void lineEdit_readsAsTextItemNear_data();
    void lineEdit_readsAsTextItemNear();
    void lineEdit_everyBoxIsOurs();
    void lineEdit_fileDialogBoxIsOurs();
    void lineEdit_namesAndState();
    void lineEdit_hiddenTextIsNotRead();
    void lineEdit_cursorAndSelectionActOnTheBox();
    void lineEdit_editsGoThroughTheValidator_data();
    void lineEdit_editsGoThroughTheValidator();
    void lineEdit_readOnlyRefusesEdits();
    void maskedEntry_keepsItsOwnInterface();
};

// A password box made before the programs' line edits are set up: its
// factory then comes after theirs, which must leave the box to it.
void AccessibleTextTest::initTestCase()
{
    // The widget and its box are gone when this function returns; what the tests need from them is
    // the order in which the factories came.
    QWidget early;
    auto* box = new QLineEdit(&early);
    // Qt asks the accessibility factory installed last first, so the programs' own one is asked
    // about a password box before the box's own factory is. Swapping this line with the set-up
    // would lose that case.
    new MaskedEntry(box, [](QChar) {});
    SetUpApplication(*qApp, QStringLiteral("tst_accessibletext"));
}

// -------------------------------------------------------- text items --

void AccessibleTextTest::textItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<ItemSide>("side");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("start");  // -1: none

    // The column is declared as int, so the enum values are turned into int here and back in
    // textItems.
    const int character = QAccessible::CharBoundary;
    const int word = QAccessible::WordBoundary;
    const int sentence = QAccessible::SentenceBoundary;
    // Offsets: "a" 0, "b" 1, "," 2, the space 3, "c" 4, "d" 5. The length is 6, a valid caret
    // place with no character at it.
    const QString words = QStringLiteral("ab, cd");
    QTest::newRow("character at") << words << character << ItemSide::At << 1 << "b" << 1;
    QTest::newRow("character before") << words << character << ItemSide::Before << 1 << "a" << 0;
    QTest::newRow("character after") << words << character << ItemSide::After << 1 << "," << 2;
    QTest::newRow("no character before the first") << words << character << ItemSide::Before << 0 << "" << -1;
    QTest::newRow("no character at the end") << words << character << ItemSide::At << 6 << "" << -1;
    QTest::newRow("no character after the last") << words << character << ItemSide::After << 5 << "" << -1;
    QTest::newRow("word at its start") << words << word << ItemSide::At << 0 << "ab" << 0;
    QTest::newRow("word at its inside") << words << word << ItemSide::At << 1 << "ab" << 0;
    // Text between words is an item too: the comma and the space together run from 2 to 4.
    QTest::newRow("signs between words") << words << word << ItemSide::At << 2 << ", " << 2;
    QTest::newRow("the last word") << words << word << ItemSide::At << 5 << "cd" << 4;
    QTest::newRow("no word at the end") << words << word << ItemSide::At << 6 << "" << -1;
    QTest::newRow("word before") << words << word << ItemSide::Before << 5 << ", " << 2;
    // An offset on a boundary belongs to the item that starts there: 4 is in "cd", so the item
    // before it is ", ", the same as for 5.
    QTest::newRow("word before, at a boundary") << words << word << ItemSide::Before << 4 << ", " << 2;
    // Offset 1 lies inside the first word; the part of that word in front of the offset does not
    // count as a word before.
    QTest::newRow("no word before the first") << words << word << ItemSide::Before << 1 << "" << -1;
    QTest::newRow("word after") << words << word << ItemSide::After << 0 << ", " << 2;
    QTest::newRow("the last word after") << words << word << ItemSide::After << 3 << "cd" << 4;
    QTest::newRow("no word after the last") << words << word << ItemSide::After << 5 << "" << -1;
    QTest::newRow("signs before the first word") << "- ab" << word << ItemSide::At << 0 << "- " << 0;
    QTest::newRow("a line break ends a word") << "ab\ncd" << word << ItemSide::At << 2 << "\n" << 2;
    // The space behind the full stop belongs to the sentence it follows, which makes it 9 long, so
    // the next sentence starts at 9.
    QTest::newRow("sentence at") << "Он ушёл. Она нет." << sentence << ItemSide::At << 3 << "Он ушёл. " << 0;
    QTest::newRow("sentence after") << "Он ушёл. Она нет." << sentence << ItemSide::After << 3 << "Она нет." << 9;
    QTest::newRow("no sentence after the last") << "Он ушёл. Она нет." << sentence << ItemSide::After << 10 << "" << -1;
    // Unlike with words, where the break is an item of its own, it stays at the end of the
    // sentence it closes: "да" and the break are 0 to 3, and offset 4 is in "нет".
    QTest::newRow("a line break ends a sentence") << "да\nнет" << sentence << ItemSide::Before << 4 << "да\n" << 0;
    QTest::newRow("nothing in nothing") << "" << word << ItemSide::At << 0 << "" << -1;
    QTest::newRow("an offset past the end") << words << character << ItemSide::At << 7 << "" << -1;
}

// Characters, words and sentences as Qt's text interface means them, with
// none past either end of the text (where Qt 6.4's never returns).
void AccessibleTextTest::textItems()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(ItemSide, side);
    QFETCH(int, offset);
    QFETCH(QString, item);
    QFETCH(int, start);
    // Start and end begin at 0, so an expected -1 proves that they are written even when there is
    // no item.
    int itemStart = 0;
    int itemEnd = 0;
    QCOMPARE(TextItemNear(text, offset, QAccessible::TextBoundaryType(type), side, &itemStart, &itemEnd), item);
    QCOMPARE(itemStart, start);
    // The end is the offset behind the item's last character: "cd" starts at 4 and ends at 6.
    // Without an item both are -1.
    QCOMPARE(itemEnd, start < 0 ? -1 : start + int(item.size()));
}

// ------------------------------------------------------- line edits --

void AccessibleTextTest::lineEdit_readsAsTextItemNear_data()
{
    QTest::addColumn<QString>("text");
    // The same literal serves as the row's name and its text: nothing, one word, two words, and a
    // text that ends in a sign.
    for (const char* text : {"", "abc", "два слова", "Ответ: Юпитер."})
        QTest::newRow(text) << QString::fromUtf8(text);
}

// Every offset, every boundary, before, at and after: what TextItemNear reads,
// and an answer at all (Qt's own never returns for the last word).
void AccessibleTextTest::lineEdit_readsAsTextItemNear()
{
    QFETCH(QString, text);
    BoxWindow shown(text);
    QAccessibleTextInterface* reader = shown.reader()->textInterface();
    QVERIFY(reader);
    QCOMPARE(reader->characterCount(), int(text.size()));
    QCOMPARE(reader->text(0, int(text.size())), text);
    // Qt's own reading of a line edit's last word never returns.
    const Deadline deadline(std::chrono::seconds(10), "reading a line edit's text");
    for (const auto type : AllBoundaries) {
        // Runs up to and including the length, since the caret can stand behind the last
        // character: "abc" is asked at 0, 1, 2 and 3.
        for (int offset = 0; offset <= int(text.size()); ++offset) {
            for (const ItemSide side : AllSides) {
                int wantStart = 0;
                int wantEnd = 0;
                const QString want = TextItemNear(text, offset, type, side, &wantStart, &wantEnd);
                int start = 0;
                int end = 0;
                const QString read = side == ItemSide::Before  ? reader->textBeforeOffset(offset, type, &start, &end)
                                     : side == ItemSide::After ? reader->textAfterOffset(offset, type, &start, &end)
                                                               : reader->textAtOffset(offset, type, &start, &end);
                const QString at = QStringLiteral("boundary %1, side %2, offset %3: \"%4\" %5-%6")
                                       .arg(int(type))
                                       .arg(int(side))
                                       .arg(offset)
                                       .arg(read)
                                       .arg(start)
                                       .arg(end);
                // Text, start and end are checked at once, so a failure names the boundary, side
                // and offset along with what was read.
                QVERIFY2(read == want && start == wantStart && end == wantEnd, qPrintable(at));
            }
        }
    }
    // At the caret (-2), as the platform asks.
    shown.box->setCursorPosition(0);
    int start = 0;
    int end = 0;
    int wantStart = 0;
    int wantEnd = 0;
    // The caret stands at 0, so -2 must read like offset 0: "два" from "два слова", and no word
    // from the empty text.
    QCOMPARE(reader->textAtOffset(-2, QAccessible::WordBoundary, &start, &end),
             TextItemNear(text, 0, QAccessible::WordBoundary, ItemSide::At, &wantStart, &wantEnd));
    QCOMPARE(start, wantStart);
}

// Boxes of any class derived from QLineEdit too, made after the set-up.
void AccessibleTextTest::lineEdit_everyBoxIsOurs()
{
    // Without Q_OBJECT the class has no meta object of its own: Qt sees its class name as
    // "QLineEdit", and only C++ knows the difference.
    class DerivedBox : public QLineEdit {};
    QWidget window;
    auto* plain = new QLineEdit(&window);
    // The class does not inherit QLineEdit's constructors, so the parent is set in a second step;
    // from then on the window owns the box.
    auto* derived = new DerivedBox;
    derived->setParent(&window);
    window.show();
    // The cast gives null for an interface of another class, and for no interface at all, so
    // either one fails the test.
    QVERIFY(dynamic_cast<AccessibleLineEdit*>(QAccessible::queryAccessibleInterface(plain)));
    QVERIFY(dynamic_cast<AccessibleLineEdit*>(QAccessible::queryAccessibleInterface(derived)));
}

void AccessibleTextTest::lineEdit_fileDialogBoxIsOurs()
{
    QFileDialog dialog;
    // Makes Qt build the dialog from its own widgets, so that there are line edits in it to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QList<QLineEdit*> boxes = dialog.findChildren<QLineEdit*>();
    // Without this the loop below would pass on a dialog in which no line edit was found.
    QVERIFY(!boxes.isEmpty());
    for (QLineEdit* box : boxes) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
        QVERIFY2(dynamic_cast<AccessibleLineEdit*>(reader), box->metaObject()->className());
        box->setText(QStringLiteral("два слова"));
        int start = 0;
        int end = 0;
        // Must stand before the reads: if one of them never returned, nothing after it would get
        // to run.
        const Deadline deadline(std::chrono::seconds(10), "reading a line edit's text");
        // The text is 9 long, so offset 9 is the caret place behind its last word. There is no
        // word at it, and the word before it is "слова", from 4 to 9.
        QCOMPARE(reader->textInterface()->textAtOffset(9, QAccessible::WordBoundary, &start, &end), QString());
        QCOMPARE(reader->textInterface()->textBeforeOffset(9, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("слова"));
    }
}

// The name is the box's accessible name, else its label's caption; what it
// shows when empty describes it; the value is its text.
void AccessibleTextTest::lineEdit_namesAndState()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* named = new QLineEdit(QStringLiteral("Юпитер"), &window);
    named->setAccessibleName(QStringLiteral("Ответ"));
    // The "&" marks the shortcut letter and is not part of the name read out, which is "Фамилия:"
    // below.
    auto* label = new QLabel(QStringLiteral("&Фамилия:"), &window);
    auto* labelled = new QLineEdit(&window);
    labelled->setPlaceholderText(QStringLiteral("Иванов"));
    // The buddy link ties the caption to the box, which has no accessible name of its own and
    // takes the label's text instead.
    label->setBuddy(labelled);
    layout->addWidget(named);
    layout->addWidget(label);
    layout->addWidget(labelled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    named->setFocus();
    // Focus may arrive only after the window system has made the window active, so this keeps
    // trying for a while instead of checking once.
    QTRY_VERIFY(named->hasFocus());

    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(named);
    QCOMPARE(first->role(), QAccessible::EditableText);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Ответ"));
    QCOMPARE(first->text(QAccessible::Value), QStringLiteral("Юпитер"));
    QVERIFY(first->state().editable);
    QVERIFY(!first->state().readOnly);
    QVERIFY(first->state().focusable);
    QVERIFY(first->state().focused);
    QVERIFY(!first->state().passwordEdit);
    QAccessibleInterface* second = QAccessible::queryAccessibleInterface(labelled);
    QCOMPARE(second->text(QAccessible::Name), QStringLiteral("Фамилия:"));
    QCOMPARE(second->text(QAccessible::Description), QStringLiteral("Иванов"));
    QVERIFY(!second->state().focused);
    // The interface fetched earlier must show the change, so state is worked out at each call and
    // not kept from when the interface was made.
    labelled->setReadOnly(true);
    QVERIFY(second->state().readOnly);
    QVERIFY(!second->state().editable);
}

// A box that hides its text gives no text, only its length in "*" as Qt does.
void AccessibleTextTest::lineEdit_hiddenTextIsNotRead()
{
    BoxWindow shown(QStringLiteral("Тайна"));
    shown.box->setEchoMode(QLineEdit::Password);
    QAccessibleInterface* reader = shown.reader();
    QVERIFY(reader->state().passwordEdit);
    // One "*" for each of the five letters. The text interface below gives not even that, only
    // empty strings.
    QCOMPARE(reader->text(QAccessible::Value), QStringLiteral("*****"));
    QAccessibleTextInterface* text = reader->textInterface();
    QCOMPARE(text->text(0, 5), QString());
    int start = 0;
    int end = 0;
    QCOMPARE(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), QString());
    QCOMPARE(start, -1);
    // No boundary stands for the whole text, so this would be the widest way to read the hidden
    // text.
    QCOMPARE(text->textAtOffset(0, QAccessible::NoBoundary, &start, &end), QString());
    QCOMPARE(text->characterRect(0), QRect());
    // In this mode the box shows nothing at all, so the value does not give the length either.
    shown.box->setEchoMode(QLineEdit::NoEcho);
    QCOMPARE(reader->text(QAccessible::Value), QString());
}

void AccessibleTextTest::lineEdit_cursorAndSelectionActOnTheBox()
{
    BoxWindow shown(QStringLiteral("два слова"));
    // The character rectangles further down are places on the screen, so the window has to be up
    // before they are asked for.
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QAccessibleTextInterface* text = shown.reader()->textInterface();
    text->setCursorPosition(3);
    QCOMPARE(shown.box->cursorPosition(), 3);
    QCOMPARE(text->cursorPosition(), 3);
    QCOMPARE(text->selectionCount(), 0);
    // The first argument is the selection's index, always 0 as a line edit has one at most. The
    // range runs up to but not including 9, which selects "слова".
    text->setSelection(0, 4, 9);
    QCOMPARE(shown.box->selectedText(), QStringLiteral("слова"));
    QCOMPARE(text->selectionCount(), 1);
    QVERIFY(shown.reader()->state().selected);
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    QCOMPARE(start, 4);
    QCOMPARE(end, 9);
    // With room for only one selection, adding one replaces the one before it: "два" is selected
    // and "слова" no longer is.
    text->addSelection(0, 3);
    QCOMPARE(shown.box->selectedText(), QStringLiteral("два"));
    text->removeSelection(0);
    QVERIFY(!shown.box->hasSelectedText());
    QCOMPARE(text->selectionCount(), 0);
    // Scrolling to a range is done by putting the caret at its start.
    text->scrollToSubstring(4, 9);
    QCOMPARE(shown.box->cursorPosition(), 4);

    // A character's place on screen and back.
    const QRect second = text->characterRect(5);
    // Offset 5 is the second letter of "слова". A point three quarters into it is nearer to the
    // place behind the letter, so the way back from point to offset is expected to give 6.
    QVERIFY(second.isValid());
    QVERIFY(second.left() > text->characterRect(4).left());
#ifndef _WIN32
    // Under wine's offscreen platform the character's rectangle lands a pixel
    // off the caret's, so three quarters into it reads as its start.
    QCOMPARE(text->offsetAtPoint(second.center() + QPoint(second.width() / 4, 0)), 6);
#endif
    // 9 is the length, a place for the caret but not for a character, so there is no rectangle.
    QCOMPARE(text->characterRect(9), QRect());
    int attributesStart = -1;
    int attributesEnd = -1;
    // No attributes are reported, and the range comes back empty at the offset asked for; the -1
    // start values show that both ends were written.
    QCOMPARE(text->attributes(2, &attributesStart, &attributesEnd), QString());
    QCOMPARE(attributesStart, 2);
    QCOMPARE(attributesEnd, 2);
}

void AccessibleTextTest::lineEdit_editsGoThroughTheValidator_data()
{
    // Names the call to make. An insert uses only the start and the text, a delete only the two
    // offsets, and a value only the text.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("result");
    QTest::newRow("insert") << "insert" << 3 << 3 << " красивых" << "два красивых слова";
    QTest::newRow("insert at the end") << "insert" << 9 << 9 << "!" << "два слова!";
    QTest::newRow("delete") << "delete" << 0 << 4 << "" << "слова";
    QTest::newRow("replace") << "replace" << 4 << 9 << "ответа" << "два ответа";
    QTest::newRow("value") << "value" << 0 << 0 << "Юпитер" << "Юпитер";
    // Windows-1251 has no Greek alpha, so that letter alone is left out and the rest goes in:
    // "два", then " слова", then the old " слова".
    QTest::newRow("only what the code page holds") << "insert" << 3 << 3 << " αслова" << "два слова слова";
    // The range is taken out even though nothing of the new text can go in, which leaves the text
    // from the space on.
    QTest::newRow("replace, only what the code page holds") << "replace" << 0 << 3 << "α" << " слова";
    QTest::newRow("value, only what the code page holds") << "value" << 0 << 0 << "αЮпитерα" << "Юпитер";
    // The text is 9 long: 9 still appends, as in the second row, while 10 is refused and not moved
    // back to the end.
    QTest::newRow("past the end: nothing") << "insert" << 10 << 10 << "!" << "два слова";
    QTest::newRow("backwards: nothing") << "delete" << 4 << 3 << "" << "два слова";
}

// Through the box's own insert, so its validator (what Windows-1251 holds)
// applies, as to typing.
void AccessibleTextTest::lineEdit_editsGoThroughTheValidator()
{
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, inserted);
    QFETCH(QString, result);
    BoxWindow shown(QStringLiteral("два слова"));
    shown.box->setValidator(new Cp1251Validator(shown.box));
    QAccessibleInterface* reader = shown.reader();
    QAccessibleEditableTextInterface* editable = reader->editableTextInterface();
    QVERIFY(editable);
    // Any name but these three falls through to setting the whole value.
    if (edit == QLatin1String("insert"))
        editable->insertText(start, inserted);
    else if (edit == QLatin1String("delete"))
        editable->deleteText(start, end);
    else if (edit == QLatin1String("replace"))
        editable->replaceText(start, end, inserted);
    else
        reader->setText(QAccessible::Value, inserted);
    QCOMPARE(shown.box->text(), result);
    QCOMPARE(reader->text(QAccessible::Value), result);
}

void AccessibleTextTest::lineEdit_readOnlyRefusesEdits()
{
    BoxWindow shown(QStringLiteral("два слова"));
    shown.box->setReadOnly(true);
    QAccessibleInterface* reader = shown.reader();
    // A read-only box still hands out its editing interface, so the refusal has to come from each
    // call on it.
    QAccessibleEditableTextInterface* editable = reader->editableTextInterface();
    editable->insertText(0, QStringLiteral("три "));
    editable->deleteText(0, 4);
    editable->replaceText(0, 3, QStringLiteral("три"));
    // QLineEdit's own setText works on a read-only box too, so the interface must check before it
    // passes the text on.
    reader->setText(QAccessible::Value, QStringLiteral("Юпитер"));
    QCOMPARE(shown.box->text(), QStringLiteral("два слова"));
}

// A password box keeps its own interface, with nothing of what it holds,
// whichever factory went first (see initTestCase).
void AccessibleTextTest::maskedEntry_keepsItsOwnInterface()
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setAccessibleName(QStringLiteral("Пароль"));
    // As a screen reader already listening would have it made: ours.
    QVERIFY(dynamic_cast<AccessibleLineEdit*>(QAccessible::queryAccessibleInterface(box)));
    QString typed;
    // Declared ahead of its creation because the callback uses it: the lambda holds a reference to
    // the variable and reads it only when a key comes.
    MaskedEntry* entry = nullptr;
    entry = new MaskedEntry(box, [&](QChar key) { entry->Take(key, typed); });
    window.show();
    entry->Take(QLatin1Char('x'), typed);
    // Asked for again, since the masked entry must replace the interface the box was given before.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
    QVERIFY(!dynamic_cast<AccessibleLineEdit*>(reader));
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Пароль"));
    QVERIFY(reader->state().passwordEdit);
    // Stricter than a line edit in password mode, whose value shows the length in "*": here one
    // key was taken and the value is still empty.
    QCOMPARE(reader->text(QAccessible::Value), QString());
    QVERIFY(!reader->textInterface());
    QVERIFY(!reader->editableTextInterface());
}

// Makes the application object that the widgets and the set-up in initTestCase need.
QTEST_MAIN(AccessibleTextTest)
#include "tst_accessibletext.moc"
