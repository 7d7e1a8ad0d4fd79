// Tests of the head reader: the grade lines, the kind marker and the password
// line read the editor's way (fixed line reads, whole), and the grade lines
// the player reads before its body read takes the kind marker and the
// password line as the first two entries of its task line list; and the task
// options the writer puts among the filler lines, which only the head read
// looks at.
#include "InOutError.h"
#include "FileNames.h"
#include "TaskFile.h"
#include "TaskFileReader.h"
#include "TaskHead.h"
#include "TaskFileWriter.h"
#include "TaskLineList.h"
#include "TaskOptions.h"

#include <QtTest>

#include <string>
#include <vector>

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

const QByteArrayList Grades{"090 - 5", "070 - 4", "050 - 3", "030 - 2", "000 - 1"};

// A test of two questions written as the editor writes one, its filler
// lines carrying `options`.
std::string WriteTask(const QString& path, const TaskOptions& options)
{
    const std::string name = platform::EncodeFileName(path).toStdString();
    TaskFileWriter writer;
    writer.CreateTaskFile(name);
    for (const QByteArray& grade : Grades)
        writer.WritePlainLine(grade.toStdString());
    writer.WriteFillerLines(options);
    writer.WriteScrambledLine(TestKindMarker);
    writer.WriteScrambledLine(NoPasswordMarker);
    for (const char* question : {"2 + 2?", "3 + 3?"}) {
        writer.WriteScrambledLine(question);
        for (int answer = 0; answer < 4; ++answer)
            writer.WriteScrambledLine(AnswerLine(answer, std::to_string(answer + 3)));
        writer.WriteScrambledLine(CorrectAnswerLine(1));
    }
    writer.CloseTaskFile();
    return name;
}

QByteArrayList FileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArrayList lines = file.readAll().split('\n');
    lines.removeLast();
    for (QByteArray& line : lines)
        line.chop(1);  // the CR
    return lines;
}

// What the player reads of the file: the grade lines, the options, and
// every entry of its task line list.
struct PlayerRead {
    GradeLineTexts gradeLines;
    TaskOptions options;
    std::vector<std::string> entries;
};

PlayerRead ReadAsThePlayer(const std::string& name)
{
    PlayerRead read;
    TaskFileReader reader;
    reader.OpenTaskFile(name);
    read.gradeLines = ReadGradeLines(reader, read.options);
    TaskLineList lines;
    lines.AppendBodyLines(reader);
    reader.CloseTaskFile();
    for (int i = 0; i < lines.Count(); ++i)
        read.entries.emplace_back(lines.Bytes(i));
    return read;
}

TaskOptions Options(bool shuffleQuestions, bool shuffleAnswers, int askCount, int minutes, bool lenient,
                    bool severalAnswers, bool showReview)
{
    return {shuffleQuestions, shuffleAnswers, askCount, minutes, lenient, severalAnswers, showReview};
}

}  // namespace

Q_DECLARE_METATYPE(taskfile::TaskOptions)

class TestTaskHead : public QObject {
    Q_OBJECT

private slots:
    void head_data();
    void head();
    void missingFile();
    void overlongHeadLine_data();
    void overlongHeadLine();
    void writtenOptions_data();
    void writtenOptions();
    void damagedOptionsLine_data();
    void damagedOptionsLine();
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
    const std::string name = platform::EncodeFileName(path).toStdString();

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
        ReadTaskHead(platform::EncodeFileName(folder.filePath(QStringLiteral("missing.zdn"))).toStdString());
        QFAIL("no error");
    } catch (const EInOutError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("File not found"));
    }
}

// A head line longer than any can be refuses the file as soon as that much
// of it is read, whichever reader reads the head; one just short enough
// reads. A 4 GB sparse file without a line end is refused at once.
void TestTaskHead::overlongHeadLine_data()
{
    QTest::addColumn<int>("line");          // the long line, from 1; 0: a 4 GB file of no lines
    QTest::addColumn<qint64>("length");     // its bytes
    QTest::addColumn<int>("refusedAt");     // by ReadTaskHead; 0: read
    QTest::addColumn<bool>("gradesRefused"); // by ReadGradeLines, the player's head read
    const auto limit = qint64(LongestHeadLine);
    QTest::newRow("4 GB, no line end") << 0 << qint64(4) * 1024 * 1024 * 1024 << 1 << true;
    QTest::newRow("grade line one byte too long") << 3 << limit + 1 << 3 << true;
    QTest::newRow("grade line as long as can be") << 3 << limit << 0 << false;
    QTest::newRow("filler line too long") << 15 << limit + 1 << 15 << true;
    QTest::newRow("kind marker too long") << 16 << limit + 1 << 16 << false;
    QTest::newRow("password line too long") << 17 << 3 * limit << 17 << false;
}

void TestTaskHead::overlongHeadLine()
{
    QFETCH(int, line);
    QFETCH(qint64, length);
    QFETCH(int, refusedAt);
    QFETCH(bool, gradesRefused);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.zdn"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (line == 0) {
            QVERIFY(file.resize(length));
        } else {
            QByteArrayList lines = FileBytes(Bytes(NoPasswordMarker)).split('\n');
            lines[line - 1] = QByteArray(length, 'x') + '\r';
            QVERIFY(file.write(lines.join('\n')) > length);
        }
    }
    const std::string name = QFile::encodeName(path).toStdString();
    try {
        ReadTaskHead(name);
        QCOMPARE(0, refusedAt);
    } catch (const ENotATaskFile& error) {
        QCOMPARE(error.Line(), refusedAt);
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Это не файл задания: строка %1 длиннее 1 МБ.").arg(refusedAt));
    }
    TaskFileReader reader;
    reader.OpenTaskFile(name);
    bool refused = false;
    try {
        ReadGradeLines(reader);
    } catch (const ENotATaskFile&) {
        refused = true;
    }
    QCOMPARE(refused, gradesRefused);
}

void TestTaskHead::writtenOptions_data()
{
    QTest::addColumn<TaskOptions>("options");
    QTest::newRow("defaults") << TaskOptions{};
    QTest::newRow("shuffled questions") << Options(true, false, 0, 0, false, false, true);
    QTest::newRow("shuffled answers") << Options(false, true, 0, 0, false, false, true);
    QTest::newRow("ten of the questions") << Options(false, false, 10, 0, false, false, true);
    QTest::newRow("225 questions, 600 minutes") << Options(false, false, 225, 600, false, false, true);
    QTest::newRow("45 minutes") << Options(false, false, 0, 45, false, false, true);
    QTest::newRow("lenient") << Options(false, false, 0, 0, true, false, true);
    QTest::newRow("several answers") << Options(false, false, 0, 0, false, true, true);
    QTest::newRow("no review") << Options(false, false, 0, 0, false, false, false);
    QTest::newRow("everything") << Options(true, true, 194, 195, true, true, false);
}

// Options other than the defaults take file line 6, which is still a filler
// line; the head read gives them back, and the player's body read finds the
// same lines as in the file without options.
void TestTaskHead::writtenOptions()
{
    QFETCH(TaskOptions, options);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("options.zdn"));
    const QString plainPath = folder.filePath(QStringLiteral("plain.zdn"));
    const std::string name = WriteTask(path, options);
    const std::string plainName = WriteTask(plainPath, TaskOptions{});

    const QByteArrayList lines = FileLines(path);
    QCOMPARE(lines.size(), qsizetype(GradeLineCount + FillerLineCount + 2 + 2 * TestBlockLines));
    QCOMPARE(lines.mid(0, GradeLineCount), Grades);
    for (int i = GradeLineCount; i < GradeLineCount + FillerLineCount; ++i) {
        QCOMPARE(lines[i].size(), qsizetype(FillerLineLength));
        for (const char c : lines[i])
            QVERIFY2(uchar(c) >= FillerFirstCode && uchar(c) <= FillerLastCode, qPrintable(QString::number(uchar(c))));
    }
    const QByteArray line6 = lines[GradeLineCount + OptionsFillerLine];
    if (IsDefault(options))
        QVERIFY(!ParseOptionsLine(line6.toStdString()));
    else
        QCOMPARE(line6, Bytes(OptionsLine(options)));
    QCOMPARE(lines.mid(GradeLineCount + FillerLineCount), FileLines(plainPath).mid(GradeLineCount + FillerLineCount));

    const TaskHead head = ReadTaskHead(name);
    QVERIFY(head.options == options);
    QCOMPARE(Bytes(head.kindMarker), Bytes(TestKindMarker));
    QCOMPARE(Bytes(head.passwordLine), Bytes(NoPasswordMarker));

    const PlayerRead read = ReadAsThePlayer(name);
    const PlayerRead plain = ReadAsThePlayer(plainName);
    QVERIFY(read.options == options);
    QVERIFY(plain.options == TaskOptions{});
    QVERIFY(read.gradeLines == plain.gradeLines);
    QCOMPARE(read.entries.size(), std::size_t(2 + 2 * TestBlockLines + 1));
    QVERIFY(read.entries == plain.entries);
    QCOMPARE(Bytes(read.entries[2]), QByteArray("2 + 2?"));
}

void TestTaskHead::damagedOptionsLine_data()
{
    QTest::addColumn<TaskOptions>("options");
    QTest::addColumn<int>("position");  // of the damaged byte in the line, from 0
    const TaskOptions some = Options(true, false, 12, 45, false, false, true);
    const TaskOptions every = Options(true, true, 225, 600, true, true, false);
    for (int position = 0; position < FillerLineLength; ++position) {
        QTest::addRow("byte %d, some options", position + 1) << some << position;
        QTest::addRow("byte %d, every option", position + 1) << every << position;
    }
}

// Any other byte in place of one of the line's, CR and LF aside (they would
// split the line), leaves a file that reads as one without options, its
// lines where they were.
void TestTaskHead::damagedOptionsLine()
{
    QFETCH(TaskOptions, options);
    QFETCH(int, position);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("damaged.zdn"));
    WriteTask(path, options);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    const qsizetype at = whole.indexOf(Bytes(OptionsLine(options)));
    QVERIFY(at > 0);
    const std::string name = platform::EncodeFileName(path).toStdString();

    for (int code = 0; code < 256; ++code) {
        const char byte = char(code);
        if (byte == whole[at + position] || byte == '\r' || byte == '\n')
            continue;
        QByteArray damaged = whole;
        damaged[at + position] = byte;
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(damaged), damaged.size());
        file.close();
        const TaskHead head = ReadTaskHead(name);
        QVERIFY2(head.options == TaskOptions{}, qPrintable(QString::number(code)));
        QCOMPARE(Bytes(head.kindMarker), Bytes(TestKindMarker));
        QVERIFY2(ReadAsThePlayer(name).options == TaskOptions{}, qPrintable(QString::number(code)));
    }
}

QTEST_MAIN(TestTaskHead)
#include "tst_taskhead.moc"
