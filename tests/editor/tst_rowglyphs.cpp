// Tests of how the line editor's row bytes show and back (RowGlyphs), as
// plain functions: the marks of control bytes, cut rows, words.
#include "editor/RowGlyphs.h"

#include <QTest>

#include <string>

// Checks three groups of functions on rows of bytes: showing a row as characters and turning it
// back, cutting a long row, and finding word bounds. A _data slot fills a table, and Qt Test runs
// the test slot of the same name once for each of its rows. The bytes become a std::string with
// their full length, so a NUL inside a row survives. Columns and ends are byte offsets, while the
// cut and the shown lengths count characters.
class RowGlyphsTest : public QObject {
    Q_OBJECT

private slots:
    void rowsShowAndComeBack_data();
    void rowsShowAndComeBack();
    void cutRows_data();
    void cutRows();
    void words_data();
    void words();
};

void RowGlyphsTest::rowsShowAndComeBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << QByteArray("ab") << "ab";
    QTest::newRow("Windows-1251") << QByteArray("\xFF\xC0") << QString::fromUtf8("яА");
    QTest::newRow("CR LF is one mark") << QByteArray("a\r\nb") << "a↵b";
    QTest::newRow("a lone CR, a lone LF") << QByteArray("\r\na\rb\n") << "↵a␍b␊";
    // Only CR followed by LF makes one mark; in the other order each byte keeps its own.
    QTest::newRow("LF CR is two") << QByteArray("\n\r") << "␊␍";
    // The length 4 is given because the NUL would otherwise end the literal after the tab.
    QTest::newRow("tab, NUL, ESC, DEL") << QByteArray("\t\0\x1B\x7F", 4) << "␉␀␛␡";
}

// Each byte shows as one character (CR LF as one for the two), and the
// characters shown turn back into the same bytes.
void RowGlyphsTest::rowsShowAndComeBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const std::string row = bytes.toStdString();
    QCOMPARE(editor::ShownRow(row), shown);
    QCOMPARE(editor::ShownLength(row), std::size_t(shown.size()));
    QCOMPARE(QByteArray::fromStdString(editor::StoredRow(shown)), bytes);
}

void RowGlyphsTest::cutRows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("cut");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("end");  // where the bytes that show end

    // A cut of 0 means no cut at all, not an empty row.
    QTest::newRow("never cut") << QByteArray("abcdef") << 0 << "abcdef" << 6;
    QTest::newRow("as long as the cut") << QByteArray("abc") << 3 << "abc" << 3;
    QTest::newRow("longer") << QByteArray("abcdef") << 3 << "abc…" << 3;
    // The three characters kept, a, the mark and b, take four bytes, so the end is 4 where the cut
    // is 3.
    QTest::newRow("CR LF counts one") << QByteArray("a\r\nbc") << 3 << "a↵b…" << 4;
    QTest::newRow("more bytes, as many characters") << QByteArray("a\r\nb") << 3 << "a↵b" << 4;
}

void RowGlyphsTest::cutRows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, cut);
    QFETCH(QString, shown);
    QFETCH(int, end);
    const std::string row = bytes.toStdString();
    QCOMPARE(editor::CutRow(row, std::size_t(cut)), shown);
    // The ellipsis counts here but not in CutEnd: "abcdef" cut at 3 has length 4 and end 3.
    QCOMPARE(editor::CutRowLength(row, std::size_t(cut)), std::size_t(shown.size()));
    QCOMPARE(editor::CutEnd(row, std::size_t(cut)), std::size_t(end));
}

void RowGlyphsTest::words_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("wordEnd");  // as Ctrl+Right goes
    QTest::addColumn<int>("wordStart");  // as Ctrl+Left goes

    QTest::newRow("inside a word") << QByteArray("ab cd") << 1 << 3 << 0;
    QTest::newRow("at a word's start") << QByteArray("ab cd") << 3 << 5 << 0;
    // From byte 2 the way right passes CR, LF and the tab, one byte each, and stops at the c in
    // column 5.
    QTest::newRow("marks are no word") << QByteArray("ab\r\n\tcd") << 2 << 5 << 0;
    QTest::newRow("back over a mark") << QByteArray("ab\r\ncd") << 4 << 6 << 0;
    QTest::newRow("Cyrillic letters are") << QByteArray("\xFF\xFF \xFF") << 0 << 3 << 0;  // "яя я"
}

void RowGlyphsTest::words()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, column);
    QFETCH(int, wordEnd);
    QFETCH(int, wordStart);
    const std::string row = bytes.toStdString();
    QCOMPARE(editor::WordEnd(row, std::size_t(column), row.size()), std::size_t(wordEnd));
    QCOMPARE(editor::WordStart(row, std::size_t(column)), std::size_t(wordStart));
}

QTEST_GUILESS_MAIN(RowGlyphsTest)
#include "tst_rowglyphs.moc"
