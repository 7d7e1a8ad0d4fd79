// Tests of the results journal's file names: the name a record is written
// under, valid on Windows whatever the login and computer, and which names
// in a journal folder are records.
#include "ResultRecord.h"

#include <QtTest>

#include <cctype>
#include <set>
#include <string>
#include <string_view>

using namespace journal;

// Makes std::string usable as a test column; like the other declarations of this kind it belongs
// at global scope.
Q_DECLARE_METATYPE(std::string)

class TestResultFileName : public QObject {
    Q_OBJECT

private slots:
    // The tests look at names from both sides: what ResultFileName writes, and what
    // IsResultFileName accepts. The two have to agree, or a record would be written under a name
    // the journal does not take for one.
    void fileName_data();
    void fileName();
    void fileNameValidOnWindows_data();
    void fileNameValidOnWindows();
    void isResultFileName_data();
    void isResultFileName();
};

void TestResultFileName::fileName_data()
{
    QTest::addColumn<std::string>("unique");
    QTest::addColumn<std::string>("login");
    QTest::addColumn<std::string>("host");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << std::string("k3j9x2m4q7w8p5z1") << std::string("student")
                           << std::string("pc-12")
                           << QStringLiteral("2026-03-05_09-07-01_k3j9x2m4q7w8p5z1_student_pc-12.csv");
    // An underscore inside the login is kept although it also separates the parts, so a name
    // cannot be split back into login and host with certainty.
    QTest::newRow("login with _") << std::string("0000000000000000") << std::string("a_b")
                                  << std::string("h")
                                  << QStringLiteral("2026-03-05_09-07-01_0000000000000000_a_b_h.csv");
    // Characters that are not allowed are dropped, not replaced: "a/../b" leaves "ab" and
    // "class.school.local" leaves "classschoollocal". Without dots and slashes, a login cannot
    // lead out of the folder or add an extension.
    QTest::newRow("reduced") << std::string("a/../b") << std::string("../ma ria$")
                             << std::string("class.school.local")
                             << QStringLiteral("2026-03-05_09-07-01_ab_maria_classschoollocal.csv");
    // A part with nothing left, whether empty or all Cyrillic, becomes "-". That keeps each part
    // filled, which matters because IsResultFileName refuses an empty login or host.
    QTest::newRow("nothing left") << std::string() << std::string("ученик") << std::string("")
                                  << QStringLiteral("2026-03-05_09-07-01_-_-_-.csv");
}

void TestResultFileName::fileName()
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
    // The cast matters where char is signed: bytes from 0x80 up would be negative, count as less
    // than 32 and be refused as control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 32 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            return false;
    // Windows reserves device names with an extension too, so "con.csv" is checked as "con". With
    // no dot, find gives npos and substr takes the whole name.
    std::string base = name.substr(0, name.find('.'));
    // Spaces before the dot do not hide a device: "LPT9 .csv" has to be compared as "LPT9".
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    // Device names are reserved in any case, while the set holds capitals. toupper needs the cast,
    // being undefined for negative values other than EOF.
    for (char& c : base)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    static const std::set<std::string> Devices = {
        "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8",
        "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    return !Devices.contains(base);
}

void TestResultFileName::fileNameValidOnWindows_data()
{
    QTest::addColumn<std::string>("login");
    QTest::addColumn<std::string>("host");
    QTest::newRow("device names") << std::string("CON") << std::string("NUL");
    // Device names with an extension or a trailing space, the forms that ValidWindowsName strips
    // down before it looks in the set.
    QTest::newRow("device names with ends") << std::string("com1.txt") << std::string("LPT9 ");
    QTest::newRow("reserved characters") << std::string("a<b>c:d\"e") << std::string("f/g\\h|i?j*k");
    // The ends are bad within a part, not at the end of the whole name, which is always ".csv"
    // here; the dot and the space have to go all the same.
    QTest::newRow("trailing dot and space") << std::string("ученик. ") << std::string("pc.");
    QTest::newRow("control characters") << std::string("a\tb\nc") << std::string("\x01\x7f");
    QTest::newRow("nothing") << std::string() << std::string();
}

void TestResultFileName::fileNameValidOnWindows()
{
    QFETCH(std::string, login);
    QFETCH(std::string, host);
    // The unique part is varied as well, with two device names among the values. Each name must
    // pass both checks, valid for Windows and recognised again as a record; on failure the name
    // itself is printed.
    for (const std::string unique : {"k3j9x2m4q7w8p5z1", "0123456789abcdef", "con", "nul"}) {
        const std::string name = ResultFileName("2026-03-05_09-07-01", unique, login, host);
        QVERIFY2(ValidWindowsName(name), name.c_str());
        QVERIFY2(IsResultFileName(name), name.c_str());
    }
}

void TestResultFileName::isResultFileName_data()
{
    QTest::addColumn<std::string>("name");
    QTest::addColumn<bool>("expected");
    // A std::string, not a literal, so that the rows can join text to either side of it with +.
    const std::string stamp = "2026-03-05_09-07-01";
    // Names written before the unique part, still read.
    QTest::newRow("plain") << stamp + "_student_pc-12.csv" << true;
    QTest::newRow("second attempt") << stamp + "_student_pc-12_2.csv" << true;
    QTest::newRow("login and host with _") << stamp + "_a_b_h_10.csv" << true;
    // Accepted because a login "_apt" and a host "pc" remain after the separator. In "__pc",
    // refused further down, the login before the host would be empty.
    QTest::newRow("login beginning with _") << stamp + "__apt_pc.csv" << true;
    QTest::newRow("nothing left of either") << stamp + "_-_-.csv" << true;
    // Names straight from ResultFileName, so that a change in how names are written shows up here
    // if the check for them does not follow.
    QTest::newRow("as written") << ResultFileName(stamp, "k3j9x2m4q7w8p5z1", "student", "pc-12")
                                << true;
    QTest::newRow("as written, reduced")
        << ResultFileName(stamp, "k3j9x2m4q7w8p5z1", "../ma ria$", "class.school.local") << true;
    QTest::newRow("as written, nothing kept") << ResultFileName(stamp, "", "ученик", "") << true;
    QTest::newRow("as written, login and host with _")
        << ResultFileName(stamp, "0123456789abcdef", "a_b", "h_1") << true;
    QTest::newRow("last second of a year") << std::string("2026-12-31_23-59-59_u_h.csv") << true;
    // The stamp has 19 characters, "_u_" 3 and ".csv" 4, 26 in all, so 229 letters make a name of
    // exactly 255. The row "past NAME_MAX" has one letter more and is refused.
    QTest::newRow("longest name") << stamp + "_u_" + std::string(255 - 26, 'h') + ".csv" << true;
    // Hidden and temporary names.
    QTest::newRow("the writer's temporary name") << std::string(".tskA1b2C3d4") << false;
    QTest::newRow("the journal's temporary name") << std::string(".rec0123456789ab") << false;
    // The rest of the name is a good record name, so the leading dot alone must be enough to
    // refuse it.
    QTest::newRow("hidden record") << "." + stamp + "_student_pc.csv" << false;
    QTest::newRow("editor backup") << stamp + "_student_pc.csv~" << false;
    QTest::newRow("partial download") << stamp + "_student_pc.csv.part" << false;
    QTest::newRow("lock file") << ".~lock." + stamp + "_student_pc.csv#" << false;
    // Other extensions.
    QTest::newRow("capital extension") << stamp + "_student_pc.CSV" << false;
    QTest::newRow("text") << stamp + "_student_pc.txt" << false;
    QTest::newRow("task file") << stamp + "_student_pc.zdn" << false;
    QTest::newRow("no extension") << stamp + "_student_pc" << false;
    // The first ".csv" would become part of the host, where a dot is not allowed.
    QTest::newRow("twice") << stamp + "_student_pc.csv.csv" << false;
    // Lengths no record name has.
    QTest::newRow("empty") << std::string() << false;
    QTest::newRow("extension only") << std::string(".csv") << false;
    QTest::newRow("stamp only") << stamp + ".csv" << false;
    // One part after the stamp is not enough; at least a login and a host must follow.
    QTest::newRow("no host") << stamp + "_student.csv" << false;
    QTest::newRow("empty host") << stamp + "_student_.csv" << false;
    QTest::newRow("empty login") << stamp + "__pc.csv" << false;
    // The stamp has a fixed width: a month without its leading zero is refused, though it could be
    // read as a date.
    QTest::newRow("short month") << std::string("2026-3-05_09-07-01_u_h.csv") << false;
    QTest::newRow("five-digit year") << std::string("20260-03-05_09-07-01_u_h.csv") << false;
    QTest::newRow("short hour") << std::string("2026-03-05_9-07-01_u_h.csv") << false;
    QTest::newRow("past NAME_MAX") << stamp + "_u_" + std::string(256 - 26, 'h') + ".csv" << false;
    // Names that only look like one.
    QTest::newRow("table saved beside") << std::string("итог.csv") << false;
    // Digits in the right places are not enough: month, day and hour must also be in range, so 13,
    // 00 and 24 are refused.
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
    // These digits take three bytes each in UTF-8, so the check has to accept the ASCII digits
    // alone.
    QTest::newRow("fullwidth digits") << std::string("２０２６-03-05_09-07-01_u_h.csv") << false;
}

void TestResultFileName::isResultFileName()
{
    QFETCH(std::string, name);
    QFETCH(bool, expected);
    QCOMPARE(IsResultFileName(name), expected);
}

QTEST_GUILESS_MAIN(TestResultFileName)
#include "tst_resultfilename.moc"
