// Tests of the results journal's record: its CSV bytes and a table's,
// reading them back, the columns of older records and the record's stamp.
#include "ResultRecord.h"
#include "ResultRecordFiles.h"

#include <QtTest>

#include <optional>
#include <string>
#include <vector>

using namespace journal;
using namespace resultrecordtest;

namespace {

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

}  // namespace

class TestResultRecord : public QObject {
    Q_OBJECT

private slots:
    void recordBytes_data();
    void recordBytes();
    void readsBack_data();
    void readsBack();
    void tableArrangesAnswersByQuestion();
    void tableWithChecks();
    void formulaFields_data();
    void formulaFields();
    void apostropheOnlyWhereWritten_data();
    void apostropheOnlyWhereWritten();
    void acceptsWithoutBomOrLastLineEnd();
    void runColumnsReadBack();
    void oldRecordsRead();
    void sortableStamp();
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

void TestResultRecord::sortableStamp()
{
    QCOMPARE(QString::fromStdString(SortableStamp(TestRecord())), QStringLiteral("20260305090701"));
    QVERIFY(SortableStamp(TestRecord()) < SortableStamp(CheckRecord()));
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

QTEST_GUILESS_MAIN(TestResultRecord)
#include "tst_resultrecord.moc"
