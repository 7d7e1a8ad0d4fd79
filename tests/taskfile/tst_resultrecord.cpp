// Tests of the results journal's record: its CSV bytes, reading them back,
// files that are not records, the file name and the percentage texts.
#include "ResultRecord.h"

#include <QtTest>

#include <optional>
#include <string>
#include <vector>

using namespace taskfile;

// This lets std::string be the type of a test column. It has to stand outside any namespace and
// before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(std::string)

namespace {

QByteArray raw(const std::string& bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

// The mark is kept apart from the header so that a test can leave it out.
const std::string Bom = "\xEF\xBB\xBF";
// These are the eleven columns every record has. Each question adds an answer and an outcome
// column, so a record of three questions has 11 + 2 * 3 = 17.
const std::string FixedHeader =
    "Дата;Время;Ученик;Компьютер;Пользователь;Файл задания;Вид;Вопросов;Верно;Процент;Оценка";

ResultRecord TestRecord()
{
    // The values are given in the order of the header's columns. Nearly all are strings, so two of
    // them swapped would still compile and only show in the expected bytes. The percentage is text
    // with a decimal comma, and the second answer is empty and wrong.
    return {"05.03.2026", "09:07:01", "Иванова Мария", "класс-3", "student",
            "физика.zdn", "Тест", "3", "2", "66,6666666666667", "3",
            {{"а", true}, {"", false}, {"г", true}}};
}

ResultRecord CheckRecord()
{
    // The three characters that force quoting are all here: a quote and a semicolon in the
    // student's name, a line break in the first answer and a semicolon in the second.
    return {"31.12.2026", "23:59:59", "Пётр \"Петя\"; Сидоров", "pc1", "petr",
            "ответы.zdn", "Проверочная работа", "2", "1", "50", "3",
            {{"два\r\nслова", true}, {"x;y", false}}};
}

}  // namespace

class TestResultRecord : public QObject {
    Q_OBJECT

private slots:
    void recordBytes_data();
    void recordBytes();
    void readsBack_data();
    void readsBack();
    void tableGoesUpToLongestRecord();
    void notRecords_data();
    void notRecords();
    void acceptsWithoutBomOrLastLineEnd();
    void fileName_data();
    void fileName();
    void percentage_data();
    void percentage();
    void sortableStamp();
    void isResultFileName_data();
    void isResultFileName();
};

void TestResultRecord::recordBytes_data()
{
    // The row holds a number that picks the record, so ResultRecord itself needs no metatype.
    QTest::addColumn<int>("which");
    QTest::addColumn<QByteArray>("expected");
    // No field needs quotes here. The empty second answer leaves nothing between its separators,
    // which gives ;;- in the line.
    QTest::newRow("test") << 0
        << raw(Bom + FixedHeader + ";Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3\r\n"
               "05.03.2026;09:07:01;Иванова Мария;класс-3;student;физика.zdn;Тест;3;2;"
               "66,6666666666667;3;а;+;;-;г;+\r\n");
    // A field with a quote, a semicolon or a line break is put in quotes, and a quote inside it is
    // doubled. A space alone, as in the kind, does not cause quoting.
    QTest::newRow("quoted fields") << 1
        << raw(Bom + FixedHeader + ";Ответ 1;Итог 1;Ответ 2;Итог 2\r\n"
               "31.12.2026;23:59:59;\"Пётр \"\"Петя\"\"; Сидоров\";pc1;petr;ответы.zdn;"
               "Проверочная работа;2;1;50;3;\"два\r\nслова\";+;\"x;y\";-\r\n");
}

void TestResultRecord::recordBytes()
{
    QFETCH(int, which);
    QFETCH(QByteArray, expected);
    QCOMPARE(raw(ResultRecordBytes(which == 0 ? TestRecord() : CheckRecord())), expected);
}

void TestResultRecord::readsBack_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("test") << 0;
    QTest::newRow("quoted fields") << 1;
}

void TestResultRecord::readsBack()
{
    QFETCH(int, which);
    const ResultRecord record = which == 0 ? TestRecord() : CheckRecord();
    const auto read = ParseResultRecord(ResultRecordBytes(record));
    // QVERIFY returns from the test on failure, so the empty result is not dereferenced below.
    QVERIFY(read);
    // Written again, the record read gives the same bytes: every field came back.
    QCOMPARE(raw(ResultRecordBytes(*read)), raw(ResultRecordBytes(record)));
    QCOMPARE(QString::fromStdString(read->student), QString::fromStdString(record.student));
    // A difference in size ends the test here, before the first element is used.
    QCOMPARE(read->results.size(), record.results.size());
    QCOMPARE(QString::fromStdString(read->results[0].answer),
             QString::fromStdString(record.results[0].answer));
}

void TestResultRecord::tableGoesUpToLongestRecord()
{
    // The shorter record comes first, so the header has to be sized by the longest record and not
    // by the first. It has two answers against three and is filled up with two empty fields. The
    // rows stay in the order given, although the first has the later date.
    const std::string table = ResultTableBytes({CheckRecord(), TestRecord()});
    QCOMPARE(raw(table),
             raw(Bom + FixedHeader + ";Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3\r\n"
                 "31.12.2026;23:59:59;\"Пётр \"\"Петя\"\"; Сидоров\";pc1;petr;ответы.zdn;"
                 "Проверочная работа;2;1;50;3;\"два\r\nслова\";+;\"x;y\";-;;\r\n"
                 "05.03.2026;09:07:01;Иванова Мария;класс-3;student;физика.zdn;Тест;3;2;"
                 "66,6666666666667;3;а;+;;-;г;+\r\n"));
    // A table of several records is no record file.
    QVERIFY(!ParseResultRecord(table));
    // With no records there are no answer columns either, just the mark and the fixed header.
    QCOMPARE(raw(ResultTableBytes({})), raw(Bom + FixedHeader + "\r\n"));
}

void TestResultRecord::notRecords_data()
{
    QTest::addColumn<std::string>("bytes");
    // Header and values match here with 13 fields each. Most rows below change one thing in them,
    // so that one thing is the reason for the refusal.
    const std::string header = FixedHeader + ";Ответ 1;Итог 1\r\n";
    const std::string values = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    QTest::newRow("empty") << std::string();
    QTest::newRow("header only") << Bom + header;
    QTest::newRow("other header") << Bom + "Name;Score\r\nАня;5\r\n";
    QTest::newRow("comma separated") << Bom + "Дата,Время\r\n05.03.2026,09:07:01\r\n";
    // The rest of the header is taken from the correct one, starting at the separator before the
    // fourth column, so only the third name differs.
    QTest::newRow("renamed column")
        << Bom + "Дата;Время;Ученица" + header.substr(header.find(";Компьютер")) + values;
    // The names are all present, but an outcome may not stand before its answer.
    QTest::newRow("answer columns out of order")
        << Bom + FixedHeader + ";Итог 1;Ответ 1\r\n" + values;
    // Twelve values stand under thirteen columns.
    QTest::newRow("field missing")
        << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а\r\n";
    // The last two bytes are the line end. They are cut off to add a fourteenth field before a new
    // one.
    QTest::newRow("field too many") << Bom + header + values.substr(0, values.size() - 2) + ";x\r\n";
    QTest::newRow("two value lines") << Bom + header + values + values;
    // One line end after the values is normal, while a second one makes an empty line, which is
    // refused.
    QTest::newRow("blank line after") << Bom + header + values + "\r\n";
    QTest::newRow("bad date") << Bom + header + "2026-03-05;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    // The date has the right shape but does not exist, so checking for digits and dots is not
    // enough.
    QTest::newRow("month 13") << Bom + header + "05.13.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    // The hour lacks its leading zero and the seconds are missing.
    QTest::newRow("bad time") << Bom + header + "05.03.2026;9:07;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    QTest::newRow("count not a number") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;один;1;100;5;а;+\r\n";
    // The count says two questions, but the header has columns for one.
    QTest::newRow("count unlike columns") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;2;1;100;5;а;+\r\n";
    // Each number is valid by itself. They are refused together, because 2 correct answers of 1
    // question cannot be.
    QTest::newRow("more correct than asked") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;2;100;5;а;+\r\n";
    QTest::newRow("percentage not a number") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;сто;5;а;+\r\n";
    QTest::newRow("outcome not + or -") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;да\r\n";
    // The quote opens a field that never closes, so the separators and the line end after it
    // belong to the field.
    QTest::newRow("unclosed quote") << Bom + header + "05.03.2026;09:07:01;\"Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    // A quote may open a field only as its first character.
    QTest::newRow("quote inside field") << Bom + header + "05.03.2026;09:07:01;А\"ня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    // After the closing quote only a separator or a line end may follow.
    QTest::newRow("text after closing quote") << Bom + header + "05.03.2026;09:07:01;\"Аня\"x;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
}

void TestResultRecord::notRecords()
{
    QFETCH(std::string, bytes);
    QVERIFY(!ParseResultRecord(bytes));
}

void TestResultRecord::acceptsWithoutBomOrLastLineEnd()
{
    // Three liberties in one file: no byte order mark, a bare \n after the header, and no line end
    // after the values. The empty answer must still be counted as an answer.
    const std::string bytes = FixedHeader + ";Ответ 1;Итог 1\n05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;0;0;1;;-";
    const auto record = ParseResultRecord(bytes);
    QVERIFY(record);
    QCOMPARE(QString::fromStdString(record->student), QStringLiteral("Аня"));
    QCOMPARE(record->results.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(record->results[0].answer), QString());
    QVERIFY(!record->results[0].correct);
}

void TestResultRecord::fileName_data()
{
    QTest::addColumn<std::string>("login");
    QTest::addColumn<std::string>("host");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<QString>("expected");
    // The first attempt has no number in its name; from the second on it is added at the end.
    QTest::newRow("plain") << std::string("student") << std::string("pc-12") << 1
                           << QStringLiteral("2026-03-05_09-07-01_student_pc-12.csv");
    QTest::newRow("second") << std::string("student") << std::string("pc-12") << 2
                            << QStringLiteral("2026-03-05_09-07-01_student_pc-12_2.csv");
    // An underscore in the login is kept, so the parts of a name cannot be told apart with
    // certainty by splitting at underscores.
    QTest::newRow("tenth") << std::string("a_b") << std::string("h") << 10
                           << QStringLiteral("2026-03-05_09-07-01_a_b_h_10.csv");
    // Dots, slashes, spaces and the dollar sign are dropped and not replaced, so the login becomes
    // maria and cannot lead out of the folder.
    QTest::newRow("reduced") << std::string("../ma ria$") << std::string("class.school.local") << 1
                             << QStringLiteral("2026-03-05_09-07-01_maria_classschoollocal.csv");
    // A part with nothing left becomes a hyphen, so both parts of the name are always filled.
    QTest::newRow("nothing left") << std::string("ученик") << std::string("") << 1
                                  << QStringLiteral("2026-03-05_09-07-01_-_-.csv");
}

void TestResultRecord::fileName()
{
    QFETCH(std::string, login);
    QFETCH(std::string, host);
    QFETCH(int, attempt);
    QFETCH(QString, expected);
    // The stamp is an argument, which keeps the expected names independent of the clock.
    QCOMPARE(QString::fromStdString(ResultFileName("2026-03-05_09-07-01", login, host, attempt)),
             expected);
}

void TestResultRecord::percentage_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<double>("expected");  // negative: not a percentage
    QTest::newRow("whole") << std::string("70") << 70.0;
    // Both the comma and the point are accepted as the decimal sign.
    QTest::newRow("comma") << std::string("66,6666666666667") << 66.6666666666667;
    QTest::newRow("point") << std::string("33.3333333333333") << 33.3333333333333;
    QTest::newRow("exponent") << std::string("1e-05") << 1e-05;
    QTest::newRow("empty") << std::string() << -1.0;
    QTest::newRow("word") << std::string("сто") << -1.0;
    QTest::newRow("negative") << std::string("-5") << -1.0;
    QTest::newRow("two separators") << std::string("1,2,3") << -1.0;
    QTest::newRow("trailing text") << std::string("50%") << -1.0;
    // Common number conversions accept this word as a value, so it needs a refusal of its own.
    QTest::newRow("infinite") << std::string("inf") << -1.0;
}

void TestResultRecord::percentage()
{
    QFETCH(std::string, text);
    QFETCH(double, expected);
    const auto value = ParsePercentage(text);
    if (expected < 0) {
        QVERIFY(!value);
    } else {
        QVERIFY(value);
        // QCOMPARE compares doubles with a small relative tolerance, so a difference in the last
        // digits does not fail the test.
        QCOMPARE(*value, expected);
    }
}

void TestResultRecord::sortableStamp()
{
    // The date 05.03.2026 is turned round to 20260305 and followed by the time as 090701. All
    // parts have a fixed width, so comparing stamps as text puts them in order of time.
    QCOMPARE(QString::fromStdString(SortableStamp(TestRecord())), QStringLiteral("20260305090701"));
    QVERIFY(SortableStamp(TestRecord()) < SortableStamp(CheckRecord()));
}

void TestResultRecord::isResultFileName_data()
{
    QTest::addColumn<std::string>("name");
    QTest::addColumn<bool>("expected");
    const std::string stamp = "2026-03-05_09-07-01";
    QTest::newRow("plain") << stamp + "_student_pc-12.csv" << true;
    QTest::newRow("second attempt") << stamp + "_student_pc-12_2.csv" << true;
    QTest::newRow("login and host with _") << stamp + "_a_b_h_10.csv" << true;
    // The login is _apt and the host pc. The similar name with __pc below is refused, as no split
    // of it leaves both parts filled.
    QTest::newRow("login beginning with _") << stamp + "__apt_pc.csv" << true;
    QTest::newRow("nothing left of either") << stamp + "_-_-.csv" << true;
    // Names are taken straight from the function that makes them, so the check and the maker
    // cannot drift apart unnoticed.
    QTest::newRow("as written, reduced")
        << ResultFileName(stamp, "../ma ria$", "class.school.local", 7) << true;
    QTest::newRow("as written, nothing kept") << ResultFileName(stamp, "ученик", "", 1) << true;
    QTest::newRow("last second of a year") << std::string("2026-12-31_23-59-59_u_h.csv") << true;
    // The stamp (19), _u_ (3) and .csv (4) make 26 bytes, so 229 letters bring the name to exactly
    // 255. The row with one letter more must fail.
    QTest::newRow("longest name") << stamp + "_u_" + std::string(255 - 26, 'h') + ".csv" << true;
    // Hidden and temporary names.
    QTest::newRow("the writer's temporary name") << std::string(".tskA1b2C3d4") << false;
    QTest::newRow("hidden record") << "." + stamp + "_student_pc.csv" << false;
    QTest::newRow("editor backup") << stamp + "_student_pc.csv~" << false;
    QTest::newRow("partial download") << stamp + "_student_pc.csv.part" << false;
    QTest::newRow("lock file") << ".~lock." + stamp + "_student_pc.csv#" << false;
    // Other extensions.
    QTest::newRow("capital extension") << stamp + "_student_pc.CSV" << false;
    QTest::newRow("text") << stamp + "_student_pc.txt" << false;
    QTest::newRow("task file") << stamp + "_student_pc.zdn" << false;
    QTest::newRow("no extension") << stamp + "_student_pc" << false;
    // Without the last extension the host would be pc.csv, and a host may not contain a dot.
    QTest::newRow("twice") << stamp + "_student_pc.csv.csv" << false;
    // Lengths no record name has.
    QTest::newRow("empty") << std::string() << false;
    QTest::newRow("extension only") << std::string(".csv") << false;
    QTest::newRow("stamp only") << stamp + ".csv" << false;
    // Only one part follows the stamp, so there is no underscore between a login and a host.
    QTest::newRow("no host") << stamp + "_student.csv" << false;
    QTest::newRow("empty host") << stamp + "_student_.csv" << false;
    QTest::newRow("empty login") << stamp + "__pc.csv" << false;
    // The stamp's fields have fixed widths. A shorter or longer one is refused, even where the
    // number itself would make sense.
    QTest::newRow("short month") << std::string("2026-3-05_09-07-01_u_h.csv") << false;
    QTest::newRow("five-digit year") << std::string("20260-03-05_09-07-01_u_h.csv") << false;
    QTest::newRow("short hour") << std::string("2026-03-05_9-07-01_u_h.csv") << false;
    QTest::newRow("past NAME_MAX") << stamp + "_u_" + std::string(256 - 26, 'h') + ".csv" << false;
    // Names that only look like one.
    QTest::newRow("table saved beside") << std::string("итог.csv") << false;
    // The digits are in the right places here and in the next two rows, but there is no such
    // month, day or hour.
    QTest::newRow("month 13") << std::string("2026-13-05_09-07-01_u_h.csv") << false;
    QTest::newRow("day 0") << std::string("2026-03-00_09-07-01_u_h.csv") << false;
    QTest::newRow("hour 24") << std::string("2026-03-05_24-07-01_u_h.csv") << false;
    QTest::newRow("colons in the time") << std::string("2026-03-05_09:07:01_u_h.csv") << false;
    QTest::newRow("space for _") << std::string("2026-03-05 09-07-01_u_h.csv") << false;
    QTest::newRow("dots in the date") << std::string("05.03.2026_09-07-01_u_h.csv") << false;
    QTest::newRow("words before") << "копия " + stamp + "_u_h.csv" << false;
    // The maker of names drops these letters, so a name that has them was not made by it.
    QTest::newRow("Cyrillic login") << stamp + "_ученик_pc.csv" << false;
    QTest::newRow("space in login") << stamp + "_stu dent_pc.csv" << false;
    QTest::newRow("dot in host") << stamp + "_u_pc.school.csv" << false;
    QTest::newRow("path") << stamp + "_u_../h.csv" << false;
    // These are digits in Unicode but not in ASCII, and only ASCII digits count.
    QTest::newRow("fullwidth digits") << std::string("２０２６-03-05_09-07-01_u_h.csv") << false;
}

void TestResultRecord::isResultFileName()
{
    QFETCH(std::string, name);
    QFETCH(bool, expected);
    QCOMPARE(IsResultFileName(name), expected);
}

// This main creates an application object without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestResultRecord)
#include "tst_resultrecord.moc"
