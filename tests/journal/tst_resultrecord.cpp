// Tests of the results journal's record: its CSV bytes, reading them back,
// files that are not records, the file name and the percentage texts.
#include "ResultRecord.h"

#include <QtTest>

#include <algorithm>
#include <cctype>
#include <set>

#include <optional>
#include <string>
#include <vector>

using namespace journal;

Q_DECLARE_METATYPE(std::string)

namespace {

QByteArray raw(const std::string& bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

const std::string Bom = "\xEF\xBB\xBF";
// The columns of a record written before the run's order and time were kept.
const std::string FixedHeader =
    "Дата;Время;Ученик;Компьютер;Пользователь;Файл задания;Вид;Вопросов;Верно;Процент;Оценка";
// Every record written since the run's order and time were kept, before
// the answers.
const std::string RunHeader = FixedHeader + ";Вопросы;Время, с";
// After the answers of every record written since the run's state was kept.
const std::string StateHeader = ";Работа";
// After the answers of every record written now: the state and the task
// file's fingerprint.
const std::string TailHeader = StateHeader + ";SHA-256 файла задания";

ResultRecord TestRecord()
{
    return {"05.03.2026", "09:07:01", "Иванова Мария", "класс-3", "student",
            "физика.zdn", "Тест", "3", "2", "66,6666666666667", "3",
            {{"а", true}, {"", false}, {"г", true}}};
}

ResultRecord CheckRecord()
{
    return {"31.12.2026", "23:59:59", "Пётр \"Петя\"; Сидоров", "pc1", "petr",
            "ответы.zdn", "Проверочная работа", "2", "1", "50", "3",
            {{"два\r\nслова", true}, {"x;y", false}}, {7, 2}, 754};
}

// A record file of `questions` questions whose line of values is `values`.
std::string RecordFile(int questions, const std::string& values)
{
    std::string header = FixedHeader;
    for (int k = 1; k <= questions; ++k)
        header += ";Ответ " + std::to_string(k) + ";Итог " + std::to_string(k);
    return Bom + header + "\r\n" + values + "\r\n";
}

// The same, with the run's columns as records written before the state
// was kept have them.
std::string RunRecordFile(int questions, const std::string& values)
{
    std::string header = RunHeader;
    for (int k = 1; k <= questions; ++k)
        header += ";Ответ " + std::to_string(k) + ";Итог " + std::to_string(k);
    return Bom + header + "\r\n" + values + "\r\n";
}

// A record file as written now, of `answers` answers, whose values before
// the state are `values`, then the state `state`.
std::string StateRecordFile(int answers, const std::string& values, const std::string& state)
{
    std::string header = RunHeader;
    for (int k = 1; k <= answers; ++k)
        header += ";Ответ " + std::to_string(k) + ";Итог " + std::to_string(k);
    return Bom + header + StateHeader + "\r\n" + values + ";" + state + "\r\n";
}

// `questions` answer columns, the first `correct` of them right.
std::string Answers(int questions, int correct)
{
    std::string answers;
    for (int k = 0; k < questions; ++k)
        answers += k < correct ? ";а;+" : ";б;-";
    return answers;
}

// "1 2 … n".
std::string InOrder(int questions)
{
    std::string numbers;
    for (int k = 1; k <= questions; ++k)
        numbers += (k > 1 ? " " : "") + std::to_string(k);
    return numbers;
}

}  // namespace

class TestResultRecord : public QObject {
    Q_OBJECT

private slots:
    void recordBytes_data();
    void recordBytes();
    void readsBack_data();
    void readsBack();
    void tableArrangesAnswersByQuestion();
    void formulaFields_data();
    void formulaFields();
    void apostropheOnlyWhereWritten_data();
    void apostropheOnlyWhereWritten();
    void notRecords_data();
    void notRecords();
    void selfContradictions_data();
    void selfContradictions();
    void consistentRecords_data();
    void consistentRecords();
    void counts_data();
    void counts();
    void acceptsWithoutBomOrLastLineEnd();
    void runColumnsReadBack();
    void oldRecordsRead();
    void runColumns_data();
    void runColumns();
    void stateColumn_data();
    void stateColumn();
    void fileName_data();
    void fileName();
    void fileNameValidOnWindows_data();
    void fileNameValidOnWindows();
    void percentage_data();
    void percentage();
    void sortableStamp();
    void fingerprintColumn_data();
    void tableWithChecks();
    void fingerprintColumn();
    void isResultFileName_data();
    void isResultFileName();
};

void TestResultRecord::recordBytes_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("test") << 0
        << raw(Bom + RunHeader + ";Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3" + TailHeader + "\r\n"
               "05.03.2026;09:07:01;Иванова Мария;класс-3;student;физика.zdn;Тест;3;2;"
               "66,6666666666667;3;1 2 3;0;а;+;;-;г;+;завершена;\r\n");
    QTest::newRow("quoted fields") << 1
        << raw(Bom + RunHeader + ";Ответ 1;Итог 1;Ответ 2;Итог 2" + TailHeader + "\r\n"
               "31.12.2026;23:59:59;\"Пётр \"\"Петя\"\"; Сидоров\";pc1;petr;ответы.zdn;"
               "Проверочная работа;2;1;50;3;7 2;754;\"два\r\nслова\";+;\"x;y\";-;завершена;\r\n");
    QTest::newRow("left after two of three") << 2
        << raw(Bom + RunHeader + ";Ответ 1;Итог 1;Ответ 2;Итог 2" + TailHeader + "\r\n"
               "05.03.2026;09:07:01;Иванова Мария;класс-3;student;физика.zdn;Тест;3;1;"
               "33,3333333333333;2;3 1;41;б;+;;-;прервана;\r\n");
    QTest::newRow("left before the first answer") << 3
        << raw(Bom + RunHeader + TailHeader + "\r\n"
               "05.03.2026;09:07:01;Иванова Мария;класс-3;student;физика.zdn;Тест;3;0;"
               "0;1;;2;прервана;\r\n");
}

// Record `which` of recordBytes_data.
ResultRecord RecordNumber(int which)
{
    if (which == 1)
        return CheckRecord();
    ResultRecord record = TestRecord();
    if (which >= 2) {
        record.state = RunState::Interrupted;
        record.correct = which == 2 ? "1" : "0";
        record.percentage = which == 2 ? "33,3333333333333" : "0";
        record.grade = which == 2 ? "2" : "1";
        record.results = which == 2 ? std::vector<QuestionResult>{{"б", true}, {"", false}}
                                    : std::vector<QuestionResult>{};
        record.asked = which == 2 ? std::vector<int>{3, 1} : std::vector<int>{};
        record.seconds = which == 2 ? 41 : 2;
    }
    return record;
}

void TestResultRecord::recordBytes()
{
    QFETCH(int, which);
    QFETCH(QByteArray, expected);
    QCOMPARE(raw(ResultRecordBytes(RecordNumber(which))), expected);
}

void TestResultRecord::readsBack_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("test") << 0;
    QTest::newRow("quoted fields") << 1;
    QTest::newRow("left after two of three") << 2;
    QTest::newRow("left before the first answer") << 3;
}

void TestResultRecord::readsBack()
{
    QFETCH(int, which);
    const ResultRecord record = RecordNumber(which);
    const auto read = ParseResultRecord(ResultRecordBytes(record));
    QVERIFY(read);
    // Written again, the record read gives the same bytes: every field came back.
    QCOMPARE(raw(ResultRecordBytes(*read)), raw(ResultRecordBytes(record)));
    QCOMPARE(QString::fromStdString(read->student), QString::fromStdString(record.student));
    QCOMPARE(read->results.size(), record.results.size());
    if (!record.results.empty())
        QCOMPARE(QString::fromStdString(read->results[0].answer),
                 QString::fromStdString(record.results[0].answer));
    QVERIFY(read->state == record.state);
    QVERIFY(read->fileLetters);
}

// A table's answer columns are the task file's questions, every number some
// record asked, whatever order each record asked them in.
void TestResultRecord::tableArrangesAnswersByQuestion()
{
    ResultRecord left = RecordNumber(2);
    left.percentage = "33.3333333333333";
    const std::string table = ResultTableBytes({CheckRecord(), TestRecord(), left});
    QCOMPARE(raw(table),
             raw(Bom + RunHeader + ";Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3;Ответ 7;Итог 7" + TailHeader
                 + "\r\n"
                 "31.12.2026;23:59:59;\"Пётр \"\"Петя\"\"; Сидоров\";pc1;petr;ответы.zdn;"
                 "Проверочная работа;2;1;50;3;7 2;754;;;\"x;y\";-;;;\"два\r\nслова\";+;завершена;\r\n"
                 "05.03.2026;09:07:01;Иванова Мария;класс-3;student;физика.zdn;Тест;3;2;"
                 "66,6666666666667;3;1 2 3;0;а;+;;-;г;+;;;завершена;\r\n"
                 // The percentage with the table's comma, whichever sign the record has.
                 "05.03.2026;09:07:01;Иванова Мария;класс-3;student;физика.zdn;Тест;3;1;"
                 "33,3333333333333;2;3 1;41;;-;;;б;+;;;прервана;\r\n"));
    // A table of several records is no record file.
    QVERIFY(!ParseResultRecord(table));
    QCOMPARE(raw(ResultTableBytes({})), raw(Bom + RunHeader + TailHeader + "\r\n"));
}

// A text that a spreadsheet would take for a formula is written behind an
// apostrophe, in the record and in a table alike, and reads back as typed.
void TestResultRecord::formulaFields_data()
{
    QTest::addColumn<std::string>("text");     // the student's name and first answer
    QTest::addColumn<std::string>("written");  // the field as it stands in the file
    QTest::newRow("hyperlink") << std::string("=HYPERLINK(\"http://x\";\"Иванов\")")
                               << std::string("\"'=HYPERLINK(\"\"http://x\"\";\"\"Иванов\"\")\"");
    QTest::newRow("at") << std::string("@SUM(1+1)") << std::string("'@SUM(1+1)");
    QTest::newRow("plus") << std::string("+7 900") << std::string("'+7 900");
    QTest::newRow("minus") << std::string("-1") << std::string("'-1");
    QTest::newRow("lone minus") << std::string("-") << std::string("'-");
    QTest::newRow("tab") << std::string("\tx") << std::string("'\tx");
    QTest::newRow("carriage return") << std::string("\rx") << std::string("\"'\rx\"");
    QTest::newRow("apostrophe") << std::string("'abc") << std::string("''abc");
    QTest::newRow("apostrophe and formula") << std::string("'=1") << std::string("''=1");
    QTest::newRow("lone apostrophe") << std::string("'") << std::string("''");
    QTest::newRow("two apostrophes") << std::string("''") << std::string("'''");
    QTest::newRow("inside") << std::string("a=b+c") << std::string("a=b+c");
    QTest::newRow("plain") << std::string("Иванов") << std::string("Иванов");
    QTest::newRow("empty") << std::string() << std::string();
}

void TestResultRecord::formulaFields()
{
    QFETCH(std::string, text);
    QFETCH(std::string, written);
    ResultRecord record = TestRecord();
    record.student = text;
    record.results[0].answer = text;
    const std::string values = "05.03.2026;09:07:01;" + written
        + ";класс-3;student;физика.zdn;Тест;3;2;66,6666666666667;3;1 2 3;0;" + written
        + ";+;;-;г;+;завершена;\r\n";
    const std::string header =
        Bom + RunHeader + ";Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3" + TailHeader + "\r\n";
    const std::string bytes = ResultRecordBytes(record);
    const std::string table = ResultTableBytes({record, record});
    QVERIFY(bytes.starts_with(header) && table.starts_with(header));
    QCOMPARE(raw(bytes.substr(header.size())), raw(values));
    QCOMPARE(raw(table.substr(header.size())), raw(values + values));
    const auto read = ParseResultRecord(ResultRecordBytes(record));
    QVERIFY(read);
    QCOMPARE(raw(read->student), raw(text));
    QCOMPARE(raw(read->results[0].answer), raw(text));
    QCOMPARE(raw(read->computer), raw(record.computer));
}

// The reader takes an apostrophe away only where the writer would have put
// one: before a formula character or another apostrophe, and never in the
// "Итог" columns, whose "+" and "-" go without.
void TestResultRecord::apostropheOnlyWhereWritten_data()
{
    QTest::addColumn<std::string>("field");  // the student's name in the file
    QTest::addColumn<std::string>("read");   // "-": the file is no record
    QTest::newRow("formula") << std::string("'=1") << std::string("=1");
    QTest::newRow("apostrophe") << std::string("''x") << std::string("'x");
    QTest::newRow("before a letter") << std::string("'x") << std::string("'x");
    QTest::newRow("alone") << std::string("'") << std::string("'");
    QTest::newRow("unprotected formula") << std::string("=1") << std::string("=1");
    QTest::newRow("outcome behind an apostrophe") << std::string("Аня;pc;u;t.zdn;Тест;1;1;100;5;а;'+")
                                                  << std::string("-");
}

void TestResultRecord::apostropheOnlyWhereWritten()
{
    QFETCH(std::string, field);
    QFETCH(std::string, read);
    const std::string rest = field.find(';') == std::string::npos ? ";pc;u;t.zdn;Тест;1;1;100;5;а;+" : "";
    const auto record = ParseResultRecord(Bom + FixedHeader + ";Ответ 1;Итог 1\r\n05.03.2026;09:07:01;"
                                          + field + rest + "\r\n");
    if (read == "-") {
        QVERIFY(!record);
        return;
    }
    QVERIFY(record);
    QCOMPARE(raw(record->student), raw(read));
}

void TestResultRecord::notRecords_data()
{
    QTest::addColumn<std::string>("bytes");
    const std::string header = FixedHeader + ";Ответ 1;Итог 1\r\n";
    const std::string values = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    QTest::newRow("empty") << std::string();
    QTest::newRow("header only") << Bom + header;
    QTest::newRow("other header") << Bom + "Name;Score\r\nАня;5\r\n";
    QTest::newRow("comma separated") << Bom + "Дата,Время\r\n05.03.2026,09:07:01\r\n";
    QTest::newRow("renamed column")
        << Bom + "Дата;Время;Ученица" + header.substr(header.find(";Компьютер")) + values;
    QTest::newRow("answer columns out of order")
        << Bom + FixedHeader + ";Итог 1;Ответ 1\r\n" + values;
    const std::string runValues = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;1;5;а;+\r\n";
    QTest::newRow("run's columns out of order")
        << Bom + FixedHeader + ";Время, с;Вопросы;Ответ 1;Итог 1\r\n" + runValues;
    QTest::newRow("order without time")
        << Bom + FixedHeader + ";Вопросы;Ответ 1;Итог 1\r\n"
               "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;1;а;+\r\n";
    QTest::newRow("run's columns after the answers")
        << Bom + FixedHeader + ";Ответ 1;Итог 1;Вопросы;Время, с\r\n"
               "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+;1;5\r\n";
    QTest::newRow("run's values, old header") << Bom + header + runValues;
    QTest::newRow("field missing")
        << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а\r\n";
    QTest::newRow("field too many") << Bom + header + values.substr(0, values.size() - 2) + ";x\r\n";
    QTest::newRow("two value lines") << Bom + header + values + values;
    QTest::newRow("blank line after") << Bom + header + values + "\r\n";
    QTest::newRow("bad date") << Bom + header + "2026-03-05;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    QTest::newRow("month 13") << Bom + header + "05.13.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    QTest::newRow("bad time") << Bom + header + "05.03.2026;9:07;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    QTest::newRow("count not a number") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;один;1;100;5;а;+\r\n";
    QTest::newRow("count unlike columns") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;2;1;100;5;а;+\r\n";
    QTest::newRow("more correct than asked") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;2;100;5;а;+\r\n";
    QTest::newRow("percentage not a number") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;сто;5;а;+\r\n";
    QTest::newRow("outcome not + or -") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;да\r\n";
    QTest::newRow("unclosed quote") << Bom + header + "05.03.2026;09:07:01;\"Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    QTest::newRow("quote inside field") << Bom + header + "05.03.2026;09:07:01;А\"ня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    QTest::newRow("text after closing quote") << Bom + header + "05.03.2026;09:07:01;\"Аня\"x;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
}

void TestResultRecord::notRecords()
{
    QFETCH(std::string, bytes);
    QVERIFY(!ParseResultRecord(bytes));
}

// Records whose fields do not agree with each other, or name what does not
// exist, are no records: the results window would show and average them.
void TestResultRecord::selfContradictions_data()
{
    QTest::addColumn<std::string>("bytes");
    const std::string start = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;";
    QTest::newRow("none right, yet 100 %") << RecordFile(2, start + "Тест;2;0;100;5;а;-;б;-");
    QTest::newRow("all right, yet 0 %") << RecordFile(2, start + "Тест;2;2;0;1;а;+;б;+");
    QTest::newRow("exponent") << RecordFile(1, start + "Тест;1;1;1e2;5;а;+");
    QTest::newRow("huge exponent") << RecordFile(1, start + "Тест;1;1;1e+300;5;а;+");
    QTest::newRow("zero with exponent") << RecordFile(1, start + "Тест;1;0;0E0;1;а;-");
    QTest::newRow("nine with exponent") << RecordFile(1, start + "Тест;1;1;9e99;5;а;+");
    QTest::newRow("over 100") << RecordFile(1, start + "Тест;1;1;101;5;а;+");
    QTest::newRow("rounded the wrong way") << RecordFile(3, start + "Тест;3;1;33,3333333333334;2;а;+;б;-;в;-");
    QTest::newRow("sixteen digits") << RecordFile(3, start + "Тест;3;1;33,33333333333333;2;а;+;б;-;в;-");
    QTest::newRow("cut, not rounded") << RecordFile(3, start + "Тест;3;2;66,6666666666666;3;а;+;б;+;в;-");
    QTest::newRow("separator without decimals") << RecordFile(2, start + "Тест;2;1;50,;3;а;+;б;-");
    QTest::newRow("decimals without a whole part") << RecordFile(2, start + "Тест;2;1;,5e2;3;а;+;б;-");
    QTest::newRow("space") << RecordFile(2, start + "Тест;2;1; 50;3;а;+;б;-");
    QTest::newRow("plus signs unlike the count") << RecordFile(2, start + "Тест;2;1;50;3;а;+;б;+");
    QTest::newRow("no plus for a right answer") << RecordFile(2, start + "Тест;2;1;50;3;а;-;б;-");
    QTest::newRow("no questions") << RecordFile(0, start + "Тест;0;0;0;1");
    QTest::newRow("unknown kind") << RecordFile(1, start + "Экзамен;1;1;100;5;а;+");
    QTest::newRow("kind in small letters") << RecordFile(1, start + "тест;1;1;100;5;а;+");
    QTest::newRow("grade 6") << RecordFile(1, start + "Тест;1;1;100;6;а;+");
    QTest::newRow("grade 0") << RecordFile(1, start + "Тест;1;0;0;0;а;-");
    QTest::newRow("grade a letter") << RecordFile(1, start + "Тест;1;1;100;A;а;+");
    QTest::newRow("grade of two digits") << RecordFile(1, start + "Тест;1;1;100;55;а;+");
    QTest::newRow("no grade") << RecordFile(1, start + "Тест;1;1;100;;а;+");
    const std::string rest = ";Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+";
    QTest::newRow("31 February") << RecordFile(1, "31.02.2026;09:07:01" + rest);
    QTest::newRow("29 February of a common year") << RecordFile(1, "29.02.2025;09:07:01" + rest);
    QTest::newRow("29 February 1900") << RecordFile(1, "29.02.1900;09:07:01" + rest);
    QTest::newRow("31 April") << RecordFile(1, "31.04.2026;09:07:01" + rest);
    QTest::newRow("day 0") << RecordFile(1, "00.03.2026;09:07:01" + rest);
    QTest::newRow("year 0") << RecordFile(1, "01.01.0000;09:07:01" + rest);
    QTest::newRow("second 60") << RecordFile(1, "05.03.2026;23:59:60" + rest);
    QTest::newRow("hour 24") << RecordFile(1, "05.03.2026;24:00:00" + rest);
}

void TestResultRecord::selfContradictions()
{
    QFETCH(std::string, bytes);
    QVERIFY(!ParseResultRecord(bytes));
}

// Records as the player writes them, under either locale, and the edges of
// the calendar.
void TestResultRecord::consistentRecords_data()
{
    QTest::addColumn<std::string>("bytes");
    const std::string start = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;";
    QTest::newRow("1 of 3") << RecordFile(3, start + "Тест;3;1;33,3333333333333;2;а;+;б;-;в;-");
    QTest::newRow("2 of 3, point") << RecordFile(3, start + "Тест;3;2;66.6666666666667;3;а;+;б;+;в;-");
    QTest::newRow("0 of 2") << RecordFile(2, start + "Проверочная работа;2;0;0;1;x;-;y;-");
    QTest::newRow("2 of 2") << RecordFile(2, start + "Проверочная работа;2;2;100;5;x;+;y;+");
    QTest::newRow("1 of 8") << RecordFile(8, start + "Тест;8;1;12,5;1;а;+;;-;;-;;-;;-;;-;;-;;-");
    QTest::newRow("1 of 7") << RecordFile(7, start + "Тест;7;1;14,2857142857143;1;а;+;;-;;-;;-;;-;;-;;-");
    QTest::newRow("rounded to fewer digits") << RecordFile(3, start + "Тест;3;2;66,67;3;а;+;б;+;в;-");
    QTest::newRow("zeros after the separator") << RecordFile(2, start + "Тест;2;1;50,000;3;а;+;б;-");
    const std::string rest = ";Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+";
    QTest::newRow("29 February 2024") << RecordFile(1, "29.02.2024;09:07:01" + rest);
    QTest::newRow("29 February 2000") << RecordFile(1, "29.02.2000;09:07:01" + rest);
    QTest::newRow("31 December, last second") << RecordFile(1, "31.12.9999;23:59:59" + rest);
    QTest::newRow("1 January, midnight") << RecordFile(1, "01.01.0001;00:00:00" + rest);
}

void TestResultRecord::consistentRecords()
{
    QFETCH(std::string, bytes);
    QVERIFY(ParseResultRecord(bytes));
}

// "Вопросов" and "Верно" in digits as the writer writes them: no sign, no
// leading zero, though "0" itself is a number.
void TestResultRecord::counts_data()
{
    QTest::addColumn<std::string>("questions");
    QTest::addColumn<std::string>("correct");
    QTest::addColumn<bool>("record");
    QTest::newRow("1 of 1") << std::string("1") << std::string("1") << true;
    QTest::newRow("0 of 1") << std::string("1") << std::string("0") << true;
    QTest::newRow("questions with a leading zero") << std::string("01") << std::string("1") << false;
    QTest::newRow("correct with a leading zero") << std::string("1") << std::string("01") << false;
    QTest::newRow("zero twice") << std::string("1") << std::string("00") << false;
    QTest::newRow("plus sign") << std::string("+1") << std::string("1") << false;
    QTest::newRow("empty") << std::string("1") << std::string() << false;
}

void TestResultRecord::counts()
{
    QFETCH(std::string, questions);
    QFETCH(std::string, correct);
    QFETCH(bool, record);
    const bool right = correct == "1" || correct == "01";
    const std::string values = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;" + questions + ";" + correct + ";"
                             + (right ? "100;5;а;+" : "0;1;а;-");
    QCOMPARE(bool(ParseResultRecord(RecordFile(1, values))), record);
}

void TestResultRecord::acceptsWithoutBomOrLastLineEnd()
{
    const std::string bytes = FixedHeader + ";Ответ 1;Итог 1\n05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;0;0;1;;-";
    const auto record = ParseResultRecord(bytes);
    QVERIFY(record);
    QCOMPARE(QString::fromStdString(record->student), QStringLiteral("Аня"));
    QCOMPARE(record->results.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(record->results[0].answer), QString());
    QVERIFY(!record->results[0].correct);
}

void TestResultRecord::runColumnsReadBack()
{
    const auto read = ParseResultRecord(ResultRecordBytes(CheckRecord()));
    QVERIFY(read);
    QCOMPARE(read->asked, (std::vector<int>{7, 2}));
    QCOMPARE(AskedQuestions(*read), (std::vector<int>{7, 2}));
    QCOMPARE(read->seconds, std::optional<int>(754));
    // A record given no order asked the file's questions in its order.
    const auto inOrder = ParseResultRecord(ResultRecordBytes(TestRecord()));
    QVERIFY(inOrder);
    QCOMPARE(inOrder->asked, (std::vector<int>{1, 2, 3}));
    QCOMPARE(inOrder->seconds, std::optional<int>(0));
}

// A record written before the run's order and time were kept: it asked the
// questions in the file's order and took a time nobody knows; a table of it
// has the columns of today, the time left empty.
void TestResultRecord::oldRecordsRead()
{
    const auto read = ParseResultRecord(
        RecordFile(3, "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;3;2;66,6666666666667;3;а;+;;-;г;+"));
    QVERIFY(read);
    QVERIFY(read->asked.empty());
    QCOMPARE(AskedQuestions(*read), (std::vector<int>{1, 2, 3}));
    QCOMPARE(read->seconds, std::optional<int>());
    QCOMPARE(read->results.size(), std::size_t(3));
    QVERIFY(!read->results[1].correct);
    QVERIFY(read->state == RunState::Finished);
    QVERIFY(!read->fileLetters);
    QCOMPARE(raw(ResultTableBytes({*read})),
             raw(Bom + RunHeader + ";Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3" + TailHeader + "\r\n"
                 "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;3;2;66,6666666666667;3;1 2 3;;а;+;;-;г;+;завершена;\r\n"));
    // One with the run's columns, before the state was kept: finished too,
    // and its letters may be the ones shown.
    const auto withRun = ParseResultRecord(
        RunRecordFile(2, "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;2;1;50;3;2 1;30;а;+;б;-"));
    QVERIFY(withRun);
    QVERIFY(withRun->state == RunState::Finished);
    QVERIFY(!withRun->fileLetters);
    QCOMPARE(withRun->asked, (std::vector<int>{2, 1}));
}

// The run's columns of a record: what the player writes reads, anything
// else makes the file no record.
void TestResultRecord::runColumns_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<std::string>("asked");
    QTest::addColumn<std::string>("seconds");
    QTest::addColumn<bool>("record");
    QTest::newRow("in order") << 3 << std::string("1 2 3") << std::string("0") << true;
    QTest::newRow("shuffled") << 3 << std::string("3 1 2") << std::string("95") << true;
    QTest::newRow("a part of a longer file") << 3 << std::string("225 17 4") << std::string("95") << true;
    QTest::newRow("a week") << 1 << std::string("1") << std::to_string(LongestRunSeconds) << true;
    QTest::newRow("all of a longer file") << 300 << InOrder(300) << std::string("3600") << true;
    QTest::newRow("the last of a longer file first")
        << 300 << "300" + InOrder(299).insert(0, " ") << std::string("3600") << true;
    // The question numbers.
    QTest::newRow("none") << 1 << std::string() << std::string("5") << false;
    QTest::newRow("fewer than asked") << 3 << std::string("1 2") << std::string("5") << false;
    QTest::newRow("more than asked") << 2 << std::string("1 2 3") << std::string("5") << false;
    QTest::newRow("twice") << 3 << std::string("1 2 1") << std::string("5") << false;
    QTest::newRow("zero") << 2 << std::string("0 1") << std::string("5") << false;
    QTest::newRow("a part of a file of more than 225")
        << 3 << std::string("1 2 226") << std::string("5") << true;
    QTest::newRow("a part of a very long file") << 2 << std::string("2147483647 9") << std::string("5") << true;
    QTest::newRow("past the count of a longer run") << 300 << InOrder(299) + " 301" << std::string("5") << false;
    QTest::newRow("negative") << 2 << std::string("-1 2") << std::string("5") << false;
    QTest::newRow("plus sign") << 2 << std::string("+1 2") << std::string("5") << false;
    QTest::newRow("leading zero") << 2 << std::string("01 2") << std::string("5") << false;
    QTest::newRow("comma") << 2 << std::string("1,2") << std::string("5") << false;
    QTest::newRow("two spaces") << 2 << std::string("1  2") << std::string("5") << false;
    QTest::newRow("leading space") << 2 << std::string(" 1 2") << std::string("5") << false;
    QTest::newRow("trailing space") << 2 << std::string("1 2 ") << std::string("5") << false;
    QTest::newRow("tab") << 2 << std::string("1\t2") << std::string("5") << false;
    QTest::newRow("letter") << 2 << std::string("1 a") << std::string("5") << false;
    QTest::newRow("past int") << 2 << std::string("1 4294967298") << std::string("5") << false;
    // The seconds.
    QTest::newRow("no time") << 1 << std::string("1") << std::string() << false;
    QTest::newRow("past a week") << 1 << std::string("1") << std::to_string(LongestRunSeconds + 1) << false;
    QTest::newRow("negative time") << 1 << std::string("1") << std::string("-1") << false;
    QTest::newRow("time with decimals") << 1 << std::string("1") << std::string("1,5") << false;
    QTest::newRow("time with a leading zero") << 1 << std::string("1") << std::string("05") << false;
    QTest::newRow("time in minutes") << 1 << std::string("1") << std::string("01:35") << false;
    QTest::newRow("time with a space") << 1 << std::string("1") << std::string(" 5") << false;
    QTest::newRow("time past int") << 1 << std::string("1") << std::string("99999999999") << false;
}

void TestResultRecord::runColumns()
{
    QFETCH(int, questions);
    QFETCH(std::string, asked);
    QFETCH(std::string, seconds);
    QFETCH(bool, record);
    const std::string count = std::to_string(questions);
    const auto read = ParseResultRecord(RunRecordFile(
        questions, "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;" + count + ";" + count + ";100;5;" + asked
                       + ";" + seconds + Answers(questions, questions)));
    QCOMPARE(bool(read), record);
    if (!record)
        return;
    std::string numbers;
    for (const int number : read->asked)
        numbers += (numbers.empty() ? "" : " ") + std::to_string(number);
    QCOMPARE(raw(numbers), raw(asked));
    QCOMPARE(read->seconds, std::optional<int>(std::stoi(seconds)));
}

// The state after the answers: a finished run answered every question, one
// left before its end fewer, and its counts, percentage, "+" and question
// numbers agree with it as a finished one's do.
void TestResultRecord::stateColumn_data()
{
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<bool>("record");
    const std::string start = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;";
    QTest::newRow("finished") << StateRecordFile(2, start + "2;1;50;3;2 1;30;а;+;б;-", "завершена") << true;
    QTest::newRow("left after one of two") << StateRecordFile(1, start + "2;1;50;3;2;30;а;+", "прервана") << true;
    QTest::newRow("left after two of four")
        << StateRecordFile(2, start + "4;1;25;1;4 2;30;а;+;б;-", "прервана") << true;
    QTest::newRow("left before any answer") << StateRecordFile(0, start + "3;0;0;1;;5", "прервана") << true;
    QTest::newRow("a part of a long file left")
        << StateRecordFile(1, start + "3;0;0;1;2147483647;5;б;-", "прервана") << true;
    QTest::newRow("left with every answer")
        << StateRecordFile(2, start + "2;1;50;3;2 1;30;а;+;б;-", "прервана") << false;
    QTest::newRow("finished with fewer answers")
        << StateRecordFile(1, start + "2;1;50;3;2;30;а;+", "завершена") << false;
    QTest::newRow("finished before any answer") << StateRecordFile(0, start + "1;0;0;1;;5", "завершена") << false;
    QTest::newRow("left, no questions") << StateRecordFile(0, start + "0;0;0;1;;5", "прервана") << false;
    QTest::newRow("left, percentage of the answers given")
        << StateRecordFile(2, start + "4;1;50;3;4 2;30;а;+;б;-", "прервана") << false;
    QTest::newRow("left, plus signs unlike the count")
        << StateRecordFile(2, start + "4;1;25;1;4 2;30;а;+;б;+", "прервана") << false;
    QTest::newRow("left, more right than answers")
        << StateRecordFile(1, start + "4;2;50;3;4;30;а;+", "прервана") << false;
    QTest::newRow("left, more numbers than answers")
        << StateRecordFile(1, start + "2;1;50;3;2 1;30;а;+", "прервана") << false;
    QTest::newRow("left, a number for no answer") << StateRecordFile(0, start + "2;0;0;1;1;5", "прервана") << false;
    QTest::newRow("left, a number twice")
        << StateRecordFile(2, start + "4;1;25;1;2 2;30;а;+;б;-", "прервана") << false;
    QTest::newRow("left, no time") << StateRecordFile(1, start + "2;1;50;3;2;;а;+", "прервана") << false;
    QTest::newRow("no state") << StateRecordFile(1, start + "1;1;100;5;1;3;а;+", "") << false;
    QTest::newRow("another word") << StateRecordFile(1, start + "1;1;100;5;1;3;а;+", "прерван") << false;
    QTest::newRow("capital letter") << StateRecordFile(1, start + "1;1;100;5;1;3;а;+", "Завершена") << false;
    QTest::newRow("space after") << StateRecordFile(1, start + "1;1;100;5;1;3;а;+", "завершена ") << false;
    QTest::newRow("behind an apostrophe") << StateRecordFile(1, start + "1;1;100;5;1;3;а;+", "'завершена")
                                          << false;
    // Records without the state are finished runs: every question answered.
    QTest::newRow("fewer answers, no state") << RunRecordFile(1, start + "2;1;50;3;2;30;а;+") << false;
    QTest::newRow("state before the answers")
        << Bom + RunHeader + StateHeader + ";Ответ 1;Итог 1\r\n" + start + "1;1;100;5;1;3;завершена;а;+\r\n"
        << false;
    QTest::newRow("state without the run's columns")
        << Bom + FixedHeader + ";Ответ 1;Итог 1" + StateHeader + "\r\n" + start + "1;1;100;5;а;+;завершена\r\n"
        << false;
}

void TestResultRecord::stateColumn()
{
    QFETCH(std::string, bytes);
    QFETCH(bool, record);
    const auto read = ParseResultRecord(bytes);
    QCOMPARE(bool(read), record);
    if (!read)
        return;
    // Written again, it gains the fingerprint's column, empty.
    std::string again = bytes;
    again.replace(again.find(StateHeader + "\r\n"), StateHeader.size(), TailHeader);
    again.insert(again.size() - 2, ";");
    QCOMPARE(QString::fromStdString(ResultRecordBytes(*read)), QString::fromStdString(again));
}

void TestResultRecord::fileName_data()
{
    QTest::addColumn<std::string>("unique");
    QTest::addColumn<std::string>("login");
    QTest::addColumn<std::string>("host");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << std::string("k3j9x2m4q7w8p5z1") << std::string("student")
                           << std::string("pc-12")
                           << QStringLiteral("2026-03-05_09-07-01_k3j9x2m4q7w8p5z1_student_pc-12.csv");
    QTest::newRow("login with _") << std::string("0000000000000000") << std::string("a_b")
                                  << std::string("h")
                                  << QStringLiteral("2026-03-05_09-07-01_0000000000000000_a_b_h.csv");
    QTest::newRow("reduced") << std::string("a/../b") << std::string("../ma ria$")
                             << std::string("class.school.local")
                             << QStringLiteral("2026-03-05_09-07-01_ab_maria_classschoollocal.csv");
    QTest::newRow("nothing left") << std::string() << std::string("ученик") << std::string("")
                                  << QStringLiteral("2026-03-05_09-07-01_-_-_-.csv");
}

void TestResultRecord::fileName()
{
    QFETCH(std::string, unique);
    QFETCH(std::string, login);
    QFETCH(std::string, host);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(ResultFileName("2026-03-05_09-07-01", unique, login, host)),
             expected);
}

// Windows' rules for a name in a folder: none of <>:"/\\|? * or control
// characters, no device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9) before
// the first dot, no dot or space at the end.
static bool ValidWindowsName(const std::string& name)
{
    if (name.empty() || name.back() == '.' || name.back() == ' ')
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 32 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            return false;
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (char& c : base)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    static const std::set<std::string> Devices = {
        "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8",
        "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    return !Devices.contains(base);
}

void TestResultRecord::fileNameValidOnWindows_data()
{
    QTest::addColumn<std::string>("login");
    QTest::addColumn<std::string>("host");
    QTest::newRow("device names") << std::string("CON") << std::string("NUL");
    QTest::newRow("device names with ends") << std::string("com1.txt") << std::string("LPT9 ");
    QTest::newRow("reserved characters") << std::string("a<b>c:d\"e") << std::string("f/g\\h|i?j*k");
    QTest::newRow("trailing dot and space") << std::string("ученик. ") << std::string("pc.");
    QTest::newRow("control characters") << std::string("a\tb\nc") << std::string("\x01\x7f");
    QTest::newRow("nothing") << std::string() << std::string();
}

void TestResultRecord::fileNameValidOnWindows()
{
    QFETCH(std::string, login);
    QFETCH(std::string, host);
    for (const std::string unique : {"k3j9x2m4q7w8p5z1", "0123456789abcdef", "con", "nul"}) {
        const std::string name = ResultFileName("2026-03-05_09-07-01", unique, login, host);
        QVERIFY2(ValidWindowsName(name), name.c_str());
        QVERIFY2(IsResultFileName(name), name.c_str());
    }
}

void TestResultRecord::percentage_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<double>("expected");  // negative: not a percentage
    QTest::newRow("whole") << std::string("70") << 70.0;
    QTest::newRow("comma") << std::string("66,6666666666667") << 66.6666666666667;
    QTest::newRow("point") << std::string("33.3333333333333") << 33.3333333333333;
    QTest::newRow("hundred") << std::string("100") << 100.0;
    QTest::newRow("zero") << std::string("0") << 0.0;
    QTest::newRow("fifteen digits") << std::string("0,333333333333333") << 0.333333333333333;
    QTest::newRow("exponent") << std::string("1e-05") << -1.0;
    QTest::newRow("exponent within range") << std::string("1e2") << -1.0;
    QTest::newRow("over 100") << std::string("100,5") << -1.0;
    QTest::newRow("sixteen digits") << std::string("0,3333333333333333") << -1.0;
    QTest::newRow("leading separator") << std::string(",5") << -1.0;
    QTest::newRow("trailing separator") << std::string("5.") << -1.0;
    QTest::newRow("plus sign") << std::string("+5") << -1.0;
    QTest::newRow("hexadecimal") << std::string("0x10") << -1.0;
    QTest::newRow("empty") << std::string() << -1.0;
    QTest::newRow("word") << std::string("сто") << -1.0;
    QTest::newRow("negative") << std::string("-5") << -1.0;
    QTest::newRow("two separators") << std::string("1,2,3") << -1.0;
    QTest::newRow("trailing text") << std::string("50%") << -1.0;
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
        QCOMPARE(*value, expected);
    }
}

void TestResultRecord::sortableStamp()
{
    QCOMPARE(QString::fromStdString(SortableStamp(TestRecord())), QStringLiteral("20260305090701"));
    QVERIFY(SortableStamp(TestRecord()) < SortableStamp(CheckRecord()));
}

void TestResultRecord::isResultFileName_data()
{
    QTest::addColumn<std::string>("name");
    QTest::addColumn<bool>("expected");
    const std::string stamp = "2026-03-05_09-07-01";
    // Names written before the unique part, still read.
    QTest::newRow("plain") << stamp + "_student_pc-12.csv" << true;
    QTest::newRow("second attempt") << stamp + "_student_pc-12_2.csv" << true;
    QTest::newRow("login and host with _") << stamp + "_a_b_h_10.csv" << true;
    QTest::newRow("login beginning with _") << stamp + "__apt_pc.csv" << true;
    QTest::newRow("nothing left of either") << stamp + "_-_-.csv" << true;
    QTest::newRow("as written") << ResultFileName(stamp, "k3j9x2m4q7w8p5z1", "student", "pc-12")
                                << true;
    QTest::newRow("as written, reduced")
        << ResultFileName(stamp, "k3j9x2m4q7w8p5z1", "../ma ria$", "class.school.local") << true;
    QTest::newRow("as written, nothing kept") << ResultFileName(stamp, "", "ученик", "") << true;
    QTest::newRow("as written, login and host with _")
        << ResultFileName(stamp, "0123456789abcdef", "a_b", "h_1") << true;
    QTest::newRow("last second of a year") << std::string("2026-12-31_23-59-59_u_h.csv") << true;
    QTest::newRow("longest name") << stamp + "_u_" + std::string(255 - 26, 'h') + ".csv" << true;
    // Hidden and temporary names.
    QTest::newRow("the writer's temporary name") << std::string(".tskA1b2C3d4") << false;
    QTest::newRow("the journal's temporary name") << std::string(".rec0123456789ab") << false;
    QTest::newRow("hidden record") << "." + stamp + "_student_pc.csv" << false;
    QTest::newRow("editor backup") << stamp + "_student_pc.csv~" << false;
    QTest::newRow("partial download") << stamp + "_student_pc.csv.part" << false;
    QTest::newRow("lock file") << ".~lock." + stamp + "_student_pc.csv#" << false;
    // Other extensions.
    QTest::newRow("capital extension") << stamp + "_student_pc.CSV" << false;
    QTest::newRow("text") << stamp + "_student_pc.txt" << false;
    QTest::newRow("task file") << stamp + "_student_pc.zdn" << false;
    QTest::newRow("no extension") << stamp + "_student_pc" << false;
    QTest::newRow("twice") << stamp + "_student_pc.csv.csv" << false;
    // Lengths no record name has.
    QTest::newRow("empty") << std::string() << false;
    QTest::newRow("extension only") << std::string(".csv") << false;
    QTest::newRow("stamp only") << stamp + ".csv" << false;
    QTest::newRow("no host") << stamp + "_student.csv" << false;
    QTest::newRow("empty host") << stamp + "_student_.csv" << false;
    QTest::newRow("empty login") << stamp + "__pc.csv" << false;
    QTest::newRow("short month") << std::string("2026-3-05_09-07-01_u_h.csv") << false;
    QTest::newRow("five-digit year") << std::string("20260-03-05_09-07-01_u_h.csv") << false;
    QTest::newRow("short hour") << std::string("2026-03-05_9-07-01_u_h.csv") << false;
    QTest::newRow("past NAME_MAX") << stamp + "_u_" + std::string(256 - 26, 'h') + ".csv" << false;
    // Names that only look like one.
    QTest::newRow("table saved beside") << std::string("итог.csv") << false;
    QTest::newRow("month 13") << std::string("2026-13-05_09-07-01_u_h.csv") << false;
    QTest::newRow("day 0") << std::string("2026-03-00_09-07-01_u_h.csv") << false;
    QTest::newRow("hour 24") << std::string("2026-03-05_24-07-01_u_h.csv") << false;
    QTest::newRow("colons in the time") << std::string("2026-03-05_09:07:01_u_h.csv") << false;
    QTest::newRow("space for _") << std::string("2026-03-05 09-07-01_u_h.csv") << false;
    QTest::newRow("dots in the date") << std::string("05.03.2026_09-07-01_u_h.csv") << false;
    QTest::newRow("words before") << "копия " + stamp + "_u_h.csv" << false;
    QTest::newRow("Cyrillic login") << stamp + "_ученик_pc.csv" << false;
    QTest::newRow("space in login") << stamp + "_stu dent_pc.csv" << false;
    QTest::newRow("dot in host") << stamp + "_u_pc.school.csv" << false;
    QTest::newRow("path") << stamp + "_u_../h.csv" << false;
    QTest::newRow("fullwidth digits") << std::string("２０２６-03-05_09-07-01_u_h.csv") << false;
}

void TestResultRecord::isResultFileName()
{
    QFETCH(std::string, name);
    QFETCH(bool, expected);
    QCOMPARE(IsResultFileName(name), expected);
}

QTEST_GUILESS_MAIN(TestResultRecord)


// The task file's fingerprint, the last column: written as it is, read back;
// a record from before it was kept reads without one; anything but 64
// lowercase hexadecimal digits or nothing makes the file no record.
void TestResultRecord::fingerprintColumn_data()
{
    const std::string sha = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    const std::string start = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;1;3;а;+;завершена";
    const std::string header = Bom + RunHeader + ";Ответ 1;Итог 1";
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<bool>("record");
    QTest::addColumn<std::string>("fingerprint");
    QTest::newRow("fingerprint") << header + TailHeader + "\r\n" + start + ";" + sha + "\r\n" << true << sha;
    QTest::newRow("none") << header + TailHeader + "\r\n" + start + ";\r\n" << true << std::string();
    QTest::newRow("before it was kept") << header + StateHeader + "\r\n" + start + "\r\n" << true << std::string();
    std::string upper = sha;
    std::ranges::transform(upper, upper.begin(), [](char c) { return char(std::toupper(c)); });
    QTest::newRow("capitals") << header + TailHeader + "\r\n" + start + ";" + upper + "\r\n" << false << std::string();
    QTest::newRow("one digit short")
        << header + TailHeader + "\r\n" + start + ";" + sha.substr(1) + "\r\n" << false << std::string();
    QTest::newRow("one digit more") << header + TailHeader + "\r\n" + start + ";" + sha + "0\r\n" << false << std::string();
    QTest::newRow("no digit") << header + TailHeader + "\r\n" + start + ";" + sha.substr(1) + "g\r\n" << false
                              << std::string();
    QTest::newRow("space") << header + TailHeader + "\r\n" + start + "; \r\n" << false << std::string();
}

void TestResultRecord::fingerprintColumn()
{
    QFETCH(std::string, bytes);
    QFETCH(bool, record);
    QFETCH(std::string, fingerprint);
    const auto read = ParseResultRecord(bytes);
    QCOMPARE(read.has_value(), record);
    if (!read)
        return;
    QCOMPARE(raw(read->taskFingerprint), raw(fingerprint));
    if (bytes.find("SHA-256") != std::string::npos)
        QCOMPARE(raw(ResultRecordBytes(*read)), raw(bytes));
}

// The results window's reasons go last in its saved tables, quoted where
// they hold a ";", never into a record.
void TestResultRecord::tableWithChecks()
{
    const std::vector<std::string> checks = {"дата в будущем; меньше секунды на вопрос", ""};
    QCOMPARE(raw(ResultTableBytes({TestRecord(), TestRecord()}, &checks)),
             raw(Bom + RunHeader + ";Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3" + TailHeader + ";Проверка\r\n"
                 "05.03.2026;09:07:01;Иванова Мария;класс-3;student;физика.zdn;Тест;3;2;"
                 "66,6666666666667;3;1 2 3;0;а;+;;-;г;+;завершена;;\"дата в будущем; меньше секунды на вопрос\"\r\n"
                 "05.03.2026;09:07:01;Иванова Мария;класс-3;student;физика.zdn;Тест;3;2;"
                 "66,6666666666667;3;1 2 3;0;а;+;;-;г;+;завершена;;\r\n"));
    QVERIFY(!ParseResultRecord(ResultTableBytes({TestRecord()}, &checks)));
}

#include "tst_resultrecord.moc"
