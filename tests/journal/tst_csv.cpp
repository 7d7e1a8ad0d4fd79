// Tests of the CSV every journal table is written in: fields quoted where
// they must be, bytes read back into rows or refused, and the apostrophe
// before a text a spreadsheet would run as a formula.
#include "Csv.h"

#include <QtTest>

#include <string>

using namespace journal;

// Lets the data tables have std::string columns, so that bytes such as a bare carriage return go
// through addColumn and QFETCH unchanged.
Q_DECLARE_METATYPE(std::string)

namespace {

const std::string Bom = "\xEF\xBB\xBF";

// Comparing as QByteArray makes a failed QCOMPARE print the bytes, line ends and byte order mark
// included. The length is passed on, so a zero byte would not cut the text.
QByteArray raw(const std::string& bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

// Rows as the tables below write them: each row its fields joined by "|".
QStringList Described(const std::vector<CsvRow>& rows)
{
    // Two empty fields give "|" and one empty field gives "", so the number of fields can still be
    // seen. The tables have no "|" inside a field, since it could not be told from a joint.
    QStringList described;
    for (const CsvRow& row : rows) {
        QStringList fields;
        for (const std::string& field : row)
            fields << QString::fromStdString(field);
        described << fields.join(QLatin1Char('|'));
    }
    return described;
}

}  // namespace

// Each _data slot fills the table for the slot of the same name, which then runs once per row.
class TestCsv : public QObject {
    Q_OBJECT

private slots:
    void field_data();
    void field();
    void rows();
    void parsed_data();
    void parsed();
    void guarded_data();
    void guarded();
    void unguardedAsRead_data();
    void unguardedAsRead();
};

// One field as it stands in a line, and read back as it was.
void TestCsv::field_data()
{
    QTest::addColumn<std::string>("field");
    QTest::addColumn<std::string>("written");
    QTest::newRow("plain") << std::string("Иванов") << std::string("Иванов");
    QTest::newRow("empty") << std::string() << std::string();
    // Spaces at either end are part of the field and need no quotes.
    QTest::newRow("spaces kept") << std::string(" a b ") << std::string(" a b ");
    // The separator is a semicolon, so a decimal comma can stand unquoted.
    QTest::newRow("comma") << std::string("66,7") << std::string("66,7");
    // Writing a field adds or removes no apostrophe. That is the separate work of GuardedText and
    // Unguarded.
    QTest::newRow("apostrophe") << std::string("'=1") << std::string("'=1");
    QTest::newRow("separator") << std::string("x;y") << std::string("\"x;y\"");
    // Each inner quote is doubled and the whole is quoted, so the three quotes at the end are one
    // doubled quote and the closing one.
    QTest::newRow("quote") << std::string("Пётр \"Петя\"") << std::string("\"Пётр \"\"Петя\"\"\"");
    QTest::newRow("lone quote") << std::string("\"") << std::string("\"\"\"\"");
    QTest::newRow("line end") << std::string("два\r\nслова") << std::string("\"два\r\nслова\"");
    QTest::newRow("line feed") << std::string("a\nb") << std::string("\"a\nb\"");
    // Quoted although it is only half a line end, because a bare carriage return is refused when
    // read back.
    QTest::newRow("carriage return") << std::string("a\rb") << std::string("\"a\rb\"");
}

void TestCsv::field()
{
    QFETCH(std::string, field);
    QFETCH(std::string, written);
    QCOMPARE(raw(CsvBytes({{field}})), raw(Bom + written + "\r\n"));
    // The field is put between two neighbours, so one that runs over its separator or swallows the
    // next field is noticed.
    const auto read = ParseCsv(CsvBytes({{"a", field, "b"}}));
    QVERIFY(read);
    QCOMPARE(read->size(), std::size_t(1));
    QCOMPARE(read->front(), (CsvRow{"a", field, "b"}));
}

// A table: the byte order mark once, CR LF after every line, and rows of
// any length read back as written.
void TestCsv::rows()
{
    // The rows differ in length on purpose, and the last one, two empty fields, is written as a
    // lone ";".
    const std::vector<CsvRow> table = {{"Вопрос", "Задан", "Процент"}, {"1", "3", "66,67"}, {"x;y"}, {"", ""}};
    const std::string bytes = CsvBytes(table);
    QCOMPARE(raw(bytes), raw(Bom + "Вопрос;Задан;Процент\r\n1;3;66,67\r\n\"x;y\"\r\n;\r\n"));
    // Compared with an optional, so a refused text fails as well as a wrong row.
    QCOMPARE(ParseCsv(bytes), std::optional(table));
    std::string appended = "начало";
    // The row is added behind what is already there, without a byte order mark, as needed for
    // lines after the first.
    AppendCsvRow(appended, table[2]);
    QCOMPARE(raw(appended), raw("начало\"x;y\"\r\n"));
    // No rows still give the byte order mark, so even an empty table is marked as UTF-8.
    QCOMPARE(raw(CsvBytes({})), raw(Bom));
}

// Bytes read into rows ("<none>": no CSV at all).
void TestCsv::parsed_data()
{
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<QStringList>("rows");
    // Keeps a refused text apart from one that is read but has no rows, which gives an empty list.
    const QStringList none{QStringLiteral("<none>")};
    QTest::newRow("nothing") << std::string() << QStringList();
    QTest::newRow("byte order mark alone") << Bom << QStringList();
    QTest::newRow("one line") << Bom + "a;b\r\n" << QStringList{"a|b"};
    QTest::newRow("no byte order mark") << std::string("a;b\r\n") << QStringList{"a|b"};
    // The last line counts as a row even when the file ends without a line end.
    QTest::newRow("no last line end") << std::string("a;b\r\nc") << QStringList{"a|b", "c"};
    QTest::newRow("bare line feeds") << std::string("a\nb\n") << QStringList{"a", "b"};
    // A separator at the end opens one more field, which is empty.
    QTest::newRow("empty last field") << std::string("a;\r\n") << QStringList{"a|"};
    // A blank line is not dropped: it is a row with one empty field.
    QTest::newRow("blank line") << std::string("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    QTest::newRow("quoted line end") << std::string("\"a\r\nb\";c\r\n") << QStringList{"a\r\nb|c"};
    QTest::newRow("doubled quotes") << std::string("\"say \"\"hi\"\"\"\r\n") << QStringList{"say \"hi\""};
    QTest::newRow("empty quoted field") << std::string("\"\";x") << QStringList{"|x"};
    // The mark is taken off only at the very start; later on it is part of the field.
    QTest::newRow("byte order mark inside") << std::string("a\r\n") + Bom + "b" << QStringList{"a", QString::fromStdString(Bom + "b")};
    QTest::newRow("unclosed quote") << std::string("\"a;b\r\n") << none;
    // A quote may open a field only as its first character.
    QTest::newRow("quote inside a field") << std::string("a\"b;c\r\n") << none;
    QTest::newRow("text after a closing quote") << std::string("\"a\"b;c\r\n") << none;
    // The two quotes at the end stand for one quote in the text, so the field was never closed.
    QTest::newRow("closing quote doubled at the end") << std::string("\"a\"\"") << none;
    QTest::newRow("bare carriage return") << std::string("a\rb\r\n") << none;
}

void TestCsv::parsed()
{
    QFETCH(std::string, bytes);
    QFETCH(QStringList, rows);
    const auto read = ParseCsv(bytes);
    QCOMPARE(read ? Described(*read) : QStringList{QStringLiteral("<none>")}, rows);
}

// A text that a spreadsheet would run as a formula goes behind an
// apostrophe, and reads back as it was.
void TestCsv::guarded_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("field");
    QTest::newRow("equals") << std::string("=1+1") << std::string("'=1+1");
    QTest::newRow("plus") << std::string("+7 900") << std::string("'+7 900");
    QTest::newRow("minus") << std::string("-1") << std::string("'-1");
    QTest::newRow("at") << std::string("@SUM(A1)") << std::string("'@SUM(A1)");
    QTest::newRow("tab") << std::string("\tx") << std::string("'\tx");
    QTest::newRow("carriage return") << std::string("\rx") << std::string("'\rx");
    // A text that starts with an apostrophe gets another one. Otherwise Unguarded could not tell
    // the user's apostrophe from the guard.
    QTest::newRow("apostrophe") << std::string("'x") << std::string("''x");
    QTest::newRow("lone apostrophe") << std::string("'") << std::string("''");
    // Only the first character decides; a sign further in is harmless to a spreadsheet.
    QTest::newRow("formula inside") << std::string("a=b+c") << std::string("a=b+c");
    QTest::newRow("line feed first") << std::string("\nx") << std::string("\nx");
    QTest::newRow("empty") << std::string() << std::string();
}

void TestCsv::guarded()
{
    QFETCH(std::string, text);
    QFETCH(std::string, field);
    // Both directions are checked, so a change to one function that the other does not follow
    // fails here.
    QCOMPARE(raw(GuardedText(text)), raw(field));
    QCOMPARE(raw(Unguarded(field)), raw(text));
}

// A field no writer guarded keeps its apostrophe.
void TestCsv::unguardedAsRead_data()
{
    QTest::addColumn<std::string>("field");
    QTest::addColumn<std::string>("text");
    // No guarded text looks like this, because a letter needs no guard, so the apostrophe belongs
    // to the text.
    QTest::newRow("before a letter") << std::string("'x") << std::string("'x");
    QTest::newRow("alone") << std::string("'") << std::string("'");
    QTest::newRow("unguarded formula") << std::string("=1") << std::string("=1");
    // The first apostrophe guards the second, and just that one is taken away.
    QTest::newRow("only the first") << std::string("'''") << std::string("''");
}

void TestCsv::unguardedAsRead()
{
    QFETCH(std::string, field);
    QFETCH(std::string, text);
    QCOMPARE(raw(Unguarded(field)), raw(text));
}

QTEST_APPLESS_MAIN(TestCsv)
#include "tst_csv.moc"
