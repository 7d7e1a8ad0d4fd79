// Tests of the head reader: the grade lines, the kind marker and the password
// line read the editor's way (fixed line reads, whole), and the grade lines
// the player reads before its body read takes the kind marker and the
// password line as the first two entries of its task line list.
#include "InOutError.h"
#include "TaskFile.h"
#include "TaskFileReader.h"
#include "TaskHead.h"
#include "TaskLineList.h"

#include <QtTest>

#include <string>

using namespace files;
using namespace taskfile;

namespace {

QByteArray Bytes(std::string_view bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

// The first `count` lines of a task file: five grade lines, ten filler lines,
// the kind marker and the password line scrambled, then "вопрос".
QByteArray FileBytes(const QByteArray& password, int count = 18)
{
    QByteArrayList lines{"090 - 5", "070 - 4", "050 - 3", "030 - 2", "000 - 1"};
    for (int i = 0; i < FillerLineCount; ++i)
        lines << QByteArray("Filler#%&") + char('0' + i);
    lines << Bytes(Scramble(TestKindMarker)) << Bytes(Scramble(password.toStdString()))
          << Bytes(Scramble("\xE2\xEE\xEF\xF0\xEE\xF1"));
    return lines.mid(0, count).join("\r\n") + "\r\n";
}

}  // namespace

class TestTaskHead : public QObject {
    Q_OBJECT

private slots:
    void head_data();
    void head();
    void missingFile();
};

void TestTaskHead::head_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("grades");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("password");        // as the editor reads it
    QTest::addColumn<QByteArray>("playerPassword");  // entry 1 of the player's list

    const QByteArrayList grades{"090 - 5", "070 - 4", "050 - 3", "030 - 2", "000 - 1"};
    const QByteArray test = Bytes(TestKindMarker);
    QTest::newRow("password") << FileBytes("\xD1\xE5\xEA\xF0\xE5\xF2") << grades << test
                              << QByteArray("\xD1\xE5\xEA\xF0\xE5\xF2") << QByteArray("\xD1\xE5\xEA\xF0\xE5\xF2");
    QTest::newRow("no password") << FileBytes(Bytes(NoPasswordMarker)) << grades << test
                                 << Bytes(NoPasswordMarker) << Bytes(NoPasswordMarker);
    // "!" and the space are stored as bytes the body line read skips.
    QTest::newRow("password with a lost start") << FileBytes("! x") << grades << test << QByteArray("! x")
                                                << QByteArray("x");
    QTest::newRow("no password line") << FileBytes("", 16) << grades << test << QByteArray() << QByteArray();
    QTest::newRow("grade lines only") << FileBytes("", 5) << grades << QByteArray() << QByteArray()
                                      << QByteArray();
    QTest::newRow("two grade lines") << FileBytes("", 2) << (grades.mid(0, 2) << "" << "" << "")
                                     << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("empty file") << QByteArray() << QByteArrayList{"", "", "", "", ""} << QByteArray()
                                << QByteArray() << QByteArray();
}

void TestTaskHead::head()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, grades);
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, playerPassword);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("t.zdn"));
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(file), file.size());
    }
    const std::string name = QFile::encodeName(path).toStdString();

    const TaskHead head = ReadTaskHead(name);
    for (std::size_t i = 0; i < head.gradeLines.size(); ++i)
        QCOMPARE(Bytes(head.gradeLines[i]), grades[qsizetype(i)]);
    QCOMPARE(Bytes(head.kindMarker), kind);
    QCOMPARE(Bytes(head.passwordLine), password);

    TaskFileReader reader;
    reader.OpenTaskFile(name);
    const GradeLineTexts gradeLines = ReadGradeLines(reader);
    TaskLineList lines;
    lines.AppendBodyLines(reader);
    for (std::size_t i = 0; i < gradeLines.size(); ++i)
        QCOMPARE(Bytes(gradeLines[i]), grades[qsizetype(i)]);
    QCOMPARE(Bytes(lines.Bytes(0)), kind);
    QCOMPARE(Bytes(lines.Bytes(1)), playerPassword);
}

void TestTaskHead::missingFile()
{
    QTemporaryDir folder;
    try {
        ReadTaskHead(QFile::encodeName(folder.filePath(QStringLiteral("missing.zdn"))).toStdString());
        QFAIL("no error");
    } catch (const EInOutError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("File not found"));
    }
}

QTEST_MAIN(TestTaskHead)
#include "tst_taskhead.moc"
