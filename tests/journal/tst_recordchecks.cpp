// Which records the results window doubts, and why: each check a row.
#include "RecordChecks.h"

#include <QtTest>

#include <optional>
#include <string>
#include <vector>

using namespace journal;

// Lets the type serve as a test column through QVariant. The macro has to stand outside any
// namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(std::optional<std::string>)

namespace {

using Reasons = std::vector<std::string>;

// Maria() and Physics() both carry this value, so the check for a changed task file stays silent
// until a row puts OtherSha in the record.
const std::string Sha = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
const std::string OtherSha = "60303ae22b998861bce3b28f33eec1be758a213c86c93c076dbe9f558c11c752";
// The stamp has to agree with the date and time in Maria(); a row that changes either in the
// record must change the name too, or it gets the reason about the time in the name as well.
const std::string Name = "2026-03-05_09-07-01_maria_pc1.csv";
// Year, month and day without separators, the same day as Maria()'s date, so the unchanged record
// is not in the future.
const std::string Today = "20260305";

// Two of three right, in 95 seconds, by the account "maria", of a task of
// five questions whose grade lines give 3 from 50 %.
ResultRecord Maria()
{
    // The values are given by position, so the order of fields in ResultRecord matters here. The
    // record agrees with itself: three outcomes with two right, three numbers asked, none above
    // five. It must raise no reason, since the rows below start from it.
    return {"05.03.2026", "09:07:01", "Иванова Мария", "pc1", "maria", "физика.zdn", "Тест", "3", "2",
            "66,6666666666667", "3", {{"а", true}, {"б", true}, {"", false}}, {5, 1, 2}, 95,
            RunState::Finished, true, Sha};
}

TaskFacts Physics()
{
    // Five grade lines but four thresholds: the last line has none and gives the grade when no
    // threshold is reached, as the row for 0 % in gradeFor_data shows.
    return {5, {"090 - 5", "070 - 4", "050 - 3", "030 - 2", "000 - 1"}, {90, 70, 50, 30}, Sha};
}

}  // namespace

Q_DECLARE_METATYPE(ResultRecord)
Q_DECLARE_METATYPE(TaskFacts)

class TestRecordChecks : public QObject {
    Q_OBJECT

private slots:
    void reasons_data();
    void reasons();
    void visibleText_data();
    void visibleText();
    void gradeFor_data();
    void gradeFor();
};

void TestRecordChecks::reasons_data()
{
    // Most rows take Maria() and change one thing, so the expected list names just the check it
    // touches. The taskKnown column decides whether the checks that need the task file can run.
    QTest::addColumn<ResultRecord>("record");
    QTest::addColumn<std::string>("name");
    QTest::addColumn<std::optional<std::string>>("owner");
    QTest::addColumn<bool>("taskKnown");
    QTest::addColumn<Reasons>("expected");
    const std::optional<std::string> maria = "maria";
    QTest::newRow("none, the task file read") << Maria() << Name << maria << true << Reasons{};
    QTest::newRow("none, no task file") << Maria() << Name << maria << false << Reasons{};
    QTest::newRow("owner unknown") << Maria() << Name << std::optional<std::string>() << false << Reasons{};
    QTest::newRow("another account's file")
        << Maria() << Name << std::optional<std::string>("petrov") << false << Reasons{"владелец файла — petrov"};
    // The owner's name goes into the reason in visible form, the line feed as «U+000A», so it
    // cannot break the line the reason is shown on.
    QTest::newRow("owner's name made visible")
        << Maria() << Name << std::optional<std::string>("pe\ntrov") << false
        << Reasons{"владелец файла — pe«U+000A»trov"};
    QTest::newRow("another second in the name") << Maria() << std::string("2026-03-05_09-07-02_maria_pc1.csv")
                                                << maria << false << Reasons{"время в имени файла другое"};
    QTest::newRow("another day in the name") << Maria() << std::string("2026-03-04_09-07-01_maria_pc1.csv")
                                             << maria << false << Reasons{"время в имени файла другое"};
    // The extra part between stamp and login is accepted, as the stamp still matches the record's
    // date and time.
    QTest::newRow("a random part after the stamp")
        << Maria() << std::string("2026-03-05_09-07-01_Zq3kP0_maria_pc1.csv") << maria << false << Reasons{};
    // The file name moves to the new date together with the record, which leaves the future date
    // as the single reason.
    ResultRecord late = Maria();
    late.date = "06.03.2026";
    QTest::newRow("tomorrow") << late << std::string("2026-03-06_09-07-01_maria_pc1.csv") << maria << false
                              << Reasons{"дата в будущем"};
    late.date = "31.12.2099";
    QTest::newRow("2099") << late << std::string("2099-12-31_09-07-01_maria_pc1.csv") << maria << false
                          << Reasons{"дата в будущем"};
    // The day is the same as Today, which holds no time, so a later hour is not doubted.
    ResultRecord early = Maria();
    early.time = "23:59:59";
    QTest::newRow("later today is no future")
        << early << std::string("2026-03-05_23-59-59_maria_pc1.csv") << maria << false << Reasons{};
    // Three answers need at least three seconds: 2 is doubted, 3 is just enough.
    ResultRecord fast = Maria();
    fast.seconds = 2;
    QTest::newRow("two seconds for three answers") << fast << Name << maria << false
                                                   << Reasons{"меньше секунды на вопрос"};
    fast.seconds = 3;
    QTest::newRow("a second each") << fast << Name << maria << false << Reasons{};
    // With no answers the limit is zero seconds, so 0 passes. The grade "1" is what the task gives
    // for 0 %, which keeps the grade check silent with the task file read.
    ResultRecord left = Maria();
    left.state = RunState::Interrupted;
    left.results = {};
    left.asked = {};
    left.correct = "0";
    left.percentage = "0";
    left.grade = "1";
    left.seconds = 0;
    QTest::newRow("left before any answer in no time") << left << Name << maria << true << Reasons{};
    // A missing time and an empty fingerprint switch off their checks; neither counts as a
    // mismatch.
    ResultRecord old = Maria();
    old.seconds = std::nullopt;
    old.taskFingerprint.clear();
    QTest::newRow("from before the time and the fingerprint were kept") << old << Name << maria << true << Reasons{};
    ResultRecord named = Maria();
    named.student = "Иванова\nМария";
    QTest::newRow("line break in the name") << named << Name << maria << false
                                            << Reasons{"управляющие символы в поле «Ученик»"};
    // Two fields are spoiled at once: each gets a reason of its own, the student's before the task
    // file's.
    named.student = "\u202EяираМ авонавИ";
    named.taskFile = "физика\u2066.zdn";
    QTest::newRow("direction marks") << named << Name << maria << false
                                     << Reasons{"управляющие символы в поле «Ученик»",
                                                "управляющие символы в поле «Файл задания»"};
    // Starts again from the base record, or the direction marks would stay. The owner carries the
    // same invalid byte as the user, so the two are equal and no reason about the owner is added.
    named = Maria();
    named.computer = "pc\x01";
    named.user = "maria\xFF";
    QTest::newRow("control byte, no UTF-8")
        << named << Name << std::optional<std::string>("maria\xFF") << false
        << Reasons{"управляющие символы в поле «Компьютер»", "управляющие символы в поле «Пользователь»"};
    // Five questions make 5 the highest number allowed, so 6 is doubted. With no task file there
    // is no count to compare with and the same record passes.
    ResultRecord beyond = Maria();
    beyond.asked = {5, 1, 6};
    QTest::newRow("question 6 of five") << beyond << Name << maria << true
                                        << Reasons{"номер вопроса больше, чем в задании"};
    QTest::newRow("question 6, no task file") << beyond << Name << maria << false << Reasons{};
    beyond.asked = {999999999, 1, 2};
    QTest::newRow("question near 10^9") << beyond << Name << maria << true
                                        << Reasons{"номер вопроса больше, чем в задании"};
    // 66.67 % reaches 50 but not 70, so the task's lines give "3" and the "5" in the record is
    // doubted.
    ResultRecord graded = Maria();
    graded.grade = "5";
    QTest::newRow("5 for 66 %") << graded << Name << maria << true << Reasons{"оценка не по критериям задания"};
    QTest::newRow("5 for 66 %, no task file") << graded << Name << maria << false << Reasons{};
    // The count, percentage and outcomes are changed together so that the record still agrees with
    // itself. 0 % reaches no threshold and earns the last line's "1", which leaves "5" as the
    // doubt.
    ResultRecord zero = Maria();
    zero.correct = "0";
    zero.percentage = "0";
    zero.results = {{"а", false}, {"б", false}, {"", false}};
    zero.grade = "5";
    QTest::newRow("0 of 3, grade 5") << zero << Name << maria << true << Reasons{"оценка не по критериям задания"};
    zero.grade = "1";
    QTest::newRow("0 of 3, grade 1") << zero << Name << maria << true << Reasons{};
    ResultRecord changed = Maria();
    changed.taskFingerprint = OtherSha;
    QTest::newRow("another task file") << changed << Name << maria << true << Reasons{"файл задания изменён"};
    QTest::newRow("another task file, not read") << changed << Name << maria << false << Reasons{};
    // Name is left as it was, so moving the date to 2099 brings two reasons, the stamp that
    // differs and the future date. The expected list also fixes the order of the reasons, which
    // the rows with a single reason cannot show.
    ResultRecord all = Maria();
    all.date = "31.12.2099";
    all.student = "\u202E";
    all.asked = {7, 1, 2};
    all.grade = "5";
    all.seconds = 0;
    all.taskFingerprint = OtherSha;
    QTest::newRow("everything, in order")
        << all << Name << std::optional<std::string>("petrov") << true
        << Reasons{"владелец файла — petrov", "время в имени файла другое", "дата в будущем",
                   "меньше секунды на вопрос", "управляющие символы в поле «Ученик»",
                   "номер вопроса больше, чем в задании", "оценка не по критериям задания",
                   "файл задания изменён"};
}

void TestRecordChecks::reasons()
{
    QFETCH(ResultRecord, record);
    QFETCH(std::string, name);
    QFETCH(std::optional<std::string>, owner);
    QFETCH(bool, taskKnown);
    QFETCH(Reasons, expected);
    // The task is a local because SuspectReasons takes a pointer to it; a null pointer stands for
    // a task file that was not read.
    const TaskFacts task = Physics();
    const Reasons reasons = SuspectReasons(record, {name, owner}, Today, taskKnown ? &task : nullptr);
    // Turned into QStringList so that a failure prints the first differing reason as readable
    // text.
    QStringList got;
    for (const std::string& reason : reasons)
        got << QString::fromStdString(reason);
    QStringList wanted;
    for (const std::string& reason : expected)
        wanted << QString::fromStdString(reason);
    QCOMPARE(got, wanted);
}

void TestRecordChecks::visibleText_data()
{
    // Values are wrapped in std::string because a bare literal would not have the column's type.
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("shown");
    QTest::newRow("plain") << std::string("Иванова Мария") << std::string("Иванова Мария");
    QTest::newRow("empty") << std::string() << std::string();
    QTest::newRow("line feed") << std::string("а\nб") << std::string("а«U+000A»б");
    QTest::newRow("CR LF") << std::string("а\r\n") << std::string("а«U+000D»«U+000A»");
    QTest::newRow("tab") << std::string("\t") << std::string("«U+0009»");
    // The bytes C2 85 are one character in UTF-8, U+0085, and so give one mark, not two.
    QTest::newRow("delete and C1") << std::string("\x7F\xC2\x85") << std::string("«U+007F»«U+0085»");
    QTest::newRow("right-to-left override") << std::string("\u202Eabc\u202C") << std::string("«U+202E»abc«U+202C»");
    QTest::newRow("isolates and marks")
        << std::string("\u2066\u2067\u2068\u2069\u200E\u200F\u061C")
        << std::string("«U+2066»«U+2067»«U+2068»«U+2069»«U+200E»«U+200F»«U+061C»");
    QTest::newRow("line and paragraph separators") << std::string("\u2028\u2029") << std::string("«U+2028»«U+2029»");
    // FF can never occur in UTF-8, and C3 opens a two-byte character that does not follow. Such
    // bytes are shown one by one with 0x, apart from the U+ form for real characters.
    QTest::newRow("no UTF-8") << std::string("a\xFF\xC3") << std::string("a«0xFF»«0xC3»");
    QTest::newRow("emoji and accents stay") << std::string("😀 é ё") << std::string("😀 é ё");
}

void TestRecordChecks::visibleText()
{
    QFETCH(std::string, text);
    QFETCH(std::string, shown);
    QCOMPARE(QString::fromStdString(VisibleText(text)), QString::fromStdString(shown));
}

// The result window's rules, with the thresholds as it reads them: the last
// rule that holds wins, and a threshold that is not a number stops them.
void TestRecordChecks::gradeFor_data()
{
    QTest::addColumn<TaskFacts>("task");
    QTest::addColumn<std::string>("percentage");
    QTest::addColumn<std::optional<std::string>>("grade");
    const TaskFacts physics = Physics();
    QTest::newRow("100") << physics << std::string("100") << std::optional<std::string>("5");
    QTest::newRow("90 exactly") << physics << std::string("90") << std::optional<std::string>("5");
    // The percentage may have a comma or, as in the next row, a point. It is not rounded before
    // the comparison: 89.9999999999999 stays below 90 and gives "4".
    QTest::newRow("just below 90") << physics << std::string("89,9999999999999") << std::optional<std::string>("4");
    QTest::newRow("66,67") << physics << std::string("66.6666666666667") << std::optional<std::string>("3");
    QTest::newRow("30") << physics << std::string("30") << std::optional<std::string>("2");
    QTest::newRow("0") << physics << std::string("0") << std::optional<std::string>("1");
    QTest::newRow("no percentage") << physics << std::string("x") << std::optional<std::string>();
    TaskFacts stopped = physics;
    // The thresholds are now 90, 70, none, 30. For 95 the first line already gave "5", which is
    // kept when the rules stop. 40 is below 90 and 70, and the rules stop before reaching 30, so
    // there is no grade at all.
    stopped.thresholds[2] = std::nullopt;  // line 3 is no number
    QTest::newRow("stopped after line 1 held") << stopped << std::string("95") << std::optional<std::string>("5");
    QTest::newRow("stopped before any rule held") << stopped << std::string("40") << std::optional<std::string>();
    TaskFacts rising = physics;
    rising.gradeLines = {"010 - 5", "020 - 4", "030 - 3", "040 - 2", "000 - 1"};
    rising.thresholds = {10, 20, 30, 40};
    // Thresholds that rise: the later rules overwrite the earlier ones.
    QTest::newRow("rising, 50") << rising << std::string("50") << std::optional<std::string>("5");
    // 5 is below all four thresholds, 10 to 40, and falls to the last line's "1".
    QTest::newRow("rising, 5") << rising << std::string("5") << std::optional<std::string>("1");
}

void TestRecordChecks::gradeFor()
{
    QFETCH(TaskFacts, task);
    QFETCH(std::string, percentage);
    QFETCH(std::optional<std::string>, grade);
    const auto got = GradeFor(task, percentage);
    // A failed QCOMPARE leaves the function, so past this line both sides hold a value or neither
    // does, and grade can be dereferenced whenever got can.
    QCOMPARE(got.has_value(), grade.has_value());
    if (got)
        QCOMPARE(QString::fromStdString(*got), QString::fromStdString(*grade));
}

QTEST_GUILESS_MAIN(TestRecordChecks)
#include "tst_recordchecks.moc"
