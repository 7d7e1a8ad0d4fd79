// Tests of reading one value of an INI settings file: sections and keys,
// comments, blanks, quotes, the byte order mark and the line ends, and a
// value read whole whatever it holds.
#include "SettingsFile.h"

#include <QtTest>

#include <string>

using namespace journal;

// Runs a table of small INI texts through SettingsValue, asking each for the key "folder" of the
// section "journal", and compares the answer with the expected bytes. value_data fills the table
// and Qt Test calls value once for each row in it, so a new case needs only a new row. Registering
// std::string as a metatype here lets it travel through the table's columns and QFETCH. An empty
// expected string stands both for a key not found and for an empty value, so these tests do not
// tell the two apart.
Q_DECLARE_METATYPE(std::string)

class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void value_data();
    void value();
};

void TestSettingsFile::value_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("expected");  // the value of "folder" in [journal]
    QTest::newRow("plain") << std::string("[journal]\nfolder=/srv/results\n") << std::string("/srv/results");
    // A comma must not split the value into a list, as QSettings does with an unquoted one.
    QTest::newRow("comma") << std::string("[journal]\nfolder=/srv/Результаты 5А, 5Б\n")
                           << std::string("/srv/Результаты 5А, 5Б");
    QTest::newRow("comma without space") << std::string("[journal]\nfolder=/a,b,\n") << std::string("/a,b,");
    QTest::newRow("spaces around") << std::string("[journal]\n  folder  =   /srv/a b   \n")
                                   << std::string("/srv/a b");
    QTest::newRow("tabs around") << std::string("[journal]\n\tfolder\t=\t/a\t\n") << std::string("/a");
    QTest::newRow("quoted") << std::string("[journal]\nfolder=\"/srv/a, b\"\n") << std::string("/srv/a, b");
    // Blanks outside the quotes go, but those between them stay.
    QTest::newRow("quoted, blanks kept") << std::string("[journal]\nfolder = \" /a \"  \n") << std::string(" /a ");
    // Quotes are taken off only as a pair, so a lone one belongs to the value.
    QTest::newRow("quote at one end") << std::string("[journal]\nfolder=\"/a\n") << std::string("\"/a");
    QTest::newRow("quotes inside") << std::string("[journal]\nfolder=/srv/\"a\" b\n") << std::string("/srv/\"a\" b");
    QTest::newRow("semicolon inside") << std::string("[journal]\nfolder=/srv/a;b\n") << std::string("/srv/a;b");
    QTest::newRow("hash inside") << std::string("[journal]\nfolder=/srv/a#b\n") << std::string("/srv/a#b");
    // The C++ literal holds a backslash and a "t", two bytes, which must not turn into a tab.
    QTest::newRow("backslash") << std::string("[journal]\nfolder=/srv/a\\tb\n") << std::string("/srv/a\\tb");
    QTest::newRow("equals inside") << std::string("[journal]\nfolder=/a=b\n") << std::string("/a=b");
    // Were a comment mark merely skipped, the last line would win with /w.
    QTest::newRow("comment lines") << std::string("[journal]\n# folder=/x\n  ; folder=/y\nfolder=/z\n; folder=/w\n")
                                   << std::string("/z");
    QTest::newRow("commented section") << std::string("; [journal]\nfolder=/a\n") << std::string();
    QTest::newRow("CR LF") << std::string("[journal]\r\nfolder=/srv/a\r\n") << std::string("/srv/a");
    QTest::newRow("CR") << std::string("[journal]\rfolder=/srv/a\r") << std::string("/srv/a");
    QTest::newRow("byte order mark") << std::string("\xEF\xBB\xBF[journal]\nfolder=/a\n") << std::string("/a");
    // The literal is split because "f" is a hex digit: written in one piece, the escape would run
    // on into "folder".
    QTest::newRow("byte order mark, no section")
        << std::string("\xEF\xBB\xBF" "folder=/a\n") << std::string();
    QTest::newRow("no last line end") << std::string("[journal]\nfolder=/a") << std::string("/a");
    QTest::newRow("other section") << std::string("[other]\nfolder=/a\n") << std::string();
    QTest::newRow("before any section") << std::string("folder=/a\n[journal]\n") << std::string();
    QTest::newRow("next section") << std::string("[journal]\nfolder=/a\n[other]\nfolder=/b\n") << std::string("/a");
    // A section may be opened again, and its later value replaces the earlier one.
    QTest::newRow("section again") << std::string("[journal]\nfolder=/a\n[other]\nx=1\n[journal]\nfolder=/b\n")
                                   << std::string("/b");
    QTest::newRow("twice") << std::string("[journal]\nfolder=/a\nfolder=/b\n") << std::string("/b");
    QTest::newRow("section in capitals") << std::string("[Journal]\nfolder=/a\n") << std::string();
    QTest::newRow("key in capitals") << std::string("[journal]\nFolder=/a\n") << std::string();
    QTest::newRow("longer key") << std::string("[journal]\nfolders=/a\n") << std::string();
    QTest::newRow("key of two words") << std::string("[journal]\nfol der=/a\n") << std::string();
    QTest::newRow("blanks in the brackets") << std::string("[ journal ]\nfolder=/a\n") << std::string("/a");
    QTest::newRow("text after the section") << std::string("[journal] x\nfolder=/a\n") << std::string("/a");
    // A header without its closing bracket opens no section, so the key below it belongs to none.
    QTest::newRow("unclosed section") << std::string("[journal\nfolder=/a\n") << std::string();
    QTest::newRow("line without equals") << std::string("[journal]\ngarbage\nfolder=/a\n") << std::string("/a");
    QTest::newRow("empty value") << std::string("[journal]\nfolder=\n") << std::string();
    QTest::newRow("empty file") << std::string() << std::string();
}

void TestSettingsFile::value()
{
    QFETCH(std::string, text);
    QFETCH(std::string, expected);
    const std::string value = SettingsValue(text, "journal", "folder");
    // QCOMPARE can print a QByteArray, so a failing row shows both values.
    QCOMPARE(QByteArray::fromStdString(value), QByteArray::fromStdString(expected));
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
