// What the teacher reads in the results window: the task file's texts once
// the window is pointed at it, runs left before their end, and one decimal
// sign for every percentage.
#include "EditorHarness.h"
#include "ResultsFixture.h"

#include "ResultRecord.h"
#include "editor/Unit10.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>

using namespace editortest;
using playertest::Focused;
using playertest::Press;
using playertest::TestQuestion;
using resultstest::EmptyJournalFixture;
using resultstest::PressAlt;
using resultstest::Utf8;

namespace {

// физика.zdn: three test questions, each one's correct answer а, б and в.
const QList<TestQuestion> Physics = {
    {QStringLiteral("Единица силы?"), {"Ньютон", "Джоуль", "Ватт", "Паскаль"}, 0},
    {QStringLiteral("Единица\r\nработы?"), {"Ватт", "Джоуль", "Ньютон", "Вольт"}, 1},
    {QStringLiteral("Скорость света, км/с?"), {"3000", "30 000", "300 000", "3 000 000"}, 2}};

// Asked 3, 1, 2: right, right, nothing chosen; the letters are the file's.
const journal::ResultRecord Anna = {"05.03.2026", "09:30:00", "Алексеева Анна", "pc5", "anna",
                                     "физика.zdn", "Тест", "3", "2", "66,6666666666667", "3",
                                     {{"в", true}, {"а", true}, {"", false}}, {3, 1, 2}, 61};
// Left after one answer of three, to question 2.
const journal::ResultRecord Boris = {"05.03.2026", "09:40:00", "Борисов Борис", "pc6", "boris",
                                      "физика.zdn", "Тест", "3", "1", "33,3333333333333", "2",
                                      {{"б", true}}, {2}, 12, journal::RunState::Interrupted};
const journal::ResultRecord Petr = {"04.03.2026", "10:00:00", "Петров Пётр", "pc2", "petr",
                                     "химия.zdn", "Проверочная работа", "1", "1", "100", "5",
                                     {{"Вода", true}}, {}, 40};
const journal::ResultRecord Maria = {"05.03.2026", "09:07:01", "Иванова Мария", "pc1", "maria",
                                      "физика.zdn", "Тест", "2", "1", "50", "3",
                                      {{"а", true}, {"", false}}, {}, 95};
// Written under a point locale.
const journal::ResultRecord Ivan = {"05.03.2026", "09:07:01", "Сидоров Иван", "pc3", "ivan",
                                     "физика.zdn", "Тест", "3", "2", "66.6666666666667", "3",
                                     {{"б", true}, {"в", true}, {"г", false}}, {}, 250};
// A record of физика.zdn written before the state was kept: its letters may
// be the places a shuffled run showed.
const QByteArray OlgaBytes = "\xEF\xBB\xBF"
                             "Дата;Время;Ученик;Компьютер;Пользователь;Файл задания;Вид;Вопросов;"
                             "Верно;Процент;Оценка;Вопросы;Время, с;Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3\r\n"
                             "05.03.2026;09:20:00;Орлова Ольга;pc4;olga;физика.zdn;Тест;3;1;"
                             "33,3333333333333;2;1 2 3;80;а;+;б;-;г;-\r\n";

QString NameOf(const journal::ResultRecord& record)
{
    return QString::fromStdString(journal::ResultFileName(
        QString::fromStdString(journal::SortableStamp(record))
            .replace(QRegularExpression(QStringLiteral("^(\\d{4})(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)$")),
                     QStringLiteral("\\1-\\2-\\3_\\4-\\5-\\6"))
            .toStdString(),
        "a", record.user, record.computer));
}

// Every cell of `table`, row by row.
QStringList Cells(const QTableWidget* table)
{
    QStringList cells;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(row, column)->text();
    return cells;
}

QStringList Titles(const QTableWidget* table)
{
    QStringList titles;
    for (int column = 0; column < table->columnCount(); ++column)
        titles << table->horizontalHeaderItem(column)->text();
    return titles;
}

}  // namespace

class EditorResultsReadTest : public QObject, public EmptyJournalFixture {
    Q_OBJECT

private:
    void WriteRecord(const journal::ResultRecord& record) const
    {
        QVERIFY(playertest::WriteBytes(folder_ + QLatin1Char('/') + NameOf(record),
                                       Utf8(journal::ResultRecordBytes(record))));
    }

    QString WriteTask(const QString& password, bool shuffled) const
    {
        taskfile::TaskOptions options;
        options.shuffleAnswers = shuffled;
        const QString path = editor_->Path(QStringLiteral("физика.zdn"));
        playertest::WriteTaskFile(path, playertest::TestBody(password, Physics), playertest::DefaultGrades(),
                                  options);
        return path;
    }

    void OpenResults()
    {
        Editor& e = *editor_;
        QVERIFY(QTest::qWaitForWindowActive(&e.f1()));
        e.dialogAnswer = folder_;
        QTest::keyClick(&e.f1(), Qt::Key_R, Qt::ControlModifier);
        QVERIFY(Results().isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&Results()));
    }

    QStringList Column(int column) const
    {
        QStringList texts;
        const QAbstractItemModel* model = Results().StringGrid1->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }

    // The answers of the row of `student`, by Enter on it.
    QStringList AnswersOf(const QString& student)
    {
        editor::TForm10& r = Results();
        const int row = int(Column(2).indexOf(student));
        if (row < 0)
            return {QStringLiteral("<no row of ") + student + QLatin1Char('>')};
        r.StringGrid1->setFocus();
        r.StringGrid1->setCurrentIndex(r.StringGrid1->model()->index(row, 2));
        QTest::keyClick(r.StringGrid1, Qt::Key_Return);
        if (!r.Answers->isVisible())
            return {QStringLiteral("<no answers>")};
        QStringList shown = {r.Answers->windowTitle()};
        shown << Cells(r.Answers->StringGrid1);
        QTest::keyClick(r.Answers->StringGrid1, Qt::Key_Escape);
        return shown;
    }

    // Chooses the task file by "Файл задания…" (Alt+Д) and gives its
    // password, if it has one.
    void PointAtTask(const QString& path, const QString& password)
    {
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        e.dialogAnswer = path;
        const qsizetype asked = e.requests.size();
        PressAlt(u'д');
        // A mnemonic clicks as an animated click does, a moment later.
        QTRY_COMPARE(e.requests.size(), asked + 1);
        QVERIFY(e.requests.back().kind == platform::FileDialogRequest::Kind::Open);
        QVERIFY2(e.requests.back().filter.contains(QStringLiteral("*.zdn")), qPrintable(e.requests.back().filter));
        if (!password.isEmpty()) {
            QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
            QVERIFY(QTest::qWaitForWindowActive(&e.f8()));
            TypeText(e.f8().Edit1, password);
        }
        QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("10"));
        QTRY_COMPARE(QApplication::activeWindow(), &r);
    }

private slots:
    void init() { StartWithEmptyFolder(); }
    void cleanup() { Stop(); }

    // "Файл задания…" reads the task file, behind its password: the table by
    // question gains each question's text, the title and the saved tables
    // the task's name, and a test's answers their texts where the letters
    // are surely the file's.
    void taskFileGivesTexts_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("shuffled");
        QTest::newRow("no password, answers shuffled") << NoPassword() << true;
        QTest::newRow("password, answers shuffled") << QStringLiteral("Тайна") << true;
        QTest::newRow("no password, answers in place") << NoPassword() << false;
    }

    void taskFileGivesTexts()
    {
        QFETCH(QString, password);
        QFETCH(bool, shuffled);
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        PLAYER_STEP(WriteRecord(Anna));
        PLAYER_STEP(WriteRecord(Boris));
        PLAYER_STEP(WriteRecord(Petr));
        QVERIFY(playertest::WriteBytes(folder_ + QStringLiteral("/2026-03-05_09-20-00_olga_pc4.csv"), OlgaBytes));
        const QString task = WriteTask(password, shuffled);
        PLAYER_STEP(OpenResults());
        QCOMPARE(r.Button4->text(), QStringLiteral("Файл за&дания…"));
        QCOMPARE(r.Button4->accessibleName(), QStringLiteral("Файл задания…"));
        QVERIFY(AccessibleTexts(&r).contains(QStringLiteral("Файл задания…")));
        QCOMPARE(r.windowTitle(), QStringLiteral("Результаты"));
        PLAYER_STEP(PointAtTask(task, password == NoPassword() ? QString() : password));
        QCOMPARE(r.windowTitle(), QStringLiteral("Результаты — физика.zdn"));
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("физика.zdn"));
        QCOMPARE(Column(2), (QStringList{"Орлова Ольга", "Алексеева Анна", "Борисов Борис"}));

        // The records: a test's answers with their texts beside the file's
        // letters, by question number.
        QCOMPARE(AnswersOf(QStringLiteral("Алексеева Анна")),
                 (QStringList{"Алексеева Анна — физика.zdn", "1", "а) Ньютон", "+", "2", "", "-",
                              "3", "в) 300 000", "+"}));
        QCOMPARE(AnswersOf(QStringLiteral("Борисов Борис")),
                 (QStringList{"Борисов Борис — физика.zdn (прервана)", "2", "б) Джоуль", "+"}));
        // A record from before the state was kept: its letters may be the
        // places a shuffled run showed, so they stand alone.
        QCOMPARE(AnswersOf(QStringLiteral("Орлова Ольга")),
                 shuffled ? (QStringList{"Орлова Ольга — физика.zdn", "1", "а", "+", "2", "б", "-", "3", "г", "-"})
                          : (QStringList{"Орлова Ольга — физика.zdn", "1", "а) Ньютон", "+", "2", "б) Джоуль", "-",
                                         "3", "г) 3 000 000", "-"}));
        e.dialogAnswer = e.Path(QStringLiteral("записи"));
        QTest::mouseClick(r.Button1, Qt::LeftButton);
        QCOMPARE(QFileInfo(e.requests.back().fileName).fileName(), QStringLiteral("Результаты — физика.csv"));

        // By question: the text last, the run left not counted.
        QTest::mouseClick(r.CheckBox1, Qt::LeftButton);
        QVERIFY(r.CheckBox1->isChecked());
        QCOMPARE(Titles(r.StringGrid2), (QStringList{"Вопрос", "Задан", "Верно", "Процент", "Текст вопроса"}));
        QCOMPARE(Cells(r.StringGrid2), (QStringList{"2", "2", "0", "0", "Единица работы?",
                                                    "3", "2", "1", "50", "Скорость света, км/с?",
                                                    "1", "2", "2", "100", "Единица силы?"}));
        e.dialogAnswer = e.Path(QStringLiteral("вопросы"));
        QTest::mouseClick(r.Button1, Qt::LeftButton);
        QCOMPARE(QFileInfo(e.requests.back().fileName).fileName(),
                 QStringLiteral("Результаты по вопросам — физика.csv"));
        QCOMPARE(FileBytes(e.Path(QStringLiteral("вопросы.csv"))),
                 QByteArray("\xEF\xBB\xBF"
                            "Вопрос;Задан;Верно;Процент;Текст вопроса\r\n"
                            "2;2;0;0;\"Единица\r\nработы?\"\r\n"
                            "3;2;1;50;Скорость света, км/с?\r\n"
                            "1;2;2;100;Единица силы?\r\n"));

        // Another task file: no texts, the title plain again; back, the texts.
        r.ComboBox1->setFocus();
        QTest::keyClick(r.ComboBox1, Qt::Key_Down);
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("химия.zdn"));
        QCOMPARE(r.windowTitle(), QStringLiteral("Результаты"));
        QCOMPARE(Titles(r.StringGrid2), (QStringList{"Вопрос", "Задан", "Верно", "Процент"}));
        e.dialogAnswer = e.Path(QStringLiteral("химия"));
        QTest::mouseClick(r.Button1, Qt::LeftButton);
        QCOMPARE(QFileInfo(e.requests.back().fileName).fileName(), QStringLiteral("Результаты по вопросам.csv"));
        QTest::keyClick(r.ComboBox1, Qt::Key_Up);
        QCOMPARE(r.windowTitle(), QStringLiteral("Результаты — физика.zdn"));
        QCOMPARE(Titles(r.StringGrid2).size(), 5);
        QVERIFY(e.errors.isEmpty());

        // A folder chosen anew starts without the task file.
        Editor::Click(r.Button2);
        PLAYER_STEP(OpenResults());
        QCOMPARE(r.windowTitle(), QStringLiteral("Результаты"));
        r.ComboBox1->setFocus();
        QTest::keyClick(r.ComboBox1, Qt::Key_Down);
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("физика.zdn"));
        QCOMPARE(r.windowTitle(), QStringLiteral("Результаты"));
        QCOMPARE(AnswersOf(QStringLiteral("Алексеева Анна")),
                 (QStringList{"Алексеева Анна — физика.zdn", "1", "а", "+", "2", "", "-", "3", "в", "+"}));
    }

    // From the password window, "Отмена", Escape and the close box go back
    // to the results window as it was; the next "Файл задания…" asks anew.
    void wayBackFromTaskPassword_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Отмена") << "Отмена";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close box") << "close box";
    }

    void wayBackFromTaskPassword()
    {
        QFETCH(QString, way);
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        PLAYER_STEP(WriteRecord(Anna));
        const QString task = WriteTask(QStringLiteral("Тайна"), true);
        PLAYER_STEP(OpenResults());
        e.dialogAnswer = task;
        QTest::mouseClick(r.Button4, Qt::LeftButton);
        QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
        QVERIFY(QTest::qWaitForWindowActive(&e.f8()));
        TypeText(e.f8().Edit1, QStringLiteral("тайна"));
        QTRY_VERIFY(!e.f8().Timer1.isActive());
        QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
        if (way == QStringLiteral("Отмена"))
            Editor::Click(e.f8().Button2);
        else if (way == QLatin1String("Escape"))
            QTest::keyClick(e.f8().Edit1, Qt::Key_Escape);
        else
            e.f8().close();
        QCOMPARE(e.VisibleWindows(), QStringLiteral("10"));
        QVERIFY(!e.program->Ended());
        QCOMPARE(r.windowTitle(), QStringLiteral("Результаты"));
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("Все"));

        e.dialogAnswer = task;
        QTest::mouseClick(r.Button4, Qt::LeftButton);
        QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
        QCOMPARE(e.f8().Edit1->text(), QString());
        QVERIFY(!e.f8().Button1->isVisible());
        TypeText(e.f8().Edit1, QStringLiteral("Тайна"));
        QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("10"));
        QCOMPARE(r.windowTitle(), QStringLiteral("Результаты — физика.zdn"));
        // A cancelled dialog reads nothing.
        e.dialogAnswer.reset();
        QTest::mouseClick(r.Button4, Qt::LeftButton);
        QCOMPARE(e.VisibleWindows(), QStringLiteral("10"));
        // A file that cannot be read leaves the window as it was.
        e.dialogAnswer = e.Path(QStringLiteral("нет такого.zdn"));
        QTest::mouseClick(r.Button4, Qt::LeftButton);
        QCOMPARE(e.VisibleWindows(), QStringLiteral("10"));
        QCOMPARE(e.errors.size(), 1);
        QCOMPARE(r.windowTitle(), QStringLiteral("Результаты — физика.zdn"));
    }

    // A run left before its end shows as "прервана" and is not averaged.
    void leftRunsAreNotAveraged()
    {
        editor::TForm10& r = Results();
        PLAYER_STEP(WriteRecord(Anna));
        PLAYER_STEP(WriteRecord(Boris));
        PLAYER_STEP(WriteRecord(Maria));
        PLAYER_STEP(OpenResults());
        QCOMPARE(Column(2), (QStringList{"Иванова Мария", "Алексеева Анна", "Борисов Борис"}));
        QCOMPARE(Column(11), (QStringList{"завершена", "завершена", "прервана"}));
        QCOMPARE(Column(8), (QStringList{"50", "66,67", "33,33"}));
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 3, прервано: 1, средний процент: 58,33"));
        // Sorted by the state, the runs left last.
        r.StringGrid1->sortByColumn(11, Qt::DescendingOrder);
        QCOMPARE(Column(11).last(), QStringLiteral("завершена"));
        QCOMPARE(Column(11).first(), QStringLiteral("прервана"));
        // Only runs left: nothing to average.
        QVERIFY(QFile::remove(folder_ + QLatin1Char('/') + NameOf(Anna)));
        QVERIFY(QFile::remove(folder_ + QLatin1Char('/') + NameOf(Maria)));
        QTest::keyClick(&r, Qt::Key_F5);
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 1, прервано: 1, средний процент: —"));
    }

    // Every percentage of the window has the comma of the tables it saves,
    // under any locale, whichever sign the player wrote.
    void oneDecimalSign_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia);
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    }

    void oneDecimalSign()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        PLAYER_STEP(WriteRecord(Maria));
        PLAYER_STEP(WriteRecord(Ivan));
        PLAYER_STEP(WriteRecord(Petr));
        QVERIFY(playertest::WriteBytes(folder_ + QStringLiteral("/2026-03-05_09-20-00_olga_pc4.csv"), OlgaBytes));
        PLAYER_STEP(OpenResults());
        QCOMPARE(Column(8), (QStringList{"100", "66,67", "50", "33,33"}));
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 4, средний процент: 62,5"));
        r.ComboBox1->setFocus();
        QTest::keyClick(r.ComboBox1, Qt::Key_Down);
        QTest::mouseClick(r.CheckBox1, Qt::LeftButton);
        // Question 2: right in 1 of 3 runs; question 3 in none of 2.
        QCOMPARE(Cells(r.StringGrid2), (QStringList{"3", "2", "0", "0", "2", "3", "1", "33,33", "1", "3", "3", "100"}));
        QTest::mouseClick(r.CheckBox1, Qt::LeftButton);
        e.dialogAnswer = e.Path(QStringLiteral("записи"));
        QTest::mouseClick(r.Button1, Qt::LeftButton);
        // Ivan's percentage, written with a point, is saved with the comma.
        const QList<QByteArray> lines = FileBytes(e.Path(QStringLiteral("записи.csv"))).split('\n');
        QCOMPARE(lines.size(), 5);
        QStringList percentages;
        for (const QByteArray& line : lines.mid(1, 3))
            percentages << QString::fromUtf8(line.split(';').value(9));
        QCOMPARE(percentages, (QStringList{"66,6666666666667", "50", "33,3333333333333"}));
        QVERIFY(e.errors.isEmpty());
    }

    // With the task file read, a record of it is checked against it too:
    // the grade its grade lines give the percentage, its question numbers,
    // and the fingerprint of the file the player ran. The record is written
    // by hand; until the task file is read, nothing is doubted.
    void suspectAgainstTaskFile_data()
    {
        QTest::addColumn<QByteArray>("run");          // "Вопросы" to "Итог 3"
        QTest::addColumn<QByteArray>("fingerprint");  // "" for none; "task" for the task file's
        QTest::addColumn<QString>("reason");          // once the task file is read
        QTest::newRow("as the task file says") << QByteArray("3;3;100;5;1 2 3;60;а;+;б;+;в;+") << QByteArray("task")
                                               << QString();
        QTest::newRow("from before the fingerprint was kept")
            << QByteArray("3;3;100;5;1 2 3;60;а;+;б;+;в;+") << QByteArray() << QString();
        QTest::newRow("another task file")
            << QByteArray("3;3;100;5;1 2 3;60;а;+;б;+;в;+")
            << QByteArray("60303ae22b998861bce3b28f33eec1be758a213c86c93c076dbe9f558c11c752")
            << QStringLiteral("файл задания изменён");
        QTest::newRow("0 of 3, grade 5") << QByteArray("3;0;0;5;1 2 3;60;а;-;б;-;в;-") << QByteArray("task")
                                         << QStringLiteral("оценка не по критериям задания");
        QTest::newRow("100 %, grade 4") << QByteArray("3;3;100;4;1 2 3;60;а;+;б;+;в;+") << QByteArray("task")
                                        << QStringLiteral("оценка не по критериям задания");
        QTest::newRow("question 999999999 of 3")
            << QByteArray("3;3;100;5;1 999999999 2;60;а;+;б;+;в;+") << QByteArray("task")
            << QStringLiteral("номер вопроса больше, чем в задании");
    }

    void suspectAgainstTaskFile()
    {
        QFETCH(QByteArray, run);
        QFETCH(QByteArray, fingerprint);
        QFETCH(QString, reason);
        editor::TForm10& r = Results();
        const QString task = WriteTask(NoPassword(), false);
        if (fingerprint == "task")
            fingerprint = QCryptographicHash::hash(FileBytes(task), QCryptographicHash::Sha256).toHex();
        PLAYER_STEP(WriteRecord(Maria));
        QVERIFY(playertest::WriteBytes(
            folder_ + QStringLiteral("/2026-03-05_09-00-00_fedor_pc9.csv"),
            "\xEF\xBB\xBF"
            "Дата;Время;Ученик;Компьютер;Пользователь;Файл задания;Вид;Вопросов;Верно;Процент;Оценка;"
            "Вопросы;Время, с;Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3;Работа;SHA-256 файла задания\r\n"
            "05.03.2026;09:00:00;Фёдоров Фёдор;pc9;fedor;физика.zdn;Тест;"
                + run + ";завершена;" + fingerprint + "\r\n"));
        PLAYER_STEP(OpenResults());
        QCOMPARE(Column(2), (QStringList{"Фёдоров Фёдор", "Иванова Мария"}));
        QCOMPARE(Column(13), (QStringList{QString(), QString()}));
        PLAYER_STEP(PointAtTask(task, QString()));
        QCOMPARE(r.windowTitle(), QStringLiteral("Результаты — физика.zdn"));
        QCOMPARE(Column(13), (QStringList{reason, QString()}));
        // Left out of the average and of the table by question until counted.
        const QString average = reason.isEmpty() ? QString() : QStringLiteral(", подозрительных: 1");
        QVERIFY2(r.Label2->text().startsWith(QStringLiteral("Записей: 2") + average), qPrintable(r.Label2->text()));
        QTest::mouseClick(r.CheckBox1, Qt::LeftButton);
        const QString asked = Cells(r.StringGrid2).value(1);
        QCOMPARE(asked, reason.isEmpty() ? QStringLiteral("2") : QStringLiteral("1"));
        QTest::mouseClick(r.CheckBox2, Qt::LeftButton);
        QCOMPARE(Cells(r.StringGrid2).value(1), QStringLiteral("2"));
        // The folder chosen anew forgets the task file, and what it told.
        QTest::mouseClick(r.Button2, Qt::LeftButton);
        PLAYER_STEP(OpenResults());
        QCOMPARE(Column(13), (QStringList{QString(), QString()}));
    }
};

QTEST_MAIN(EditorResultsReadTest)
#include "tst_editorresultsread.moc"
