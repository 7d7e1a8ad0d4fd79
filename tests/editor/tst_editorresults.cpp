// The editor's results window: a folder of journal records read into a
// table that filters, averages, skips what is not a record, flags the
// records it doubts, and fits its window.
#include "Deadline.h"
#include "LinuxOnly.h"
#include "FileNames.h"
#include "ResultsFixture.h"

#include "FileOwner.h"
#include "SystemFolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>

#include <chrono>
#include <optional>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace resultstest;
using playertest::Press;

Q_DECLARE_METATYPE(std::optional<bool>)

class EditorResultsTest : public QObject, public ResultsFixture {
    Q_OBJECT

private slots:
    void init() { Start(); }
    void cleanup() { Stop(); }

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
        QCOMPARE(headers, (QStringList{"Дата", "Время", "Ученик", "Компьютер", "Файл задания", "Вид",
                                       "Вопросов", "Верно", "Процент", "Оценка", "Время, с", "Работа",
                                       "Пользователь", "Проверка"}));
        QCOMPARE(Column(2), (QStringList{"Петров Пётр", "Сидоров Иван", "Иванова Мария"}));
        QCOMPARE(Column(0), (QStringList{"04.03.2026", "05.03.2026", "05.03.2026"}));
        QStringList petr;
        for (int column = 0; column < 14; ++column)
            petr << Cell(0, column);
        QCOMPARE(petr, (QStringList{"04.03.2026", "10:00:00", "Петров Пётр", "pc2", "химия.zdn",
                                    "Проверочная работа", "1", "1", "100", "5", "40", "завершена", "petr", ""}));
        // A percentage shows to two decimals in the user's locale, whichever wrote it.
        QCOMPARE(Column(8), (QStringList{"100", "66,67", "50"}));
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 3, средний процент: 72,22"));
        QCOMPARE(r.ComboBox1->accessibleName(), QStringLiteral("Файл задания"));
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("Все"));
        const QStringList accessible = AccessibleTexts(&r);
        for (const QString& name : {QStringLiteral("Файл задания"), QStringLiteral("Результаты"),
                                    QStringLiteral("Сохранить таблицу…"), QStringLiteral("Закрыть")})
            QVERIFY2(accessible.contains(name), qPrintable(name));
    }

    // Only files named as the player names records are read and counted: a
    // table saved into the folder is neither a record nor a skipped file.
    void skipsWhatIsNotARecord()
    {
        WriteFile(QStringLiteral("notes.txt"), "Не запись");
        WriteFile(RecordName(1),
                  Utf8(journal::ResultRecordBytes(Maria)).replace("05.03.2026", "2026-03-05"));
        WriteFile(RecordName(2), Utf8(journal::ResultTableBytes({Maria, Petr})));
        WriteFile(QStringLiteral("table.csv"), Utf8(journal::ResultTableBytes({Petr})));
        WriteFile(QStringLiteral("копия.csv"), Utf8(journal::ResultRecordBytes(Petr)));
        WriteFile(QStringLiteral(".being-saved"), "\xEF\xBB\xBF");
        WriteFile(QLatin1Char('.') + RecordName(3), Utf8(journal::ResultRecordBytes(Petr)));
        QVERIFY(QDir().mkpath(folder_ + QStringLiteral("/sub")));
        OpenResults();
        QCOMPARE(Column(2), (QStringList{"Петров Пётр", "Сидоров Иван", "Иванова Мария"}));
        QCOMPARE(Results().Label2->text(),
                 QStringLiteral("Записей: 3, средний процент: 72,22, пропущено файлов: 2"));
    }

    // Linux only: FIFOs, sockets and links to devices.
#ifndef _WIN32
    // Whatever sits under a record's name, only a regular file of at most
    // 1 MiB is read, and only through its own name; the rest are skipped at
    // once. Under other names they are not even counted.
    void hostileFilesAreSkipped()
    {
        QDir(folder_).removeRecursively();
        QVERIFY(QDir().mkpath(folder_));
        const auto in = [this](const QString& name) { return folder_ + QLatin1Char('/') + name; };
        WriteFile(PetrFile, Utf8(journal::ResultRecordBytes(Petr)));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), in(RecordName(1))));
        QCOMPARE(::mkfifo(platform::EncodeFileName(in(RecordName(2))).constData(), 0600), 0);
        QVERIFY(QFile::link(in(RecordName(2)), in(RecordName(3))));
        QVERIFY(QFile::link(in(PetrFile), in(RecordName(4))));
        QVERIFY(QDir().mkpath(in(RecordName(5))));
        journal::ResultRecord big = Petr;
        big.results[0].answer = std::string(editor::TForm10::LargestRecordFile, 'x');
        WriteFile(RecordName(6), Utf8(journal::ResultRecordBytes(big)));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(socket >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = platform::EncodeFileName(in(RecordName(7)));
        QVERIFY(std::size_t(socketPath.size()) < sizeof address.sun_path);
        std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
        QCOMPARE(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(socket);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), in(QStringLiteral("zero.csv"))));
        QCOMPARE(::mkfifo(platform::EncodeFileName(in(QStringLiteral("pipe.csv"))).constData(), 0600), 0);
        {
            const Deadline deadline(std::chrono::seconds(20), "reading the results folder");
            OpenResults();
            QTest::keyClick(&Results(), Qt::Key_F5);
        }
        QCOMPARE(Column(2), QStringList{"Петров Пётр"});
        QCOMPARE(Results().Label2->text(),
                 QStringLiteral("Записей: 1, средний процент: 100, пропущено файлов: 7"));
        QVERIFY(editor_->errors.isEmpty());
    }
#endif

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

    // The line under the table warns of a folder in which others may put
    // files of their own in the records' places.
    void warnsOfAnUnguardedFolder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("warned");
        QTest::newRow("everyone writes") << 0777 << true;
        QTest::newRow("the group writes") << 0775 << true;
        QTest::newRow("set-group-ID class folder") << 02770 << true;
        QTest::newRow("sticky, everyone writes") << 01777 << false;
        QTest::newRow("the recommended drop box") << 03773 << false;
        QTest::newRow("the owner's alone") << 0755 << false;
    }

    void warnsOfAnUnguardedFolder()
    {
        QFETCH(int, mode);
        QFETCH(bool, warned);
        LINUX_ONLY("the POSIX modes of the folder");
        QVERIFY(::chmod(QFile::encodeName(folder_).constData(), mode_t(mode)) == 0);
        OpenResults();
        QCOMPARE(Results().Label2->text(),
                 QStringLiteral("Записей: 3, средний процент: 72,22")
                     + (warned ? QStringLiteral("; папка без защиты от подмены записей") : QString()));
        QVERIFY(::chmod(QFile::encodeName(folder_).constData(), 0700) == 0);
    }

    // F5 reads the folder again, keeping the filter and the sort.
    void refreshRereadsFolder()
    {
        editor::TForm10& r = Results();
        OpenResults();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        r.ComboBox1->setFocus();
        Press(Qt::Key_Down);  // физика.zdn
        ClickHeader(2);
        QCOMPARE(Column(2), (QStringList{"Иванова Мария", "Сидоров Иван"}));
        journal::ResultRecord anna = Ivan;
        anna.student = "Алексеева Анна";
        // At the moment its file's name says.
        anna.date = "06.03.2026";
        anna.time = "10:00:00";
        WriteFile(RecordName(1), Utf8(journal::ResultRecordBytes(anna)));
        QVERIFY(QFile::remove(folder_ + QLatin1Char('/') + MariaFile));
        WriteFile(RecordName(2), "Не запись");
        r.StringGrid1->setFocus();
        Press(Qt::Key_F5);
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("физика.zdn"));
        QCOMPARE(Column(2), (QStringList{"Алексеева Анна", "Сидоров Иван"}));
        QCOMPARE(r.Label2->text(),
                 QStringLiteral("Записей: 2, средний процент: 66,67, пропущено файлов: 1"));
        QCOMPARE(Focused(), r.StringGrid1);
        // A task file no record names any more: back to every one.
        QDir(folder_).removeRecursively();
        QVERIFY(QDir().mkpath(folder_));
        WriteFile(PetrFile, Utf8(journal::ResultRecordBytes(Petr)));
        QTest::mouseClick(r.Button3, Qt::LeftButton);
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("Все"));
        QCOMPARE(Column(2), QStringList{"Петров Пётр"});
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 1, средний процент: 100"));
    }

    // At the window's default size every column of records of ordinary
    // lengths shows whole, "Оценка" the last; longer texts are cut, never
    // below their column's title, and the last column stays in view.
    // Fourteen columns' titles alone are wider than the window: "Компьютер"
    // and "Вид" are hidden at first, and the text columns may be cut below
    // their titles, never below a few letters; the dates, times and numbers
    // stay whole.
    void tableFitsDefaultWidth_data()
    {
        QTest::addColumn<QString>("student");
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("taskFile");
        // Whether every text shows whole at the default size: a window that
        // fits a 1024 pixel screen may have to cut ordinary texts a little,
        // depending on the fonts; long ones are cut whatever the fonts.
        QTest::addColumn<std::optional<bool>>("whole");
        QTest::newRow("ordinary") << QStringLiteral("Иванова Мария Сергеевна") << QStringLiteral("kab-214-pc07")
                                  << QStringLiteral("физика 8 класс.zdn") << std::optional<bool>();
        QTest::newRow("long")
            << QStringLiteral("Константинопольская Александра Викторовна")
            << QStringLiteral("kab-214-pc07.school.example.org")
            << QStringLiteral("физика 8 класс — электричество и магнетизм, вариант 2.zdn")
            << std::optional<bool>(false);
    }

    void tableFitsDefaultWidth()
    {
        QFETCH(QString, student);
        QFETCH(QString, computer);
        QFETCH(QString, taskFile);
        QFETCH(std::optional<bool>, whole);
        // At the moment its file's name says, in 10 minutes.
        journal::ResultRecord record = {"06.03.2026", "10:00:00", student.toStdString(), computer.toStdString(),
                                         "ivanova", taskFile.toStdString(), "Проверочная работа", "25", "23",
                                         "92", "5", {}, {}, 600};
        for (int k = 0; k < 25; ++k)
            record.results.push_back({"ответ", k < 23});
        // A class's worth: the vertical scroll bar takes its share of the width.
        for (int n = 1; n <= 30; ++n)
            WriteFile(RecordName(n), Utf8(journal::ResultRecordBytes(record)));
        editor::TForm10& r = Results();
        OpenResults();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        QTRY_VERIFY(r.StringGrid1->verticalScrollBar()->isVisible());
        const QAbstractItemView* view = r.StringGrid1;
        QHeaderView* header = r.StringGrid1->horizontalHeader();
        const auto fits = [&](std::optional<bool> uncut) {
            const int last = header->count() - 1;
            bool cut = false;
            const int fewLetters = header->fontMetrics().averageCharWidth() * 5;
            for (int column = 0; column <= last; ++column) {
                if (header->isSectionHidden(column))
                    continue;
                const bool text = QList<int>{2, 3, 4, 5, 12, 13}.contains(column);
                if (header->sectionSize(column) < (text ? std::min(fewLetters, header->sectionSizeHint(column))
                                                        : header->sectionSizeHint(column)))
                    return false;
                cut = cut || header->sectionSize(column) < view->sizeHintForColumn(column);
            }
            return header->sectionPosition(0) == 0
                && header->sectionPosition(last) + header->sectionSize(last) <= r.StringGrid1->viewport()->width()
                && !r.StringGrid1->horizontalScrollBar()->isVisible() && (!uncut || cut == !*uncut);
        };
        QVERIFY(fits(whole));
        QVERIFY(r.frameGeometry().width() <= 1024);
        QCOMPARE(Column(2).size(), 33);
        // Sorted by a text column, the widths stay as they are.
        ClickHeader(2);
        QVERIFY(fits(whole));
        // The hidden columns shown, every column still in view.
        ShowHiddenColumns();
        QVERIFY(fits(std::optional<bool>(false)));
        // Wider, the cut texts show whole.
        r.resize(2 * r.width(), r.height());
        QTRY_VERIFY(fits(true));
    }

    // Records that agree with themselves but not with the folder, the clock
    // or the time a run takes are shown, flagged in "Проверка" with the
    // reason, and left out of the average until "Учитывать подозрительные".
    // Each row adds one hand-written record file to the three of init().
    void suspectRecords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QString>("student");  // as the table shows it
        QTest::addColumn<QString>("reason");
        const QByteArray header = "\xEF\xBB\xBF"
                                  "Дата;Время;Ученик;Компьютер;Пользователь;Файл задания;Вид;Вопросов;Верно;"
                                  "Процент;Оценка;Вопросы;Время, с;Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3;"
                                  "Работа;SHA-256 файла задания\r\n";
        const QByteArray run = ";pc9;fedor;физика.zdn;Тест;3;3;100;5;1 2 3;";
        const QByteArray answers = ";а;+;б;+;в;+;завершена;\r\n";
        QTest::newRow("dated 31.12.2099") << QStringLiteral("2099-12-31_09-00-00_fedor_pc9.csv")
                                         << header + "31.12.2099;09:00:00;Фёдоров Фёдор" + run + "60" + answers
                                         << QStringLiteral("Фёдоров Фёдор") << QStringLiteral("дата в будущем");
        QTest::newRow("named after another time")
            << QStringLiteral("2026-03-05_11-00-00_fedor_pc9.csv")
            << header + "05.03.2026;09:00:00;Фёдоров Фёдор" + run + "60" + answers << QStringLiteral("Фёдоров Фёдор")
            << QStringLiteral("время в имени файла другое");
        QTest::newRow("3 of 3 in 0 s") << QStringLiteral("2026-03-05_09-00-00_fedor_pc9.csv")
                                      << header + "05.03.2026;09:00:00;Фёдоров Фёдор" + run + "0" + answers
                                      << QStringLiteral("Фёдоров Фёдор") << QStringLiteral("меньше секунды на вопрос");
        QTest::newRow("a line break and a right-to-left override in the name")
            << QStringLiteral("2026-03-05_09-00-00_fedor_pc9.csv")
            << header + "05.03.2026;09:00:00;\"Фёдоров\nФёдор \u202Eнилоп\"" + run + "60" + answers
            << QStringLiteral("Фёдоров«U+000A»Фёдор «U+202E»нилоп")
            << QStringLiteral("управляющие символы в поле «Ученик»");
    }

    void suspectRecords()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, values);
        QFETCH(QString, student);
        QFETCH(QString, reason);
        WriteFile(name, values);
        editor::TForm10& r = Results();
        OpenResults();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        QCOMPARE(Column(2).size(), 4);
        const int row = int(Column(2).indexOf(student));
        QVERIFY2(row >= 0, qPrintable(Column(2).join(u'|')));
        QStringList reasons(4);
        reasons[row] = reason;
        QCOMPARE(Column(13), reasons);
        QCOMPARE(Cell(row, 12), QStringLiteral("fedor"));
        QCOMPARE(r.StringGrid1->model()->index(row, 13).data(Qt::ToolTipRole).toString(), reason);
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 4, подозрительных: 1, средний процент: 72,22"));
        // The whole reason of the current row under the table.
        r.StringGrid1->setFocus();
        QTRY_COMPARE(Focused(), r.StringGrid1);
        r.StringGrid1->setCurrentIndex(r.StringGrid1->model()->index(row == 0 ? 1 : 0, 0));
        QCOMPARE(r.Label3->text(), QString());
        r.StringGrid1->setCurrentIndex(r.StringGrid1->model()->index(row, 0));
        QCOMPARE(r.Label3->text(), QStringLiteral("Проверка: ") + reason);
        // Alt+П counts it, and again does not.
        QCOMPARE(r.CheckBox2->text(), QStringLiteral("Учитывать &подозрительные"));
        QCOMPARE(r.CheckBox2->accessibleName(), QStringLiteral("Учитывать подозрительные"));
        QVERIFY(!r.CheckBox2->isChecked());
        PressAlt(u'п');
        QTRY_VERIFY(r.CheckBox2->isChecked());
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 4, подозрительных: 1, средний процент: 79,17"));
        PressAlt(u'п');
        QTRY_VERIFY(!r.CheckBox2->isChecked());
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 4, подозрительных: 1, средний процент: 72,22"));
        // The saved table carries the reason, in its last column.
        Editor& e = *editor_;
        e.dialogAnswer = e.Path(QStringLiteral("итог"));
        QTest::mouseClick(r.Button1, Qt::LeftButton);
        const QList<QByteArray> lines = FileBytes(e.Path(QStringLiteral("итог.csv"))).split('\n');
        QVERIFY(lines[0].endsWith(";SHA-256 файла задания;Проверка\r"));
        int doubted = 0;
        for (const QByteArray& line : lines.mid(1))
            doubted += line.endsWith(";" + reason.toUtf8() + "\r");
        QCOMPARE(doubted, 1);
        QCOMPARE(std::ranges::count_if(lines, [](const QByteArray& line) { return line.endsWith(";завершена;;\r"); }), 3);
    }

    // The owner of each file, as the system names it, against the account
    // the record names: a student's file under a classmate's login is
    // flagged, whoever the record says it is.
    void recordOfAnotherAccount_data()
    {
        QTest::addColumn<bool>("system");  // the system's own names, or the test's
        QTest::newRow("every file maria's") << false;
        QTest::newRow("the system's names") << true;
    }

    void recordOfAnotherAccount()
    {
        QFETCH(bool, system);
        Editor& e = *editor_;
        // The account the test runs as, named as the records name it.
        const std::string me = files::LoginName();
        QVERIFY(!me.empty());
        const std::string owner = system ? me : std::string("maria");
        if (system)
            e.accountName = [](const files::FileOwner& file) { return files::AccountName(file); };
        else
            e.accountName = [](const files::FileOwner&) { return std::optional<std::string>("maria"); };
        // A record of the test's own account, written by hand.
        WriteFile(QStringLiteral("2026-03-05_09-00-00_") + QString::fromStdString(me) + QStringLiteral("_pc9.csv"),
                  "\xEF\xBB\xBF"
                  "Дата;Время;Ученик;Компьютер;Пользователь;Файл задания;Вид;Вопросов;Верно;Процент;Оценка;"
                  "Вопросы;Время, с;Ответ 1;Итог 1;Работа;SHA-256 файла задания\r\n"
                  "05.03.2026;09:00:00;Сам Себе;pc9;" + QByteArray::fromStdString(me) + ";физика.zdn;Тест;1;1;100;5;1;30;а;+;"
                  "завершена;\r\n");
        OpenResults();
        const QStringList users = Column(12);
        QCOMPARE(users, (QStringList{"petr", QString::fromStdString(me), "ivan", "maria"}));
        QStringList expected;
        for (const QString& user : users)
            expected << (user.toStdString() == owner ? QString()
                                                     : QStringLiteral("владелец файла — ") + QString::fromStdString(owner));
        QCOMPARE(Column(13), expected);
        const int doubted = int(std::ranges::count_if(expected, [](const QString& text) { return !text.isEmpty(); }));
        QVERIFY(Results().Label2->text().startsWith(QStringLiteral("Записей: 4, подозрительных: %1,").arg(doubted)));
    }

    // The run's seconds, the last column; a record from before the time was
    // kept shows none and sorts first.
    void secondsColumn()
    {
        WriteFile(OlgaFile, OlgaBytes);
        editor::TForm10& r = Results();
        OpenResults();
        QCOMPARE(Column(2), (QStringList{"Петров Пётр", "Сидоров Иван", "Иванова Мария", "Орлова Ольга"}));
        QCOMPARE(Column(10), (QStringList{"40", "250", "95", ""}));
        QCOMPARE(Column(6), (QStringList{"1", "3", "2", "3"}));
        ClickHeader(10);
        QCOMPARE(Column(10), (QStringList{"", "40", "95", "250"}));
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 4, средний процент: 62,5"));
    }
};

// Makes a main() that runs each private slot as a test. The include after it brings in the moc
// code, needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(EditorResultsTest)
#include "tst_editorresults.moc"
