// Tests of the number texts: the grade line's percentage written and read
// back in every locale, whole numbers, and the texts of the conversion errors.
#include "Conversions.h"
#include "PlatformTestSupport.h"

#include <QtTest>

#include <QLocale>

#include <climits>
#include <cmath>
#include <exception>

using namespace platform;
using namespace platformtest;

namespace {

// The locale names of the data rows turn into Qt locales here. A name other than "ru" and "en"
// gets the C locale, so a row with a new name is tested in C until it has its own branch.
QLocale localeNamed(const QString& name)
{
    if (name == QLatin1String("ru"))
        return QLocale(QLocale::Russian, QLocale::Russia);
    if (name == QLatin1String("en"))
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale::c();
}

// Fails the test with the exception's text when `statement` throws, instead
// of letting the exception end the whole run.
#define EXPECT_NO_THROW(statement)                                   \
    do {                                                             \
        try {                                                        \
            statement;                                               \
        } catch (const std::exception& error) {                      \
            QFAIL(qPrintable(QStringLiteral("unexpected exception: ") \
                             + QString::fromUtf8(error.what())));    \
        }                                                            \
    } while (false)

// One percentage and the text expected for it, with a decimal comma for the Russian locale and a
// dot for the others. Whole results read the same in both columns.
struct Percentage {
    int correct;
    int questions;
    const char* comma;
    const char* dot;
};
// The texts hold up to 15 significant digits, rounded, without trailing zeros: 2 of 3 gives
// 66.6666666666667, two digits before the dot and thirteen after. The zero before the dot does not
// count, so 1 of 225 has fifteen digits after it.
const Percentage Percentages[] = {
    {0, 4, "0", "0"},
    {1, 2, "50", "50"},
    {3, 3, "100", "100"},
    {1, 8, "12,5", "12.5"},
    {2, 3, "66,6666666666667", "66.6666666666667"},
    {1, 3, "33,3333333333333", "33.3333333333333"},
    {7, 9, "77,7777777777778", "77.7777777777778"},
    {1, 225, "0,444444444444444", "0.444444444444444"},
};

}  // namespace

class ConversionsTest : public QObject {
    Q_OBJECT

    QLocale originalLocale_;

private slots:
    void initTestCase();
    void cleanup();

    void floatToStr_data();
    void floatToStr();
    void strToFloat_readsFloatToStr_data();
    void strToFloat_readsFloatToStr();
    void strToFloat_data();
    void strToFloat();
    void strToFloat_rejects_data();
    void strToFloat_rejects();
    void intToStr_roundTrip_data();
    void intToStr_roundTrip();
    void strToInt_rejects_data();
    void strToInt_rejects();
};

// Qt Test calls this once, before the first test changes the default locale. cleanup() puts the
// copy back after each data row, so a row's locale does not leak into the next.
void ConversionsTest::initTestCase() { originalLocale_ = QLocale(); }

// Every test sets the locale it reads and writes numbers in.
void ConversionsTest::cleanup() { QLocale::setDefault(originalLocale_); }

// The grade line's percentage: correct*100/questions computed as long double.
void ConversionsTest::floatToStr_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("expected");
    // Three locales by eight percentages make 24 rows, with tags such as "ru 1 of 8". Only "ru"
    // takes the text with the comma.
    for (const char* locale : {"ru", "c", "en"}) {
        for (const auto& row : Percentages) {
            const char* text = qstrcmp(locale, "ru") == 0 ? row.comma : row.dot;
            QTest::addRow("%s %d of %d", locale, row.correct, row.questions)
                << QString::fromLatin1(locale) << row.correct << row.questions
                << QString::fromLatin1(text);
        }
    }
}

void ConversionsTest::floatToStr()
{
    QFETCH(QString, locale);
    QFETCH(int, correct);
    QFETCH(int, questions);
    QFETCH(QString, expected);

    QLocale::setDefault(localeNamed(locale));
    // The cast comes before the arithmetic on purpose: in whole numbers 1 * 100 / 8 would be 12,
    // not 12.5.
    const long double percent = static_cast<long double>(correct) * 100 / questions;
    QCOMPARE(FloatToStr(percent), expected);
}

// The same table serves both directions: the text that FloatToStr() must write is the text that
// StrToFloat() must read.
void ConversionsTest::strToFloat_readsFloatToStr_data() { floatToStr_data(); }

void ConversionsTest::strToFloat_readsFloatToStr()
{
    QFETCH(QString, locale);
    QFETCH(int, correct);
    QFETCH(int, questions);
    QFETCH(QString, expected);

    QLocale::setDefault(localeNamed(locale));
    const long double percent = static_cast<long double>(correct) * 100 / questions;
    // No row expects -1, so a value left unset cannot pass for a result. When the call throws,
    // EXPECT_NO_THROW returns from the test at this point.
    long double parsed = -1;
    EXPECT_NO_THROW(parsed = StrToFloat(expected));
    // The text has lost the digits after the fifteenth, so the values cannot be equal:
    // 66.6666666666667 is about 3.3e-14 above 200/3, well within the tolerance.
    QVERIFY2(std::fabs(static_cast<double>(parsed - percent)) < 1e-12,
             qPrintable(QString::number(static_cast<double>(parsed), 'g', 17)));
    // Writing the parsed number again must give the same text, which is stricter than the
    // tolerance above.
    QCOMPARE(FloatToStr(parsed), expected);
}

void ConversionsTest::strToFloat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // Leading zeros do not change the value or the base: "090" is 90, and "007,25" is 7.25.
    QTest::newRow("ru leading zero") << "ru" << "090" << 90.0;
    QTest::newRow("c leading zero") << "c" << "090" << 90.0;
    QTest::newRow("en leading zero") << "en" << "090" << 90.0;
    QTest::newRow("ru comma") << "ru" << "12,5" << 12.5;
    QTest::newRow("c dot") << "c" << "12.5" << 12.5;
    QTest::newRow("ru zero") << "ru" << "0" << 0.0;
    QTest::newRow("ru whole") << "ru" << "100" << 100.0;
    QTest::newRow("ru leading zero fraction") << "ru" << "007,25" << 7.25;
}

void ConversionsTest::strToFloat()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);

    QLocale::setDefault(localeNamed(locale));
    long double parsed = -1;
    EXPECT_NO_THROW(parsed = StrToFloat(text));
    // The expected values are exact in binary, so nothing is lost in the cast to double. QCOMPARE
    // compares doubles with a small relative tolerance, but against 0.0 only zero passes.
    QCOMPARE(static_cast<double>(parsed), expected);
}

void ConversionsTest::strToFloat_rejects_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("message");  // what(), UTF-8

    QTest::newRow("ru letters") << "ru" << "abc" << QByteArray("'abc' is not a valid floating point value");
    QTest::newRow("c letters") << "c" << "abc" << QByteArray("'abc' is not a valid floating point value");
    // An empty text is an error, not a zero.
    QTest::newRow("ru empty") << "ru" << "" << QByteArray("'' is not a valid floating point value");
    QTest::newRow("c empty") << "c" << "" << QByteArray("'' is not a valid floating point value");
    QTest::newRow("ru cyrillic") << "ru" << "сорок"
                                 << QByteArray("'сорок' is not a valid floating point value");
    // A separator of another locale is refused, not skipped: if the comma passed for a group
    // separator, "12,5" would be read as 125.
    QTest::newRow("en comma") << "en" << "12,5" << QByteArray("'12,5' is not a valid floating point value");
    QTest::newRow("ru dot") << "ru" << "12.5" << QByteArray("'12.5' is not a valid floating point value");
    QTest::newRow("en thousands") << "en" << "1,000" << QByteArray("'1,000' is not a valid floating point value");
    // The escape takes exactly four hex digits, so the text is 1, a no-break space and 000. Group
    // separators are refused even in the form that Russian uses.
    QTest::newRow("ru thousands") << "ru" << QString::fromUtf8("1\u00A0000")
                                  << QByteArray("'1\u00A0000' is not a valid floating point value");
    // The whole text has to be a number; a valid beginning is not enough.
    QTest::newRow("ru trailing text") << "ru" << "12,5%"
                                      << QByteArray("'12,5%' is not a valid floating point value");
    // C's strtod() reads "inf" and "nan" as numbers, but here they are errors like other words.
    QTest::newRow("c infinity") << "c" << "inf" << QByteArray("'inf' is not a valid floating point value");
    QTest::newRow("c nan") << "c" << "nan" << QByteArray("'nan' is not a valid floating point value");
}

void ConversionsTest::strToFloat_rejects()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QByteArray, message);

    QLocale::setDefault(localeNamed(locale));
    // The whole message is compared, including the rejected text in its quotes. A call that
    // returns normally yields "<no exception>" and fails the comparison.
    QCOMPARE(convertErrorOf([&] { StrToFloat(text); }), message);
}

void ConversionsTest::intToStr_roundTrip_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << "ru" << 0 << "0";
    QTest::newRow("questions") << "ru" << 225 << "225";
    // A million is the test for grouping: neither locale may put a separator between the
    // thousands.
    QTest::newRow("no group separator ru") << "ru" << 1000000 << "1000000";
    QTest::newRow("no group separator en") << "en" << 1000000 << "1000000";
    QTest::newRow("negative") << "c" << -7 << "-7";
    QTest::newRow("largest") << "ru" << INT_MAX << "2147483647";
    // The digits of the smallest int do not fit an int without their minus sign, so a parser that
    // reads the digits first and negates afterwards would fail here.
    QTest::newRow("smallest") << "c" << INT_MIN << "-2147483648";
}

void ConversionsTest::intToStr_roundTrip()
{
    QFETCH(QString, locale);
    QFETCH(int, value);
    QFETCH(QString, text);

    QLocale::setDefault(localeNamed(locale));
    QCOMPARE(IntToStr(value), text);
    int parsed = -1;
    EXPECT_NO_THROW(parsed = StrToInt(text));
    QCOMPARE(parsed, value);
}

// There is no locale column, so these rows run in the default locale that cleanup() has restored.
void ConversionsTest::strToInt_rejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("letter") << "x" << QByteArray("'x' is not a valid integer value");
    QTest::newRow("empty") << "" << QByteArray("'' is not a valid integer value");
    // A fraction is refused, not cut down to 12.
    QTest::newRow("fraction") << "12,5" << QByteArray("'12,5' is not a valid integer value");
    // One more than INT_MAX: it must be reported, not wrapped round to a negative number.
    QTest::newRow("too large") << "2147483648" << QByteArray("'2147483648' is not a valid integer value");
    QTest::newRow("cyrillic") << "пять" << QByteArray("'пять' is not a valid integer value");
}

void ConversionsTest::strToInt_rejects()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, message);

    QCOMPARE(convertErrorOf([&] { StrToInt(text); }), message);
}

QTEST_MAIN(ConversionsTest)
#include "tst_conversions.moc"
