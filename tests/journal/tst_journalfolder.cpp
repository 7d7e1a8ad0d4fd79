// Tests of reading a journal folder in steps: each file once whatever its
// names, what is skipped, the bounds and what is left unread past them.
#include "FileTestSupport.h"
#include "JournalFolder.h"

#include <QtTest>


using namespace journal;

// Lets a whole set of bounds be one column of the table in bounds_data.
Q_DECLARE_METATYPE(journal::FolderBounds)

namespace {

std::string Path(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Records differ only in the student's name, which is how Students tells them apart. For n from 0
// to 9 their bytes are equally long, and the byte bounds are reckoned from Record(0).
ResultRecord Record(int n)
{
    return {"05.03.2026", "09:07:01", "Ученик " + std::to_string(n), "pc", "u", "t.zdn", "Тест", "1", "1",
            "100", "5", {{"а", true}}, {1}, 30};
}

// The name the player gives the n-th record.
std::string RecordName(int n) { return ResultFileName("2026-03-05_09-07-01", "n" + std::to_string(n), "u", "pc"); }

// The folder is deleted together with the object, so a reading must not be used for further steps
// once its Folder is gone.
struct Folder {
    QTemporaryDir dir;
    QString In(const std::string& name) const { return dir.filePath(QString::fromStdString(name)); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        QFile file(In(name));
        // A failed check inside this helper marks the test as failed but returns only from the
        // helper, so the test itself goes on.
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    }
    void Link(const std::string& to, const std::string& name) const
    {
        // A hard link gives the same file a second name of equal standing, unlike a symbolic link,
        // which is a file of its own.
        QVERIFY(filetest::hardLink(In(to), In(name)));
    }
};

// Reads the whole folder, `perStep` names a step.
std::unique_ptr<JournalFolderReading> ReadAll(const Folder& folder, FolderBounds bounds, std::size_t perStep = 1000)
{
    auto reading = std::make_unique<JournalFolderReading>(Path(folder.dir.path()), files::LastLink::Refuse, bounds);
    // Step does the work and returns false once nothing is left, so the loop needs no body.
    while (reading->Step(perStep)) {
    }
    return reading;
}

QStringList Students(const JournalFolderReading& reading)
{
    QStringList students;
    for (const FolderRecord& record : reading.Records())
        students << QString::fromStdString(record.record.student);
    // The folder gives its names in an order that is not fixed, so both sides of a comparison are
    // sorted.
    students.sort();
    return students;
}

}  // namespace

class TestJournalFolder : public QObject {
    Q_OBJECT

private slots:
    void readsEachFileOnce_data();
    void readsEachFileOnce();
    void bounds_data();
    void bounds();
    void bytesOfOtherFilesCount();
    void stepReadsItsBudget();
    void stepStopsWhenTimeIsUp();
    void recordKeepsItsFileName();
    void missingFolder();
};

// `records` record files, each under `names` names (hard links), and
// `others` files that are not records under records' names, each under
// `names` names too; `strangers` files of other names.
void TestJournalFolder::readsEachFileOnce_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("others");
    QTest::addColumn<int>("names");
    QTest::addColumn<int>("strangers");
    QTest::newRow("empty") << 0 << 0 << 1 << 0;
    QTest::newRow("records") << 3 << 0 << 1 << 0;
    QTest::newRow("records and others") << 3 << 2 << 1 << 4;
    // 3 files with 50 names each make 150 names to examine but only 3 records.
    QTest::newRow("hard links of records") << 3 << 0 << 50 << 0;
    // One record and two other files, again 150 names: 1 record is read and 2 files are skipped,
    // not 100.
    QTest::newRow("hard links of others") << 1 << 2 << 50 << 0;
    QTest::newRow("only strangers") << 0 << 0 << 1 << 20;
}

void TestJournalFolder::readsEachFileOnce()
{
    QFETCH(int, records);
    QFETCH(int, others);
    QFETCH(int, names);
    QFETCH(int, strangers);
    const Folder folder;
    // Counted on through all the loops, so that each file and each link gets a name of its own.
    int n = 0;
    QStringList expected;
    for (int r = 0; r < records; ++r) {
        const std::string first = RecordName(++n);
        folder.Write(first, ResultRecordBytes(Record(r)));
        expected << QString::fromStdString(Record(r).student);
        for (int k = 1; k < names; ++k)
            folder.Link(first, RecordName(++n));
    }
    for (int o = 0; o < others; ++o) {
        const std::string first = RecordName(++n);
        // The name is that of a record but the content is not, so the file has to be opened before
        // it can be skipped.
        folder.Write(first, "no record " + std::to_string(o));
        for (int k = 1; k < names; ++k)
            folder.Link(first, RecordName(++n));
    }
    // The reverse case: real record bytes under a name that is not a record's. They must be
    // neither read as records nor counted as skipped.
    for (int s = 0; s < strangers; ++s)
        folder.Write("notes" + std::to_string(s) + ".txt", ResultRecordBytes(Record(s)));
    // Seven names a step is fewer than the 50 names of one file, so what was already read has to
    // be remembered from step to step.
    const auto read = ReadAll(folder, {}, 7);
    const JournalFolderReading& reading = *read;
    expected.sort();
    QCOMPARE(Students(reading), expected);
    // Skipped counts files and Examined counts names. For "records and others" that is 2 skipped
    // and (3 + 2) * 1 + 4 = 9 examined.
    QCOMPARE(reading.Skipped(), std::size_t(others));
    QCOMPARE(reading.Examined(), std::size_t((records + others) * names + strangers));
    QCOMPARE(reading.Unread(), std::size_t(0));
    QVERIFY(!reading.MoreUnread());
    QVERIFY(reading.IsOver());
}

// 10 record files and 10 other names; what each bound leaves.
void TestJournalFolder::bounds_data()
{
    // The four bounds are, in order, the names to examine, the records, the bytes to read, and how
    // many of the names left over are counted.
    QTest::addColumn<FolderBounds>("bounds");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("examined");
    QTest::addColumn<int>("unread");
    QTest::addColumn<bool>("moreUnread");
    const std::size_t many = 1000;
    const std::size_t recordBytes = ResultRecordBytes(Record(0)).size();
    // The folder has exactly 20 names, so a bound that is just met leaves nothing unread.
    QTest::newRow("none reached") << FolderBounds{20, 11, 20 * recordBytes, many} << 10 << 20 << 0 << false;
    // Five names are examined and 20 - 5 = 15 are left. How many of the five are records depends
    // on the folder's order, hence -1.
    QTest::newRow("names") << FolderBounds{5, many, many * recordBytes, many} << -1 << 5 << 15 << false;
    QTest::newRow("no name") << FolderBounds{0, many, many * recordBytes, many} << 0 << 0 << 20 << false;
    QTest::newRow("records") << FolderBounds{many, 4, many * recordBytes, many} << 4 << -1 << -1 << false;
    QTest::newRow("bytes") << FolderBounds{many, many, 3 * recordBytes, many} << 3 << -1 << -1 << false;
    // Of the 15 names left only 6 are counted, and moreUnread tells that there are others.
    QTest::newRow("names, counted in part") << FolderBounds{5, many, many * recordBytes, 6} << -1 << 5 << 6 << true;
    // All 15 can just be counted, so nothing more is reported, although the count stands at its
    // bound.
    QTest::newRow("names, counted to the last")
        << FolderBounds{5, many, many * recordBytes, 15} << -1 << 5 << 15 << false;
}

// The names come in the folder's own order, so where only a count is known
// (-1) the sum tells: every name either looked at or left unread.
void TestJournalFolder::bounds()
{
    QFETCH(FolderBounds, bounds);
    QFETCH(int, records);
    QFETCH(int, examined);
    QFETCH(int, unread);
    QFETCH(bool, moreUnread);
    const Folder folder;
    for (int n = 1; n <= 10; ++n) {
        folder.Write(RecordName(n), ResultRecordBytes(Record(n)));
        folder.Write("other" + std::to_string(n), "x");
    }
    const auto read = ReadAll(folder, bounds, 3);
    const JournalFolderReading& reading = *read;
    // A negative value means that the row cannot know this number, and the check is left out.
    if (records >= 0)
        QCOMPARE(reading.Records().size(), std::size_t(records));
    if (examined >= 0)
        QCOMPARE(reading.Examined(), std::size_t(examined));
    if (unread >= 0)
        QCOMPARE(reading.Unread(), std::size_t(unread));
    QCOMPARE(reading.MoreUnread(), moreUnread);
    // Holds only when the rest was counted in full: with a bound of 6 the sum would be 5 + 6 = 11.
    if (!moreUnread)
        QCOMPARE(reading.Examined() + reading.Unread(), std::size_t(20));
    QVERIFY(reading.Records().size() <= bounds.mostRecords);
    // The ten other files do not have record names, so they are passed over without counting as
    // skipped.
    QCOMPARE(reading.Skipped(), std::size_t(0));
}

// Files under records' names that hold no record are read all the same,
// and their bytes count.
void TestJournalFolder::bytesOfOtherFilesCount()
{
    const Folder folder;
    for (int n = 1; n <= 3; ++n)
        folder.Write(RecordName(n), std::string(100, 'x'));
    // With a bound of 150 bytes the first two files of 100 bytes are read, since only 100 were
    // used before the second. At 200 the third is left unread.
    const auto read = ReadAll(folder, {1000, 1000, 150, 1000});
    QCOMPARE(read->Skipped(), std::size_t(2));
    QCOMPARE(read->Unread(), std::size_t(1));
}

void TestJournalFolder::stepReadsItsBudget()
{
    const Folder folder;
    for (int n = 1; n <= 10; ++n)
        folder.Write(RecordName(n), ResultRecordBytes(Record(n)));
    JournalFolderReading reading(Path(folder.dir.path()), files::LastLink::Refuse);
    // True means that the reading is not over yet.
    QVERIFY(reading.Step(4));
    QCOMPARE(reading.Examined(), std::size_t(4));
    QCOMPARE(reading.Records().size(), std::size_t(4));
    // A budget of 0 still moves on by one name, so a loop over Step cannot run forever without
    // progress.
    QVERIFY(reading.Step(0));  // at least one
    QCOMPARE(reading.Examined(), std::size_t(5));
    // This step uses up the last five names, 4 + 1 + 5 = 10, and still returns true.
    QVERIFY(reading.Step(5));
    QCOMPARE(reading.Examined(), std::size_t(10));
    // The end is known once a name more is asked for.
    QVERIFY(!reading.Step(5));
    QVERIFY(reading.IsOver());
    // A step after the end is allowed: it returns false again and adds no record twice.
    QVERIFY(!reading.Step(5));
    QCOMPARE(reading.Records().size(), std::size_t(10));
}

void TestJournalFolder::stepStopsWhenTimeIsUp()
{
    const Folder folder;
    for (int n = 1; n <= 10; ++n)
        folder.Write(RecordName(n), ResultRecordBytes(Record(n)));
    JournalFolderReading reading(Path(folder.dir.path()), files::LastLink::Refuse);
    int asked = 0;
    // The question is put once after each name, so the third answer stops the step at three names,
    // far below its budget of 1000.
    QVERIFY(reading.Step(1000, [&] { return ++asked == 3; }));
    QCOMPARE(reading.Examined(), std::size_t(3));
    // Even when time is up from the start one name is examined, which takes the count from 3 to 4.
    QVERIFY(reading.Step(1000, [] { return true; }));
    QCOMPARE(reading.Examined(), std::size_t(4));
}

void TestJournalFolder::recordKeepsItsFileName()
{
    const Folder folder;
    folder.Write(RecordName(1), ResultRecordBytes(Record(1)));
    const auto read = ReadAll(folder, {});
    const JournalFolderReading& reading = *read;
    QCOMPARE(reading.Records().size(), std::size_t(1));
    // The record carries the name it was found under, so a caller can get back from a record to
    // its file.
    QCOMPARE(reading.Records()[0].fileName, RecordName(1));
}

void TestJournalFolder::missingFolder()
{
    const Folder folder;
    // The constructor itself raises the error, before any step, so a missing folder cannot pass
    // for an empty one.
    QVERIFY_THROWS_EXCEPTION(files::EInOutError,
                             JournalFolderReading(Path(folder.In("missing")), files::LastLink::Follow));
}

QTEST_APPLESS_MAIN(TestJournalFolder)
#include "tst_journalfolder.moc"
