// Tests of the editor's start-up, its main window with the password box and
// the menus, and the About and Help windows.
#include "EditorHarness.h"

#include <QLabel>
#include <QScrollArea>

using namespace editortest;

namespace {
// PressKeys compares each entry with these markers as a whole string, so a marker stands for one
// key press or click, and an entry equal to one can't be typed as text.
const QString Backspace = QStringLiteral("<BS>");
const QString Enter = QStringLiteral("<CR>");
const QString ClickBox = QStringLiteral("<CLICK>");

// Plays a row's entries in order on the box. An entry that is no marker goes to TypeText, so it
// may hold several characters, as the row that types a whole marker text does.
void PressKeys(QLineEdit* box, const QStringList& keys)
{
    for (const QString& key : keys) {
        if (key == Backspace)
            QTest::keyClick(box, Qt::Key_Backspace);
        else if (key == Enter)
            QTest::keyClick(box, Qt::Key_Return);
        else if (key == ClickBox)
            QTest::mouseClick(box, Qt::LeftButton);
        else
            TypeText(box, key);
    }
}
}  // namespace

// Qt Test runs the private slots as tests and pairs a test with its rows by name: passwordRules
// takes its rows from passwordRules_data. Renaming one of a pair without the other leaves the test
// without its data.
class EditorMainTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpShowsOnlyTheMainWindow();
    void mainWindowAtStart();
    void passwordRules_data();
    void passwordRules();
    void passwordReachesTheChosenWindow_data();
    void passwordReachesTheChosenWindow();
    void typedMarkerIsNotHandedOver();
    void pastedTextIsNotPartOfThePassword();
    void aboutAndHelp_data();
    void aboutAndHelp();
    void escapeGoesBack_data();
    void escapeGoesBack();
    void otherKeysStay();
    void closingAnyWindowEndsTheProgram_data();
    void closingAnyWindowEndsTheProgram();
    void menuExitEndsTheProgram();
    void passwordStaysOutOfTheAccessibilityTree();
    void controlsAreNamedForScreenReaders();
    void helpSectionsReadToScreenReaders();

private:
    // Holds an editor only between init and cleanup. A test may drop it early, because resetting
    // an empty pointer again in cleanup does nothing.
    std::unique_ptr<Editor> editor_;
};

// Runs before each test and before each data row, so text typed in one row can't reach the next.
void EditorMainTest::init() { editor_ = std::make_unique<Editor>(); }

// Destroys the editor at the end of each row, before the next init builds another, so two editors
// never exist side by side.
void EditorMainTest::cleanup() { editor_.reset(); }

void EditorMainTest::startUpShowsOnlyTheMainWindow()
{
    // The harness's own editor goes first, so the windows checked below come from StartEditor
    // alone.
    editor_.reset();
    const auto program = editor::StartEditor(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    // Paired with captions by index, so both lists must keep the same order. The pointers are
    // borrowed from program, which has to stay alive through the loop.
    const std::array<QWidget*, 8> windows{program->Form1.get(), program->Form2.get(),
                                          program->Form3.get(), program->Form4.get(),
                                          program->Form5.get(), program->Form6.get(),
                                          program->Form7.get(), program->Form8.get()};
    const QStringList captions{"Ломпар",  "О программе",       "Помощь",
                               "Тест",    "Проверочная работа", "Редактор вопросов",
                               "Критерии оценивания", "Введите пароль"};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(windows[std::size_t(i)]->windowTitle(), captions[i]);
        // True is expected for index 0 alone: Form1 is visible and the other seven exist but stay
        // hidden.
        QCOMPARE(windows[std::size_t(i)]->isVisible(), i == 0);
    }
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("taskeditor"));
}

void EditorMainTest::mainWindowAtStart()
{
    Editor& e = *editor_;
    // hasFocus() is true only in an active window, so the focus check below has to wait for
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(&e.f1()));
    QCOMPARE(e.f1().Edit1->text(), QStringLiteral("Введите свой пароль (необязательно)"));
    QVERIFY(e.f1().Edit1->hasFocus());
    QVERIFY(!e.f1().Edit1->hasSelectedText());
    // Label1.Caption is the password buffer. Until a key arrives it holds the marker from
    // NoPassword(), not an empty string.
    QCOMPARE(e.f1().Label1.Caption, NoPassword());
    QCOMPARE(e.f1().KeyCounter, 1);
    QCOMPARE(e.f1().Panel1->text(), QStringLiteral("Тест"));
    QCOMPARE(e.f1().Panel2->text(), QStringLiteral("Проверочная работа"));
    // The captions as given; "&" only underlines the letter Alt reaches.
    QCOMPARE(e.f1().N1->title(), QStringLiteral("&Файл"));
    QCOMPARE(e.f1().N6->text(), QStringLiteral("&Открыть"));
    QCOMPARE(e.f1().N2->text(), QStringLiteral("В&ыход"));
    QCOMPARE(e.f1().N3->title(), QStringLiteral("&Помощь"));
    QCOMPARE(e.f1().N4->text(), QStringLiteral("&О программе"));
    QCOMPARE(e.f1().N5->text(), QStringLiteral("&Помощь"));
    // Equal minimum and maximum sizes mean that the user can't resize the window.
    QCOMPARE(e.f1().minimumSize(), e.f1().maximumSize());

    // Entering the box by Tab leaves the prompt unselected too.
    QTest::keyClick(e.f1().Edit1, Qt::Key_Tab);
    // Tab has moved the focus off the box, so Backtab must go to whichever widget holds it now. A
    // line edit normally selects all its text when focus arrives this way, which is what the last
    // check rules out.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(e.f1().Edit1->hasFocus());
    QVERIFY(!e.f1().Edit1->hasSelectedText());
}

// Each row gives the keys and three results: the buffer, the box and the value handed over. QFETCH
// finds the columns by name and type, so a change here must be repeated in passwordRules.
void EditorMainTest::passwordRules_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("buffer");   // the password buffer afterwards
    QTest::addColumn<QString>("box");      // what the box shows afterwards
    QTest::addColumn<QString>("handed");   // the test window's holder after "Тест"

    const QString marker = NoPassword();
    QTest::newRow("nothing typed") << QStringList{} << marker
                                   << QStringLiteral("Введите свой пароль (необязательно)") << marker;
    QTest::newRow("three characters") << QStringList{"a", "b", "c"} << "abc" << "***" << "abc";
    QTest::newRow("cyrillic") << QStringList{"П", "а", "р", "о", "л", "ь"} << "Пароль" << "******"
                              << "Пароль";
    // Backspace replaces the marker with an empty buffer. An empty buffer differs from the marker,
    // so it is handed over and the holder ends up empty.
    QTest::newRow("backspace first") << QStringList{Backspace} << "" << "" << "";
    QTest::newRow("backspace first, then two")
        << QStringList{Backspace, "x", "y"} << "xy" << "**" << "xy";
    // A click empties the box but not the buffer: after a, b, c and the click, d gives "abcd"
    // while the box shows one star.
    QTest::newRow("three, click, one more")
        << QStringList{"a", "b", "c", ClickBox, "d"} << "abcd" << "*" << "abcd";
    QTest::newRow("click first") << QStringList{ClickBox, "a"} << "a" << "*" << "a";
    // Unlike a click, Backspace drops the whole buffer and not just the last character: a, b, c,
    // Backspace, d leaves "d".
    QTest::newRow("three, backspace, one more")
        << QStringList{"a", "b", "c", Backspace, "d"} << "d" << "*" << "d";
    // Return counts as a character: it enters the buffer as "\r" and gets its own star, so three
    // keys show three stars.
    QTest::newRow("enter is taken") << QStringList{"a", Enter, "b"} << "a\rb" << "***" << "a\rb";
    QTest::newRow("space kept") << QStringList{" ", "a", " "} << " a " << "***" << " a ";
    // A refused character leaves no trace in either place: of three keys typed, two reach the
    // buffer and two stars appear.
    QTest::newRow("outside the code page refused")
        << QStringList{"a", QStringLiteral("Ω"), "b"} << "ab" << "**" << "ab";
    // The first typed character replaces the initial marker, so the buffer ends up equal to the
    // marker and not doubled. The box still shows one star per character.
    QTest::newRow("the marker typed") << QStringList{marker} << marker
                                      << QString(marker.size(), QLatin1Char('*')) << marker;
}

void EditorMainTest::passwordRules()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, buffer);
    QFETCH(QString, box);
    QFETCH(QString, handed);
    Editor& e = *editor_;
    PressKeys(e.f1().Edit1, keys);
    QCOMPARE(e.f1().Label1.Caption, buffer);
    QCOMPARE(e.f1().Edit1->text(), box);
    // Buffer and box are compared before this click, which hands the password over and swaps the
    // main window for window 4.
    Editor::Click(e.f1().Panel1);
    QCOMPARE(e.f4().Label7.Caption, handed);
    // Only the chosen window receives the password; the holder in the other one keeps the marker.
    QCOMPARE(e.f5().Label1.Caption, NoPassword());
    QCOMPARE(e.VisibleWindows(), QStringLiteral("4"));
    QVERIFY(e.errors.isEmpty());
}

void EditorMainTest::passwordReachesTheChosenWindow_data()
{
    QTest::addColumn<bool>("test");
    QTest::newRow("Тест") << true;
    QTest::newRow("Проверочная работа") << false;
}

void EditorMainTest::passwordReachesTheChosenWindow()
{
    QFETCH(bool, test);
    Editor& e = *editor_;
    TypeText(e.f1().Edit1, QStringLiteral("ключ"));
    Editor::Click(test ? e.f1().Panel1 : e.f1().Panel2);
    QCOMPARE(e.VisibleWindows(), test ? QStringLiteral("4") : QStringLiteral("5"));
    // The two holders are checked as mirror images: in the "Тест" row window 4 has the password
    // and window 5 the marker, and in the other row the reverse.
    QCOMPARE(e.f4().Label7.Caption, test ? QStringLiteral("ключ") : NoPassword());
    QCOMPARE(e.f5().Label1.Caption, test ? NoPassword() : QStringLiteral("ключ"));
}

// The buffer keeps growing across a return to the main window; a buffer
// equal to the marker is not handed over and the holder keeps its value.
void EditorMainTest::typedMarkerIsNotHandedOver()
{
    Editor& e = *editor_;
    // Gives the holder a value unlike the marker. Otherwise a skipped hand-over and a hand-over of
    // the marker would look the same.
    TypeText(e.f1().Edit1, QStringLiteral("x"));
    Editor::Click(e.f1().Panel1);
    QCOMPARE(e.f4().Label7.Caption, QStringLiteral("x"));
    e.f4().hide();
    e.f1().show();
    QCOMPARE(e.f1().Edit1->text(), QStringLiteral("*"));  // nothing reset on return
    // Empties the buffer, which still holds "x". Without this the typed text would make "x" plus
    // the marker, which no longer equals the marker and would be handed over.
    QTest::keyClick(e.f1().Edit1, Qt::Key_Backspace);
    TypeText(e.f1().Edit1, NoPassword());
    Editor::Click(e.f1().Panel1);
    QCOMPARE(e.f4().Label7.Caption, QStringLiteral("x"));
    e.f4().hide();
    e.f1().show();
    Editor::Click(e.f1().Panel2);
    QCOMPARE(e.f5().Label1.Caption, NoPassword());
}

void EditorMainTest::pastedTextIsNotPartOfThePassword()
{
    Editor& e = *editor_;
    TypeText(e.f1().Edit1, QStringLiteral("ab"));
    // insert() changes the box without any key event, and the buffer grows by key presses. It
    // therefore stays "ab", and the later c makes "abc".
    e.f1().Edit1->insert(QStringLiteral("pasted"));  // what the context menu's paste does
    QCOMPARE(e.f1().Label1.Caption, QStringLiteral("ab"));
    TypeText(e.f1().Edit1, QStringLiteral("c"));
    QCOMPARE(e.f1().Label1.Caption, QStringLiteral("abc"));
}

void EditorMainTest::aboutAndHelp_data()
{
    // The number is the form's own: 2 selects N4 and Form2, 3 selects N5 and Form3.
    QTest::addColumn<int>("window");
    QTest::newRow("О программе") << 2;
    QTest::newRow("Помощь") << 3;
}

void EditorMainTest::aboutAndHelp()
{
    QFETCH(int, window);
    Editor& e = *editor_;
    // Text typed beforehand makes a reset visible: buffer and box must still show "ab" and "**"
    // after the return.
    TypeText(e.f1().Edit1, QStringLiteral("ab"));
    (window == 2 ? e.f1().N4 : e.f1().N5)->trigger();
    QCOMPARE(e.VisibleWindows(), QString::number(window));
    QPushButton* back = window == 2 ? e.f2().Button1 : e.f3().Button1;
    QCOMPARE(back->text(), QStringLiteral("Назад"));
    QCOMPARE(back->cursor().shape(), Qt::PointingHandCursor);
    Editor::Click(back);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    // Nothing of the main window was reset.
    QCOMPARE(e.f1().Label1.Caption, QStringLiteral("ab"));
    QCOMPARE(e.f1().Edit1->text(), QStringLiteral("**"));
    if (window == 3)
        QCOMPARE(e.f3().Label1->text(), QStringLiteral("Помощь в использовании программы ЛОМПАР"));
}

void EditorMainTest::escapeGoesBack_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("focusOnButton");
    QTest::newRow("About, focus on Назад") << 2 << true;
    QTest::newRow("About, nothing focused") << 2 << false;
    QTest::newRow("Help, focus on Назад") << 3 << true;
    QTest::newRow("Help, nothing focused") << 3 << false;
}

void EditorMainTest::escapeGoesBack()
{
    QFETCH(int, window);
    QFETCH(bool, focusOnButton);
    Editor& e = *editor_;
    (window == 2 ? e.f1().N4 : e.f1().N5)->trigger();
    QWidget* shown = e.Window(window);
    // Focus can be set and read back only in an active window, so both focus cases depend on this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QPushButton* back = window == 2 ? e.f2().Button1 : e.f3().Button1;
    if (focusOnButton)
        back->setFocus();
    else if (QApplication::focusWidget())
        QApplication::focusWidget()->clearFocus();
    // keyClick delivers the key to the widget it is given, whatever has the focus, so the target
    // has to be picked to match the case under test.
    QWidget* target = focusOnButton ? static_cast<QWidget*>(back) : shown;
    int clicks = 0;
    // Escape must act through the button's clicked signal, and just once. A count of 2 would mean
    // that one key press was handled twice.
    connect(back, &QPushButton::clicked, this, [&] { ++clicks; });
    QTest::keyClick(target, Qt::Key_Escape);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QCOMPARE(clicks, 1);
}

// Sends an ordinary letter along both routes that Escape takes, the button and the window itself;
// neither may close the window.
void EditorMainTest::otherKeysStay()
{
    Editor& e = *editor_;
    e.f1().N4->trigger();
    QTest::keyClick(e.f2().Button1, Qt::Key_A);
    QTest::keyClick(&e.f2(), Qt::Key_Z);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("2"));
}

void EditorMainTest::closingAnyWindowEndsTheProgram_data()
{
    QTest::addColumn<int>("window");
    // Counts from 1, as Window() does, so the row names match the form numbers.
    for (int i = 1; i <= 8; ++i)
        QTest::newRow(qPrintable(QStringLiteral("TForm%1").arg(i))) << i;
}

void EditorMainTest::closingAnyWindowEndsTheProgram()
{
    QFETCH(int, window);
    Editor& e = *editor_;
    // Leaves the window under test as the only one shown. For row 1 the next line shows the main
    // window again.
    e.f1().hide();
    e.Window(window)->show();
    e.Window(window)->close();
    QVERIFY(e.program->Ended());
    // An empty list of visible windows means that closing one window left no other open.
    QCOMPARE(e.VisibleWindows(), QString());
}

void EditorMainTest::menuExitEndsTheProgram()
{
    Editor& e = *editor_;
    e.f1().N2->trigger();
    QVERIFY(e.program->Ended());
    QCOMPARE(e.VisibleWindows(), QString());
}

void EditorMainTest::passwordStaysOutOfTheAccessibilityTree()
{
    Editor& e = *editor_;
    const QString password = QStringLiteral("Тайна42");
    TypeText(e.f1().Edit1, password);
    // Proves that the password did arrive in the buffer; without this the searches below could
    // pass because nothing was typed.
    QCOMPARE(e.f1().Label1.Caption, password);
    // The letters and the digits are searched for separately, so a text that exposes only one part
    // of the password fails too.
    for (QWidget* window : e.Windows())
        for (const QString& text : AccessibleTexts(window))
            QVERIFY2(!text.contains(QStringLiteral("Тайна")) && !text.contains(QStringLiteral("42")),
                     qPrintable(text));
    // The hand-over puts a second copy of the password in window 4's holder, so the search is
    // repeated afterwards.
    Editor::Click(e.f1().Panel1);
    QCOMPARE(e.f4().Label7.Caption, password);
    for (QWidget* window : e.Windows())
        for (const QString& text : AccessibleTexts(window))
            QVERIFY2(!text.contains(QStringLiteral("Тайна")), qPrintable(text));
}

void EditorMainTest::controlsAreNamedForScreenReaders()
{
    Editor& e = *editor_;
    // Returns name and role as a pair so that one comparison covers both. Qt keeps ownership of
    // the interface, so it must not be deleted here.
    const auto nameAndRole = [](QWidget* widget) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
        return std::make_pair(node->text(QAccessible::Name), node->role());
    };
    // The box is announced by a fixed name, with the prompt as its description, so neither depends
    // on the stars shown in it.
    QCOMPARE(nameAndRole(e.f1().Edit1), std::make_pair(QStringLiteral("Пароль"), QAccessible::EditableText));
    QCOMPARE(QAccessible::queryAccessibleInterface(e.f1().Edit1)->text(QAccessible::Description),
             QStringLiteral("Введите свой пароль (необязательно)"));
    QCOMPARE(nameAndRole(e.f1().Panel1), std::make_pair(QStringLiteral("Тест"), QAccessible::Button));
    QCOMPARE(nameAndRole(e.f1().Panel2),
             std::make_pair(QStringLiteral("Проверочная работа"), QAccessible::Button));
    QCOMPARE(nameAndRole(e.f2().Button1), std::make_pair(QStringLiteral("Назад"), QAccessible::Button));
    QCOMPARE(nameAndRole(e.f3().Button1), std::make_pair(QStringLiteral("Назад"), QAccessible::Button));
    QCOMPARE(nameAndRole(e.f1().MainMenu1).second, QAccessible::MenuBar);
    const QStringList menuTexts = AccessibleTexts(e.f1().MainMenu1);
    // contains() on a string list matches whole entries, so "&Файл" would not pass: the menu name
    // must be exposed without its ampersand.
    QVERIFY(menuTexts.contains(QStringLiteral("Файл")));
    QVERIFY(menuTexts.contains(QStringLiteral("Помощь")));
}

// Every section of the Help window reads to a screen reader as it stands,
// under a heading it knows as one; the headings stand out by their type.
// The window has a section for the options, the line editor and the table
// by question too, and scrolls to each within its fixed size.
void EditorMainTest::helpSectionsReadToScreenReaders()
{
    Editor& e = *editor_;
    e.f1().N5->trigger();
    editor::TForm3& help = e.f3();
    // The positions and the scrolling checked below need a window that has been laid out, which is
    // the case once it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    const QStringList texts = AccessibleTexts(&help);
    QStringList headings;
    // Heading i belongs to section i, so the two arrays must keep the same order and length.
    for (int i = 0; i < editor::TForm3::SectionCount; ++i) {
        QLabel* heading = help.Headings[std::size_t(i)];
        QLabel* section = help.Sections[std::size_t(i)];
        // Requires more than 200 characters, so an empty or stub section fails.
        QVERIFY(section->text().size() > 200);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(section);
        QCOMPARE(read->role(), QAccessible::StaticText);
        QCOMPARE(read->text(QAccessible::Name), section->text());
        // The checks above query the label directly; this one makes sure that a walk from the
        // window reaches the same text.
        QVERIFY2(texts.contains(section->text()), qPrintable(heading->text()));
        QAccessibleInterface* title = QAccessible::queryAccessibleInterface(heading);
        QCOMPARE(title->role(), QAccessible::Heading);
        QCOMPARE(title->text(QAccessible::Name), heading->text());
        QVERIFY(heading->font().bold() && !section->font().bold());
        // pointSize() returns -1 for a font sized in pixels, so this comparison needs both fonts
        // to be set in points.
        QVERIFY(heading->font().pointSize() > section->font().pointSize());
        // y() is relative to the parent widget, so the comparison has meaning only while heading
        // and section share a parent.
        QVERIFY(heading->y() < section->y());
        headings << heading->text();
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(help.Label1)->role(), QAccessible::Heading);
    // The headings are joined so that a name may stand in any of them; the bar keeps a match from
    // running across two headings.
    for (const QString& named : {QStringLiteral("«Параметры…»"), QStringLiteral("«Открыть»"),
                                 QStringLiteral("«По вопросам»")})
        QVERIFY2(headings.join(u'|').contains(named), qPrintable(named));
    // These three checks use fixed positions, so inserting or moving a section means changing the
    // indices too.
    QVERIFY(help.Sections[3]->text().contains(QStringLiteral("Задавать вопросов")));
    QVERIFY(help.Sections[4]->text().contains(QStringLiteral("Сохранить изменения")));
    QVERIFY(help.Sections[5]->text().contains(QStringLiteral("Процент")));

    // The last section is reached by scrolling, inside the window's size.
    auto* scroll = help.findChild<QScrollArea*>();
    QVERIFY(scroll);
    scroll->ensureWidgetVisible(help.Sections[4]);
    // Translates the section's rectangle into viewport coordinates. Intersecting is enough, so a
    // section taller than the viewport still passes.
    const QRect shown(help.Sections[4]->mapTo(scroll->viewport(), QPoint()), help.Sections[4]->size());
    QVERIFY(scroll->viewport()->rect().intersects(shown));
    // frameGeometry() includes the title bar and borders, so the whole window has to fit a 1024 by
    // 768 screen.
    QVERIFY(help.frameGeometry().height() <= 768 && help.frameGeometry().width() <= 1024);
}

// Supplies main() and the QApplication that the start-up test passes to StartEditor. The moc file
// has to be included after it because a Q_OBJECT class is defined in this source file; without it
// the meta-object code is missing.
QTEST_MAIN(EditorMainTest)
#include "tst_editormain.moc"
