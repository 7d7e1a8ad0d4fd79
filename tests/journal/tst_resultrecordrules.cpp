// Tests of which files the results journal reads as a record: files that
// are no records, records whose fields contradict each other, the counts,
// the run's columns, the state, the task file's fingerprint and the
// percentage texts.
#include "ResultRecord.h"
#include "ResultRecordFiles.h"

#include <QtTest>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

using namespace journal;
using namespace resultrecordtest;

namespace {

// A record file as written now, of `answers` answers, whose values before
// the state are `values`, then the state `state`.
std::string StateRecordFile(int answers, const std::string& values, const std::string& state)
{
    // The column count comes from `answers` alone and is not checked against `values`, so a caller
    // must pass as many answer pairs as it asks for, unless the mismatch is what the row tests.
    // Two answers add ";Ответ 1;Итог 1;Ответ 2;Итог 2", zero adds nothing.
    std::string header = RunHeader;
    for (int k = 1; k <= answers; ++k)
        header += ";Ответ " + std::to_string(k) + ";Итог " + std::to_string(k);
    // The header ends with StateHeader, without the fingerprint's column, so this is the layout
    // from before the fingerprint was kept. `state` goes in verbatim: an empty one still leaves
    // its ";" and so an empty last field.
    return Bom + header + StateHeader + "\r\n" + values + ";" + state + "\r\n";
}

// `questions` answer columns, the first `correct` of them right.
std::string Answers(int questions, int correct)
{
    // Each pair brings its own leading ";", so the result can be appended straight after the
    // seconds. Answers(3, 1) gives ";а;+;б;-;б;-", and no questions give an empty text.
    std::string answers;
    for (int k = 0; k < questions; ++k)
        answers += k < correct ? ";а;+" : ";б;-";
    return answers;
}

// "1 2 … n".
std::string InOrder(int questions)
{
    // The space goes before each number but the first, so no space is left at either end;
    // runColumns_data has rows where such a space alone makes the file no record. InOrder(3) gives
    // "1 2 3".
    std::string numbers;
    for (int k = 1; k <= questions; ++k)
        numbers += (k > 1 ? " " : "") + std::to_string(k);
    return numbers;
}

}  // namespace

// Qt Test pairs a slot with its data by name: `counts_data` runs first and fills the rows, then
// `counts` runs once for each of them. A renamed slot needs its partner renamed too, and the names
// given to QFETCH must match the columns added, types included. The tests share no fields, so
// their order does not matter.
class TestResultRecordRules : public QObject {
    Q_OBJECT

private slots:
    void notRecords_data();
    void notRecords();
    void selfContradictions_data();
    void selfContradictions();
    void consistentRecords_data();
    void consistentRecords();
    void counts_data();
    void counts();
    void runColumns_data();
    void runColumns();
    void stateColumn_data();
    void stateColumn();
    void fingerprintColumn_data();
    void fingerprintColumn();
    void percentage_data();
    void percentage();
};

// Most rows start from one good record with a single question, 13 fields under 13 column names,
// and spoil one thing in it. A new row should do the same, or it may be refused for a reason other
// than the one it is named after.
void TestResultRecordRules::notRecords_data()
{
    QTest::addColumn<std::string>("bytes");
    // The header carries its own line end but no Bom; the rows put the Bom in front themselves.
    const std::string header = FixedHeader + ";Ответ 1;Итог 1\r\n";
    const std::string values = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    QTest::newRow("empty") << std::string();
    QTest::newRow("header only") << Bom + header;
    QTest::newRow("other header") << Bom + "Name;Score\r\nАня;5\r\n";
    QTest::newRow("comma separated") << Bom + "Дата,Время\r\n05.03.2026,09:07:01\r\n";
    // The real header is kept from ";Компьютер" on, so the wrong name stands before it and the
    // number of columns is unchanged. If FixedHeader lost that column name, find() would give npos
    // and substr() would throw.
    QTest::newRow("renamed column")
        << Bom + "Дата;Время;Ученица" + header.substr(header.find(";Компьютер")) + values;
    QTest::newRow("answer columns out of order")
        << Bom + FixedHeader + ";Итог 1;Ответ 1\r\n" + values;
    // Two fields more than `values`: after the grade 5 come the question number 1 and the 5
    // seconds, then the answer.
    const std::string runValues = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;1;5;а;+\r\n";
    QTest::newRow("run's columns out of order")
        << Bom + FixedHeader + ";Время, с;Вопросы;Ответ 1;Итог 1\r\n" + runValues;
    // The question numbers and the time belong together: a header with one of the two columns is
    // refused even though the values fit it.
    QTest::newRow("order without time")
        << Bom + FixedHeader + ";Вопросы;Ответ 1;Итог 1\r\n"
               "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;1;а;+\r\n";
    QTest::newRow("run's columns after the answers")
        << Bom + FixedHeader + ";Ответ 1;Итог 1;Вопросы;Время, с\r\n"
               "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+;1;5\r\n";
    // Here the values are good and the header is good, but 15 fields stand under 13 names.
    QTest::newRow("run's values, old header") << Bom + header + runValues;
    QTest::newRow("field missing")
        << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а\r\n";
    // The last two bytes of `values` are its "\r\n"; they are cut so that the extra field lands on
    // the same line instead of starting a new one.
    QTest::newRow("field too many") << Bom + header + values.substr(0, values.size() - 2) + ";x\r\n";
    // Either value line would be a record by itself. A file holds one record, so the second line
    // is enough to refuse it.
    QTest::newRow("two value lines") << Bom + header + values + values;
    QTest::newRow("blank line after") << Bom + header + values + "\r\n";
    QTest::newRow("bad date") << Bom + header + "2026-03-05;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    QTest::newRow("month 13") << Bom + header + "05.13.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    QTest::newRow("bad time") << Bom + header + "05.03.2026;9:07;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    QTest::newRow("count not a number") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;один;1;100;5;а;+\r\n";
    // One answer pair stands under one pair of columns, but the record claims two questions.
    // Without a state column the run counts as finished, so both numbers have to be equal.
    QTest::newRow("count unlike columns") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;2;1;100;5;а;+\r\n";
    QTest::newRow("more correct than asked") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;2;100;5;а;+\r\n";
    QTest::newRow("percentage not a number") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;сто;5;а;+\r\n";
    QTest::newRow("outcome not + or -") << Bom + header + "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;а;да\r\n";
    // The quote opens before the name and is never closed, so the separators and the line end
    // after it are all still inside the field.
    QTest::newRow("unclosed quote") << Bom + header + "05.03.2026;09:07:01;\"Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    QTest::newRow("quote inside field") << Bom + header + "05.03.2026;09:07:01;А\"ня;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
    QTest::newRow("text after closing quote") << Bom + header + "05.03.2026;09:07:01;\"Аня\"x;pc;u;t.zdn;Тест;1;1;100;5;а;+\r\n";
}

void TestResultRecordRules::notRecords()
{
    QFETCH(std::string, bytes);
    QVERIFY(!ParseResultRecord(bytes));
}

// Records whose fields do not agree with each other, or name what does not
// exist, are no records: the results window would show and average them.
void TestResultRecordRules::selfContradictions_data()
{
    // The number given to RecordFile equals the answer pairs in the values in each row, so the
    // header fits and the refusal has to come from the values themselves.
    QTest::addColumn<std::string>("bytes");
    const std::string start = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;";
    QTest::newRow("none right, yet 100 %") << RecordFile(2, start + "Тест;2;0;100;5;а;-;б;-");
    QTest::newRow("all right, yet 0 %") << RecordFile(2, start + "Тест;2;2;0;1;а;+;б;+");
    // 1e2 is 100, the right percentage for 1 of 1, so only its notation can refuse it. The same
    // holds for 0E0 with 0 of 1 below.
    QTest::newRow("exponent") << RecordFile(1, start + "Тест;1;1;1e2;5;а;+");
    QTest::newRow("huge exponent") << RecordFile(1, start + "Тест;1;1;1e+300;5;а;+");
    QTest::newRow("zero with exponent") << RecordFile(1, start + "Тест;1;0;0E0;1;а;-");
    QTest::newRow("nine with exponent") << RecordFile(1, start + "Тест;1;1;9e99;5;а;+");
    QTest::newRow("over 100") << RecordFile(1, start + "Тест;1;1;101;5;а;+");
    // One of three is 33,333…, which at fifteen digits ends in 3. This text has the right length
    // and is off by one in its last digit.
    QTest::newRow("rounded the wrong way") << RecordFile(3, start + "Тест;3;1;33,3333333333334;2;а;+;б;-;в;-");
    // The value is rightly rounded, but 2 digits before the separator and 14 after it make
    // sixteen, one more than the fifteen that are accepted.
    QTest::newRow("sixteen digits") << RecordFile(3, start + "Тест;3;1;33,33333333333333;2;а;+;б;-;в;-");
    // Two of three is 66,666…, which rounds up to a final 7 at this length. Compare "66,67" in
    // consistentRecords_data: fewer digits are accepted as long as they are rounded.
    QTest::newRow("cut, not rounded") << RecordFile(3, start + "Тест;3;2;66,6666666666666;3;а;+;б;+;в;-");
    QTest::newRow("separator without decimals") << RecordFile(2, start + "Тест;2;1;50,;3;а;+;б;-");
    // Read as a number, ",5e2" would be 50, the right value for 1 of 2, so a check of the value
    // alone would let it through.
    QTest::newRow("decimals without a whole part") << RecordFile(2, start + "Тест;2;1;,5e2;3;а;+;б;-");
    QTest::newRow("space") << RecordFile(2, start + "Тест;2;1; 50;3;а;+;б;-");
    QTest::newRow("plus signs unlike the count") << RecordFile(2, start + "Тест;2;1;50;3;а;+;б;+");
    QTest::newRow("no plus for a right answer") << RecordFile(2, start + "Тест;2;1;50;3;а;-;б;-");
    // Zero questions, zero right and no answer columns agree with each other, so this needs a rule
    // of its own: a run has at least one question.
    QTest::newRow("no questions") << RecordFile(0, start + "Тест;0;0;0;1");
    QTest::newRow("unknown kind") << RecordFile(1, start + "Экзамен;1;1;100;5;а;+");
    QTest::newRow("kind in small letters") << RecordFile(1, start + "тест;1;1;100;5;а;+");
    // Grades are a single digit from 1 to 5; this row and the next stand just outside each end.
    QTest::newRow("grade 6") << RecordFile(1, start + "Тест;1;1;100;6;а;+");
    QTest::newRow("grade 0") << RecordFile(1, start + "Тест;1;0;0;0;а;-");
    QTest::newRow("grade a letter") << RecordFile(1, start + "Тест;1;1;100;A;а;+");
    QTest::newRow("grade of two digits") << RecordFile(1, start + "Тест;1;1;100;55;а;+");
    QTest::newRow("no grade") << RecordFile(1, start + "Тест;1;1;100;;а;+");
    // Everything after the time, with a leading ";", so each row below changes only the date or
    // the time of a good record.
    const std::string rest = ";Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+";
    QTest::newRow("31 February") << RecordFile(1, "31.02.2026;09:07:01" + rest);
    QTest::newRow("29 February of a common year") << RecordFile(1, "29.02.2025;09:07:01" + rest);
    // 1900 divides by 4 and by 100 but not by 400, so it had no 29 February; 2000 divides by 400
    // and its row in consistentRecords_data is accepted.
    QTest::newRow("29 February 1900") << RecordFile(1, "29.02.1900;09:07:01" + rest);
    QTest::newRow("31 April") << RecordFile(1, "31.04.2026;09:07:01" + rest);
    QTest::newRow("day 0") << RecordFile(1, "00.03.2026;09:07:01" + rest);
    QTest::newRow("year 0") << RecordFile(1, "01.01.0000;09:07:01" + rest);
    // A leap second's 60 is refused as well: seconds end at 59.
    QTest::newRow("second 60") << RecordFile(1, "05.03.2026;23:59:60" + rest);
    QTest::newRow("hour 24") << RecordFile(1, "05.03.2026;24:00:00" + rest);
}

void TestResultRecordRules::selfContradictions()
{
    QFETCH(std::string, bytes);
    QVERIFY(!ParseResultRecord(bytes));
}

// Records as the player writes them, under either locale, and the edges of
// the calendar.
void TestResultRecordRules::consistentRecords_data()
{
    // These rows are the accepted side of the limits in selfContradictions_data. A rule made
    // stricter shows up here, one made looser shows up there.
    QTest::addColumn<std::string>("bytes");
    const std::string start = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;";
    QTest::newRow("1 of 3") << RecordFile(3, start + "Тест;3;1;33,3333333333333;2;а;+;б;-;в;-");
    // The decimal point is accepted as well as the comma, and the digits are judged in the same
    // way with either.
    QTest::newRow("2 of 3, point") << RecordFile(3, start + "Тест;3;2;66.6666666666667;3;а;+;б;+;в;-");
    QTest::newRow("0 of 2") << RecordFile(2, start + "Проверочная работа;2;0;0;1;x;-;y;-");
    QTest::newRow("2 of 2") << RecordFile(2, start + "Проверочная работа;2;2;100;5;x;+;y;+");
    // Seven answers are empty and marked "-": a question left without a text still has its pair of
    // columns and counts as wrong. 1 of 8 is exactly 12,5, so nothing is rounded.
    QTest::newRow("1 of 8") << RecordFile(8, start + "Тест;8;1;12,5;1;а;+;;-;;-;;-;;-;;-;;-;;-");
    QTest::newRow("1 of 7") << RecordFile(7, start + "Тест;7;1;14,2857142857143;1;а;+;;-;;-;;-;;-;;-;;-");
    QTest::newRow("rounded to fewer digits") << RecordFile(3, start + "Тест;3;2;66,67;3;а;+;б;+;в;-");
    // Zeros after the separator are fine, but the separator alone, as in "50,", is refused.
    QTest::newRow("zeros after the separator") << RecordFile(2, start + "Тест;2;1;50,000;3;а;+;б;-");
    const std::string rest = ";Аня;pc;u;t.zdn;Тест;1;1;100;5;а;+";
    QTest::newRow("29 February 2024") << RecordFile(1, "29.02.2024;09:07:01" + rest);
    QTest::newRow("29 February 2000") << RecordFile(1, "29.02.2000;09:07:01" + rest);
    // The last and the first moment a record can bear in these tests: four digits of year end at
    // 9999, and year 0 is refused.
    QTest::newRow("31 December, last second") << RecordFile(1, "31.12.9999;23:59:59" + rest);
    QTest::newRow("1 January, midnight") << RecordFile(1, "01.01.0001;00:00:00" + rest);
}

void TestResultRecordRules::consistentRecords()
{
    QFETCH(std::string, bytes);
    QVERIFY(ParseResultRecord(bytes));
}

// "Вопросов" and "Верно" in digits as the writer writes them: no sign, no
// leading zero, though "0" itself is a number.
void TestResultRecordRules::counts_data()
{
    // The counts are texts rather than numbers, so that a row can hold a form such as "01" that an
    // int could not keep.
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

void TestResultRecordRules::counts()
{
    QFETCH(std::string, questions);
    QFETCH(std::string, correct);
    QFETCH(bool, record);
    // "01" is taken as one right answer, so the percentage, grade and sign that follow agree with
    // what it means and the leading zero is the only thing wrong. "00" and the empty text likewise
    // get the fields of a wrong answer.
    const bool right = correct == "1" || correct == "01";
    const std::string values = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;" + questions + ";" + correct + ";"
                             + (right ? "100;5;а;+" : "0;1;а;-");
    QCOMPARE(bool(ParseResultRecord(RecordFile(1, values))), record);
}

// The run's columns of a record: what the player writes reads, anything
// else makes the file no record.
void TestResultRecordRules::runColumns_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<std::string>("asked");
    QTest::addColumn<std::string>("seconds");
    QTest::addColumn<bool>("record");
    QTest::newRow("in order") << 3 << std::string("1 2 3") << std::string("0") << true;
    QTest::newRow("shuffled") << 3 << std::string("3 1 2") << std::string("95") << true;
    // The numbers are positions in the task file, not in the run, so a run of 3 questions may name
    // number 225.
    QTest::newRow("a part of a longer file") << 3 << std::string("225 17 4") << std::string("95") << true;
    // The longest time is still accepted; one second more is refused further down.
    QTest::newRow("a week") << 1 << std::string("1") << std::to_string(LongestRunSeconds) << true;
    QTest::newRow("all of a longer file") << 300 << InOrder(300) << std::string("3600") << true;
    // The insert puts a space before "1 2 … 299", which gives "300 1 2 … 299": 300 different
    // numbers in an order other than the file's.
    QTest::newRow("the last of a longer file first")
        << 300 << "300" + InOrder(299).insert(0, " ") << std::string("3600") << true;
    // The question numbers.
    QTest::newRow("none") << 1 << std::string() << std::string("5") << false;
    QTest::newRow("fewer than asked") << 3 << std::string("1 2") << std::string("5") << false;
    QTest::newRow("more than asked") << 2 << std::string("1 2 3") << std::string("5") << false;
    // Three numbers for three answers, so the count is right and only the repeated 1 is wrong.
    QTest::newRow("twice") << 3 << std::string("1 2 1") << std::string("5") << false;
    QTest::newRow("zero") << 2 << std::string("0 1") << std::string("5") << false;
    QTest::newRow("a part of a file of more than 225")
        << 3 << std::string("1 2 226") << std::string("5") << true;
    QTest::newRow("a part of a very long file") << 2 << std::string("2147483647 9") << std::string("5") << true;
    // There are 300 different numbers here, but 301 is beyond the run's 300 questions. The short
    // run above may name 226 with its 3 questions, so this limit does not hold for runs of each
    // length.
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
    // 4294967298 is 2^32 + 2. Cut to 32 bits it would become 2, and "1 2" is a good order for this
    // run, so the overflow has to be noticed and not wrapped.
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

// Each row becomes a run with all answers right, so the counts, the 100 % and the signs agree and
// only the two run columns can decide. Three questions, "3 1 2" and "95" give "…;3;3;100;5;3 1
// 2;95;а;+;а;+;а;+".
void TestResultRecordRules::runColumns()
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
    // The refused rows stop here: `read` is empty for them, and std::stoi below would throw on the
    // row without a time.
    if (!record)
        return;
    // The numbers are joined again in the order they were read, so the comparison catches a lost
    // number as well as a changed order.
    std::string numbers;
    for (const int number : read->asked)
        numbers += (numbers.empty() ? "" : " ") + std::to_string(number);
    QCOMPARE(raw(numbers), raw(asked));
    QCOMPARE(read->seconds, std::optional<int>(std::stoi(seconds)));
}

// The state after the answers: a finished run answered every question, one
// left before its end fewer, and its counts, percentage, "+" and question
// numbers agree with it as a finished one's do.
void TestResultRecordRules::stateColumn_data()
{
    // `start` ends after the kind, so each row goes on with questions, right answers, percentage,
    // grade, question numbers and seconds. The first argument of StateRecordFile is the number of
    // answers given, which may be below the number of questions.
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<bool>("record");
    const std::string start = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;";
    QTest::newRow("finished") << StateRecordFile(2, start + "2;1;50;3;2 1;30;а;+;б;-", "завершена") << true;
    QTest::newRow("left after one of two") << StateRecordFile(1, start + "2;1;50;3;2;30;а;+", "прервана") << true;
    // The percentage counts the whole run: 1 right of 4 questions is 25, though only two were
    // answered.
    QTest::newRow("left after two of four")
        << StateRecordFile(2, start + "4;1;25;1;4 2;30;а;+;б;-", "прервана") << true;
    // The two separators in a row hold the empty list of question numbers; with no answer there is
    // no number, but the 5 seconds are still there.
    QTest::newRow("left before any answer") << StateRecordFile(0, start + "3;0;0;1;;5", "прервана") << true;
    QTest::newRow("a part of a long file left")
        << StateRecordFile(1, start + "3;0;0;1;2147483647;5;б;-", "прервана") << true;
    // A run left early has at least one question unanswered, so two answers to two questions
    // contradict "прервана".
    QTest::newRow("left with every answer")
        << StateRecordFile(2, start + "2;1;50;3;2 1;30;а;+;б;-", "прервана") << false;
    QTest::newRow("finished with fewer answers")
        << StateRecordFile(1, start + "2;1;50;3;2;30;а;+", "завершена") << false;
    QTest::newRow("finished before any answer") << StateRecordFile(0, start + "1;0;0;1;;5", "завершена") << false;
    QTest::newRow("left, no questions") << StateRecordFile(0, start + "0;0;0;1;;5", "прервана") << false;
    // 50 would be 1 right of the 2 answers given, where 1 of the 4 questions makes 25.
    QTest::newRow("left, percentage of the answers given")
        << StateRecordFile(2, start + "4;1;50;3;4 2;30;а;+;б;-", "прервана") << false;
    QTest::newRow("left, plus signs unlike the count")
        << StateRecordFile(2, start + "4;1;25;1;4 2;30;а;+;б;+", "прервана") << false;
    QTest::newRow("left, more right than answers")
        << StateRecordFile(1, start + "4;2;50;3;4;30;а;+", "прервана") << false;
    // The numbers list only answered questions, so two numbers for one answer are refused, even
    // though the run had two questions.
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
    // The value "завершена" is moved along with its column, so each value stands under its own
    // name and only the place of the column is wrong.
    QTest::newRow("state before the answers")
        << Bom + RunHeader + StateHeader + ";Ответ 1;Итог 1\r\n" + start + "1;1;100;5;1;3;завершена;а;+\r\n"
        << false;
    QTest::newRow("state without the run's columns")
        << Bom + FixedHeader + ";Ответ 1;Итог 1" + StateHeader + "\r\n" + start + "1;1;100;5;а;+;завершена\r\n"
        << false;
}

void TestResultRecordRules::stateColumn()
{
    QFETCH(std::string, bytes);
    QFETCH(bool, record);
    const auto read = ParseResultRecord(bytes);
    QCOMPARE(bool(read), record);
    if (!read)
        return;
    // Written again, it gains the fingerprint's column, empty.
    std::string again = bytes;
    // The search includes the line end to find StateHeader at the end of the header line, but only
    // StateHeader's own length is replaced, so the "\r\n" stays. The accepted rows all come from
    // StateRecordFile, which guarantees a match.
    again.replace(again.find(StateHeader + "\r\n"), StateHeader.size(), TailHeader);
    // The last two bytes are the line end, so the ";" goes before it: "завершена\r\n" becomes
    // "завершена;\r\n", with an empty last field.
    again.insert(again.size() - 2, ";");
    QCOMPARE(QString::fromStdString(ResultRecordBytes(*read)), QString::fromStdString(again));
}

// The task file's fingerprint, the last column: written as it is, read back;
// a record from before it was kept reads without one; anything but 64
// lowercase hexadecimal digits or nothing makes the file no record.
void TestResultRecordRules::fingerprintColumn_data()
{
    const std::string sha = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    // This stops after the state without a ";", so a row can add the fingerprint's field or leave
    // it out entirely. `header` stops before the last columns for the same reason.
    const std::string start = "05.03.2026;09:07:01;Аня;pc;u;t.zdn;Тест;1;1;100;5;1;3;а;+;завершена";
    const std::string header = Bom + RunHeader + ";Ответ 1;Итог 1";
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<bool>("record");
    QTest::addColumn<std::string>("fingerprint");
    QTest::newRow("fingerprint") << header + TailHeader + "\r\n" + start + ";" + sha + "\r\n" << true << sha;
    QTest::newRow("none") << header + TailHeader + "\r\n" + start + ";\r\n" << true << std::string();
    QTest::newRow("before it was kept") << header + StateHeader + "\r\n" + start + "\r\n" << true << std::string();
    std::string upper = sha;
    // Only the letters change, the length stays 64, so this row differs from the accepted one in
    // nothing but case.
    std::ranges::transform(upper, upper.begin(), [](char c) { return char(std::toupper(c)); });
    QTest::newRow("capitals") << header + TailHeader + "\r\n" + start + ";" + upper + "\r\n" << false << std::string();
    QTest::newRow("one digit short")
        << header + TailHeader + "\r\n" + start + ";" + sha.substr(1) + "\r\n" << false << std::string();
    QTest::newRow("one digit more") << header + TailHeader + "\r\n" + start + ";" + sha + "0\r\n" << false << std::string();
    // One digit is dropped and a "g" added, which keeps the length at 64: a check of the length
    // alone would accept it.
    QTest::newRow("no digit") << header + TailHeader + "\r\n" + start + ";" + sha.substr(1) + "g\r\n" << false
                              << std::string();
    QTest::newRow("space") << header + TailHeader + "\r\n" + start + "; \r\n" << false << std::string();
}

void TestResultRecordRules::fingerprintColumn()
{
    QFETCH(std::string, bytes);
    QFETCH(bool, record);
    QFETCH(std::string, fingerprint);
    const auto read = ParseResultRecord(bytes);
    QCOMPARE(read.has_value(), record);
    if (!read)
        return;
    QCOMPARE(raw(read->taskFingerprint), raw(fingerprint));
    // A file that has the column must come back byte for byte. One from before it was kept is
    // written again with the added column, so its bytes could not match.
    if (bytes.find("SHA-256") != std::string::npos)
        QCOMPARE(raw(ResultRecordBytes(*read)), raw(bytes));
}

// The texts are tried here without a record around them, so only their form and range count, not
// whether they agree with a number of right answers.
void TestResultRecordRules::percentage_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<double>("expected");  // negative: not a percentage
    QTest::newRow("whole") << std::string("70") << 70.0;
    QTest::newRow("comma") << std::string("66,6666666666667") << 66.6666666666667;
    QTest::newRow("point") << std::string("33.3333333333333") << 33.3333333333333;
    QTest::newRow("hundred") << std::string("100") << 100.0;
    QTest::newRow("zero") << std::string("0") << 0.0;
    // The zero before the separator does not count towards the fifteen digits; the row with one
    // more 3 is refused.
    QTest::newRow("fifteen digits") << std::string("0,333333333333333") << 0.333333333333333;
    QTest::newRow("exponent") << std::string("1e-05") << -1.0;
    // The value would be 100 and within range, so the notation alone refuses it.
    QTest::newRow("exponent within range") << std::string("1e2") << -1.0;
    QTest::newRow("over 100") << std::string("100,5") << -1.0;
    QTest::newRow("sixteen digits") << std::string("0,3333333333333333") << -1.0;
    QTest::newRow("leading separator") << std::string(",5") << -1.0;
    QTest::newRow("trailing separator") << std::string("5.") << -1.0;
    QTest::newRow("plus sign") << std::string("+5") << -1.0;
    // The C library's strtod reads this, "inf", "+5" and exponents as numbers, so a plain
    // conversion is not enough to tell a percentage.
    QTest::newRow("hexadecimal") << std::string("0x10") << -1.0;
    QTest::newRow("empty") << std::string() << -1.0;
    QTest::newRow("word") << std::string("сто") << -1.0;
    QTest::newRow("negative") << std::string("-5") << -1.0;
    QTest::newRow("two separators") << std::string("1,2,3") << -1.0;
    QTest::newRow("trailing text") << std::string("50%") << -1.0;
    QTest::newRow("infinite") << std::string("inf") << -1.0;
}

void TestResultRecordRules::percentage()
{
    QFETCH(std::string, text);
    QFETCH(double, expected);
    const auto value = ParsePercentage(text);
    // The negative value is only a mark for "no percentage" and is never compared with a result.
    // Zero is a percentage, so the test has to be below zero and not "zero or less".
    if (expected < 0) {
        QVERIFY(!value);
    } else {
        QVERIFY(value);
        // QCOMPARE allows doubles a tiny relative difference, so the last binary digits of the
        // conversion do not matter; for the row that expects 0 only an exact 0 passes.
        QCOMPARE(*value, expected);
    }
}

// The tests need no window, so this main creates no GUI application. The moc file has to be
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestResultRecordRules)
#include "tst_resultrecordrules.moc"
