// The editor's results window: a folder of journal records read into a table
// that sorts, filters, averages, skips what is not a record and saves a CSV.
#include "Deadline.h"
#include "LinuxOnly.h"
#include "FileNames.h"
#include "EditorHarness.h"

#include "FileOwner.h"
#include "SystemFolders.h"
#include "ResultRecord.h"
#include "editor/Unit10.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <chrono>
#include <optional>

#ifndef _WIN32
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace editortest;
using playertest::Focused;
using playertest::Press;

Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

QByteArray Utf8(const std::string& text) { return QByteArray::fromStdString(text); }

// Three records: Мария and Иван finished in the same second, Иван's file
// name sorts first; Иван's percentage was written under a point locale.
// Each asked its questions in the file's order.
const journal::ResultRecord Maria = {"05.03.2026", "09:07:01", "Иванова Мария", "pc1", "maria",
                                      "физика.zdn", "Тест", "2", "1", "50", "3",
                                      {{"а", true}, {"", false}}, {}, 95};
const journal::ResultRecord Petr = {"04.03.2026", "10:00:00", "Петров Пётр", "pc2", "petr",
                                     "химия.zdn", "Проверочная работа", "1", "1", "100", "5",
                                     {{"Вода", true}}, {}, 40};
const journal::ResultRecord Ivan = {"05.03.2026", "09:07:01", "Сидоров Иван", "pc3", "ivan",
                                     "физика.zdn", "Тест", "3", "2", "66.6666666666667", "3",
                                     {{"б", true}, {"в", true}, {"г", false}}, {}, 250};
// Asked the questions of физика.zdn shuffled: 3, 1, 2.
const journal::ResultRecord Anna = {"05.03.2026", "09:30:00", "Алексеева Анна", "pc5", "anna",
                                     "физика.zdn", "Тест", "3", "2", "66,6666666666667", "3",
                                     {{"в", true}, {"а", true}, {"", false}}, {3, 1, 2}, 61};
const QString AnnaFile = QStringLiteral("2026-03-05_09-30-00_anna_pc5.csv");
// A record of физика.zdn written before the order and the time were kept.
const QByteArray OlgaBytes = "\xEF\xBB\xBF"
                             "Дата;Время;Ученик;Компьютер;Пользователь;Файл задания;Вид;Вопросов;"
                             "Верно;Процент;Оценка;Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3\r\n"
                             "05.03.2026;09:20:00;Орлова Ольга;pc4;olga;физика.zdn;Тест;3;1;"
                             "33,3333333333333;2;а;+;б;-;в;-\r\n";
const QString OlgaFile = QStringLiteral("2026-03-05_09-20-00_olga_pc4.csv");

// A saved table of records of questions 1 to 3; its percentages have the
// comma, whichever sign the player wrote.
const QByteArray Header3 = "\xEF\xBB\xBF"
                           "Дата;Время;Ученик;Компьютер;Пользователь;Файл задания;Вид;Вопросов;"
                           "Верно;Процент;Оценка;Вопросы;Время, с;"
                           "Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3;Работа;SHA-256 файла задания;Проверка\r\n";
const QByteArray IvanLine = "05.03.2026;09:07:01;Сидоров Иван;pc3;ivan;физика.zdn;Тест;3;2;66,6666666666667;3;"
                            "1 2 3;250;б;+;в;+;г;-;завершена;;\r\n";
const QByteArray MariaLine = "05.03.2026;09:07:01;Иванова Мария;pc1;maria;физика.zdn;Тест;2;1;50;3;"
                             "1 2;95;а;+;;-;;;завершена;;\r\n";

// Named as the player names them; Иван's name sorts before Мария's.
const QString MariaFile = QStringLiteral("2026-03-05_09-07-01_maria_pc1.csv");
const QString PetrFile = QStringLiteral("2026-03-04_10-00-00_petr_pc2.csv");
const QString IvanFile = QStringLiteral("2026-03-05_09-07-01_ivan_pc3.csv");

// A record file's name for the n-th file a test adds.
QString RecordName(int n) { return QStringLiteral("2026-03-06_10-00-00_user_pc_%1.csv").arg(n); }

// Alt with a Cyrillic letter, as the keyboard sends it.
void PressAlt(QChar letter)
{
    QWidget* target = Focused() ? Focused() : QApplication::activeWindow();
    QVERIFY2(target, "no window has the keyboard");
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter.toUpper().unicode()), QString(letter),
                        Qt::AltModifier);
}

// The letters "&" marks in `text`.
QString Mnemonic(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.mid(at + 1, 1).toLower() : QString();
}

}  // namespace

class EditorResultsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Editor> editor_;
    QString folder_;

    editor::TForm10& Results() const { return *editor_->program->Form10; }

    void WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QVERIFY(playertest::WriteBytes(folder_ + QLatin1Char('/') + name, bytes));
    }

    // The journal folder chosen through "Файл" / "Результаты…" by its shortcut.
    void OpenResults()
    {
        Editor& e = *editor_;
        QVERIFY(QTest::qWaitForWindowActive(&e.f1()));
        e.dialogAnswer = folder_;
        QTest::keyClick(&e.f1(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(e.requests.size(), 1);
        QVERIFY(e.requests[0].kind == platform::FileDialogRequest::Kind::Folder);
        QCOMPARE(e.requests[0].title, QStringLiteral("Папка с результатами"));
        QVERIFY(Results().isVisible());
        QCOMPARE(e.VisibleWindows(), QStringLiteral("10"));
    }

    QString Cell(int row, int column) const
    {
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

    // "Компьютер" and "Вид" through their items of the titles' context menu.
    void ShowHiddenColumns() const
    {
        for (QAction* action : Results().StringGrid1->horizontalHeader()->actions())
            if (action->isCheckable() && !action->isChecked())
                action->trigger();
        QHeaderView* header = Results().StringGrid1->horizontalHeader();
        QVERIFY(!header->isSectionHidden(3) && !header->isSectionHidden(5));
    }

    void ClickHeader(int column) const
    {
        QHeaderView* header = Results().StringGrid1->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
    }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        editor_ = std::make_unique<Editor>();
        folder_ = editor_->Path(QStringLiteral("journal"));
        QVERIFY(QDir().mkpath(folder_));
        WriteFile(MariaFile, Utf8(journal::ResultRecordBytes(Maria)));
        WriteFile(PetrFile, Utf8(journal::ResultRecordBytes(Petr)));
        WriteFile(IvanFile, Utf8(journal::ResultRecordBytes(Ivan)));
    }

    void cleanup()
    {
        editor_.reset();
        QLocale::setDefault(QLocale::c());
    }

    void menuItem()
    {
        Editor& e = *editor_;
        const QList<QAction*> items = e.f1().N1->actions();
        QCOMPARE(items.indexOf(e.f1().N2), items.indexOf(e.f1().N9) + 1);
        QCOMPARE(e.f1().N9->text(), QStringLiteral("&Результаты…"));
        QCOMPARE(e.f1().N9->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
        // Cancel leaves the main window as it is.
        e.dialogAnswer = std::nullopt;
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

    void sortsByClickedColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");  // students in the order shown
        QTest::newRow("student") << 2 << QStringList{"Иванова Мария", "Петров Пётр", "Сидоров Иван"};
        QTest::newRow("computer") << 3 << QStringList{"Иванова Мария", "Петров Пётр", "Сидоров Иван"};
        QTest::newRow("kind") << 5 << QStringList{"Петров Пётр", "Сидоров Иван", "Иванова Мария"};
        QTest::newRow("questions") << 6 << QStringList{"Петров Пётр", "Иванова Мария", "Сидоров Иван"};
        QTest::newRow("percentage, as numbers") << 8 << QStringList{"Иванова Мария", "Сидоров Иван", "Петров Пётр"};
        QTest::newRow("time") << 1 << QStringList{"Сидоров Иван", "Иванова Мария", "Петров Пётр"};
    }

    void sortsByClickedColumn()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        OpenResults();
        ShowHiddenColumns();
        ClickHeader(column);
        QCOMPARE(Column(2), ascending);
        ClickHeader(column);
        QStringList descending = ascending;
        std::ranges::reverse(descending);
        // Rows equal in the column keep no promised order between them.
        if (column != 5)
            QCOMPARE(Column(2), descending);
        ClickHeader(0);
        QCOMPARE(Column(2), (QStringList{"Петров Пётр", "Сидоров Иван", "Иванова Мария"}));
    }

    void filtersByTaskFile()
    {
        editor::TForm10& r = Results();
        OpenResults();
        QCOMPARE(r.ComboBox1->count(), 3);
        QCOMPARE(r.ComboBox1->itemText(1), QStringLiteral("физика.zdn"));
        QCOMPARE(r.ComboBox1->itemText(2), QStringLiteral("химия.zdn"));
        r.ComboBox1->setFocus();
        QTest::keyClick(r.ComboBox1, Qt::Key_Down);
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("физика.zdn"));
        QCOMPARE(Column(2), (QStringList{"Сидоров Иван", "Иванова Мария"}));
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 2, средний процент: 58,33"));
        QTest::keyClick(r.ComboBox1, Qt::Key_Down);
        QCOMPARE(Column(2), QStringList{"Петров Пётр"});
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 1, средний процент: 100"));
        QTest::keyClick(r.ComboBox1, Qt::Key_Home);
        QCOMPARE(Column(2).size(), 3);
    }

    void emptyFolder()
    {
        QDir(folder_).removeRecursively();
        QVERIFY(QDir().mkpath(folder_));
        OpenResults();
        QCOMPARE(Column(2), QStringList());
        QCOMPARE(Results().Label2->text(), QStringLiteral("Записей: 0, средний процент: —"));
    }

    void savesRowsShown()
    {
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        OpenResults();
        r.ComboBox1->setFocus();
        QTest::keyClick(r.ComboBox1, Qt::Key_Down);
        e.dialogAnswer = e.Path(QStringLiteral("итог"));
        QTest::mouseClick(r.Button1, Qt::LeftButton);
        QCOMPARE(e.requests.size(), 2);
        QVERIFY(e.requests[1].kind == platform::FileDialogRequest::Kind::Save);
        QCOMPARE(FileBytes(e.Path(QStringLiteral("итог.csv"))), Header3 + IvanLine + MariaLine);
        QVERIFY(e.errors.isEmpty());
        QVERIFY(r.isVisible());
    }

    // A table saved over a file asks first; "Нет" goes back to the dialog,
    // and its cancel writes nothing.
    void saveAsksBeforeReplacing_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("Да") << true;
        QTest::newRow("Нет") << false;
    }

    void saveAsksBeforeReplacing()
    {
        QFETCH(bool, replace);
        Editor& e = *editor_;
        OpenResults();
        const QString table = e.Path(QStringLiteral("итог.csv"));
        QVERIFY(playertest::WriteBytes(table, "прежняя таблица"));
        int asked = 0;
        platform::SetFileDialogHook([&](const platform::FileDialogRequest&) {
            return ++asked == 1 ? std::optional<QString>(e.Path(QStringLiteral("итог"))) : std::nullopt;
        });
        e.questionAnswer = replace;
        QTest::mouseClick(Results().Button1, Qt::LeftButton);
        QCOMPARE(e.questions, QStringList{QStringLiteral("Результаты: Файл «итог.csv» уже существует. "
                                                         "Заменить его?")});
        QCOMPARE(asked, replace ? 1 : 2);
        QCOMPARE(FileBytes(table).startsWith("прежняя"), !replace);
        QVERIFY(e.errors.isEmpty());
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

    void saveFailureShowsErrorBox()
    {
        Editor& e = *editor_;
        OpenResults();
        e.dialogAnswer = e.Path(QStringLiteral("missing/table.csv"));
        QTest::mouseClick(Results().Button1, Qt::LeftButton);
        QCOMPARE(e.errors, QStringList{QStringLiteral("File not found")});
        QVERIFY(Results().isVisible());
    }

    void closeReturnsToMainWindow()
    {
        Editor& e = *editor_;
        OpenResults();
        QCOMPARE(Results().Button2->text(), QStringLiteral("&Закрыть"));
        QCOMPARE(Results().Button1->text(), QStringLiteral("&Сохранить таблицу…"));
        QTest::mouseClick(Results().Button2, Qt::LeftButton);
        QVERIFY(!Results().isVisible());
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
        QVERIFY(!e.program->Ended());
    }

    // The close box and Escape leave as "Закрыть" does, wherever the focus is.
    void leavesForMainWindow_data()
    {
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
            r.StringGrid1->setFocus();
            PressAlt(u'з');
            QTRY_VERIFY(!r.isVisible());
        } else {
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
        QTRY_VERIFY(QApplication::activePopupWidget());
        Press(Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(e.VisibleWindows(), QStringLiteral("10"));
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
        for (int i = 0; i < 5; ++i)
            Press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(Focused(), r.StringGrid1);
        QCOMPARE(r.StringGrid1->currentIndex().row(), 1);
    }

    // Every control a letter of its own, its name for screen readers the caption.
    void altShortcutsAreUnique()
    {
        editor::TForm10& r = Results();
        QStringList letters;
        for (const QString& caption : {r.Label1->text(), r.Button1->text(), r.Button2->text(), r.Button3->text()})
            letters << Mnemonic(caption);
        QCOMPARE(letters, (QStringList{"ф", "с", "з", "о"}));
        QCOMPARE(r.Button3->text(), QStringLiteral("&Обновить"));
        QCOMPARE(r.Label1->text(), QStringLiteral("&Файл задания"));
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
        WriteFile(RecordName(1), Utf8(journal::ResultRecordBytes(Petr)));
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
            QTRY_COMPARE(e.requests.size(), 2);
            QVERIFY(e.requests[1].kind == platform::FileDialogRequest::Kind::Save);
        }
        QVERIFY(r.isVisible());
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

    // Ctrl+1 … Ctrl+9 sort by the first nine columns, Ctrl+0 by the tenth;
    // the same keys again turn the order round, as a second click does.
    void sortsByKeyboard_data()
    {
        QTest::addColumn<int>("column");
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
        const Qt::Key key = column == 9 ? Qt::Key_0 : Qt::Key(Qt::Key_1 + column);
        Press(key, Qt::ControlModifier);
        QCOMPARE(Column(column), ascending);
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
        QCOMPARE(r.StringGrid1->actions(), header->actions());
        QStringList items;
        for (QAction* action : header->actions())
            items << action->text() + QLatin1Char('\t') + action->shortcut().toString();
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
        QVERIFY(header->sectionSize(3) > 0);
        header->actions()[15]->trigger();
        QVERIFY(header->isSectionHidden(3));
        bool chosen = false;
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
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
            const QPoint title(header->sectionViewportPosition(5) + 4, header->height() / 2);
            QContextMenuEvent event(QContextMenuEvent::Mouse, title, header->viewport()->mapToGlobal(title));
            QApplication::sendEvent(header->viewport(), &event);
        }
        QTRY_VERIFY(chosen);
        QCOMPARE(Column(2), (QStringList{"Иванова Мария", "Петров Пётр", "Сидоров Иван"}));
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

    // A saved table is no record: the save dialog opens in the documents
    // folder, and a table saved into the journal folder all the same is
    // neither read nor counted when the folder is read again.
    void savedTableIsNoRecord_data()
    {
        QTest::addColumn<bool>("documentsExist");
        QTest::newRow("documents folder") << true;
        QTest::newRow("no documents folder: home") << false;
    }

    void savedTableIsNoRecord()
    {
        QFETCH(bool, documentsExist);
        LINUX_ONLY("the documents folder from XDG_CONFIG_HOME/user-dirs.dirs");
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        const QString config = e.Path(QStringLiteral("config"));
        const QString documents = e.Path(QStringLiteral("Документы"));
        QVERIFY(QDir().mkpath(config));
        if (documentsExist)
            QVERIFY(QDir().mkpath(documents));
        QVERIFY(playertest::WriteBytes(config + QStringLiteral("/user-dirs.dirs"),
                                       "XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n"));
        const bool hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", platform::EncodeFileName(config));
        const auto restore = qScopeGuard([&] {
            if (hadConfigHome)
                qputenv("XDG_CONFIG_HOME", configHome);
            else
                qunsetenv("XDG_CONFIG_HOME");
        });
        OpenResults();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        r.ComboBox1->setFocus();
        Press(Qt::Key_Down);
        Press(Qt::Key_Down);  // химия.zdn: one row
        QCOMPARE(Column(2), QStringList{"Петров Пётр"});
        e.dialogAnswer = folder_ + QStringLiteral("/итог");
        QTest::mouseClick(r.Button1, Qt::LeftButton);
        QCOMPARE(e.requests.size(), 2);
        const QFileInfo proposed(e.requests[1].fileName);
        QCOMPARE(proposed.absolutePath(), documentsExist ? documents : QDir::homePath());
        QCOMPARE(proposed.fileName(), QStringLiteral("Результаты.csv"));
        const std::vector<std::string> checks{""};
        QCOMPARE(FileBytes(folder_ + QStringLiteral("/итог.csv")),
                 Utf8(journal::ResultTableBytes({Petr}, &checks)));
        Press(Qt::Key_F5);
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("химия.zdn"));
        QCOMPARE(Column(2), QStringList{"Петров Пётр"});
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 1, средний процент: 100"));
    }

    // Double click or Enter on a row shows that student's answers over the
    // results window; Escape, "Закрыть" (Default) and the close box go back.
    void answersOfOneStudent_data()
    {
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
        QVERIFY(QTest::qWaitForWindowActive(&r));
        QTableView* grid = r.StringGrid1;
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
        QStringList shown;
        for (int column = 0; column < table->columnCount(); ++column)
            shown << table->horizontalHeaderItem(column)->text();
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                shown << table->item(row, column)->text();
        QCOMPARE(shown, (QStringList{"Вопрос", "Ответ", "Итог", "1", "а", "+", "2", "", "-"}));
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(Focused(), table);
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
        Press(Qt::Key_Up);
        Press(Qt::Key_Return);
        QTRY_VERIFY(answers.isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &answers);
        QCOMPARE(answers.windowTitle(), QStringLiteral("Сидоров Иван — физика.zdn"));
        QCOMPARE(answers.StringGrid1->rowCount(), 3);
        QCOMPARE(answers.StringGrid1->item(2, 1)->text(), QStringLiteral("г"));
        QCOMPARE(answers.StringGrid1->item(2, 2)->text(), QStringLiteral("-"));
        Press(Qt::Key_Escape);
        QVERIFY(!answers.isVisible());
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

    // A student's answers name the task file's questions, by their numbers
    // whatever order the run asked them in.
    void answersByQuestionNumber()
    {
        WriteFile(AnnaFile, Utf8(journal::ResultRecordBytes(Anna)));
        WriteFile(OlgaFile, OlgaBytes);
        editor::TForm10& r = Results();
        OpenResults();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        QCOMPARE(Column(2), (QStringList{"Петров Пётр", "Сидоров Иван", "Иванова Мария", "Орлова Ольга",
                                         "Алексеева Анна"}));
        const QList<std::pair<int, QStringList>> rows = {
            {4, {"1", "а", "+", "2", "", "-", "3", "в", "+"}},
            {3, {"1", "а", "+", "2", "б", "-", "3", "в", "-"}}};
        for (const auto& [row, expected] : rows) {
            r.StringGrid1->setFocus();
            QTRY_COMPARE(Focused(), r.StringGrid1);
            r.StringGrid1->setCurrentIndex(r.StringGrid1->model()->index(row, 2));
            Press(Qt::Key_Return);
            QTRY_COMPARE(QApplication::activeWindow(), r.Answers);
            QStringList shown;
            QTableWidget* table = r.Answers->StringGrid1;
            for (int line = 0; line < table->rowCount(); ++line)
                for (int column = 0; column < table->columnCount(); ++column)
                    shown << table->item(line, column)->text();
            QCOMPARE(shown, expected);
            Press(Qt::Key_Escape);
            QTRY_COMPARE(QApplication::activeWindow(), &r);
        }
    }

    // "По вопросам" shows, for the task file of the filter, each question
    // its records asked: how often, how often right, hardest first. Records
    // from before the order was kept asked 1 … n.
    void tableByQuestion_data()
    {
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
        QCOMPARE(r.Tables->currentWidget(), r.StringGrid2);
        QVERIFY(r.StringGrid2->isVisible());
        QVERIFY(!r.StringGrid1->isVisible());
        QTableWidget* table = r.StringGrid2;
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
        QCOMPARE(texts(), (QStringList{"2", "4", "1", "25", "3", "3", "1", "33,33", "1", "4", "4", "100"}));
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
        WriteFile(RecordName(1), Utf8(journal::ResultRecordBytes(oleg)));
        Press(Qt::Key_F5);
        QVERIFY(r.CheckBox1->isChecked());
        QCOMPARE(texts(), (QStringList{"2", "5", "1", "20", "3", "3", "1", "33,33", "1", "4", "4", "100"}));

        // Another task file: its own questions.
        r.ComboBox1->setFocus();
        QTRY_COMPARE(Focused(), r.ComboBox1);
        Press(Qt::Key_Down);
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("химия.zdn"));
        QVERIFY(r.CheckBox1->isChecked());
        QCOMPARE(texts(), (QStringList{"1", "1", "1", "100"}));
        // Every task file again: the records, the check box cleared.
        Press(Qt::Key_Home);
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("Все"));
        QVERIFY(!r.CheckBox1->isChecked());
        QVERIFY(!r.CheckBox1->isEnabled());
        QCOMPARE(r.Tables->currentWidget(), r.StringGrid1);
        QVERIFY(r.StringGrid1->isVisible());
        QCOMPARE(Column(2).size(), 6);
        QVERIFY(e.errors.isEmpty());
    }

    // "Сохранить таблицу…" saves the table shown.
    void savesTableShown()
    {
        WriteFile(AnnaFile, Utf8(journal::ResultRecordBytes(Anna)));
        WriteFile(OlgaFile, OlgaBytes);
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        OpenResults();
        r.ComboBox1->setFocus();
        QTest::keyClick(r.ComboBox1, Qt::Key_Down);
        QTest::mouseClick(r.CheckBox1, Qt::LeftButton);
        QVERIFY(r.CheckBox1->isChecked());
        e.dialogAnswer = e.Path(QStringLiteral("вопросы"));
        QTest::mouseClick(r.Button1, Qt::LeftButton);
        QCOMPARE(e.requests.size(), 2);
        QVERIFY(e.requests[1].kind == platform::FileDialogRequest::Kind::Save);
        QCOMPARE(QFileInfo(e.requests[1].fileName).fileName(), QStringLiteral("Результаты по вопросам.csv"));
        QCOMPARE(FileBytes(e.Path(QStringLiteral("вопросы.csv"))),
                 QByteArray("\xEF\xBB\xBF"
                            "Вопрос;Задан;Верно;Процент\r\n"
                            "2;4;1;25\r\n"
                            "3;3;1;33,33\r\n"
                            "1;4;4;100\r\n"));
        // The records once the box is cleared; the one from before the time
        // was kept gets the order it asked and no time.
        QTest::mouseClick(r.CheckBox1, Qt::LeftButton);
        QVERIFY(!r.CheckBox1->isChecked());
        e.dialogAnswer = e.Path(QStringLiteral("записи"));
        QTest::mouseClick(r.Button1, Qt::LeftButton);
        QCOMPARE(e.requests.size(), 3);
        QCOMPARE(QFileInfo(e.requests[2].fileName).fileName(), QStringLiteral("Результаты.csv"));
        QCOMPARE(FileBytes(e.Path(QStringLiteral("записи.csv"))),
                 Header3 + IvanLine + MariaLine
                     + "05.03.2026;09:20:00;Орлова Ольга;pc4;olga;физика.zdn;Тест;3;1;33,3333333333333;2;"
                       "1 2 3;;а;+;б;-;в;-;завершена;;\r\n"
                     + "05.03.2026;09:30:00;Алексеева Анна;pc5;anna;физика.zdn;Тест;3;2;66,6666666666667;3;"
                       "3 1 2;61;а;+;;-;в;+;завершена;;\r\n");
        QVERIFY(e.errors.isEmpty());
    }
};

QTEST_MAIN(EditorResultsTest)
#include "tst_editorresults.moc"
