// Tests of the grade lines: a line as the criteria window writes it and as
// the result window takes it apart, the grading rules with the order of their
// comparisons, and the spans of percentages 0 to 100 they give.
#include "GradeLines.h"

#include <QtTest>

#include <optional>
#include <string>

using namespace taskfile;

namespace {

// Thresholds written as "90 70 50 30", "x" for a text that is not a number.
GradeThresholds Thresholds(const QString& written)
{
    // An entry stays without a value unless its part reads as a number: "90 x 50 30" gives 90,
    // nothing, 50, 30.
    GradeThresholds thresholds;
    const QStringList parts = written.split(QLatin1Char(' '));
    for (int i = 0; i < ComparedThresholdCount; ++i) {
        bool number = false;
        const double value = parts.value(i).toDouble(&number);
        if (number)
            thresholds[std::size_t(i)] = value;
    }
    return thresholds;
}

// Spans written as "90-100:1 0-90:0!2": from, to, the grade line shown and,
// after "!", the line that stopped the rules.
QString Written(const std::vector<GradeSpan>& spans)
{
    QStringList parts;
    for (const GradeSpan& span : spans) {
        QString part = QStringLiteral("%1-%2:%3").arg(span.from).arg(span.to).arg(span.line);
        // A stoppedAt of 0 means the rules ran to their end, and the "!" part is left out.
        if (span.stoppedAt != 0)
            part += QStringLiteral("!%1").arg(span.stoppedAt);
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

// Each test slot is paired with a slot of the same name ending in _data. Qt Test calls that one
// first to fill the table, then runs the test once per row, so a renamed test needs its _data slot
// renamed with it.
class TestGradeLines : public QObject {
    Q_OBJECT

private slots:
    void written_data();
    void written();
    void takenApart_data();
    void takenApart();
    void fault_data();
    void fault();
    void rules_data();
    void rules();
    void spans_data();
    void spans();
};

void TestGradeLines::written_data()
{
    // The texts are QByteArrays, not QStrings, because grade lines are handled as single bytes:
    // "\xE0\xE1\xE2" must come through without any conversion.
    QTest::addColumn<QByteArray>("threshold");
    QTest::addColumn<int>("grade");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("padded") << QByteArray("090") << 5 << QByteArray("090 - 5");
    QTest::newRow("grade 1") << QByteArray("000") << 1 << QByteArray("000 - 1");
    QTest::newRow("100") << QByteArray("100") << 4 << QByteArray("100 - 4");
    // The criteria window stores what was typed, however long.
    QTest::newRow("longer") << QByteArray("1000") << 3 << QByteArray("1000 - 3");
    QTest::newRow("letters") << QByteArray("\xE0\xE1\xE2") << 2 << QByteArray("\xE0\xE1\xE2 - 2");
    QTest::newRow("empty") << QByteArray() << 2 << QByteArray(" - 2");
}

// What the writer writes, the reader takes apart again as it was.
void TestGradeLines::written()
{
    QFETCH(QByteArray, threshold);
    QFETCH(int, grade);
    QFETCH(QByteArray, line);
    // The view borrows the bytes of `threshold`, which lives until the end of the test. Its length
    // is passed along, so nothing depends on a terminating zero.
    const std::string written = GradeLine(std::string_view(threshold.constData(), std::size_t(threshold.size())), grade);
    QCOMPARE(QByteArray::fromStdString(written), line);
    // The reader works by position, so only a threshold of three characters comes back whole. From
    // "1000 - 3" it would take "100" as the threshold and the space at character 7 as the grade.
    if (threshold.size() != 3)
        return;
    QCOMPARE(QByteArray::fromStdString(std::string(GradeThresholdText(written))), threshold);
    QCOMPARE(QByteArray::fromStdString(std::string(GradeText(written))), QByteArray::number(grade));
}

void TestGradeLines::takenApart_data()
{
    // The rows follow from two fixed places: characters 1 to 3 are the threshold and character 7
    // is the grade, whatever stands there. A shorter line gives what it has, down to empty texts.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("threshold");
    QTest::addColumn<QByteArray>("grade");
    QTest::newRow("as written") << QByteArray("090 - 5") << QByteArray("090") << QByteArray("5");
    QTest::newRow("a letter") << QByteArray("070 - A") << QByteArray("070") << QByteArray("A");
    QTest::newRow("longer: character 7 only") << QByteArray("050 - 3rd") << QByteArray("050")
                                              << QByteArray("3");
    // The fourth digit moves the rest one place on, so character 7 is the space before the 5 and
    // the 5 itself is character 8.
    QTest::newRow("four digits") << QByteArray("0905 - 5x") << QByteArray("090") << QByteArray(" ");
    QTest::newRow("led by spaces") << QByteArray("  90 - 5") << QByteArray("  9") << QByteArray(" ");
    QTest::newRow("six characters") << QByteArray("090 - ") << QByteArray("090") << QByteArray();
    // "90 - 5" has six characters. The threshold takes the space after the 90, and there is no
    // character 7 to be the grade.
    QTest::newRow("two digits") << QByteArray("90 - 5") << QByteArray("90 ") << QByteArray();
    QTest::newRow("two characters") << QByteArray("90") << QByteArray("90") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("Windows-1251 bytes") << QByteArray("\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7")
                                        << QByteArray("\xE0\xE1\xE2") << QByteArray("\xE6");
}

void TestGradeLines::takenApart()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, threshold);
    QFETCH(QByteArray, grade);
    const std::string_view text(line.constData(), std::size_t(line.size()));
    const std::string_view thresholdText = GradeThresholdText(text);
    const std::string_view gradeText = GradeText(text);
    // A view into the line has no terminating zero at its own end. Without the explicit size, the
    // copy would run on through the rest of the line.
    QCOMPARE(QByteArray(thresholdText.data(), qsizetype(thresholdText.size())), threshold);
    QCOMPARE(QByteArray(gradeText.data(), qsizetype(gradeText.size())), grade);
}

void TestGradeLines::fault_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("number");  // the grade line's number, 1 to 5
    QTest::addColumn<int>("fault");   // a GradeLineFault
    // Faults go through the table as ints, which saves declaring the enum as a metatype for
    // QFETCH.
    const int none = int(GradeLineFault::None);
    const int empty = int(GradeLineFault::Empty);
    const int notANumber = int(GradeLineFault::ThresholdNotANumber);
    const int noGrade = int(GradeLineFault::NoGrade);
    QTest::newRow("as written") << QByteArray("090 - 5") << 1 << none;
    QTest::newRow("100") << QByteArray("100 - 5") << 1 << none;
    QTest::newRow("a letter as the grade") << QByteArray("070 - A") << 2 << none;
    QTest::newRow("longer: character 7 counts") << QByteArray("050 - 3rd") << 3 << none;
    QTest::newRow("empty") << QByteArray() << 3 << empty;
    QTest::newRow("empty line 5") << QByteArray() << 5 << empty;
    QTest::newRow("letters as the threshold") << QByteArray("ab0 - 4") << 2 << notANumber;
    QTest::newRow("line 4's threshold is compared") << QByteArray("x - 2") << 4 << notANumber;
    QTest::newRow("line 5's threshold is not") << QByteArray("abc - 1") << 5 << none;
    QTest::newRow("the threshold before the grade") << QByteArray("x") << 1 << notANumber;
    QTest::newRow("six characters") << QByteArray("090 - ") << 1 << noGrade;
    // The threshold is "90 " with its space, which the predicate below trims and accepts as 90.
    // That leaves the missing grade as the fault found.
    QTest::newRow("two digits: character 7 missing") << QByteArray("90 - 5") << 1 << noGrade;
    // Character 7 is the second space and the 5 is character 8, so the grade counts as missing
    // although a digit follows.
    QTest::newRow("a space as the grade") << QByteArray("090 -  5") << 2 << noGrade;
    QTest::newRow("a tab as the grade") << QByteArray("090 - \t") << 2 << noGrade;
    QTest::newRow("line 5 without its grade") << QByteArray("000 - ") << 5 << noGrade;
}

// The threshold goes to `isNumber` as characters 1 to 3; here a number is
// what QString reads as one, spaces around it allowed.
void TestGradeLines::fault()
{
    QFETCH(QByteArray, line);
    QFETCH(int, number);
    QFETCH(int, fault);
    // Records every text the predicate is asked about, so that the test can check the calls as
    // well as the result.
    QStringList asked;
    const auto isNumber = [&asked](std::string_view threshold) {
        const QString text = QString::fromLatin1(threshold.data(), qsizetype(threshold.size()));
        asked << text;
        bool ok = false;
        text.trimmed().toDouble(&ok);
        return ok;
    };
    const GradeLineFault found =
        GradeLineFaultOf(std::string_view(line.constData(), std::size_t(line.size())), number, isNumber);
    QCOMPARE(int(found), fault);
    // Only the thresholds the rules compare are parsed, and as characters 1 to 3.
    if (number <= ComparedThresholdCount && !line.isEmpty())
        QCOMPARE(asked, QStringList{QString::fromLatin1(line.left(3))});
    else
        QVERIFY(asked.isEmpty());
}

void TestGradeLines::rules_data()
{
    QTest::addColumn<QString>("thresholds");
    QTest::addColumn<double>("percentage");
    // Every comparison in the order made ("1" for the threshold of line 1),
    // then every grade line shown in the order shown.
    QTest::addColumn<QString>("compared");
    // The order of comparisons is part of what is tested, since it decides which grades are
    // already shown when a threshold turns out not to be a number.
    QTest::addColumn<QString>("shown");

    QTest::newRow("defaults, 95") << "90 70 50 30" << 95.0 << "1 2 1 3 2 3 4" << "1";
    QTest::newRow("defaults, exactly 90") << "90 70 50 30" << 90.0 << "1 2 1 3 2 3 4" << "1";
    QTest::newRow("defaults, 80") << "90 70 50 30" << 80.0 << "1 2 1 3 2 3 4" << "2";
    QTest::newRow("defaults, 60") << "90 70 50 30" << 60.0 << "1 2 3 2 3 4" << "3";
    QTest::newRow("defaults, 40") << "90 70 50 30" << 40.0 << "1 2 3 3 4 4" << "4";
    QTest::newRow("defaults, 10") << "90 70 50 30" << 10.0 << "1 2 3 3 4 4" << "5";
    // Thresholds that do not fall: every rule that holds shows its grade.
    QTest::newRow("50 70 50 30, 60") << "50 70 50 30" << 60.0 << "1 2 3 2 3 4" << "1 3";
    QTest::newRow("50 70 50 30, 80") << "50 70 50 30" << 80.0 << "1 2 1 3 2 3 4" << "1";
    QTest::newRow("90 95 50 30, 92") << "90 95 50 30" << 92.0 << "1 2 3 2 3 4" << "1 3";
    QTest::newRow("90 95 50 30, 97") << "90 95 50 30" << 97.0 << "1 2 1 3 2 3 4" << "1";
    QTest::newRow("all 50, 50") << "50 50 50 50" << 50.0 << "1 2 1 3 2 3 4" << "1";
    QTest::newRow("all 50, 49") << "50 50 50 50" << 49.0 << "1 2 3 3 4 4" << "5";
    QTest::newRow("all 0, 0") << "0 0 0 0" << 0.0 << "1 2 1 3 2 3 4" << "1";
    QTest::newRow("30 50 70 90, 80") << "30 50 70 90" << 80.0 << "1 2 1 3 2 3 4" << "1 5";
    QTest::newRow("30 50 70 90, 60") << "30 50 70 90" << 60.0 << "1 2 1 3 3 4 4" << "1 5";
    // A threshold that is not a number stops the rules where it is first needed.
    QTest::newRow("line 2 no number, 95") << "90 x 50 30" << 95.0 << "1 2!" << "1";
    QTest::newRow("line 2 no number, 50") << "90 x 50 30" << 50.0 << "1 2!" << "";
    QTest::newRow("line 4 no number, 60") << "90 70 50 x" << 60.0 << "1 2 3 2 3 4!" << "3";
    QTest::newRow("line 1 no number") << "x 70 50 30" << 95.0 << "1!" << "";
}

void TestGradeLines::rules()
{
    QFETCH(QString, thresholds);
    QFETCH(double, percentage);
    QFETCH(QString, compared);
    QFETCH(QString, shown);
    const GradeThresholds numbers = Thresholds(thresholds);
    // Thrown from the comparison callback to leave ApplyGradingRules in the middle. Being a local
    // type, it cannot be confused with any other exception, which would go through the catch and
    // fail the test.
    struct NotANumber {};
    QStringList comparisons;
    QStringList shows;
    try {
        ApplyGradingRules(
            [&](int line) {
                comparisons << QString::number(line);
                // Lines are numbered from 1, the array from 0.
                const std::optional<double>& threshold = numbers[std::size_t(line - 1)];
                if (!threshold) {
                    comparisons.last() += QLatin1Char('!');
                    throw NotANumber();
                }
                return percentage >= *threshold;
            },
            [&](int line) { shows << QString::number(line); });
    } catch (const NotANumber&) {
    }
    QCOMPARE(comparisons.join(QLatin1Char(' ')), compared);
    QCOMPARE(shows.join(QLatin1Char(' ')), shown);
}

void TestGradeLines::spans_data()
{
    QTest::addColumn<QString>("thresholds");
    QTest::addColumn<QString>("spans");

    QTest::newRow("defaults") << "90 70 50 30" << "90-100:1 70-90:2 50-70:3 30-50:4 0-30:5";
    QTest::newRow("85 60 40 25") << "85 60 40 25" << "85-100:1 60-85:2 40-60:3 25-40:4 0-25:5";
    // Line 2's grade is never shown; 90 to 95 is line 3's, as the last rule that holds.
    QTest::newRow("90 95 50 30") << "90 95 50 30" << "95-100:1 50-95:3 30-50:4 0-30:5";
    QTest::newRow("50 70 50 30") << "50 70 50 30" << "70-100:1 50-70:3 30-50:4 0-30:5";
    QTest::newRow("rising") << "30 50 70 90" << "90-100:1 0-90:5";
    QTest::newRow("all 50") << "50 50 50 50" << "50-100:1 0-50:5";
    // With 0 as the lowest percentage, every threshold holds from the start, so there is one span
    // and no empty one below it.
    QTest::newRow("all 0") << "0 0 0 0" << "0-100:1";
    QTest::newRow("not whole") << "9.5 7.5 5.5 2.5" << "9.5-100:1 7.5-9.5:2 5.5-7.5:3 2.5-5.5:4 0-2.5:5";
    QTest::newRow("100 and above, 0 and below")
        << "150 100 50 -10" << "100-100:2 50-100:3 0-50:4";
    QTest::newRow("line 4 at 0") << "90 70 50 0" << "90-100:1 70-90:2 50-70:3 0-50:4";
    // A threshold that is not a number stops the rules at every percentage.
    QTest::newRow("line 2 no number") << "90 x 50 30" << "90-100:1!2 0-90:0!2";
    // Below 50 the first three lines fail and the fourth cannot be compared, so 0 to 50 has no
    // grade and is not divided any further.
    QTest::newRow("line 4 no number") << "90 70 50 x" << "90-100:1!4 70-90:2!4 50-70:3!4 0-50:0!4";
    QTest::newRow("none a number") << "x x x x" << "0-100:0!1";
}

void TestGradeLines::spans()
{
    QFETCH(QString, thresholds);
    QFETCH(QString, spans);
    // One comparison of the written form covers the number of spans, their order, bounds, lines
    // and stops.
    QCOMPARE(Written(GradeSpans(Thresholds(thresholds))), spans);
}

QTEST_APPLESS_MAIN(TestGradeLines)
#include "tst_gradelines.moc"
