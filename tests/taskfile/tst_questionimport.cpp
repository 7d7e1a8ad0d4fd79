// Tests of the question import: the text format read into question slots,
// its encodings and line ends, and every refused form with its line number;
// then the task content read back from a written task file.
#include "Encoding.h"
#include "QuestionImport.h"
#include "TaskContent.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"

#include <QtTest>

using namespace taskfile;

namespace {

QByteArray Utf8(const QString& text) { return text.toUtf8(); }
// Passes the length explicitly, so a zero byte in the encoded text would be kept. A constructor
// that takes only a pointer would stop at the first one.
QByteArray Cp1251Bytes(const QString& text)
{
    const std::string bytes = platform::ToCp1251(text);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// One text per question: "text|а|б|в|г|correct" or "text|expected"; line
// breaks in a question as "\r\n".
QStringList Described(const ImportedQuestions& imported)
{
    QStringList described;
    for (const ImportedQuestion& question : imported.questions) {
        QStringList parts{platform::FromCp1251(question.text)};
        // The kind of the whole import decides the layout: a check question gives two parts, a
        // test question gives its text, its answers and the index of the correct one. "2 + 2?"
        // with б) marked therefore ends in "|1", as the index counts from zero.
        if (imported.check) {
            parts << platform::FromCp1251(question.expected);
        } else {
            for (const std::string& answer : question.answers)
                parts << platform::FromCp1251(answer);
            parts << QString::number(question.correct);
        }
        described << parts.join(QLatin1Char('|'));
    }
    return described;
}

// The view borrows the caller's bytes for the length of the call only. Callers pass temporaries
// and read the result afterwards, so the result must not point back into the input.
ImportedQuestions Import(const QByteArray& bytes)
{
    return ImportQuestions(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

QString TestText(int count)
{
    QString text;
    for (int q = 1; q <= count; ++q)
        text += QStringLiteral("Вопрос %1\nа) 1\n*б) 2\nв) 3\nг) 4\n\n").arg(q);
    return text;
}

}  // namespace

// QtTest runs the private slots as tests and pairs a slot with the one of the same name ending in
// _data. That slot fills a table, and the test body runs once for each row. A renamed test without
// its renamed table loses its rows.
class QuestionImportTest : public QObject {
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void twoHundredTwentyFiveQuestions();
    void missingFileRaisesTheStandardError();
    void contentReadLikeThePlayer();
};

void QuestionImportTest::accepted_data()
{
    // The column names and types must match the QFETCH calls in accepted(), and each row must
    // stream its values in this column order.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QStringList>("questions");

    // Covers the trimming rules. "a) x" has a Latin letter and stays part of the question text. In
    // the second question outer blanks go but the inner tab stays, "а)Москва" needs no space, and
    // "б)  Тверь" loses just one of its two spaces, giving " Тверь".
    const QString test = QStringLiteral(
        "Сколько будет 2 + 2?\na) x\nа) 3\n*б) 4\nв) 5\nг) 22\n\n"
        "  Столица\tРоссии?  \n\tна карте  \n*а)Москва\nб)  Тверь\nв) Омск \nг) Тула\n");
    const QStringList testQuestions{
        QStringLiteral("Сколько будет 2 + 2?\r\na) x|3|4|5|22|1"),
        QStringLiteral("Столица\tРоссии?\r\nна карте|Москва| Тверь|Омск|Тула|0")};
    QTest::newRow("test, UTF-8") << Utf8(test) << false << testQuestions;
    // The mark must be dropped before parsing, or it would become part of the first question's
    // text and the comparison would fail.
    QTest::newRow("test, UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + Utf8(test) << false
                                           << testQuestions;
    QTest::newRow("test, Windows-1251") << Cp1251Bytes(test) << false << testQuestions;
    QTest::newRow("test, CR LF") << Utf8(QString(test).replace(QLatin1Char('\n'), QStringLiteral("\r\n")))
                                 << false << testQuestions;

    // Leading blank lines, lines of only spaces or tabs, and repeated separators must not create
    // questions. The last line has no line end and must still be read. "Ответ:42" works without a
    // space, while two spaces leave one in the expected answer.
    const QString check = QStringLiteral(
        "\n \t\nСамая большая планета?\nОтвет: Юпитер\n \n\n"
        "Первая строка\nвторая строка\nОтвет:42\n\nЁлка?\nОтвет:  ёлка — ель");
    const QStringList checkQuestions{QStringLiteral("Самая большая планета?|Юпитер"),
                                     QStringLiteral("Первая строка\r\nвторая строка|42"),
                                     QStringLiteral("Ёлка?| ёлка — ель")};
    QTest::newRow("check, UTF-8") << Utf8(check) << true << checkQuestions;
    QTest::newRow("check, Windows-1251, CR LF")
        << Cp1251Bytes(QString(check).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))) << true
        << checkQuestions;
    // Bytes that are not UTF-8 make the whole file Windows-1251, even where a
    // line on its own would be valid UTF-8.
    QTest::newRow("Windows-1251 that looks like UTF-8 in part")
        << QByteArray("\xC3\xA9?\n\xCE\xF2\xE2\xE5\xF2: \xFF") << true
        << QStringList{QStringLiteral("Г©?|я")};
}

void QuestionImportTest::accepted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, check);
    QFETCH(QStringList, questions);
    const ImportedQuestions imported = Import(bytes);
    // Compared first because Described() picks its layout by this flag; a wrong kind would
    // otherwise show up as a confusing list difference.
    QCOMPARE(imported.check, check);
    QCOMPARE(Described(imported), questions);
}

void QuestionImportTest::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QString one = QStringLiteral("В?\nа) 1\n*б) 2\nв) 3\nг) 4\n\n");
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("Строка 1: в файле нет ни одного вопроса.");
    QTest::newRow("only blank lines") << Utf8(QStringLiteral(" \n\t\n"))
                                      << QStringLiteral("Строка 1: в файле нет ни одного вопроса.");
    QTest::newRow("no answers at all")
        << Utf8(QStringLiteral("\nВопрос\nещё строка\n\nВ?\nОтвет: 1"))
        << QStringLiteral("Строка 4: у вопроса 1 нет ни ответов «а)» – «г)», ни строки «Ответ:».");
    QTest::newRow("missing в)")
        << Utf8(one + one + QStringLiteral("Третий\nа) 1\n*б) 2\nг) 4\n"))
        << QStringLiteral("Строка 16: у вопроса 3 нет ответа «в)».");
    QTest::newRow("answers end early")
        << Utf8(one + QStringLiteral("Второй\nа) 1\n*б) 2\nв) 3\n\n"))
        << QStringLiteral("Строка 11: у вопроса 2 нет ответа «г)».");
    QTest::newRow("answers end early at the end of the file")
        << Utf8(QStringLiteral("В?\n*а) 1")) << QStringLiteral("Строка 3: у вопроса 1 нет ответа «б)».");
    QTest::newRow("text between answers")
        << Utf8(QStringLiteral("В?\nа) 1\nпродолжение\n*б) 2\nв) 3\nг) 4"))
        << QStringLiteral("Строка 3: у вопроса 1 нет ответа «б)».");
    QTest::newRow("answers out of order")
        << Utf8(QStringLiteral("В?\nб) 1\n*а) 2\nв) 3\nг) 4"))
        << QStringLiteral("Строка 2: у вопроса 1 нет ответа «а)».");
    QTest::newRow("Latin letter") << Utf8(QStringLiteral("В?\nа) 1\n*b) 2\nв) 3\nг) 4"))
                                  << QStringLiteral("Строка 3: у вопроса 1 нет ответа «б)».");
    QTest::newRow("a fifth answer")
        << Utf8(QStringLiteral("В?\nа) 1\n*б) 2\nв) 3\nг) 4\nд) 5"))
        << QStringLiteral("Строка 6: у вопроса 1 после ответа «г)» лишняя строка.");
    QTest::newRow("no mark")
        << Utf8(one + QStringLiteral("В?\nа) 1\nб) 2\nв) 3\nг) 4\n"))
        << QStringLiteral("Строка 11: у вопроса 2 не отмечен правильный ответ: поставьте «*» перед его буквой.");
    QTest::newRow("second mark")
        << Utf8(QStringLiteral("В?\nа) 1\n*б) 2\nв) 3\n*г) 4"))
        << QStringLiteral("Строка 5: у вопроса 1 второй ответ, отмеченный «*»: правильный ответ только один.");
    QTest::newRow("empty answer") << Utf8(QStringLiteral("В?\nа) 1\n*б)  \nв) 3\nг) 4"))
                                  << QStringLiteral("Строка 3: у вопроса 1 пустой ответ «б)».");
    QTest::newRow("test question without text")
        << Utf8(one + QStringLiteral("*а) 1\nб) 2\nв) 3\nг) 4"))
        << QStringLiteral("Строка 7: у вопроса 2 нет текста вопроса.");
    QTest::newRow("check question without text")
        << Utf8(QStringLiteral("В?\nОтвет: 1\n\nОтвет: 2"))
        << QStringLiteral("Строка 4: у вопроса 2 нет текста вопроса.");
    QTest::newRow("empty expected answer")
        << Utf8(QStringLiteral("В?\nОтвет: 1\n\nВ2?\nОтвет: \t"))
        << QStringLiteral("Строка 5: у вопроса 2 пустой ответ после «Ответ:».");
    // Unlike the first-question case, the kind is already settled here, so the message asks only
    // for the "Ответ:" line.
    QTest::newRow("check question without its answer")
        << Utf8(QStringLiteral("В?\nОтвет: 1\n\nВ2?\nещё\n\nВ3?\nОтвет: 3"))
        << QStringLiteral("Строка 6: у вопроса 2 нет строки «Ответ:».");
    QTest::newRow("second Ответ")
        << Utf8(QStringLiteral("В?\nОтвет: 1\nОтвет: 2"))
        << QStringLiteral("Строка 3: у вопроса 1 после строки «Ответ:» лишняя строка.");
    QTest::newRow("test, then a knowledge-check question")
        << Utf8(one + QStringLiteral("В2?\nОтвет: 2"))
        << QStringLiteral("Строка 8: строка «Ответ:» в тесте: первый вопрос файла — вопрос теста, а "
                          "вопросы теста и проверочной работы смешивать нельзя.");
    QTest::newRow("knowledge check, then a test question")
        << Utf8(QStringLiteral("В?\nОтвет: 1\n\nВ2?\n*а) 1\nб) 2\nв) 3\nг) 4"))
        << QStringLiteral("Строка 5: ответ с буквой в проверочной работе: первый вопрос файла — вопрос "
                          "проверочной работы, а вопросы теста и проверочной работы смешивать нельзя.");
    // This line also follows г) directly, as the fifth answer does above, but the message about
    // mixed kinds must win over the one about an extra line.
    QTest::newRow("Ответ after the answers of a test")
        << Utf8(QStringLiteral("В?\nа) 1\n*б) 2\nв) 3\nг) 4\nОтвет: 2"))
        << QStringLiteral("Строка 6: строка «Ответ:» в тесте: первый вопрос файла — вопрос теста, а "
                          "вопросы теста и проверочной работы смешивать нельзя.");
    QTest::newRow("226 questions") << Utf8(TestText(226))
                                   << QStringLiteral("Строка 1351: вопрос 226 лишний: в задании может "
                                                     "быть не больше 225 вопросов.");
    QTest::newRow("character outside Windows-1251")
        << Utf8(QStringLiteral("В?\nОтвет: 1\n\nПочему ∑?\nОтвет: 2"))
        << QStringLiteral("Строка 4: символ «∑» (U+2211) нельзя записать в кодировке Windows-1251.");
    // The character takes two UTF-16 units, so the message must name the joined code point U+1F600
    // and not half of the pair.
    QTest::newRow("character outside the basic plane")
        << Utf8(QStringLiteral("В? ") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\nОтвет: 1"))
        << QStringLiteral("Строка 1: символ «😀» (U+1F600) нельзя записать в кодировке Windows-1251.");
    QTest::newRow("character fault before a structure fault")
        << Utf8(QStringLiteral("В ∑?\nа) 1\nб) 2\nв) 3\nг) 4"))
        << QStringLiteral("Строка 1: символ «∑» (U+2211) нельзя записать в кодировке Windows-1251.");
    QTest::newRow("structure fault before a character fault")
        << Utf8(QStringLiteral("В?\nа) 1\nб) 2\nв) 3\nг) 4\n\nВ ∑?\nОтвет: 1"))
        << QStringLiteral("Строка 5: у вопроса 1 не отмечен правильный ответ: поставьте «*» перед его буквой.");
    QTest::newRow("unused code of Windows-1251") << QByteArray("\xC2?\n\xCE\xF2\xE2\xE5\xF2: \x98")
                                                 << QStringLiteral("Строка 2: код 0x98 не обозначает ни "
                                                                   "одного символа Windows-1251.");
    QTest::newRow("control character") << QByteArray("Q\x01?\n\xCE\xF2\xE2\xE5\xF2: 1")
                                       << QStringLiteral("Строка 1: управляющий символ с кодом 1 недопустим.");
    // CR counts as part of a line end only before LF; alone it is refused as a control character
    // and does not split the line.
    QTest::newRow("lone CR inside a line") << Utf8(QStringLiteral("В?\rещё\nОтвет: 1"))
                                           << QStringLiteral("Строка 1: управляющий символ с кодом 13 недопустим.");
}

void QuestionImportTest::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    try {
        // Reaching the next statement means no exception came. An exception of another type is not
        // caught here and fails the test as well.
        Import(bytes);
        QFAIL("the file was accepted");
    } catch (const ImportError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

// The accepting side of the limit: 225 questions pass, while the row with 226 is refused. The last
// text is compared too, so a dropped or shifted question would be noticed.
void QuestionImportTest::twoHundredTwentyFiveQuestions()
{
    const ImportedQuestions imported = Import(Utf8(TestText(225)));
    QCOMPARE(int(imported.questions.size()), 225);
    QCOMPARE(platform::FromCp1251(imported.questions.back().text), QStringLiteral("Вопрос 225"));
}

void QuestionImportTest::missingFileRaisesTheStandardError()
{
    QTemporaryDir folder;
    // Two paths that cannot be read as a file: a name that does not exist, and the folder itself.
    for (const QString& path : {folder.filePath(QStringLiteral("нет.txt")), folder.path()}) {
        try {
            ReadWholeFile(QFile::encodeName(path).toStdString());
            QFAIL("no error");
        } catch (const std::exception& error) {
            // Either text is accepted for either path, so the test does not fix which one opening
            // a folder gives.
            QVERIFY2(QByteArray(error.what()) == "File not found"
                         || QByteArray(error.what()) == "File access denied",
                     error.what());
        }
    }
    QFile file(folder.filePath(QStringLiteral("a.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The length is explicit because the first byte is zero. The bytes also include 0xFF and CR
    // LF, so the comparison fails if reading stops at a zero or translates line ends.
    file.write("\x00\xFF\r\n", 4);
    file.close();
    QCOMPARE(ReadWholeFile(QFile::encodeName(file.fileName()).toStdString()),
             std::string("\x00\xFF\r\n", 4));
}

// The slot rules of the player: blocks up to the first empty question entry,
// the correct answer by the letter at its place in the correct-answer line.
void QuestionImportTest::contentReadLikeThePlayer()
{
    QTemporaryDir folder;
    const std::string path = QFile::encodeName(folder.filePath(QStringLiteral("t.zdn"))).toStdString();
    // The calls follow the layout of the file: five plain grade lines, the filler, then the
    // scrambled kind marker, one leading entry and the question blocks. Changing the order would
    // shift what the reader finds in each place.
    TaskFileWriter writer;
    writer.CreateTaskFile(path);
    for (const char* grade : {"090 - 5", "070 - 4", "050 - 3", "030 - 2", "000 - 1"})
        writer.WritePlainLine(grade);
    writer.WriteFillerLines();
    // One entry, then two blocks of six: question, four answers, correct-answer line. No empty
    // question entry follows, so the end of the file must end the list as well.
    const QStringList body{QStringLiteral("пароль"),
                           QStringLiteral("Первый"), QStringLiteral("а) 1"), QStringLiteral("б) 2"),
                           QStringLiteral("в) 3"), QStringLiteral("г) 4"),
                           QStringLiteral("Правильный ответ: в) "),
                           QStringLiteral("Второй\r\nдве строки"), QStringLiteral("а) x"), QStringLiteral("б) y"),
                           QStringLiteral("в) z"), QStringLiteral("г) w"), QStringLiteral("Правильно")};
    writer.WriteScrambledLine(TestKindMarker);
    for (const QString& line : body)
        writer.WriteScrambledLine(platform::ToCp1251(line));
    // The file is closed before it is read back, so the reader does not depend on data the writer
    // may still hold.
    writer.CloseTaskFile();

    const TaskContent content = ReadTaskContent(path);
    QCOMPARE(content.gradeLines[0], std::string("090 - 5"));
    QCOMPARE(content.gradeLines[4], std::string("000 - 1"));
    QVERIFY(content.kind == TaskKind::Test);
    QCOMPARE(int(content.questions.size()), 2);
    QCOMPARE(platform::FromCp1251(content.questions[0].text), QStringLiteral("Первый"));
    // The stored answer line keeps its letter, unlike the answers of an import, where the letter
    // and bracket are removed.
    QCOMPARE(platform::FromCp1251(content.questions[0].answerLines[2]), QStringLiteral("в) 3"));
    // The letter stands after the 18 characters of "Правильный ответ: ", and в) is the third
    // answer, so index 2. "Правильно" in the second block has just 9 characters.
    QCOMPARE(content.questions[0].correct, 2);
    // The line break inside the question must come back within one entry; if it split the entry,
    // the following answers would move by one.
    QCOMPARE(platform::FromCp1251(content.questions[1].text), QStringLiteral("Второй\r\nдве строки"));
    QCOMPARE(content.questions[1].correct, -1);  // the line is too short to name a letter
}

QTEST_MAIN(QuestionImportTest)
#include "tst_questionimport.moc"
