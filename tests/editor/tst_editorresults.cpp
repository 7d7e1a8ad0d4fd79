// The editor's results window: a folder of journal records read into a table
// that sorts, filters, averages, skips what is not a record and saves a CSV.
#include "EditorHarness.h"

#include "ResultRecord.h"
#include "editor/Unit10.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

using namespace editortest;

namespace {

// The record writers return std::string, while the file helpers and comparisons here take
// QByteArray. The copy goes by length, so the bytes arrive unchanged.
QByteArray Utf8(const std::string& text) { return QByteArray::fromStdString(text); }

// Three records: Мария and Иван finished in the same second, Иван's file
// name sorts first; Иван's percentage was written under a point locale.
const taskfile::ResultRecord Maria = {"05.03.2026", "09:07:01", "Иванова Мария", "pc1", "maria",
                                      "физика.zdn", "Тест", "2", "1", "50", "3",
                                      {{"а", true}, {"", false}}};
// Petr is the earliest by date but the latest by time of day, 10:00:00 against 09:07:01, so date
// order and time order put him at opposite ends. His task file is his alone, so the filter can
// single him out.
const taskfile::ResultRecord Petr = {"04.03.2026", "10:00:00", "Петров Пётр", "pc2", "petr",
                                     "химия.zdn", "Проверочная работа", "1", "1", "100", "5",
                                     {{"Вода", true}}};
// Ivan has three answers, the most of the three records, which sets how many answer columns a
// saved table needs. As a number his percentage lies between 50 and 100; as text, "100" would come
// before both others.
const taskfile::ResultRecord Ivan = {"05.03.2026", "09:07:01", "Сидоров Иван", "pc3", "ivan",
                                     "физика.zdn", "Тест", "3", "2", "66.6666666666667", "3",
                                     {{"б", true}, {"в", true}, {"г", false}}};

// Eleven fixed columns, then two for each answer of the record that has the most: with Ivan's
// three that makes 11 + 3 * 2 = 17 fields. The first three bytes are the UTF-8 byte order mark.
const QByteArray Header3 = "\xEF\xBB\xBF"
                           "Дата;Время;Ученик;Компьютер;Пользователь;Файл задания;Вид;Вопросов;"
                           "Верно;Процент;Оценка;Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3\r\n";
// Ivan fills all 17 fields. His percentage goes out as the text it came in, with its point,
// although the tests run under a locale that writes a comma.
const QByteArray IvanLine =
    "05.03.2026;09:07:01;Сидоров Иван;pc3;ivan;физика.zdn;Тест;3;2;66.6666666666667;3;б;+;в;+;г;-\r\n";
// Maria has two answers, so her third pair is two empty fields that keep the line at 17. Her
// second answer is empty but still judged: an empty field, then "-".
const QByteArray MariaLine = "05.03.2026;09:07:01;Иванова Мария;pc1;maria;физика.zdn;Тест;2;1;50;3;а;+;;-;;\r\n";

}  // namespace

// Each test gets a fresh editor and the same three records from init(). Most then call
// OpenResults() and read the grid through Cell() and Column(), so they check what the user sees
// after sorting and filtering, not the order of the files.
class EditorResultsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Editor> editor_;
    // The journal folder lies under a path that editor_ hands out, so init() has to make the
    // editor first.
    QString folder_;

    // Reached through editor_, so it must not be called before init() has made the editor or after
    // cleanup() has dropped it.
    editor::TForm10& Results() const { return *editor_->program->Form10; }

    void WriteFile(const QString& name, const QByteArray& bytes) const
    {
        // A failed QVERIFY returns from this helper only: the test is marked as failed, but the
        // caller's next line still runs. The same holds for OpenResults().
        QVERIFY(playertest::WriteBytes(folder_ + QLatin1Char('/') + name, bytes));
    }

    // The journal folder chosen through "Файл" / "Результаты…" by its shortcut.
    void OpenResults()
    {
        Editor& e = *editor_;
        // A shortcut works only in the active window, so the key press has to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&e.f1()));
        // The answer must be set before the key press, because the dialog is asked and answered
        // while the key is handled.
        e.dialogAnswer = folder_;
        QTest::keyClick(&e.f1(), Qt::Key_R, Qt::ControlModifier);
        // This expects the first dialog of the editor's life, so a test can call the helper once
        // and must open no other dialog before it.
        QCOMPARE(e.requests.size(), 1);
        QVERIFY(e.requests[0].kind == platform::FileDialogRequest::Kind::Folder);
        QCOMPARE(e.requests[0].title, QStringLiteral("Папка с результатами"));
        QVERIFY(Results().isVisible());
        QCOMPARE(e.VisibleWindows(), QStringLiteral("10"));
    }

    QString Cell(int row, int column) const
    {
        // Read through the view's model, so row 0 is the top row as now sorted and filtered.
        return Results().StringGrid1->model()->index(row, column).data().toString();
    }

    // Column `column` of every row shown, top to bottom.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < Results().StringGrid1->model()->rowCount(); ++row)
            texts << Cell(row, column);
        return texts;
    }

    void ClickHeader(int column) const
    {
        // Mouse events go to the header's viewport, so the point is in its coordinates: 4 pixels
        // into the column and halfway down.
        QHeaderView* header = Results().StringGrid1->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
    }

private slots:
    void init()
    {
        // Set before the editor is made, as the averages are expected with a decimal comma, such
        // as "72,22".
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        editor_ = std::make_unique<Editor>();
        folder_ = editor_->Path(QStringLiteral("journal"));
        QVERIFY(QDir().mkpath(folder_));
        // The files are written in the order a, b, 0, so the order of writing cannot explain why
        // Ivan's 0.csv comes before Maria's a.csv when date and time are equal.
        WriteFile(QStringLiteral("a.csv"), Utf8(taskfile::ResultRecordBytes(Maria)));
        WriteFile(QStringLiteral("b.csv"), Utf8(taskfile::ResultRecordBytes(Petr)));
        WriteFile(QStringLiteral("0.csv"), Utf8(taskfile::ResultRecordBytes(Ivan)));
    }

    void cleanup()
    {
        // The editor goes first, so none of its code runs under the changed locale.
        editor_.reset();
        QLocale::setDefault(QLocale::c());
    }

    void menuItem()
    {
        Editor& e = *editor_;
        const QList<QAction*> items = e.f1().N1->actions();
        // The results item must stand directly above N2 in the menu.
        QCOMPARE(items.indexOf(e.f1().N2), items.indexOf(e.f1().N9) + 1);
        QCOMPARE(e.f1().N9->text(), QStringLiteral("&Результаты…"));
        QCOMPARE(e.f1().N9->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
        // Cancel leaves the main window as it is.
        e.dialogAnswer = std::nullopt;
        // A cancelled dialog still counts as a request; an empty optional is how the harness
        // answers "cancelled".
        e.f1().N9->trigger();
        QCOMPARE(e.requests.size(), 1);
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
        QVERIFY(!Results().isVisible());
    }

    void tableShowsRecordsByDateAndTime()
    {
        editor::TForm10& r = Results();
        OpenResults();
        QCOMPARE(r.windowTitle(), QStringLiteral("Результаты"));
        QAbstractItemModel* model = r.StringGrid1->model();
        QStringList headers;
        for (int column = 0; column < model->columnCount(); ++column)
            headers << model->headerData(column, Qt::Horizontal).toString();
        // Ten columns, while the saved table has eleven fixed ones: the user name is not shown.
        // From the task file on, a column's index here is therefore one less than in the CSV.
        QCOMPARE(headers, (QStringList{"Дата", "Время", "Ученик", "Компьютер", "Файл задания", "Вид",
                                       "Вопросов", "Верно", "Процент", "Оценка"}));
        QCOMPARE(Column(2), (QStringList{"Петров Пётр", "Сидоров Иван", "Иванова Мария"}));
        QCOMPARE(Column(0), (QStringList{"04.03.2026", "05.03.2026", "05.03.2026"}));
        QStringList petr;
        for (int column = 0; column < 10; ++column)
            petr << Cell(0, column);
        QCOMPARE(petr, (QStringList{"04.03.2026", "10:00:00", "Петров Пётр", "pc2", "химия.zdn",
                                    "Проверочная работа", "1", "1", "100", "5"}));
        // (100 + 66.6666666666667 + 50) / 3 = 72.2222…, shown with two decimals.
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 3, средний процент: 72,22"));
        QCOMPARE(r.ComboBox1->accessibleName(), QStringLiteral("Файл задания"));
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("Все"));
        const QStringList accessible = AccessibleTexts(&r);
        for (const QString& name : {QStringLiteral("Файл задания"), QStringLiteral("Результаты"),
                                    QStringLiteral("Сохранить таблицу…"), QStringLiteral("Закрыть")})
            QVERIFY2(accessible.contains(name), qPrintable(name));
    }

    void skipsWhatIsNotARecord()
    {
        WriteFile(QStringLiteral("notes.txt"), "Не запись");
        // A whole record except for the form of its date, so the date alone must be enough to have
        // it skipped.
        WriteFile(QStringLiteral("bad.csv"),
                  Utf8(taskfile::ResultRecordBytes(Maria)).replace("05.03.2026", "2026-03-05"));
        // A saved table in the same folder is no record either. With notes.txt and bad.csv that
        // makes the three files counted as skipped, and the average stays that of the three good
        // records.
        WriteFile(QStringLiteral("table.csv"), Utf8(taskfile::ResultTableBytes({Maria, Petr})));
        WriteFile(QStringLiteral(".being-saved"), "\xEF\xBB\xBF");  // hidden: not counted
        QVERIFY(QDir().mkpath(folder_ + QStringLiteral("/sub")));     // a folder: not counted
        OpenResults();
        QCOMPARE(Column(2), (QStringList{"Петров Пётр", "Сидоров Иван", "Иванова Мария"}));
        QCOMPARE(Results().Label2->text(),
                 QStringLiteral("Записей: 3, средний процент: 72,22, пропущено файлов: 3"));
    }

    void sortsByClickedColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");  // students in the order shown
        QTest::newRow("student") << 2 << QStringList{"Иванова Мария", "Петров Пётр", "Сидоров Иван"};
        QTest::newRow("computer") << 3 << QStringList{"Иванова Мария", "Петров Пётр", "Сидоров Иван"};
        // Ivan and Maria have the same kind and keep the order they had before the click.
        QTest::newRow("kind") << 5 << QStringList{"Петров Пётр", "Сидоров Иван", "Иванова Мария"};
        QTest::newRow("questions") << 6 << QStringList{"Петров Пётр", "Иванова Мария", "Сидоров Иван"};
        // Compared as text, "100" would come first; as numbers the order is 50, 66.67, 100.
        QTest::newRow("percentage, as numbers") << 8 << QStringList{"Иванова Мария", "Сидоров Иван", "Петров Пётр"};
        // Ivan and Maria share 09:07:01, so Ivan stays ahead as at the start, and Petr's 10:00:00
        // comes last.
        QTest::newRow("time") << 1 << QStringList{"Сидоров Иван", "Иванова Мария", "Петров Пётр"};
    }

    void sortsByClickedColumn()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        OpenResults();
        // The first click on a column sorts it upwards, and the second turns the order round.
        ClickHeader(column);
        QCOMPARE(Column(2), ascending);
        ClickHeader(column);
        QStringList descending = ascending;
        std::ranges::reverse(descending);
        // Rows equal in the column keep no promised order between them.
        if (column != 5)
            QCOMPARE(Column(2), descending);
        // Back on the date column the order must be the one the window opened with, including Ivan
        // before Maria, who are equal in date and time.
        ClickHeader(0);
        QCOMPARE(Column(2), (QStringList{"Петров Пётр", "Сидоров Иван", "Иванова Мария"}));
    }

    void filtersByTaskFile()
    {
        editor::TForm10& r = Results();
        OpenResults();
        // "Все" and one entry for each different task file: two records share физика.zdn, so three
        // records give 1 + 2 entries.
        QCOMPARE(r.ComboBox1->count(), 3);
        QCOMPARE(r.ComboBox1->itemText(1), QStringLiteral("физика.zdn"));
        QCOMPARE(r.ComboBox1->itemText(2), QStringLiteral("химия.zdn"));
        r.ComboBox1->setFocus();
        QTest::keyClick(r.ComboBox1, Qt::Key_Down);
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("физика.zdn"));
        QCOMPARE(Column(2), (QStringList{"Сидоров Иван", "Иванова Мария"}));
        // The average follows the filter: (66.67 + 50) / 2 = 58.33. A whole number, as in the next
        // step, is shown without decimals.
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 2, средний процент: 58,33"));
        QTest::keyClick(r.ComboBox1, Qt::Key_Down);
        QCOMPARE(Column(2), QStringList{"Петров Пётр"});
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 1, средний процент: 100"));
        QTest::keyClick(r.ComboBox1, Qt::Key_Home);
        QCOMPARE(Column(2).size(), 3);
    }

    void emptyFolder()
    {
        // Removes the three records init() wrote, then makes the folder again so that there is
        // still one to choose.
        QDir(folder_).removeRecursively();
        QVERIFY(QDir().mkpath(folder_));
        OpenResults();
        QCOMPARE(Column(2), QStringList());
        // With no records there is nothing to divide by, so a dash stands in place of the average.
        QCOMPARE(Results().Label2->text(), QStringLiteral("Записей: 0, средний процент: —"));
    }

    void savesRowsShown()
    {
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        OpenResults();
        r.ComboBox1->setFocus();
        QTest::keyClick(r.ComboBox1, Qt::Key_Down);
        // Set only now, because OpenResults() puts the folder into dialogAnswer. The name has no
        // extension, and the file is expected with ".csv" added.
        e.dialogAnswer = e.Path(QStringLiteral("итог"));
        QTest::mouseClick(r.Button1, Qt::LeftButton);
        QCOMPARE(e.requests.size(), 2);
        QVERIFY(e.requests[1].kind == platform::FileDialogRequest::Kind::Save);
        // Only the rows the filter leaves are saved, in the order shown: Ivan, then Maria, without
        // Petr.
        QCOMPARE(FileBytes(e.Path(QStringLiteral("итог.csv"))), Header3 + IvanLine + MariaLine);
        QVERIFY(e.errors.isEmpty());
        QVERIFY(r.isVisible());
    }

    void saveFailureShowsErrorBox()
    {
        Editor& e = *editor_;
        OpenResults();
        // The folder "missing" does not exist, so the file cannot be created. The error is
        // reported and the results window stays open, so the user can try another name.
        e.dialogAnswer = e.Path(QStringLiteral("missing/table.csv"));
        QTest::mouseClick(Results().Button1, Qt::LeftButton);
        QCOMPARE(e.errors, QStringList{QStringLiteral("File not found")});
        QVERIFY(Results().isVisible());
    }

    void closeReturnsToMainWindow()
    {
        Editor& e = *editor_;
        OpenResults();
        QCOMPARE(Results().Button2->text(), QStringLiteral("Закрыть"));
        QCOMPARE(Results().Button1->text(), QStringLiteral("Сохранить таблицу…"));
        // The button only goes back to the main window and the program runs on, unlike closing the
        // window itself, which closeBoxEndsProgram() checks.
        QTest::mouseClick(Results().Button2, Qt::LeftButton);
        QVERIFY(!Results().isVisible());
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
        QVERIFY(!e.program->Ended());
    }

    void closeBoxEndsProgram()
    {
        OpenResults();
        Results().close();
        QVERIFY(editor_->program->Ended());
        QCOMPARE(editor_->VisibleWindows(), QString());
    }
};

// Makes a main() that runs each private slot as a test. The include after it brings in the moc
// code, needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(EditorResultsTest)
#include "tst_editorresults.moc"
