// Tests of the task's questions: the lines a test's answers and correct
// answer are written as and read back from, the kinds, each question as the
// walk finds it in the task line list, and the task content read back from a
// written task file.
#include "Encoding.h"
#include "FileNames.h"
#include "Questions.h"
#include "TaskContent.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"
#include "TaskLineList.h"

#include <QtTest>

#include <string>

using namespace taskfile;

namespace {
// The two overloads turn each other's result back, so a test can keep its bytes in QByteArray
// columns and still call functions that take or return standard strings. They copy bytes and
// convert no encoding.
std::string Bytes(const QByteArray& bytes) { return bytes.toStdString(); }
// The length is passed along with the pointer, because a string_view need not end in a zero byte.
QByteArray Bytes(std::string_view bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }
}  // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data fills the table for the
// slot without that ending, which then runs once per row.
class TestQuestions : public QObject {
    Q_OBJECT

private slots:
    void answerLines();
    void correctAnswerLines_data();
    void correctAnswerLines();
    void answerText_data();
    void answerText();
    void kinds_data();
    void kinds();
    void questionsFromTheLineList_data();
    void questionsFromTheLineList();
    void contentReadLikeThePlayer();
};

// "а) " to "г) " before the text; the correct-answer line is the 18-character
// label and the prefix, and names its answer again.
void TestQuestions::answerLines()
{
    for (int answer = 0; answer < 4; ++answer) {
        QCOMPARE(Bytes(AnswerLine(answer, "x y")), Bytes(AnswerPrefixes[std::size_t(answer)] + "x y"));
        // An answer without text still gets its whole prefix, with the space at the end.
        QCOMPARE(Bytes(AnswerLine(answer, "")), Bytes(AnswerPrefixes[std::size_t(answer)]));
        const std::string correct = CorrectAnswerLine(answer);
        QCOMPARE(Bytes(correct), Bytes(CorrectAnswerLabel + AnswerPrefixes[std::size_t(answer)]));
        // 18 bytes of label and 3 of prefix (letter, bracket, space) make 21, one byte per
        // character in code page 1251. The letter is therefore at index 18, where the reading side
        // expects it.
        QCOMPARE(correct.size(), std::size_t(21));
        // Reading undoes writing: the line written for answer 2 must give 2 again.
        QCOMPARE(CorrectAnswerOf(correct), answer);
        QCOMPARE(Bytes(CorrectLetterOf(correct)), Bytes(AnswerLetters[std::size_t(answer)]));
    }
}

void TestQuestions::correctAnswerLines_data()
{
    // The letter and the answer are separate columns because a line can have a byte in the
    // letter's place that names no answer. The letter then comes back as it is and the answer is
    // -1.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("letter");
    QTest::addColumn<int>("answer");
    const QByteArray label = Bytes(CorrectAnswerLabel);
    // The four answer letters are the consecutive bytes E0 to E3, so E1 stands for answer 1.
    QTest::newRow("б") << label + "\xE1) " << QByteArray("\xE1") << 1;
    // The bracket and the space after the letter are not needed for reading it.
    QTest::newRow("letter only") << label + "\xE3" << QByteArray("\xE3") << 3;
    // Only the position counts: the label's own text is not checked.
    QTest::newRow("any 18 characters before it") << QByteArray(18, '-') + "\xE0" << QByteArray("\xE0") << 0;
    // This letter looks like the Cyrillic one but is byte 61, so it names no answer.
    QTest::newRow("Latin a") << label + "a) " << QByteArray("a") << -1;
    QTest::newRow("capital А") << label + "\xC0) " << QByteArray("\xC0") << -1;
    // E4 is the first byte after the range of answer letters.
    QTest::newRow("д") << label + "\xE4) " << QByteArray("\xE4") << -1;
    // The label alone ends at index 17. There is no byte at index 18, so the letter is empty
    // rather than read from past the end.
    QTest::newRow("18 characters") << label << QByteArray() << -1;
    QTest::newRow("short") << QByteArray("\xCF\xF0\xE0\xE2") << QByteArray() << -1;
    QTest::newRow("empty") << QByteArray() << QByteArray() << -1;
}

void TestQuestions::correctAnswerLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, letter);
    QFETCH(int, answer);
    QCOMPARE(Bytes(CorrectLetterOf(Bytes(line))), letter);
    QCOMPARE(CorrectAnswerOf(Bytes(line)), answer);
}

void TestQuestions::answerText_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("а) 3") << 0 << QByteArray("\xE0) 3") << QByteArray("3");
    // A line that is only the prefix gives an empty text, the same result as an empty line.
    QTest::newRow("г) nothing") << 3 << QByteArray("\xE3) ") << QByteArray();
    // Only the prefix of the answer asked for is taken off. Answer 1 is asked for here, so a line
    // with the prefix of answer 0 stays whole.
    QTest::newRow("another answer's prefix") << 1 << QByteArray("\xE0) 3") << QByteArray("\xE0) 3");
    // The prefix is compared with its space. Without it nothing is removed, not even the letter
    // and the bracket.
    QTest::newRow("no space") << 0 << QByteArray("\xE0)3") << QByteArray("\xE0)3");
    QTest::newRow("empty") << 2 << QByteArray() << QByteArray();
}

void TestQuestions::answerText()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, text);
    QCOMPARE(Bytes(AnswerText(answer, Bytes(line))), text);
}

void TestQuestions::kinds_data()
{
    QTest::addColumn<QByteArray>("marker");
    // The kind is carried as an int, so the enum needs no metatype declaration in this file.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("test") << Bytes(TestKindMarker) << int(TaskKind::Test) << QStringLiteral("Тест");
    QTest::newRow("check") << Bytes(CheckKindMarker) << int(TaskKind::Check)
                           << QStringLiteral("Проверочная работа");
    // A marker has to match exactly: one space more, another case or a missing first letter makes
    // the kind unknown, and an unknown kind has an empty name.
    QTest::newRow("a space more") << Bytes(TestKindMarker + " ") << int(TaskKind::Unknown) << QString();
    QTest::newRow("capital") << QByteArray("\xD2\xE5\xF1\xF2") << int(TaskKind::Unknown) << QString();
    QTest::newRow("a letter less") << Bytes(CheckKindMarker.substr(1)) << int(TaskKind::Unknown) << QString();
    QTest::newRow("empty") << QByteArray() << int(TaskKind::Unknown) << QString();
}

void TestQuestions::kinds()
{
    QFETCH(QByteArray, marker);
    QFETCH(int, kind);
    QFETCH(QString, name);
    QCOMPARE(int(KindOf(Bytes(marker))), kind);
    QCOMPARE(QString::fromUtf8(Bytes(KindName(TaskKind(kind)))), name);
}

void TestQuestions::questionsFromTheLineList_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("question");
    // text|answer lines|correct-answer line|correct|expected
    QTest::addColumn<QString>("found");
    const QByteArrayList test{Bytes(TestKindMarker), "pw", "q1", "a1", "b1", "c1", "d1",
                              Bytes(CorrectAnswerLine(2)), "q2", "a2", "b2"};
    const QByteArrayList check{Bytes(CheckKindMarker), "pw", "q1", "e1", "q2", "e2", "q3"};
    // Latin-1 maps each byte to one character, so the 1251 bytes can be compared inside a QString
    // without loss, though they would not read as Cyrillic.
    const QString correct = QString::fromLatin1(Bytes(CorrectAnswerLine(2)));
    QTest::newRow("test, question 1") << test << int(TaskKind::Test) << 1
                                      << "q1|a1 b1 c1 d1|" + correct + "|2|";
    // Four answers are joined with three spaces. The two missing ones are empty, which leaves two
    // spaces after b2.
    QTest::newRow("test, question 2 cut short") << test << int(TaskKind::Test) << 2 << "q2|a2 b2  ||-1|";
    QTest::newRow("test, past the end") << test << int(TaskKind::Test) << 3 << "|   ||-1|";
    QTest::newRow("check, question 2") << check << int(TaskKind::Check) << 2 << "q2|   ||-1|e2";
    QTest::newRow("check, no expected answer") << check << int(TaskKind::Check) << 3 << "q3|   ||-1|";
    QTest::newRow("neither kind") << test << int(TaskKind::Unknown) << 1 << "q1|   ||-1|";
}

void TestQuestions::questionsFromTheLineList()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(int, kind);
    QFETCH(int, question);
    QFETCH(QString, found);
    TaskLineList list;
    for (const QByteArray& line : lines)
        list.Append(Bytes(line));
    const Question read = QuestionAt(list, TaskKind(kind), question);
    // The same question is found a second time as its lines. The text and the expected answer must
    // agree in both results, and only this one gives the raw correct-answer line.
    const QuestionLines where = QuestionLinesAt(list, TaskKind(kind), question);
    QStringList answers;
    for (const std::string& line : read.answerLines)
        answers << QString::fromLatin1(Bytes(line));
    const QString written = QString::fromLatin1(Bytes(read.text)) + "|" + answers.join(' ') + "|"
        + QString::fromLatin1(Bytes(where.correctAnswerLine)) + "|" + QString::number(read.correct) + "|"
        + QString::fromLatin1(Bytes(read.expected));
    QCOMPARE(written, found);
    QCOMPARE(Bytes(where.text), Bytes(read.text));
    QCOMPARE(Bytes(where.expected), Bytes(read.expected));
}

void TestQuestions::contentReadLikeThePlayer()
{
    // The folder and the task file in it are deleted when this object goes out of scope, so it has
    // to outlive the reading below.
    QTemporaryDir folder;
    const std::string path = platform::EncodeFileName(folder.filePath(QStringLiteral("t.zdn"))).toStdString();
    TaskFileWriter writer;
    writer.CreateTaskFile(path);
    // The calls follow the order of the file: five plain grade lines from the highest down, the
    // filler lines, then the scrambled lines beginning with the kind.
    for (const char* grade : {"090 - 5", "070 - 4", "050 - 3", "030 - 2", "000 - 1"})
        writer.WritePlainLine(grade);
    writer.WriteFillerLines();
    // The password comes first, then two questions of six lines each. The text of the second holds
    // a line break but is still one line of the list.
    const QStringList body{QStringLiteral("пароль"),
                           QStringLiteral("Первый"), QStringLiteral("а) 1"), QStringLiteral("б) 2"),
                           QStringLiteral("в) 3"), QStringLiteral("г) 4"),
                           QStringLiteral("Правильный ответ: в) "),
                           QStringLiteral("Второй\r\nдве строки"), QStringLiteral("а) x"), QStringLiteral("б) y"),
                           QStringLiteral("в) z"), QStringLiteral("г) w"), QStringLiteral("Правильно")};
    writer.WriteScrambledLine(TestKindMarker);
    // The marker above is written as it stands, while these texts are converted to code page 1251
    // first.
    for (const QString& line : body)
        writer.WriteScrambledLine(platform::ToCp1251(line));
    writer.CloseTaskFile();

    const TaskContent content = ReadTaskContent(path);
    QCOMPARE(content.gradeLines[0], std::string("090 - 5"));
    QCOMPARE(content.gradeLines[4], std::string("000 - 1"));
    QVERIFY(content.kind == TaskKind::Test);
    // The kind and 13 body lines make 14. Without the kind and the password 12 are left, two
    // questions of six.
    QCOMPARE(int(content.questions.size()), 2);
    QCOMPARE(platform::FromCp1251(content.questions[0].text), QStringLiteral("Первый"));
    // The answer lines keep their prefix here.
    QCOMPARE(platform::FromCp1251(content.questions[0].answerLines[2]), QStringLiteral("в) 3"));
    QCOMPARE(content.questions[0].correct, 2);
    QCOMPARE(platform::FromCp1251(content.questions[1].text), QStringLiteral("Второй\r\nдве строки"));
    QCOMPARE(content.questions[1].correct, -1);  // the line is too short to name a letter
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below, after the class.
QTEST_MAIN(TestQuestions)
#include "tst_questions.moc"
