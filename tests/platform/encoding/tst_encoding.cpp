// Tests of Windows-1251 text: every byte there and back, the characters the
// code page cannot hold refused or left out with a note, the line edit's
// validator, and a text cut to a limit.
#include "BoxNote.h"
#include "Encoding.h"
#include "PlatformTestSupport.h"

#include <QtTest>

#include <QLineEdit>
#include <QSet>
#include <QStringDecoder>

#include <string>
#include <string_view>

using namespace platform;
using namespace platformtest;

namespace {

// Holds the bytes 0 to 255 in order, so the index of a byte is its code. The zero byte comes
// first, so the length must come from size(), not from a terminator.
std::string allBytes()
{
    std::string bytes;
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end.
    for (int code = 0; code < 256; ++code)
        bytes.push_back(static_cast<char>(code));
    return bytes;
}

}  // namespace

class EncodingTest : public QObject {
    Q_OBJECT

private slots:
    void cp1251_everyByteRoundTrips();
    void cp1251_knownPairs_data();
    void cp1251_knownPairs();
    void cp1251_refusesForeignCharacters_data();
    void cp1251_refusesForeignCharacters();
    void cp1251_validatorOnLineEdit_data();
    void cp1251_validatorOnLineEdit();
    void cp1251_splitEncodable_data();
    void cp1251_splitEncodable();
    void cp1251_matchesSystemCodec();
    void cp1251_cutDecodesOnlyWhatIsKept_data();
    void cp1251_cutDecodesOnlyWhatIsKept();
};

void EncodingTest::cp1251_everyByteRoundTrips()
{
    const std::string bytes = allBytes();
    const QString text = FromCp1251(bytes);
    // One UTF-16 unit per byte, which lets the loop below use the byte's code as an index into the
    // text.
    QCOMPARE(text.size(), 256);
    QVERIFY(IsCp1251(text));
    QCOMPARE(ToCp1251(text), bytes);

    // One distinct character per byte, also when the bytes come one at a time.
    QSet<QChar> seen;
    for (int code = 0; code < 256; ++code) {
        const std::string one(1, static_cast<char>(code));
        const QString single = FromCp1251(one);
        QVERIFY2(single.size() == 1, qPrintable(QString::number(code)));
        QCOMPARE(single.at(0), text.at(code));
        QCOMPARE(ToCp1251(single), one);
        seen.insert(single.at(0));
    }
    // With 256 different characters no two bytes share one, so the way back to bytes is
    // unambiguous.
    QCOMPARE(seen.size(), 256);
}

// Fixed pairs complete the round trip, which would also succeed with a table that is wrong in the
// same way in both directions.
void EncodingTest::cp1251_knownPairs_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");

    QTest::newRow("a") << 0xE0 << 0x0430;
    QTest::newRow("A") << 0xC0 << 0x0410;
    QTest::newRow("ya") << 0xFF << 0x044F;
    QTest::newRow("YO") << 0xA8 << 0x0401;
    QTest::newRow("yo") << 0xB8 << 0x0451;
    QTest::newRow("numero") << 0xB9 << 0x2116;
    QTest::newRow("euro") << 0x88 << 0x20AC;
    // Windows-1251 assigns no character to 0x98. It maps to U+0098 here, so that this byte
    // survives the round trip too.
    QTest::newRow("code 152") << 0x98 << 0x0098;
    QTest::newRow("end of file") << 0x1A << 0x001A;
    // The question mark and byte 26 above are ordinary characters when the text really holds them,
    // though other converters use them as substitutes.
    QTest::newRow("question mark") << 0x3F << 0x003F;
    QTest::newRow("latin") << 0x5A << 0x005A;
    QTest::newRow("nul") << 0x00 << 0x0000;
}

void EncodingTest::cp1251_knownPairs()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);

    // The byte stands between two others, so code that stopped at a zero byte would lose the ">"
    // and fail the "nul" row.
    const std::string bytes{'<', static_cast<char>(byte), '>'};
    const QString text = QStringLiteral("<") + QChar(unicode) + QStringLiteral(">");
    QCOMPARE(FromCp1251(bytes), text);
    QCOMPARE(ToCp1251(text), bytes);
    QVERIFY(IsCp1251(text));
}

void EncodingTest::cp1251_refusesForeignCharacters_data()
{
    QTest::addColumn<QString>("text");

    // Copying the low byte would go unnoticed: U+00E9 would become 0xE9, which is "й" in
    // Windows-1251.
    QTest::newRow("e acute") << QString(QChar(0x00E9));
    QTest::newRow("chinese") << QString(QChar(0x4E2D));
    // The four UTF-8 bytes make one character beyond 16 bits, which takes two QChars in a QString.
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("inside cyrillic") << QStringLiteral("Ответ: caf") + QChar(0x00E9);
    QTest::newRow("replacement char") << QString(QChar(0xFFFD));
    // Half of a surrogate pair is not a character at all and must be refused too, even after
    // letters that can be encoded.
    QTest::newRow("lone surrogate") << QStringLiteral("ab") + QChar(0xD83D);
    QTest::newRow("greek") << QString(QChar(0x03A9));
}

// Never silently byte 26 or '?': the text is refused as a whole.
void EncodingTest::cp1251_refusesForeignCharacters()
{
    QFETCH(QString, text);

    QVERIFY(!IsCp1251(text));
    // convertErrorOf() returns the error's text, or a text in angle brackets when nothing or
    // something else was thrown. The wording is left open here; only the kind of exception
    // matters.
    const QByteArray message = convertErrorOf([&] { ToCp1251(text); });
    QVERIFY2(message != "<no exception>" && !message.startsWith("<other exception>"),
             message.constData());
}

void EncodingTest::cp1251_validatorOnLineEdit_data()
{
    QTest::addColumn<QString>("foreign");

    QTest::newRow("e acute") << QString(QChar(0x00E9));
    QTest::newRow("chinese") << QString(QChar(0x4E2D));
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80");
}

void EncodingTest::cp1251_validatorOnLineEdit()
{
    QFETCH(QString, foreign);

    QLineEdit edit;
    // setValidator() does not take ownership, so the validator gets the edit as its parent.
    edit.setValidator(new Cp1251Validator(&edit));
    // The edit has to be on the screen, because a child such as the note counts as visible only
    // when its parent is.
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    const QString typed = QStringLiteral("Ёжик №5");
    // The characters are typed one at a time, so the validator has to accept each intermediate
    // text.
    for (const QChar ch : typed)
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QCOMPARE(edit.text(), typed);

    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, foreign, Qt::NoModifier);
    QCOMPARE(edit.text(), typed);
    // The edit has no parent and is its own window, so the note is looked for among its children.
    const BoxNote* note = edit.findChild<BoxNote*>();
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), UnencodableNote(foreign));

    // What a paste does: the rest goes in, the cursor after it.
    edit.setCursorPosition(0);
    // Inserted at the start, the three characters that remain, "да!", go before the typed text and
    // leave the cursor at 3.
    edit.insert(QStringLiteral("да") + foreign + QStringLiteral("!"));
    QCOMPARE(edit.text(), QStringLiteral("да!") + typed);
    QCOMPARE(edit.cursorPosition(), 3);

    // end(false) moves the cursor without selecting; insert() would replace a selection.
    edit.end(false);
    edit.insert(QStringLiteral(" да"));
    QCOMPARE(edit.text(), QStringLiteral("да!") + typed + QStringLiteral(" да"));
}

void EncodingTest::cp1251_splitEncodable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("note");

    const QString end = QStringLiteral(" нельзя записать в кодировке Windows-1251");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("nothing") << QString() << QString() << QString() << QString();
    QTest::newRow("all kept") << QStringLiteral("Ёж №5 €\t") << QStringLiteral("Ёж №5 €\t") << QString() << QString();
    // U+0000 is in the code page, so a zero character is kept and does not end the text.
    QTest::newRow("nul kept") << QString(QChar(0)) << QString(QChar(0)) << QString() << QString();
    QTest::newRow("one") << QStringLiteral("2×2=4") << QStringLiteral("22=4") << QStringLiteral("×")
                         << QStringLiteral("символ «×»") + end;
    QTest::newRow("superscript") << QStringLiteral("м²") << QStringLiteral("м") << QStringLiteral("²")
                                 << QStringLiteral("символ «²»") + end;
    // The refused part keeps repeats and their order, "×π×", while the note lists each character
    // once and changes to the plural.
    QTest::newRow("two, one twice") << QStringLiteral("×π×r") << QStringLiteral("r") << QStringLiteral("×π×")
                                    << QStringLiteral("символы «×», «π»") + end;
    // Both halves of the surrogate pair must stay together, in the refused part and in the note.
    QTest::newRow("beyond 16 bits, whole") << QStringLiteral("a") + emoji + QStringLiteral("b") << QStringLiteral("ab")
                                           << emoji << QStringLiteral("символ «") + emoji + QStringLiteral("»") + end;
    // Characters that show nothing by themselves are named by code, since the quotes in the note
    // would look empty. The escape ends after four digits, so the last "b" is a letter of the
    // text.
    QTest::newRow("invisible, by its code") << QStringLiteral("a\u200Bb") << QStringLiteral("ab")
                                            << QStringLiteral("\u200B") << QStringLiteral("символ «U+200B»") + end;
    QTest::newRow("combining, by its code") << QStringLiteral("e\u0301") << QStringLiteral("e")
                                            << QStringLiteral("\u0301") << QStringLiteral("символ «U+0301»") + end;
    QTest::newRow("em space, by its code") << QStringLiteral("a\u2003b") << QStringLiteral("ab")
                                           << QStringLiteral("\u2003") << QStringLiteral("символ «U+2003»") + end;
}

// What stays is what the code page holds, in order; the note names each
// refused character once.
void EncodingTest::cp1251_splitEncodable()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(QString, refused);
    QFETCH(QString, note);

    const EncodableParts parts = SplitEncodable(text);
    QCOMPARE(parts.kept, kept);
    QCOMPARE(parts.refused, refused);
    QVERIFY(IsCp1251(parts.kept));
    // The note is built from the refused part alone, so an empty one gives an empty note.
    QCOMPARE(UnencodableNote(parts.refused), note);
}

// The built-in table against the system's codec, byte by byte; code 152,
// which the codec has no character for, is the built-in U+0098.
void EncodingTest::cp1251_matchesSystemCodec()
{
    QStringDecoder codec("windows-1251");
    // Whether this codec exists depends on the Qt build and the system, so its absence skips the
    // comparison and does not fail the test.
    if (!codec.isValid())
        QSKIP("the system has no Windows-1251 codec to compare with");
    for (int code = 0; code < 256; ++code) {
        // The view passed to the codec only points at the byte, so the byte needs a variable of
        // its own.
        const char byte = char(code);
        const QString expected =
            code == 0x98 ? QString(QChar(0x98)) : codec(QByteArrayView(&byte, 1));
        QCOMPARE(FromCp1251(std::string(1, byte)), expected);
    }
}

// A text cut to a limit keeps its first `limit` characters and marks the
// cut with "…"; a text within the limit stays whole, unmarked.
void EncodingTest::cp1251_cutDecodesOnlyWhatIsKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QByteArray() << 3 << QString();
    QTest::newRow("shorter") << QByteArray("\xE0\xE1") << 3 << QStringLiteral("аб");
    QTest::newRow("exactly the limit") << QByteArray("\xE0\xE1\xE2") << 3 << QStringLiteral("абв");
    QTest::newRow("one more") << QByteArray("\xE0\xE1\xE2\xE3") << 3 << QStringLiteral("абв…");
    // One byte over a large limit: 100001 bytes become 100000 letters and the mark. The mark is
    // not counted in the limit, so a cut text is one character longer than it.
    QTest::newRow("far longer") << QByteArray(100001, '\xFF') << 100000
                                << QString(100000, QChar(0x044F)) + QStringLiteral("…");
    QTest::newRow("limit 0") << QByteArray("x") << 0 << QStringLiteral("…");
}

void EncodingTest::cp1251_cutDecodesOnlyWhatIsKept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    // The view points into `bytes`, which outlives it, and carries the length explicitly.
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    QCOMPARE(FromCp1251Cut(view, limit), expected);
    // Cutting before decoding and decoding before cutting must agree. They can, because each byte
    // gives exactly one character and the limit means the same in both.
    QCOMPARE(CutText(FromCp1251(view), limit), expected);
}

QTEST_MAIN(EncodingTest)
#include "tst_encoding.moc"
