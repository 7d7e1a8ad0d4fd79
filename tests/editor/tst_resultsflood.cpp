// The results window over a journal folder a student flooded with names:
// hard links cost no room, so 200,000 names of ten files (three of them
// records) take a second to make; a file system takes some 65,000 names of
// one file. The window reads them in steps and keeps answering, its
// screen reader included; "Отмена" stops the reading; each file counts once;
// the bounds stop the reading and the line under the table says how many
// names were left unread.
#include "Deadline.h"
#include "FileTestSupport.h"
#include "EditorHarness.h"
#include "ResultsFixture.h"

#include "ResultRecord.h"
#include "editor/Unit10.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

using namespace editortest;
using resultstest::EmptyJournalFixture;
using resultstest::Utf8;

Q_DECLARE_METATYPE(journal::FolderBounds)

namespace {

journal::ResultRecord Record(const std::string& student, const std::string& correct, const std::string& percentage,
                             const std::string& grade)
{
    return {"05.03.2026", "09:07:01", student, "pc", "u", "физика.zdn", "Тест", "2", correct, percentage, grade,
            {{"а", correct != "0"}, {"б", correct == "2"}}, {1, 2}, 60};
}

const std::vector<journal::ResultRecord> Records = {Record("Иванова Мария", "1", "50", "3"),
                                                    Record("Петров Пётр", "2", "100", "5"),
                                                    Record("Сидоров Иван", "0", "0", "2")};
const QString RecordsSummary = QStringLiteral("Записей: 3, средний процент: 50");
// Files under a record's name that hold no record.
constexpr int Others = 7;

QString RecordName(int n) { return QStringLiteral("2026-03-05_09-07-01_user_pc_%1.csv").arg(n); }

constexpr int FloodLinks = 200000;

// The longest the window went unanswered: a 5 ms timer's longest gap, and
// the longest a screen reader's call waited, a thread asking the window's
// accessibility tree one thing at a time through the event loop as Qt's
// accessibility bridge does.
class Watch {
public:
    explicit Watch(QWidget* window) : window_(window)
    {
        ticks_.setInterval(5);
        QObject::connect(&ticks_, &QTimer::timeout, [this] {
            longestGap_ = std::max(longestGap_, clock_.restart());
            progressSeen_ = progressSeen_ || window_->findChild<QProgressBar*>()->isVisible();
        });
        clock_.start();
        ticks_.start();
        reader_ = std::thread([this] {
            while (!stop_) {
                QElapsedTimer asked;
                asked.start();
                QMetaObject::invokeMethod(
                    window_,
                    [this] {
                        QAccessibleInterface* object = QAccessible::queryAccessibleInterface(window_);
                        for (int i = 0; object && i < object->childCount(); ++i)
                            (void)object->child(i)->text(QAccessible::Name);
                    },
                    Qt::BlockingQueuedConnection);
                longestCall_ = std::max(longestCall_.load(), asked.elapsed());
            }
            finished_ = true;
        });
    }
    ~Watch() { Stop(); }
    // Its last call answered, the reader ends.
    void Stop()
    {
        if (!reader_.joinable())
            return;
        stop_ = true;
        while (!finished_)
            QCoreApplication::processEvents();
        reader_.join();
        ticks_.stop();
    }
    qint64 LongestGap() const { return longestGap_; }
    qint64 LongestCall() const { return longestCall_; }
    bool ProgressSeen() const { return progressSeen_; }

private:
    QWidget* window_;
    QTimer ticks_;
    QElapsedTimer clock_;
    qint64 longestGap_ = 0;
    bool progressSeen_ = false;
    std::atomic<qint64> longestCall_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::thread reader_;
};

}  // namespace

class ResultsFloodTest : public QObject, public EmptyJournalFixture {
    Q_OBJECT

private:
    QTemporaryDir flood_;  // three records and FloodLinks more names of them

    void WriteRecords(const QString& folder)
    {
        for (std::size_t i = 0; i < Records.size(); ++i)
            QVERIFY(playertest::WriteBytes(folder + QLatin1Char('/') + RecordName(int(i)),
                                           Utf8(journal::ResultRecordBytes(Records[i]))));
    }

    // The folder chosen through "Файл" / "Результаты…" by its shortcut.
    void OpenResults(const QString& folder)
    {
        Editor& e = *editor_;
        QVERIFY(QTest::qWaitForWindowActive(&e.f1()));
        e.dialogAnswer = folder;
        QTest::keyClick(&e.f1(), Qt::Key_R, Qt::ControlModifier);
        QVERIFY(Results().isVisible());
        QCOMPARE(e.VisibleWindows(), QStringLiteral("10"));
    }

    QStringList Students() const
    {
        QStringList students;
        const QAbstractItemModel* model = Results().StringGrid1->model();
        for (int row = 0; row < model->rowCount(); ++row)
            students << model->index(row, 2).data().toString();
        // Of one second, the rows go by the first name read of each file.
        students.sort();
        return students;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(flood_.isValid());
        WriteRecords(flood_.path());
        const int files = int(Records.size()) + Others;
        for (int n = int(Records.size()); n < files; ++n)
            QVERIFY(playertest::WriteBytes(flood_.filePath(RecordName(n)), "no record"));
        const Deadline deadline(std::chrono::seconds(120), "making the flood of names");
        for (int n = 0; n < FloodLinks; ++n) {
            QVERIFY2(filetest::hardLink(flood_.filePath(RecordName(n % files)), flood_.filePath(RecordName(files + n))),
                     std::strerror(errno));
        }
    }

    void init() { StartWithEmptyFolder(); }
    void cleanup() { Stop(); }

    // The reading takes a second or more; a window reading it in one piece
    // would not answer for all of it. Each step is 20 ms of work, so the
    // bound here leaves room for a loaded machine, not for a frozen window.
    void floodKeepsTheWindowAnswering()
    {
        editor::TForm10& r = Results();
        QElapsedTimer clock;
        clock.start();
        Watch watch(&r);
        OpenResults(flood_.path());
        QVERIFY(r.IsLoading());
        QCOMPARE(r.Tables->currentWidget(), r.ProgressBar1->parentWidget());
        QTRY_VERIFY_WITH_TIMEOUT(!r.IsLoading(), 120000);
        watch.Stop();
        const qint64 whole = clock.elapsed();
        qInfo("read in %lld ms; longest gap %lld ms, longest screen reader's call %lld ms", whole,
              watch.LongestGap(), watch.LongestCall());
        // A window frozen for the reading goes unanswered for nearly all of it.
        for (const qint64 longest : {watch.LongestGap(), watch.LongestCall()}) {
            QVERIFY(longest < 400);
            QVERIFY(longest * 2 < whole);
        }
        QVERIFY(watch.ProgressSeen());
        // Each file once, whatever its names.
        QCOMPARE(Students(), (QStringList{"Иванова Мария", "Петров Пётр", "Сидоров Иван"}));
        QCOMPARE(r.Label2->text(), RecordsSummary + QStringLiteral(", пропущено файлов: %1").arg(Others));
        QCOMPARE(r.Tables->currentWidget(), r.StringGrid1);
        QVERIFY(!r.ProgressBar1->isVisible());
        QVERIFY(r.StringGrid1->hasFocus());
        QVERIFY(r.ComboBox1->isEnabled());
        QVERIFY(editor_->errors.isEmpty());
    }

    void progressTakesTheTablesPlace()
    {
        editor::TForm10& r = Results();
        r.Pacing.progressAfterMilliseconds = 0;
        OpenResults(flood_.path());
        QTRY_VERIFY(r.Button5->isVisible());
        QVERIFY(r.ProgressBar1->isVisible());
        QVERIFY(!r.StringGrid1->isVisible());
        QTRY_VERIFY(r.Button5->hasFocus());
        QCOMPARE(r.Button5->text(), QStringLiteral("Отмена"));
        QVERIFY(r.Label2->text().startsWith(QStringLiteral("Просмотрено файлов: ")));
        for (QWidget* control : std::initializer_list<QWidget*>{r.ComboBox1, r.CheckBox1, r.Button1, r.Button3})
            QVERIFY(!control->isEnabled());
        const QStringList accessible = AccessibleTexts(&r);
        for (const QString& name : {QStringLiteral("Чтение папки"), QStringLiteral("Отмена")})
            QVERIFY2(accessible.contains(name), qPrintable(name));
        QTRY_VERIFY_WITH_TIMEOUT(!r.IsLoading(), 120000);
    }

    void cancelStopsReading_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Отмена") << QStringLiteral("Отмена");
        QTest::newRow("Escape") << QStringLiteral("Escape");
        QTest::newRow("Закрыть") << QStringLiteral("Закрыть");
        QTest::newRow("close box") << QStringLiteral("close box");
    }

    // Back where the teacher came from, with nothing read on; the next
    // choice of the folder reads it again from the start.
    void cancelStopsReading()
    {
        QFETCH(QString, how);
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        r.Pacing.progressAfterMilliseconds = 0;
        OpenResults(flood_.path());
        QTRY_VERIFY(r.Button5->isVisible());
        QVERIFY(r.IsLoading());
        if (how == QStringLiteral("Escape"))
            QTest::keyClick(r.Button5, Qt::Key_Escape);
        else if (how == QStringLiteral("Отмена"))
            Editor::Click(r.Button5);
        else if (how == QStringLiteral("Закрыть"))
            Editor::Click(r.Button2);
        else
            QVERIFY(r.close());
        QVERIFY(!r.IsLoading());
        QVERIFY(!r.Timer1.isActive());
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
        QTest::qWait(100);
        QVERIFY(!r.IsLoading());
        QCOMPARE(Students(), QStringList());
        e.requests.clear();
        WriteRecords(folder_);
        OpenResults(folder_);
        QVERIFY(!r.IsLoading());
        QCOMPARE(Students(), (QStringList{"Иванова Мария", "Петров Пётр", "Сидоров Иван"}));
        QCOMPARE(r.Label2->text(), RecordsSummary);
    }

    // Past the bound of names, the flood's names left are counted.
    void floodPastTheBound()
    {
        editor::TForm10& r = Results();
        r.Bounds.mostEntries = 150000;
        OpenResults(flood_.path());
        QTRY_VERIFY_WITH_TIMEOUT(!r.IsLoading(), 120000);
        QCOMPARE(Students(), (QStringList{"Иванова Мария", "Петров Пётр", "Сидоров Иван"}));
        QCOMPARE(r.Label2->text(), RecordsSummary
                                       + QStringLiteral(", пропущено файлов: %1, не прочитано файлов: %2")
                                             .arg(Others)
                                             .arg(FloodLinks + 3 + Others - 150000));
    }

    // Twelve record files, each of another student.
    void bounds_data()
    {
        QTest::addColumn<journal::FolderBounds>("bounds");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("unread");
        const std::size_t many = 1000000;
        QTest::newRow("none reached") << journal::FolderBounds{many, many, many * 1024, many} << 12 << QString();
        QTest::newRow("names") << journal::FolderBounds{5, many, many * 1024, many} << 5
                               << QStringLiteral(", не прочитано файлов: 7");
        QTest::newRow("records") << journal::FolderBounds{many, 4, many * 1024, many} << 4
                                 << QStringLiteral(", не прочитано файлов: 8");
        QTest::newRow("records, counted in part") << journal::FolderBounds{many, 4, many * 1024, 3} << 4
                                                  << QStringLiteral(", не прочитано файлов: более 3");
        QTest::newRow("bytes") << journal::FolderBounds{many, many, 1, many} << 1
                               << QStringLiteral(", не прочитано файлов: 11");
    }

    void bounds()
    {
        QFETCH(journal::FolderBounds, bounds);
        QFETCH(int, records);
        QFETCH(QString, unread);
        for (int n = 0; n < 12; ++n) {
            const journal::ResultRecord record = Record("Ученик " + std::to_string(n), "2", "100", "5");
            QVERIFY(playertest::WriteBytes(folder_ + QLatin1Char('/') + RecordName(n),
                                           Utf8(journal::ResultRecordBytes(record))));
        }
        editor::TForm10& r = Results();
        r.Bounds = bounds;
        OpenResults(folder_);
        QTRY_VERIFY(!r.IsLoading());
        QCOMPARE(Students().size(), records);
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: %1, средний процент: 100").arg(records) + unread);
    }
};

QTEST_MAIN(ResultsFloodTest)
#include "tst_resultsflood.moc"
