// Tests of the grading criteria window (TForm7): the spinners, the grade and
// threshold boxes, the holders and the padding on "Готово".
#include "EditorHarness.h"

#include "editor/UpDown.h"

#include <QToolButton>

using namespace editortest;

namespace {
// Holders of grades 1 to 5, joined by "|".
QString Holders(const editor::TForm7& form)
{
    // The captions are joined as they stand, with no padding or trimming, so the expected strings
    // show the exact stored text. An emptied grade 3 shows up as two adjacent bars, as in
    // "0|30||70|90".
    return QStringList{form.Label3.Caption, form.Label4.Caption, form.Label5.Caption,
                       form.Label6.Caption, form.Label7.Caption}
        .join(QLatin1Char('|'));
}

// These tokens make up the little step language that Do() interprets. Typed text has no constant:
// a step "1:7" types 7 into the grade box and "2:55" types 55 into the threshold box.
const QString Up = QStringLiteral("^1");      // arrow up of the grade spinner
const QString Down = QStringLiteral("v1");
const QString Up2 = QStringLiteral("^2");     // arrow up of the threshold spinner
const QString Down2 = QStringLiteral("v2");
const QString KeyUp2 = QStringLiteral("K^2");  // Up key typed in the threshold box
const QString Clear1 = QStringLiteral("C1");   // empty the grade box
const QString Clear2 = QStringLiteral("C2");
}  // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every row
// starts from a fresh editor with grade 5 and threshold 90 showing.
class EditorCriteriaTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void atStart();
    void rules_data();
    void rules();
    void padding_data();
    void padding();
    void valuesPersistWhenShownAgain();
    void doneWithoutModeOnlyPads();
    void closingEndsTheProgram();
    void controlsAreNamedForScreenReaders();
    void spinnersAreSpinBoxes();

private:
    // Runs the steps in order. An unknown token fails the test and skips the steps after it.
    void Do(const QStringList& steps);
    // Owns the windows under test. References taken from f7() are valid only until cleanup()
    // resets this pointer.
    std::unique_ptr<Editor> editor_;
};

// Shows the criteria window directly instead of going through an authoring window. No kind of work
// has been chosen at this point, and doneWithoutModeOnlyPads() depends on that.
void EditorCriteriaTest::init()
{
    editor_ = std::make_unique<Editor>();
    editor_->f1().hide();
    editor_->f7().show();
}

// Destroys the editor before the next init() builds another. Without this, the assignment in
// init() would construct the new editor while the old one was still alive.
void EditorCriteriaTest::cleanup() { editor_.reset(); }

void EditorCriteriaTest::Do(const QStringList& steps)
{
    editor::TForm7& form = editor_->f7();
    for (const QString& step : steps) {
        // The fixed tokens are compared whole and the typed steps by prefix. No fixed token starts
        // with "1:" or "2:", so the order of the tests does not change which branch is taken.
        if (step == Up)
            Editor::Click(form.UpDown1->UpButton);
        else if (step == Down)
            Editor::Click(form.UpDown1->DownButton);
        else if (step == Up2)
            Editor::Click(form.UpDown2->UpButton);
        else if (step == Down2)
            Editor::Click(form.UpDown2->DownButton);
        else if (step == KeyUp2)
            QTest::keyClick(form.Edit2, Qt::Key_Up);
        else if (step == Clear1)
            form.Edit1->clear();
        else if (step == Clear2)
            form.Edit2->clear();
        else if (step.startsWith(QLatin1String("1:")))
            TypeText(form.Edit1, step.mid(2));
        else if (step.startsWith(QLatin1String("2:")))
            TypeText(form.Edit2, step.mid(2));
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

void EditorCriteriaTest::atStart()
{
    editor::TForm7& form = editor_->f7();
    QCOMPARE(form.Label1->text(), QStringLiteral("оценка :"));
    QCOMPARE(form.Label2->text(), QStringLiteral("расчет оценки в процентах: (больше или равно)"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("5"));
    QCOMPARE(form.Edit2->text(), QStringLiteral("90"));
    // The starting threshold of 90 in the box is the last entry here, the holder of grade 5, which
    // is the grade shown.
    QCOMPARE(Holders(form), QStringLiteral("0|30|50|70|90"));
    QCOMPARE(form.Label8.Caption, QStringLiteral("Label8"));
    QCOMPARE(form.Button1->text(), QStringLiteral("Готово"));
    QCOMPARE(form.UpDown1->Min, 1);
    QCOMPARE(form.UpDown1->Max, 5);
    QCOMPARE(form.UpDown2->Min, 0);
    QCOMPARE(form.UpDown2->Max, 100);
    QVERIFY(form.minimumSize() != form.maximumSize());  // a sizeable window
}

// The rows pin down two links between the boxes. Changing the grade loads that grade's holder into
// the threshold box, and changing the threshold writes it to the holder of the grade shown. The
// typed rows empty the box first, so the typed text is all it contains.
void EditorCriteriaTest::rules_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("grade");      // grade box afterwards
    QTest::addColumn<QString>("threshold");  // threshold box afterwards
    QTest::addColumn<QString>("holders");    // grades 1 to 5

    // One step down goes from grade 5 to 4, and the box takes 70 from the fourth holder. Loading a
    // threshold leaves the holders as they were.
    QTest::newRow("grade 4 by the spinner") << QStringList{Down} << "4" << "70" << "0|30|50|70|90";
    // Grade 4 loads 70, two steps make it 72, and only the fourth holder follows.
    QTest::newRow("grade 4, threshold up twice")
        << QStringList{Down, Up2, Up2} << "4" << "72" << "0|30|50|72|90";
    // Returning to grade 5 reloads its own 90, while the 72 stays in the fourth holder.
    QTest::newRow("grade 4, up twice, back to 5")
        << QStringList{Down, Up2, Up2, Up} << "5" << "90" << "0|30|50|72|90";
    QTest::newRow("grade stops at 5") << QStringList{Up, Up} << "5" << "90" << "0|30|50|70|90";
    // Four of the six steps take the grade from 5 to 1. The other two have no effect, and the box
    // keeps the 0 of grade 1.
    QTest::newRow("grade stops at 1")
        << QStringList{Down, Down, Down, Down, Down, Down} << "1" << "0" << "0|30|50|70|90";
    // Ten of the twelve steps go from 90 to 100, and the last two stop at the maximum.
    QTest::newRow("threshold stops at 100")
        << QStringList{Up2, Up2, Up2, Up2, Up2, Up2, Up2, Up2, Up2, Up2, Up2, Up2}
        << "5" << "100" << "0|30|50|70|100";
    // Grade 1 already has threshold 0, so the step down meets the minimum at once.
    QTest::newRow("threshold stops at 0")
        << QStringList{Down, Down, Down, Down, Down2} << "1" << "0" << "0|30|50|70|90";
    // The key does what the arrow does: 90 becomes 91 in the box and in the holder of grade 5.
    QTest::newRow("Up key in the threshold box")
        << QStringList{KeyUp2} << "5" << "91" << "0|30|50|70|91";
    // No holder belongs to grade 7, so the typed 55 stays in the box and all five holders keep
    // their values.
    QTest::newRow("grade typed as 7: nothing matches")
        << QStringList{Clear1, "1:7", Clear2, "2:55"} << "7" << "55" << "0|30|50|70|90";
    // An empty box is stored like any other text: the third holder becomes empty instead of
    // keeping 50.
    QTest::newRow("grade 3, threshold emptied")
        << QStringList{Down, Down, Clear2} << "3" << "" << "0|30||70|90";
    // The box takes text that is not a number, and the holder receives it unchanged.
    QTest::newRow("threshold typed as letters")
        << QStringList{Down, Clear2, "2:abc!"} << "4" << "abc!" << "0|30|50|abc!|90";
    // The spinner's maximum of 100 limits its steps but not typed text, so 1234 reaches the
    // holder.
    QTest::newRow("threshold of four digits")
        << QStringList{Clear2, "2:1234"} << "5" << "1234" << "0|30|50|70|1234";
    // Thresholds are not compared with each other, so grade 1 can hold 95 while grade 2 still
    // holds 30.
    QTest::newRow("thresholds out of order")
        << QStringList{Down, Down, Down, Down, Clear2, "2:95"} << "1" << "95" << "95|30|50|70|90";
    // Passing through an empty grade and grade 7 writes to no holder. Once a known grade is typed,
    // its holder is loaded again, here 30 for grade 2.
    QTest::newRow("grade typed back after 7")
        << QStringList{Clear1, "1:7", Clear1, "1:2"} << "2" << "30" << "0|30|50|70|90";
}

void EditorCriteriaTest::rules()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, grade);
    QFETCH(QString, threshold);
    QFETCH(QString, holders);
    editor::TForm7& form = editor_->f7();
    Do(steps);
    QCOMPARE(form.Edit1->text(), grade);
    QCOMPARE(form.Edit2->text(), threshold);
    QCOMPARE(Holders(form), holders);
    // Letters and empty text must not raise an error box either, so this is checked for every row.
    QVERIFY(editor_->errors.isEmpty());
}

// "Готово" fills each holder with zeros on the left up to three characters. The rows cover lengths
// from zero to four.
void EditorCriteriaTest::padding_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("holders");

    QTest::newRow("untouched") << QStringList{} << "000|030|050|070|090";
    // Two steps down select grade 3 before its threshold is emptied, and the empty holder becomes
    // three zeros.
    QTest::newRow("empty") << QStringList{Down, Down, Clear2} << "000|030|000|070|090";
    QTest::newRow("one digit") << QStringList{Clear2, "2:5"} << "000|030|050|070|005";
    QTest::newRow("hundred") << QStringList{Clear2, "2:100"} << "000|030|050|070|100";
    // Padding goes by length and not by numeric value, so "ab" gets one zero in front.
    QTest::newRow("letters") << QStringList{Clear2, "2:ab"} << "000|030|050|070|0ab";
    // Text longer than three characters is neither cut nor padded.
    QTest::newRow("four characters") << QStringList{Clear2, "2:1234"} << "000|030|050|070|1234";
}

void EditorCriteriaTest::padding()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, holders);
    editor::TForm7& form = editor_->f7();
    Do(steps);
    // Read before the click, so that the later comparison shows whether "Готово" touched the box
    // as well as the holders.
    const QString shown = form.Edit2->text();
    Editor::Click(form.Button1);
    QCOMPARE(Holders(form), holders);
    QCOMPARE(form.Edit2->text(), shown);  // the box is not padded
    // Padding again changes nothing.
    Editor::Click(form.Button1);
    // After the first click each holder has at least three characters, so a second one finds
    // nothing to fill.
    QCOMPARE(Holders(form), holders);
}

void EditorCriteriaTest::valuesPersistWhenShownAgain()
{
    editor::TForm7& form = editor_->f7();
    // Grade 4 loads 70 and one step makes it 71. These values differ from the starting 5 and 90,
    // so a reset on showing the window would be noticed.
    Do({Down, Up2});
    form.hide();
    form.show();
    QCOMPARE(form.Edit1->text(), QStringLiteral("4"));
    QCOMPARE(form.Edit2->text(), QStringLiteral("71"));
    QCOMPARE(Holders(form), QStringLiteral("0|30|50|71|90"));
}

// Because init() went past the authoring windows, "Готово" has nothing to save: no file dialog is
// requested, window 7 stays open and the program keeps running.
void EditorCriteriaTest::doneWithoutModeOnlyPads()
{
    editor::TForm7& form = editor_->f7();
    Editor::Click(form.Button1);
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("7"));
    QVERIFY(editor_->requests.isEmpty());
    QVERIFY(!editor_->program->Ended());
}

void EditorCriteriaTest::closingEndsTheProgram()
{
    // Nothing was typed in an authoring window, so the close ends the program without needing an
    // answer to a question.
    editor_->f7().close();
    QVERIFY(editor_->program->Ended());
}

void EditorCriteriaTest::controlsAreNamedForScreenReaders()
{
    editor::TForm7& form = editor_->f7();
    // Qt owns the interface this returns, so the test must not delete it.
    const auto node = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); };
    QCOMPARE(node(form.Edit1)->role(), QAccessible::EditableText);
    // The box takes its accessible name from the text of the label beside it, so a change to that
    // label changes this name too.
    QCOMPARE(node(form.Edit1)->text(QAccessible::Name), QStringLiteral("оценка :"));
    QCOMPARE(node(form.Edit2)->text(QAccessible::Name),
             QStringLiteral("расчет оценки в процентах: (больше или равно)"));
    for (editor::TUpDown* spinner : {form.UpDown1, form.UpDown2}) {
        // This has to come before the prefix check below, because every string starts with an
        // empty one and that check would then prove nothing.
        QVERIFY(!node(spinner)->text(QAccessible::Name).isEmpty());
        for (QToolButton* arrow : {spinner->UpButton, spinner->DownButton}) {
            QCOMPARE(node(arrow)->role(), QAccessible::Button);
            // An arrow's name begins with its spinner's name, which tells a listener which of the
            // two spinners the arrow belongs to.
            QVERIFY(node(arrow)->text(QAccessible::Name).startsWith(node(spinner)->text(QAccessible::Name)));
        }
    }
    QCOMPARE(node(form.Button1)->text(QAccessible::Name), QStringLiteral("Готово"));
}

// The spinners are spin boxes to a screen reader, with their number and
// range; setting the number steps the spinner as its arrows do.
void EditorCriteriaTest::spinnersAreSpinBoxes()
{
    editor::TForm7& form = editor_->f7();
    // Gives null when the widget has no accessible interface or no value interface. The check
    // further down must therefore come before the first use of the result.
    const auto value = [](editor::TUpDown* spinner) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(spinner);
        return node ? node->valueInterface() : nullptr;
    };
    QCOMPARE(QAccessible::queryAccessibleInterface(form.UpDown1)->role(), QAccessible::SpinBox);
    QCOMPARE(QAccessible::queryAccessibleInterface(form.UpDown2)->role(), QAccessible::SpinBox);
    QVERIFY(value(form.UpDown1) && value(form.UpDown2));
    QCOMPARE(value(form.UpDown1)->currentValue().toInt(), 5);
    QCOMPARE(value(form.UpDown1)->minimumValue().toInt(), 1);
    QCOMPARE(value(form.UpDown1)->maximumValue().toInt(), 5);
    QCOMPARE(value(form.UpDown2)->currentValue().toInt(), 90);
    QCOMPARE(value(form.UpDown2)->minimumValue().toInt(), 0);
    QCOMPARE(value(form.UpDown2)->maximumValue().toInt(), 100);
    // Setting the grade to 3 also loads the third holder, so the threshold box changes from 90 to
    // 50.
    value(form.UpDown1)->setCurrentValue(3);
    QCOMPARE(form.Edit1->text(), QStringLiteral("3"));
    QCOMPARE(form.Edit2->text(), QStringLiteral("50"));
    // Grade 3 is selected by now, so 55 must land in Label5, its holder. Setting the threshold
    // before the grade would have changed the holder of grade 5.
    value(form.UpDown2)->setCurrentValue(55);
    QCOMPARE(form.Edit2->text(), QStringLiteral("55"));
    QCOMPARE(form.Label5.Caption, QStringLiteral("55"));
    QCOMPARE(value(form.UpDown2)->currentValue().toInt(), 55);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(EditorCriteriaTest)
#include "tst_editorcriteria.moc"
