// Tests of the Windows-1251 code page: every byte is one character and comes
// back from it, the 256 characters of the table are the only ones with a
// byte, code 152 stands for U+0098, and characters are named by their code.
#include "Cp1251.h"

#include <QtTest>

#include <set>
#include <string>

using namespace taskfile;

// QTest::addColumn and QFETCH carry values through Qt's metatype system, so std::string has to be
// declared here for the "name" column of unicodeName_data.
Q_DECLARE_METATYPE(std::string)

class TestCp1251 : public QObject {
    Q_OBJECT

private slots:
    // The two tests without a _data slot walk the whole range themselves. The others run once for
    // each row that their _data slot adds.
    void everyByteRoundTrips();
    void onlyTheTableHasBytes();
    void knownPairs_data();
    void knownPairs();
    void unmappable_data();
    void unmappable();
    void unicodeName_data();
    void unicodeName();
};

void TestCp1251::everyByteRoundTrips()
{
    std::set<char16_t> seen;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t character = CharOfByte(static_cast<unsigned char>(byte));
        const std::optional<char> back = ByteOfChar(character);
        QVERIFY2(back, qPrintable(QString::number(byte)));
        // Plain char may be signed, so that byte 0x98 reads as -104. Casting both sides to
        // unsigned char compares 152 with 152.
        QCOMPARE(static_cast<unsigned char>(*back), static_cast<unsigned char>(byte));
        seen.insert(character);
    }
    // Two bytes that shared a character would leave fewer than 256 entries in the set.
    QCOMPARE(seen.size(), std::size_t(256));
}

// Every code point of Unicode and some beyond: a byte for exactly the 256
// characters of the table, each the byte it is the character of.
void TestCp1251::onlyTheTableHasBytes()
{
    int mapped = 0;
    // The loop takes in the surrogates and runs 256 codes past the last code point, 0x10FFFF, up
    // to 0x1100FF.
    for (char32_t code = 0; code < 0x110100; ++code) {
        const std::optional<char> byte = ByteOfChar(code);
        if (!byte)
            continue;
        ++mapped;
        // A byte has one character, so two codes that both pass this check must have different
        // bytes. Together with the final count of 256, that means each byte is used exactly once.
        QCOMPARE(char32_t(CharOfByte(static_cast<unsigned char>(*byte))), code);
    }
    QCOMPARE(mapped, 256);
}

void TestCp1251::knownPairs_data()
{
    // A round trip would still pass if two entries of the table were swapped. These fixed pairs
    // tie bytes to particular characters.
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("nul") << 0x00 << 0x0000;
    QTest::newRow("end of file") << 0x1A << 0x001A;
    QTest::newRow("latin") << 0x5A << 0x005A;
    QTest::newRow("delete") << 0x7F << 0x007F;
    QTest::newRow("first of the upper half") << 0x80 << 0x0402;
    QTest::newRow("euro") << 0x88 << 0x20AC;
    QTest::newRow("code 152, the hole") << 0x98 << 0x0098;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("GHE with upturn") << 0xA5 << 0x0490;
    QTest::newRow("YO") << 0xA8 << 0x0401;
    QTest::newRow("soft hyphen") << 0xAD << 0x00AD;
    QTest::newRow("ghe with upturn") << 0xB4 << 0x0491;
    QTest::newRow("yo") << 0xB8 << 0x0451;
    QTest::newRow("numero") << 0xB9 << 0x2116;
    QTest::newRow("A") << 0xC0 << 0x0410;
    QTest::newRow("a") << 0xE0 << 0x0430;
    QTest::newRow("ya") << 0xFF << 0x044F;
}

void TestCp1251::knownPairs()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    QCOMPARE(int(CharOfByte(static_cast<unsigned char>(byte))), unicode);
    const std::optional<char> back = ByteOfChar(char32_t(unicode));
    QVERIFY(back);
    QCOMPARE(int(static_cast<unsigned char>(*back)), byte);
}

void TestCp1251::unmappable_data()
{
    // The column is uint because 0xFFFFFFFF, the last row, does not fit an int.
    QTest::addColumn<uint>("code");
    QTest::newRow("multiplication sign") << 0x00D7u;
    QTest::newRow("pi") << 0x03C0u;
    QTest::newRow("C1 control U+0080") << 0x0080u;
    // U+0097 and U+0099 stand on either side of U+0098, which does have a byte. Only that one code
    // of the range may pass, not its neighbours.
    QTest::newRow("C1 control U+0097") << 0x0097u;
    QTest::newRow("C1 control U+0099") << 0x0099u;
    // Byte 0xFF exists but stands for U+044F, so code 0xFF has no byte. A lookup that passed every
    // code below 256 straight through would fail here.
    QTest::newRow("Latin-1 a with diaeresis") << 0x00E4u;
    QTest::newRow("Latin-1 y with diaeresis") << 0x00FFu;
    QTest::newRow("ghe with stroke") << 0x0492u;
    QTest::newRow("zero-width space") << 0x200Bu;
    QTest::newRow("replacement character") << 0xFFFDu;
    QTest::newRow("high surrogate") << 0xD800u;
    QTest::newRow("low surrogate") << 0xDFFFu;
    QTest::newRow("last of 16 bits") << 0xFFFFu;
    QTest::newRow("first beyond 16 bits") << 0x10000u;
    QTest::newRow("emoji") << 0x1F600u;
    // Cut to 16 bits, 0x10410 becomes 0x0410, which has the byte 0xC0. The row fails if the code
    // is narrowed before it is looked up.
    QTest::newRow("a beyond-16-bit code whose low half is a letter") << 0x10410u;
    QTest::newRow("beyond Unicode") << 0x110000u;
    QTest::newRow("largest") << 0xFFFFFFFFu;
}

void TestCp1251::unmappable()
{
    QFETCH(uint, code);
    QVERIFY(!ByteOfChar(char32_t(code)));
}

void TestCp1251::unicodeName_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<std::string>("name");
    QTest::newRow("nul") << 0x0u << std::string("U+0000");
    QTest::newRow("tab") << 0x9u << std::string("U+0009");
    // Four digits are a minimum filled with zeros, so 0xD7 gives "00D7", while the longer codes
    // below keep their five or six digits.
    QTest::newRow("two digits") << 0xD7u << std::string("U+00D7");
    QTest::newRow("capitals") << 0xABCDu << std::string("U+ABCD");
    QTest::newRow("zero-width space") << 0x200Bu << std::string("U+200B");
    QTest::newRow("five digits") << 0x1F600u << std::string("U+1F600");
    QTest::newRow("last code point") << 0x10FFFFu << std::string("U+10FFFF");
}

void TestCp1251::unicodeName()
{
    QFETCH(uint, code);
    QFETCH(std::string, name);
    // As QStrings, both names are printed by QCOMPARE when they differ.
    QCOMPARE(QString::fromStdString(UnicodeName(char32_t(code))), QString::fromStdString(name));
}

// No application object is created, as nothing here needs an event loop. The .moc include below
// supplies the meta-object code that a Q_OBJECT class defined in a .cpp file requires.
QTEST_APPLESS_MAIN(TestCp1251)
#include "tst_cp1251.moc"
