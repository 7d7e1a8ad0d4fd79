// What the results window tells of questions: one student's answers over
// the window, named by the task file's question numbers whatever order the
// run asked them in, and the table by question of one task file.
#include "ResultsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

using namespace resultstest;
using playertest::Press;

// Drives the editor's results window with simulated keys and clicks, and compares the text of its
// answers dialog and its by-question table with expected strings. The inherited fixture opens the
// window on a folder of records; a test that needs more students writes their files before
// OpenResults, so that the first read finds them. Expected rows depend on the table's initial
// order and on the task file chosen in ComboBox1. Windows activate and mnemonics arrive
// asynchronously, so the tests wait for the active window, the focus or the check state before
// they go on.
class EditorResultsAnswersTest : public QObject, public ResultsFixture {
    Q_OBJECT

private slots:
    // QtTest runs init and cleanup around every data row as well as every plain test, so each row
    // begins with its own Start.
    void init() { Start(); }
    void cleanup() { Stop(); }

    // Double click or Enter on a row shows that student's answers over the
    // results window; Escape, "Закрыть" (Default) and the close box go back.
    void answersOfOneStudent_data()
    {
        // The close values are matched by string in answersOfOneStudent, whose last branch takes
        // whatever is left. A misspelt value would therefore quietly test the close box instead.
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("close");
        QTest::newRow("double click, Escape") << false << QStringLiteral("Escape");
        QTest::newRow("Enter, Enter on the table") << true << QStringLiteral("Enter");
        QTest::newRow("Enter, Закрыть clicked") << true << QStringLiteral("click");
        QTest::newRow("double click, close box") << false << QStringLiteral("close box");
    }

    void answersOfOneStudent()
    {
        QFETCH(bool, byEnter);
        QFETCH(QString, close);
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        OpenResults();
        // Keyboard focus exists only in an active window, so the focus checks and key presses
        // below have to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(&r));
        QTableView* grid = r.StringGrid1;
        // Both ways of opening aim at row 2, Иванова Мария. The two Down presses get there only if
        // row 0 is current once the table has the focus.
        if (byEnter) {
            grid->setFocus();
            QTRY_COMPARE(Focused(), grid);
            Press(Qt::Key_Down);
            Press(Qt::Key_Down);
            QCOMPARE(grid->currentIndex().row(), 2);
            Press(Qt::Key_Return);
        } else {
            // The first click of the two, then the second.
            const QPoint cell = grid->visualRect(grid->model()->index(2, 2)).center();
            // visualRect gives viewport coordinates, so the clicks go to the viewport; sent to the
            // table itself they would be shifted by its headers.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        }
        editor::TAnswers& answers = *r.Answers;
        QTRY_VERIFY(answers.isVisible());
        QVERIFY(answers.isModal());
        QCOMPARE(answers.parentWidget(), &r);
        QCOMPARE(answers.windowTitle(), QStringLiteral("Иванова Мария — физика.zdn"));
        QTRY_COMPARE(QApplication::activeWindow(), &answers);
        QTableWidget* table = answers.StringGrid1;
        // Titles and cells go into one flat list, three entries to a row. After the titles, "2",
        // "", "-" is Maria's second question, left without an answer and counted wrong.
        QStringList shown;
        for (int column = 0; column < table->columnCount(); ++column)
            shown << table->horizontalHeaderItem(column)->text();
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                shown << table->item(row, column)->text();
        QCOMPARE(shown, (QStringList{"Вопрос", "Ответ", "Итог", "1", "а", "+", "2", "", "-"}));
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(Focused(), table);
        // F2 is the usual edit key and X would start typing over a cell. The first cell still
        // reading "1" shows that neither opens an editor.
        QTest::keyClick(table, Qt::Key_F2);
        QTest::keyClick(table, Qt::Key_X);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("1"));
        QCOMPARE(answers.Button1->text(), QStringLiteral("Закрыть"));
        QVERIFY(answers.Button1->isDefault());
        const QStringList accessible = AccessibleTexts(&answers);
        for (const QString& name : {QStringLiteral("Ответы"), QStringLiteral("Закрыть")})
            QVERIFY2(accessible.contains(name), qPrintable(accessible.join(u'|')));
        QCOMPARE(table->accessibleName(), QStringLiteral("Ответы"));
        QCOMPARE(answers.Button1->accessibleName(), QStringLiteral("Закрыть"));
        // Two stops: the table and the button.
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), answers.Button1);
        Press(Qt::Key_Tab);
        // The focus has to be back on the table here, because the "Enter" row closes the dialog
        // from the table through the default button, not by pressing a focused button.
        QCOMPARE(Focused(), table);

        if (close == QLatin1String("Escape"))
            Press(Qt::Key_Escape);
        else if (close == QLatin1String("Enter"))
            Press(Qt::Key_Return);
        else if (close == QLatin1String("click"))
            QTest::mouseClick(answers.Button1, Qt::LeftButton);
        else
            answers.close();
        QVERIFY(!answers.isVisible());
        QCOMPARE(e.VisibleWindows(), QStringLiteral("10"));
        QTRY_COMPARE(QApplication::activeWindow(), &r);
        QVERIFY(e.errors.isEmpty());
        // Another row shows its own answers.
        grid->setFocus();
        // The results table kept row 2 as its current row while the dialog was open, so one Up
        // lands on row 1, Сидоров Иван.
        Press(Qt::Key_Up);
        Press(Qt::Key_Return);
        QTRY_VERIFY(answers.isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &answers);
        QCOMPARE(answers.windowTitle(), QStringLiteral("Сидоров Иван — физика.zdn"));
        // Three rows where Maria had two: the dialog is refilled for the new student, with no rows
        // of the previous one left over.
        QCOMPARE(answers.StringGrid1->rowCount(), 3);
        QCOMPARE(answers.StringGrid1->item(2, 1)->text(), QStringLiteral("г"));
        QCOMPARE(answers.StringGrid1->item(2, 2)->text(), QStringLiteral("-"));
        Press(Qt::Key_Escape);
        QVERIFY(!answers.isVisible());
    }

    // A student's answers name the task file's questions, by their numbers
    // whatever order the run asked them in.
    void answersByQuestionNumber()
    {
        WriteFile(AnnaFile, Utf8(journal::ResultRecordBytes(Anna)));
        // Olga's file is written from ready-made bytes, not through ResultRecordBytes as Anna's
        // is, so the window also has to read a record in a form the test did not generate.
        WriteFile(OlgaFile, OlgaBytes);
        editor::TForm10& r = Results();
        OpenResults();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        QCOMPARE(Column(2), (QStringList{"Петров Пётр", "Сидоров Иван", "Иванова Мария", "Орлова Ольга",
                                         "Алексеева Анна"}));
        // Each pair is a row of the results table and the nine cells expected for it, as number,
        // answer and mark for questions 1 to 3. Row 4 is Anna and row 3 is Olga.
        const QList<std::pair<int, QStringList>> rows = {
            {4, {"1", "а", "+", "2", "", "-", "3", "в", "+"}},
            {3, {"1", "а", "+", "2", "б", "-", "3", "в", "-"}}};
        for (const auto& [row, expected] : rows) {
            r.StringGrid1->setFocus();
            QTRY_COMPARE(Focused(), r.StringGrid1);
            r.StringGrid1->setCurrentIndex(r.StringGrid1->model()->index(row, 2));
            Press(Qt::Key_Return);
            // Return opens the dialog on the current row. Its table is read only after the dialog
            // is active, so that the cells belong to this student.
            QTRY_COMPARE(QApplication::activeWindow(), r.Answers);
            QStringList shown;
            QTableWidget* table = r.Answers->StringGrid1;
            for (int line = 0; line < table->rowCount(); ++line)
                for (int column = 0; column < table->columnCount(); ++column)
                    shown << table->item(line, column)->text();
            QCOMPARE(shown, expected);
            Press(Qt::Key_Escape);
            // The next pass sets the focus in the results window, which works only once that
            // window is active again.
            QTRY_COMPARE(QApplication::activeWindow(), &r);
        }
    }

    // "По вопросам" shows, for the task file of the filter, each question
    // its records asked: how often, how often right, hardest first. Records
    // from before the order was kept asked 1 … n.
    void tableByQuestion_data()
    {
        // The rows differ only in how the check box gets ticked; what is checked afterwards is the
        // same for all three.
        QTest::addColumn<QString>("how");
        QTest::newRow("Alt+В") << QStringLiteral("Alt+В");
        QTest::newRow("Tab, Space") << QStringLiteral("Space");
        QTest::newRow("click") << QStringLiteral("click");
    }

    void tableByQuestion()
    {
        QFETCH(QString, how);
        WriteFile(AnnaFile, Utf8(journal::ResultRecordBytes(Anna)));
        WriteFile(OlgaFile, OlgaBytes);
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        OpenResults();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        QCOMPARE(r.CheckBox1->text(), QStringLiteral("По &вопросам"));
        QCOMPARE(r.CheckBox1->accessibleName(), QStringLiteral("По вопросам"));
        QCOMPARE(r.StringGrid2->accessibleName(), QStringLiteral("По вопросам"));
        // Every task file: no table by question, the letter does nothing.
        QVERIFY(!r.CheckBox1->isEnabled());
        r.StringGrid1->setFocus();
        QTRY_COMPARE(Focused(), r.StringGrid1);
        PressAlt(u'в');
        // Lets pending events run first, so that a toggle caused by the letter would show up in
        // the check below.
        QTest::qWait(0);
        QVERIFY(!r.CheckBox1->isChecked());
        QCOMPARE(r.Tables->currentWidget(), r.StringGrid1);

        r.ComboBox1->setFocus();
        QTRY_COMPARE(Focused(), r.ComboBox1);
        Press(Qt::Key_Down);
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("физика.zdn"));
        QVERIFY(r.CheckBox1->isEnabled());
        if (how == QStringLiteral("Alt+В")) {
            PressAlt(u'в');
        } else if (how == QLatin1String("Space")) {
            Press(Qt::Key_Tab);
            QCOMPARE(Focused(), r.CheckBox1);
            Press(Qt::Key_Space);
        } else {
            QTest::mouseClick(r.CheckBox1, Qt::LeftButton);
        }
        QTRY_VERIFY(r.CheckBox1->isChecked());
        // Both tables are pages of one stacked widget, so showing one hides the other.
        QCOMPARE(r.Tables->currentWidget(), r.StringGrid2);
        QVERIFY(r.StringGrid2->isVisible());
        QVERIFY(!r.StringGrid1->isVisible());
        QTableWidget* table = r.StringGrid2;
        // Flattens the table to four entries a row. Every cell must hold an item, since item()
        // returns null for an unset one and the result is dereferenced directly.
        const auto texts = [table] {
            QStringList all;
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    all << table->item(row, column)->text();
            return all;
        };
        QStringList titles;
        for (int column = 0; column < table->columnCount(); ++column)
            titles << table->horizontalHeaderItem(column)->text();
        QCOMPARE(titles, (QStringList{"Вопрос", "Задан", "Верно", "Процент"}));
        // Question 2 was asked of Ivan, Maria, Olga and Anna and only Ivan was right: 1 of 4, 25.
        // Maria's run had two questions, so question 3 was asked three times and Anna alone was
        // right: 33,33. Everyone got question 1, so it comes last.
        QCOMPARE(texts(), (QStringList{"2", "4", "1", "25", "3", "3", "1", "33,33", "1", "4", "4", "100"}));
        // The average is still taken over records, not questions: 66,67, 50, 33,33 and 66,67 add
        // up to 216,67, and a quarter of that is 54,17.
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 4, средний процент: 54,17"));
        QVERIFY(AccessibleTexts(&r).contains(QStringLiteral("По вопросам")));
        // The check box, then the table, each one stop.
        r.CheckBox1->setFocus();
        QTRY_COMPARE(Focused(), r.CheckBox1);
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), table);
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), r.CheckBox2);
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), r.Button3);

        // F5 keeps the table by question, read again.
        const journal::ResultRecord oleg = {"06.03.2026", "10:00:00", "Новиков Олег", "pc6", "oleg", "физика.zdn",
                                            "Тест", "1", "0", "0", "1", {{"б", false}}, {2}, 30};
        // Oleg was asked one question, number 2 in the task file, and got it wrong. His result
        // must count under question 2 although it is the first in his run.
        WriteFile(RecordName(1), Utf8(journal::ResultRecordBytes(oleg)));
        Press(Qt::Key_F5);
        QVERIFY(r.CheckBox1->isChecked());
        // Question 2 goes from 1 of 4 to 1 of 5, so 25 becomes 20, while the other two rows stay
        // as they were.
        QCOMPARE(texts(), (QStringList{"2", "5", "1", "20", "3", "3", "1", "33,33", "1", "4", "4", "100"}));

        // Another task file: its own questions.
        r.ComboBox1->setFocus();
        QTRY_COMPARE(Focused(), r.ComboBox1);
        Press(Qt::Key_Down);
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("химия.zdn"));
        QVERIFY(r.CheckBox1->isChecked());
        // Petr's is the only record for this task file: one question, asked once and answered
        // right.
        QCOMPARE(texts(), (QStringList{"1", "1", "1", "100"}));
        // Every task file again: the records, the check box cleared.
        Press(Qt::Key_Home);
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("Все"));
        QVERIFY(!r.CheckBox1->isChecked());
        QVERIFY(!r.CheckBox1->isEnabled());
        QCOMPARE(r.Tables->currentWidget(), r.StringGrid1);
        QVERIFY(r.StringGrid1->isVisible());
        // The three records of the fixture plus Anna, Olga and Oleg.
        QCOMPARE(Column(2).size(), 6);
        QVERIFY(e.errors.isEmpty());
    }
};

// Supplies main with a QApplication, making this file a test program of its own. The moc include
// after it is needed because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(EditorResultsAnswersTest)
#include "tst_editorresultsanswers.moc"
