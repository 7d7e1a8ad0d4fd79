// The results window driven by mouse and keys: sorting by a column's title,
// its key and its context menu, the Tab order, the Alt letters, and the
// ways back to the main window.
#include "ResultsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace resultstest;
using playertest::Press;

namespace {

// The letters "&" marks in `text`.
QString Mnemonic(const QString& text)
{
    // Gives the lower-case letter right after the first "&": "&Закрыть" gives "з". A text with no
    // "&", or with one as its last character, gives an empty string, so the bounds check in the
    // return guards the second case.
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.mid(at + 1, 1).toLower() : QString();
}

}  // namespace

// QObject has to be the first base, because moc requires it of a Q_OBJECT class; the fixture is
// mixed in second and supplies editor_, Results(), Column() and the other helpers used below.
class EditorResultsKeysTest : public QObject, public ResultsFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row as well as each test, so a sort order, a
    // shown column or a recorded dialog request does not reach the next row.
    void init() { Start(); }
    void cleanup() { Stop(); }

    void sortsByClickedColumn_data()
    {
        QTest::addColumn<int>("column");
        // Students stand in for the rows: whichever column is sorted, the test reads column 2 to
        // see how whole rows moved.
        QTest::addColumn<QStringList>("ascending");  // students in the order shown
        QTest::newRow("student") << 2 << QStringList{"Иванова Мария", "Петров Пётр", "Сидоров Иван"};
        QTest::newRow("computer") << 3 << QStringList{"Иванова Мария", "Петров Пётр", "Сидоров Иван"};
        QTest::newRow("kind") << 5 << QStringList{"Петров Пётр", "Сидоров Иван", "Иванова Мария"};
        QTest::newRow("questions") << 6 << QStringList{"Петров Пётр", "Иванова Мария", "Сидоров Иван"};
        // The percentages are 50, 66,67 and 100 in this order. Compared as text, "100" would come
        // first, so the row fails if the sort falls back to strings.
        QTest::newRow("percentage, as numbers") << 8 << QStringList{"Иванова Мария", "Сидоров Иван", "Петров Пётр"};
        // The time is sorted without the date: Петров Пётр, who is first when column 0 is sorted,
        // comes last here.
        QTest::newRow("time") << 1 << QStringList{"Сидоров Иван", "Иванова Мария", "Петров Пётр"};
    }

    void sortsByClickedColumn()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        OpenResults();
        // Columns 3 and 5 start hidden, and a hidden column has no title to click.
        ShowHiddenColumns();
        ClickHeader(column);
        QCOMPARE(Column(2), ascending);
        ClickHeader(column);
        QStringList descending = ascending;
        std::ranges::reverse(descending);
        // Rows equal in the column keep no promised order between them.
        if (column != 5)
            QCOMPARE(Column(2), descending);
        // Moving to another column starts that column's own first order and does not carry over
        // the reversed order left by the second click.
        ClickHeader(0);
        QCOMPARE(Column(2), (QStringList{"Петров Пётр", "Сидоров Иван", "Иванова Мария"}));
    }

    void closeReturnsToMainWindow()
    {
        Editor& e = *editor_;
        OpenResults();
        QCOMPARE(Results().Button2->text(), QStringLiteral("&Закрыть"));
        QCOMPARE(Results().Button1->text(), QStringLiteral("&Сохранить таблицу…"));
        QTest::mouseClick(Results().Button2, Qt::LeftButton);
        QVERIFY(!Results().isVisible());
        // VisibleWindows() reads "10" while the results window is the one shown and "1" once it
        // has given way to the main window.
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
        QVERIFY(!e.program->Ended());
    }

    // The close box and Escape leave as "Закрыть" does, wherever the focus is.
    void leavesForMainWindow_data()
    {
        // The text also picks the branch in the test: "close box" and "Alt+З" are matched whole,
        // and the rest are Escape cases told apart by their last word.
        QTest::addColumn<QString>("how");
        QTest::newRow("close box") << QStringLiteral("close box");
        QTest::newRow("Escape in the table") << QStringLiteral("Escape in the table");
        QTest::newRow("Escape in the filter") << QStringLiteral("Escape in the filter");
        QTest::newRow("Escape on a button") << QStringLiteral("Escape on a button");
        QTest::newRow("Alt+З") << QStringLiteral("Alt+З");
    }

    void leavesForMainWindow()
    {
        QFETCH(QString, how);
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        OpenResults();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        if (how == QLatin1String("close box")) {
            r.close();
        } else if (how == QStringLiteral("Alt+З")) {
            // The focus starts in the table, so the letter has to reach the button from another
            // control.
            r.StringGrid1->setFocus();
            PressAlt(u'з');
            // A button pressed by its letter acts a moment later, so this waits, while close() and
            // Escape are checked at once.
            QTRY_VERIFY(!r.isVisible());
        } else {
            // A text ending in neither "table" nor "filter" falls through to Button1, as "Escape
            // on a button" does. The casts give the three branches one pointer type, which the
            // conditional operator needs.
            QWidget* focus = how.endsWith(QLatin1String("table"))    ? static_cast<QWidget*>(r.StringGrid1)
                           : how.endsWith(QLatin1String("filter")) ? static_cast<QWidget*>(r.ComboBox1)
                                                                    : static_cast<QWidget*>(r.Button1);
            focus->setFocus();
            QTRY_COMPARE(Focused(), focus);
            Press(Qt::Key_Escape);
        }
        QVERIFY(!r.isVisible());
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
        QVERIFY(!e.program->Ended());
        QVERIFY(e.errors.isEmpty());
        // And the window opens again as before.
        e.requests.clear();
        OpenResults();
        QCOMPARE(Column(2).size(), 3);
    }

    // Escape in the filter's open list closes the list alone.
    void escapeClosesFilterListFirst()
    {
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        OpenResults();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        r.ComboBox1->setFocus();
        QTRY_COMPARE(Focused(), r.ComboBox1);
        Press(Qt::Key_F4);
        // The first Escape must not be sent before the list is open, or it would go to the window
        // and close it.
        QTRY_VERIFY(QApplication::activePopupWidget());
        Press(Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(e.VisibleWindows(), QStringLiteral("10"));
        // The focus has to be back in the filter before the second Escape, which is the one that
        // closes the window.
        QTRY_COMPARE(Focused(), r.ComboBox1);
        Press(Qt::Key_Escape);
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    }

    // The table is one stop of the Tab order; the arrows move inside it.
    void tabLeavesTableInOneStep()
    {
        editor::TForm10& r = Results();
        OpenResults();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        r.ComboBox1->setFocus();
        QTRY_COMPARE(Focused(), r.ComboBox1);
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), r.StringGrid1);
        QCOMPARE(r.StringGrid1->currentIndex().row(), 0);
        Press(Qt::Key_Down);
        QCOMPARE(r.StringGrid1->currentIndex().row(), 1);
        Press(Qt::Key_Right);
        // The current cell is now row 1, column 1, with cells still to its right and below, so the
        // next Tab shows that the key leaves the table and does not step to a neighbouring cell.
        QCOMPARE(r.StringGrid1->currentIndex().column(), 1);
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), r.CheckBox2);
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), r.Button3);
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), r.Button4);
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), r.Button1);
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), r.Button2);
        // Five steps back from Button2: Button1, Button4, Button3, CheckBox2, then the table.
        for (int i = 0; i < 5; ++i)
            Press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(Focused(), r.StringGrid1);
        // The table keeps its current row while the focus is elsewhere; coming back does not reset
        // it to row 0.
        QCOMPARE(r.StringGrid1->currentIndex().row(), 1);
    }

    // Every control a letter of its own, its name for screen readers the caption.
    void altShortcutsAreUnique()
    {
        editor::TForm10& r = Results();
        QStringList letters;
        for (const QString& caption : {r.Label1->text(), r.Button1->text(), r.Button2->text(), r.Button3->text()})
            letters << Mnemonic(caption);
        // The letters stand in the order of the captions above. Two controls sharing one would
        // make the shortcut ambiguous in Qt, and the key would then no longer press the button; a
        // lost "&" shows here as an empty string.
        QCOMPARE(letters, (QStringList{"ф", "с", "з", "о"}));
        QCOMPARE(r.Button3->text(), QStringLiteral("&Обновить"));
        QCOMPARE(r.Label1->text(), QStringLiteral("&Файл задания"));
        // A label passes its letter on to its buddy; without one, Alt+Ф would not reach the
        // filter.
        QCOMPARE(r.Label1->buddy(), r.ComboBox1);
        OpenResults();
        QCOMPARE(r.ComboBox1->accessibleName(), QStringLiteral("Файл задания"));
        QCOMPARE(r.Button1->accessibleName(), QStringLiteral("Сохранить таблицу…"));
        QCOMPARE(r.Button2->accessibleName(), QStringLiteral("Закрыть"));
        QCOMPARE(r.Button3->accessibleName(), QStringLiteral("Обновить"));
        const QStringList accessible = AccessibleTexts(&r);
        QVERIFY2(accessible.contains(QStringLiteral("Обновить")), qPrintable(accessible.join(u'|')));
        QVERIFY(!accessible.join(u'|').contains(QLatin1Char('&')));
    }

    void altShortcuts_data()
    {
        QTest::addColumn<QChar>("letter");
        QTest::newRow("Alt+Ф: the filter") << QChar(u'ф');
        QTest::newRow("Alt+О: Обновить") << QChar(u'о');
        QTest::newRow("Alt+С: Сохранить таблицу…") << QChar(u'с');
    }

    void altShortcuts()
    {
        QFETCH(QChar, letter);
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        OpenResults();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        r.StringGrid1->setFocus();
        QTRY_COMPARE(Focused(), r.StringGrid1);
        // A fourth record is put in the folder after the window has read it, so the "о" row can
        // tell a real re-reading from a table left as it was: Петров Пётр must then appear twice.
        WriteFile(RecordName(1), Utf8(journal::ResultRecordBytes(Petr)));
        // No answer means the dialog is cancelled, so the "с" row checks that saving is asked for
        // without writing a table.
        e.dialogAnswer = std::nullopt;
        PressAlt(letter);
        if (letter == u'ф') {
            QCOMPARE(Focused(), r.ComboBox1);
            Press(Qt::Key_Down);
            QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("физика.zdn"));
        } else if (letter == u'о') {
            // A button's letter presses it as a click does, a moment later.
            QTRY_COMPARE(Column(2), (QStringList{"Петров Пётр", "Петров Пётр", "Сидоров Иван", "Иванова Мария"}));
        } else {
            // The first request came from opening the results, so the one for saving is at index
            // 1.
            QTRY_COMPARE(e.requests.size(), 2);
            QVERIFY(e.requests[1].kind == platform::FileDialogRequest::Kind::Save);
        }
        QVERIFY(r.isVisible());
    }

    // Ctrl+1 … Ctrl+9 sort by the first nine columns, Ctrl+0 by the tenth;
    // the same keys again turn the order round, as a second click does.
    void sortsByKeyboard_data()
    {
        QTest::addColumn<int>("column");
        // Unlike in sortsByClickedColumn, the sorted column's own texts are compared. Equal values
        // such as the two "физика.zdn" can change places unseen, so the reversed order can be
        // checked for each row.
        QTest::addColumn<QStringList>("ascending");  // the column's texts in the order shown
        QTest::newRow("Ctrl+3: student")
            << 2 << QStringList{"Иванова Мария", "Петров Пётр", "Сидоров Иван"};
        QTest::newRow("Ctrl+5: task file") << 4 << QStringList{"физика.zdn", "физика.zdn", "химия.zdn"};
        QTest::newRow("Ctrl+9: percentage, as numbers")
            << 8 << QStringList{"50", "66,67", "100"};
        QTest::newRow("Ctrl+0: grade") << 9 << QStringList{"3", "3", "5"};
    }

    void sortsByKeyboard()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        editor::TForm10& r = Results();
        OpenResults();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        r.StringGrid1->setFocus();
        // Column 2 gives Key_1 + 2, which is Key_3, and column 8 gives Key_9. Column 9 needs its
        // own case, since the code after Key_9 is the colon and not a digit.
        const Qt::Key key = column == 9 ? Qt::Key_0 : Qt::Key(Qt::Key_1 + column);
        Press(key, Qt::ControlModifier);
        QCOMPARE(Column(column), ascending);
        // The arrow in the title has to follow the keys too, or the table would be sorted by one
        // column and marked by another.
        QCOMPARE(r.StringGrid1->horizontalHeader()->sortIndicatorSection(), column);
        QCOMPARE(r.StringGrid1->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        Press(key, Qt::ControlModifier);
        QStringList descending = ascending;
        std::ranges::reverse(descending);
        QCOMPARE(Column(column), descending);
        QCOMPARE(r.StringGrid1->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        Press(Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(Column(2), (QStringList{"Петров Пётр", "Сидоров Иван", "Иванова Мария"}));
        QVERIFY(r.StringGrid1->horizontalHeader()->toolTip().contains(QStringLiteral("Ctrl+1")));
    }

    // The header's context menu names every column with its key.
    // The titles' context menu names every column with its key; the table
    // offers the same menu, reached with the menu key.
    void contextMenuSorts_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("right click on a title") << false;
        QTest::newRow("menu key on the table") << true;
    }

    void contextMenuSorts()
    {
        QFETCH(bool, byKey);
        editor::TForm10& r = Results();
        OpenResults();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        QHeaderView* header = r.StringGrid1->horizontalHeader();
        // Both lists hold pointers, so equality means the very same actions in the same order, not
        // just equal texts.
        QCOMPARE(r.StringGrid1->actions(), header->actions());
        QStringList items;
        for (QAction* action : header->actions())
            items << action->text() + QLatin1Char('\t') + action->shortcut().toString();
        // Items 0 to 13 sort by a column, and 15 and 16 show or hide one. An item without a
        // shortcut ends in the bare tab added above.
        QCOMPARE(items.size(), 17);
        QCOMPARE(items[0], QStringLiteral("По столбцу «Дата»\tCtrl+1"));
        QCOMPARE(items[2], QStringLiteral("По столбцу «Ученик»\tCtrl+3"));
        QCOMPARE(items[9], QStringLiteral("По столбцу «Оценка»\tCtrl+0"));
        // No digit is left for the eleventh and those after it.
        QCOMPARE(items[10], QStringLiteral("По столбцу «Время, с»\t"));
        QCOMPARE(items[11], QStringLiteral("По столбцу «Работа»\t"));
        QCOMPARE(items[12], QStringLiteral("По столбцу «Пользователь»\t"));
        QCOMPARE(items[13], QStringLiteral("По столбцу «Проверка»\t"));
        // Then the columns hidden at first, each shown and hidden again by its item.
        QCOMPARE(items[15], QStringLiteral("Столбец «Компьютер»\t"));
        QCOMPARE(items[16], QStringLiteral("Столбец «Вид»\t"));
        QVERIFY(header->isSectionHidden(3) && header->isSectionHidden(5));
        header->actions()[15]->trigger();
        QVERIFY(!header->isSectionHidden(3) && header->isSectionHidden(5));
        // A column that was hidden from the start could be shown and still have no width, leaving
        // nothing to see.
        QVERIFY(header->sectionSize(3) > 0);
        header->actions()[15]->trigger();
        QVERIFY(header->isSectionHidden(3));
        bool chosen = false;
        // Queued before the menu is opened, so it also runs if the menu holds up the sending call
        // in an event loop of its own. A failed QVERIFY leaves only the lambda; chosen then stays
        // false and the wait below fails the test.
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            // The first Down lands on item 0, so three reach item 2, "По столбцу «Ученик»".
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            chosen = true;
        });
        if (byKey) {
            // What the window system makes of the menu key: a context menu
            // event for the control with the focus.
            r.StringGrid1->setFocus();
            QTRY_COMPARE(Focused(), r.StringGrid1);
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4), r.StringGrid1->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(Focused(), &event);
        } else {
            // The point is taken from column 5, yet the rows end up sorted by column 2: the chosen
            // item decides, not the title under the pointer.
            const QPoint title(header->sectionViewportPosition(5) + 4, header->height() / 2);
            QContextMenuEvent event(QContextMenuEvent::Mouse, title, header->viewport()->mapToGlobal(title));
            // A header is a scroll area, so mouse events belong to its viewport, and the point is
            // in the viewport's coordinates.
            QApplication::sendEvent(header->viewport(), &event);
        }
        QTRY_VERIFY(chosen);
        QCOMPARE(Column(2), (QStringList{"Иванова Мария", "Петров Пётр", "Сидоров Иван"}));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(EditorResultsKeysTest)
#include "tst_editorresultskeys.moc"
