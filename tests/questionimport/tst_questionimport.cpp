// Tests of the question import: the text format read into question slots,
// its encodings and line ends, and every refused form with its line number;
// a fault early in a large file found without the memory for the rest; the
// rule for texts a body line cannot begin with, against the reader itself.
#include "AddressSpaceLimit.h"
#include "FileNames.h"
#include "LinuxOnly.h"
#include "Encoding.h"
#include "QuestionImport.h"
#include "TaskFile.h"
#include "TaskFileReader.h"
#include "TaskFileWriter.h"

#include <QStringEncoder>
#include <QtTest>

#ifndef _WIN32
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace files;
using namespace questionimport;
using namespace taskfile;

namespace {

// UTF-8 is what most rows feed the importer. The result carries no byte order mark, so the row
// that needs one puts the three bytes in front itself.
QByteArray Utf8(const QString& text) { return text.toUtf8(); }
QByteArray Cp1251Bytes(const QString& text)
{
    // The length goes to QByteArray explicitly, so the copy takes every byte of the string and
    // does not end at a zero byte.
    const std::string bytes = platform::ToCp1251(text);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// One text per question: "text|а|б|в|г|correct" or "text|expected", a
// test's answers without the prefix their answer lines begin with; line
// breaks in a question as "\r\n".
QStringList Described(const ImportedQuestions& imported)
{
    // A test question such as "В?" with answers 1 to 4 and the first one marked comes out as
    // "В?|1|2|3|4|0". Rows can then compare plain string lists, and a mismatch prints readable
    // text instead of Windows-1251 bytes.
    QStringList described;
    for (const Question& question : imported.questions) {
        QStringList parts{platform::FromCp1251(question.text)};
        if (imported.kind == TaskKind::Check) {
            parts << platform::FromCp1251(question.expected);
        } else {
            for (std::size_t i = 0; i < question.answerLines.size(); ++i) {
                const std::string& line = question.answerLines[i];
                // The slot's place decides its letter, so answer line i is held against prefix i.
                // A line stored under the wrong letter does not match and gets the "no prefix: "
                // marker, which makes the comparison fail with the whole line in view.
                const std::string& prefix = AnswerPrefixes[i];
                parts << (line.starts_with(prefix) ? platform::FromCp1251(line.substr(prefix.size()))
                                                   : QStringLiteral("no prefix: ") + platform::FromCp1251(line));
            }
            // The index counts from zero: a mark on "б)", the second answer, gives 1.
            parts << QString::number(question.correct);
        }
        described << parts.join(QLatin1Char('|'));
    }
    return described;
}

// The view borrows the array's storage, so `bytes` has to stay alive for the call. No copy is made
// here, which the low-memory test depends on: a second 15 MiB copy would not fit in the room it
// leaves.
ImportedQuestions Import(const QByteArray& bytes)
{
    return ImportQuestions(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

QByteArray Utf16(const QString& text, QStringEncoder::Encoding encoding)
{
    // WriteBom puts the byte order mark in front. The importer recognises UTF-16 by that mark; the
    // refused row built with a plain encoder shows what happens to the same kind of text without
    // it.
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// What importing `bytes` gives: "accepted", or the refusal's text, or, for
// anything else thrown, "error: " and its text.
QString Outcome(const std::function<ImportedQuestions()>& import)
{
    // The handlers are tried in order, so ImportError has to stand before the general one to keep
    // its message free of the "error: " prefix. Running out of memory throws std::bad_alloc, which
    // ends in the second handler and becomes a comparable string instead of ending the test
    // program.
    try {
        import();
        return QStringLiteral("accepted");
    } catch (const ImportError& error) {
        return QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        return QStringLiteral("error: ") + QString::fromUtf8(error.what());
    }
}

// The import and the POSIX calls both take a narrow path, so Qt's UTF-16 names go through the same
// file name encoding for either use.
std::string Path(const QString& path) { return platform::EncodeFileName(path).toStdString(); }

// As a std::size_t constant it keeps products such as 15 * Mebibyte in that type.
constexpr std::size_t Mebibyte = 1024 * 1024;

// Bytes that look like no text: a program's header, then noise.
QByteArray Binary(std::size_t size)
{
    // The literal is split after \x7F because a hex escape swallows every hex digit that follows,
    // and the E of ELF is one. The length 7 is 1 + 3 + 3 bytes. The leading 0x7F is why the tests
    // on this data expect a control character with code 127.
    QByteArray bytes("\x7F" "ELF\x02\x01\x01", 7);
    // The fixed seed and the standard's exact definition of this generator give the same noise on
    // every run and platform, so a failing row can be repeated.
    std::minstd_rand noise(7);
    while (std::size_t(bytes.size()) < size)
        bytes += char(noise() & 0xFF);
    // For sizes of 7 and more the result has exactly `size` bytes; a smaller size still yields the
    // whole header.
    return bytes;
}

// `head`, then well-formed questions of `body` up to `size` bytes.
QByteArray Padded(QByteArray head, const QByteArray& question, std::size_t size)
{
    // The one reservation avoids repeated regrowth while megabytes are appended. `head` is taken
    // by value, so the caller's array stays as it was.
    head.reserve(qsizetype(size));
    // Whole questions are appended and none is cut, so the padding brings in no fault of its own
    // and the result may fall short of `size` by less than one question. `question` must not be
    // empty, or the size would stop growing and the loop would not end.
    while (std::size_t(head.size()) + std::size_t(question.size()) <= size)
        head += question;
    return head;
}

QString TestText(int count)
{
    QString text;
    for (int q = 1; q <= count; ++q)
        text += QStringLiteral("Вопрос %1\nа) 1\n*б) 2\nв) 3\nг) 4\n\n").arg(q);
    return text;
}

}  // namespace

// Qt Test runs the private slots as tests and fills the table of a test from the slot of the same
// name with _data added. QFETCH looks columns up by name and type, so the names and types in
// addColumn and QFETCH have to change together. Since the class is declared in a .cpp file, its
// moc output is included at the end.
class QuestionImportTest : public QObject {
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void twoHundredTwentyFiveQuestions();
    void earlyFaultNeedsNoMemoryForTheRest_data();
    void earlyFaultNeedsNoMemoryForTheRest();
    void sizeLimit_data();
    void sizeLimit();
    void fileErrorsAreTheStandardOnes();
    void lineStartRuleMatchesTheReader();
};

void QuestionImportTest::accepted_data()
{
    // The same sample goes through several encodings and line ends with one shared expected list,
    // so a row that fails alone points at decoding or line splitting and not at the question
    // grammar.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QStringList>("questions");

    // The Latin "a) x" stays question text because the Cyrillic "а)" follows it. The second
    // question checks spacing: outer blanks of question lines go and the inner tab stays, a
    // missing space after "*а)" is accepted, one of the two spaces before "Тверь" is taken as
    // separator and the other kept, and the blank after "Омск" is dropped.
    const QString test = QStringLiteral(
        "Сколько будет 2 + 2?\na) x\nа) 3\n*б) 4\nв) 5\nг) 22\n\n"
        "  Столица\tРоссии?  \n\tна карте  \n*а)Москва\nб)  Тверь\nв) Омск \nг) Тула\n");
    // The final numbers follow the marks in the sample: "*б)" is the second answer and gives 1,
    // "*а)" is the first and gives 0.
    const QStringList testQuestions{
        QStringLiteral("Сколько будет 2 + 2?\r\na) x|3|4|5|22|1"),
        QStringLiteral("Столица\tРоссии?\r\nна карте|Москва| Тверь|Омск|Тула|0")};
    QTest::newRow("test, UTF-8") << Utf8(test) << false << testQuestions;
    // The mark must not end up in the first question's text, which the shared expected list would
    // show at once.
    QTest::newRow("test, UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + Utf8(test) << false
                                           << testQuestions;
    QTest::newRow("test, Windows-1251") << Cp1251Bytes(test) << false << testQuestions;
    // QString::replace changes the string in place, so a copy is converted and `test` keeps its
    // plain line feeds for the rows below.
    QTest::newRow("test, CR LF") << Utf8(QString(test).replace(QLatin1Char('\n'), QStringLiteral("\r\n")))
                                 << false << testQuestions;

    // Lines holding just spaces or a tab count as blank, and several in a row neither start a
    // question nor end one twice. "Ответ:42" shows that the space after the colon is optional, and
    // the missing line feed at the end that the last question is closed by the end of the file.
    const QString check = QStringLiteral(
        "\n \t\nСамая большая планета?\nОтвет: Юпитер\n \n\n"
        "Первая строка\nвторая строка\nОтвет:42\n\nЁлка?\nОтвет: ёлка — ель");
    const QStringList checkQuestions{QStringLiteral("Самая большая планета?|Юпитер"),
                                     QStringLiteral("Первая строка\r\nвторая строка|42"),
                                     QStringLiteral("Ёлка?|ёлка — ель")};
    QTest::newRow("check, UTF-8") << Utf8(check) << true << checkQuestions;
    QTest::newRow("check, Windows-1251, CR LF")
        << Cp1251Bytes(QString(check).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))) << true
        << checkQuestions;
    // Bytes that are not UTF-8 make the whole file Windows-1251, even where a
    // line on its own would be valid UTF-8.
    QTest::newRow("Windows-1251 that looks like UTF-8 in part")
        << QByteArray("\xC3\xA9?\n\xCE\xF2\xE2\xE5\xF2: \xFF") << true
        << QStringList{QStringLiteral("Г©?|я")};
    QTest::newRow("test, UTF-16 little-endian") << Utf16(test, QStringEncoder::Utf16LE) << false
                                                << testQuestions;
    // A line end is four bytes here, a carriage return and a line feed of two bytes each, so lines
    // come out right only if the bytes are paired in the marked order first.
    QTest::newRow("test, UTF-16 big-endian, CR LF")
        << Utf16(QString(test).replace(QLatin1Char('\n'), QStringLiteral("\r\n")), QStringEncoder::Utf16BE)
        << false << testQuestions;
    QTest::newRow("check, UTF-16 little-endian") << Utf16(check, QStringEncoder::Utf16LE) << true
                                                 << checkQuestions;
    // "!" and spaces are lost only where they begin a line of the task file:
    // a test's answers follow their prefix, a question's later rows follow
    // its first one.
    QTest::newRow("«!» where no line begins")
        << Utf8(QStringLiteral("В?\n!не первая\n*а) !\nб)  два\nв) !!\nг) ! ")) << false
        << QStringList{QStringLiteral("В?\r\n!не первая|!| два|!!|!|0")};
    // "!" may stand inside the first row, begin a later row or end the answer. The refused rows
    // hold the opposite case, where it begins the question or the expected answer.
    QTest::newRow("«!» inside a knowledge check's texts")
        << Utf8(QStringLiteral("Да!\n!!\nОтвет: да!")) << true
        << QStringList{QStringLiteral("Да!\r\n!!|да!")};
    // Lines with Latin letters before the Cyrillic "а)" belong to the question. Where no "а)"
    // follows them the file is refused instead, as the rows on Latin letters among the refusals
    // show.
    QTest::newRow("Latin a) inside the question text")
        << Utf8(QStringLiteral("Что верно?\nA) x\nb) y\n*а) 1\nб) 2\nв) 3\nг) 4")) << false
        << QStringList{QStringLiteral("Что верно?\r\nA) x\r\nb) y|1|2|3|4|0")};
}

void QuestionImportTest::accepted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, check);
    QFETCH(QStringList, questions);
    ImportedQuestions imported;
    // A refusal is turned into a test failure that carries the importer's message, so the log says
    // which line of the sample was rejected and why.
    try {
        imported = Import(bytes);
    } catch (const ImportError& error) {
        QFAIL(error.what());
    }
    // The kind is checked before the texts because Described chooses its layout by it; with the
    // wrong kind the list comparison would report a confusing difference.
    QVERIFY(imported.kind == (check ? TaskKind::Check : TaskKind::Test));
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
                                  << QStringLiteral("Строка 3: «b)» — латинская буква; нужна русская «б)».");
    QTest::newRow("Latin a, the first answer")
        << Utf8(one + QStringLiteral("В?\na) 1\n*б) 2\nв) 3\nг) 4"))
        << QStringLiteral("Строка 8: «a)» — латинская буква; нужна русская «а)».");
    QTest::newRow("Latin letters throughout the first question")
        << Utf8(QStringLiteral("В?\na) 1\n*b) 2\nc) 3\nd) 4\n"))
        << QStringLiteral("Строка 2: «a)» — латинская буква; нужна русская «а)».");
    QTest::newRow("Latin capitals throughout a later question")
        << Utf8(one + QStringLiteral("В?\nA) 1\n*B) 2\nC) 3\nD) 4"))
        << QStringLiteral("Строка 8: «A)» — латинская буква; нужна русская «а)».");
    // The letter asked for comes from the position and not from the Latin letter: the third answer
    // must be "в)", although a Latin B as the second answer is told to become "б)".
    QTest::newRow("Latin B where в) belongs")
        << Utf8(QStringLiteral("В?\nа) 1\n*б) 2\nB) 3\nг) 4"))
        << QStringLiteral("Строка 4: «B)» — латинская буква; нужна русская «в)».");
    QTest::newRow("Latin d, marked")
        << Utf8(QStringLiteral("В?\nа) 1\nб) 2\nв) 3\n*d) 4"))
        << QStringLiteral("Строка 5: «d)» — латинская буква; нужна русская «г)».");
    QTest::newRow("capital А") << Utf8(QStringLiteral("В?\nА) 1\n*б) 2\nв) 3\nг) 4"))
                               << QStringLiteral("Строка 2: «А)» — заглавная буква; нужна строчная «а)».");
    QTest::newRow("capital В, marked")
        << Utf8(QStringLiteral("В?\nа) 1\nб) 2\n*В) 3\nг) 4"))
        << QStringLiteral("Строка 4: «В)» — заглавная буква; нужна строчная «в)».");
    QTest::newRow("capital Г, Windows-1251")
        << Cp1251Bytes(QStringLiteral("В?\r\nа) 1\r\nб) 2\r\n*в) 3\r\nГ) 4\r\n"))
        << QStringLiteral("Строка 5: «Г)» — заглавная буква; нужна строчная «г)».");
    QTest::newRow("question beginning with «!»")
        << Utf8(one + QStringLiteral("!Почему?\nа) 1\n*б) 2\nв) 3\nг) 4"))
        << QStringLiteral("Строка 7: у вопроса 2 текст вопроса начинается с «!», а такое начало "
                          "строки пропадает при чтении задания.");
    QTest::newRow("question of «!» alone")
        << Utf8(QStringLiteral("!\nОтвет: 1"))
        << QStringLiteral("Строка 1: у вопроса 1 текст вопроса начинается с «!», а такое начало "
                          "строки пропадает при чтении задания.");
    QTest::newRow("expected answer «!»")
        << Utf8(QStringLiteral("В?\nОтвет: 1\n\nВ2?\nОтвет: !"))
        << QStringLiteral("Строка 5: у вопроса 2 ответ после «Ответ:» начинается с «!», а такое "
                          "начало строки пропадает при чтении задания.");
    // One space after the colon is the separator. The second one would begin the stored answer and
    // be lost when the task is read, so the file is refused instead of being changed silently.
    QTest::newRow("expected answer after two spaces")
        << Utf8(QStringLiteral("Ёлка?\nОтвет:  ёлка"))
        << QStringLiteral("Строка 2: у вопроса 1 ответ после «Ответ:» начинается с пробела, а такое "
                          "начало строки пропадает при чтении задания.");
    // A tab is not accepted as separator, so it counts as the start of the answer.
    QTest::newRow("expected answer after a tab")
        << Utf8(QStringLiteral("Ёлка?\nОтвет:\tёлка"))
        << QStringLiteral("Строка 2: у вопроса 1 ответ после «Ответ:» начинается с табуляции, а "
                          "такое начало строки пропадает при чтении задания.");
    QTest::newRow("a fifth answer")
        << Utf8(QStringLiteral("В?\nа) 1\n*б) 2\nв) 3\nг) 4\nд) 5"))
        << QStringLiteral("Строка 6: у вопроса 1 после ответа «г)» лишняя строка.");
    // A missing mark is known once the fourth answer has been read, so the line is that of "г)": 6
    // + 5 = 11.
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
    QTest::newRow("answer lines alone, every one empty")
        << Utf8(one + QStringLiteral("а)\nб)\nв)\nг)"))
        << QStringLiteral("Строка 7: у вопроса 2 нет текста вопроса.");
    QTest::newRow("«Ответ:» alone")
        << Utf8(QStringLiteral("В?\nОтвет: 1\n\nОтвет:"))
        << QStringLiteral("Строка 4: у вопроса 2 нет текста вопроса.");
    QTest::newRow("the first empty answer of two")
        << Utf8(QStringLiteral("В?\nа) 1\n*б)\nв) 3\nг)"))
        << QStringLiteral("Строка 3: у вопроса 1 пустой ответ «б)».");
    QTest::newRow("an empty answer before the missing mark")
        << Utf8(QStringLiteral("В?\nа) 1\nб) 2\nв)\nг) 4"))
        << QStringLiteral("Строка 4: у вопроса 1 пустой ответ «в)».");
    // With nothing but a space and a tab after the colon the answer is empty; that is reported,
    // and not a start that would be lost.
    QTest::newRow("empty expected answer")
        << Utf8(QStringLiteral("В?\nОтвет: 1\n\nВ2?\nОтвет: \t"))
        << QStringLiteral("Строка 5: у вопроса 2 пустой ответ после «Ответ:».");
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
    // The first line that is either decides, before the lines after it.
    QTest::newRow("Ответ before a letter in the first question")
        << Utf8(QStringLiteral("В?\nОтвет: 1\n*а) 1\nб) 2\nв) 3\nг) 4"))
        << QStringLiteral("Строка 3: ответ с буквой в проверочной работе: первый вопрос файла — вопрос "
                          "проверочной работы, а вопросы теста и проверочной работы смешивать нельзя.");
    // The line is both surplus after "г)" and of the other kind of task. The message about mixing
    // kinds is expected, as it tells the user more.
    QTest::newRow("Ответ after the answers of a test")
        << Utf8(QStringLiteral("В?\nа) 1\n*б) 2\nв) 3\nг) 4\nОтвет: 2"))
        << QStringLiteral("Строка 6: строка «Ответ:» в тесте: первый вопрос файла — вопрос теста, а "
                          "вопросы теста и проверочной работы смешивать нельзя.");
    // 225 questions of six lines fill 1350 lines, so the first one too many is found on its own
    // first line, 1351.
    QTest::newRow("226 questions") << Utf8(TestText(226))
                                   << QStringLiteral("Строка 1351: вопрос 226 лишний: в задании может "
                                                     "быть не больше 225 вопросов.");
    QTest::newRow("character outside Windows-1251")
        << Utf8(QStringLiteral("В?\nОтвет: 1\n\nПочему ∑?\nОтвет: 2"))
        << QStringLiteral("Строка 4: символ «∑» (U+2211) нельзя записать в кодировке Windows-1251.");
    // The character takes two UTF-16 units, yet the message has to show it as one symbol with its
    // full code point.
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
    // A carriage return is part of a line end just when a line feed follows it; elsewhere it is a
    // control character like the others.
    QTest::newRow("lone CR inside a line") << Utf8(QStringLiteral("В?\rещё\nОтвет: 1"))
                                           << QStringLiteral("Строка 1: управляющий символ с кодом 13 недопустим.");
    QTest::newRow("binary") << Binary(4096) << QStringLiteral("Строка 1: управляющий символ с кодом 127 недопустим.");
    QTest::newRow("binary after a question")
        << Utf8(QStringLiteral("В?\nОтвет: 1\n\n")) + Binary(4096)
        << QStringLiteral("Строка 4: управляющий символ с кодом 127 недопустим.");
    // The head is UTF-8 while the noise after it is not. The expected message needs the Cyrillic
    // answer letters of the head read as UTF-8, so the bytes behind the fault must not change how
    // the lines before it are understood.
    QTest::newRow("a fault before binary")
        << Utf8(QStringLiteral("В?\nа) 1\nб) 2\nв) 3\nг) 4\n\n")) + Binary(4096)
        << QStringLiteral("Строка 5: у вопроса 1 не отмечен правильный ответ: поставьте «*» перед его буквой.");
    // QByteArray forces the encoding within this expression, while the temporary encoder still
    // exists. Without a mark the text is taken byte by byte, and the zero byte after "W" is the
    // control character reported.
    QTest::newRow("UTF-16 without a byte order mark")
        << QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(QStringLiteral("Why?\nОтвет: 1")))
        << QStringLiteral("Строка 1: управляющий символ с кодом 0 недопустим.");
    QTest::newRow("UTF-16 cut in the middle of a character")
        << Utf16(QStringLiteral("В?\nОтвет: 1"), QStringEncoder::Utf16BE).chopped(1)
        << QStringLiteral("Строка 2: испорченный символ в кодировке UTF-16.");
    QTest::newRow("UTF-16 half of a surrogate pair")
        << QByteArray("\xFF\xFE" "B\0?\0\n\0\x3D\xD8?\0", 12)
        << QStringLiteral("Строка 2: испорченный символ в кодировке UTF-16.");
    QTest::newRow("UTF-16, a character outside Windows-1251")
        << Utf16(QStringLiteral("В?\nОтвет: ∞"), QStringEncoder::Utf16LE)
        << QStringLiteral("Строка 2: символ «∞» (U+221E) нельзя записать в кодировке Windows-1251.");
}

void QuestionImportTest::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    try {
        Import(bytes);
        // Reached when Import returns without throwing. The full message is compared below, so its
        // wording and its line number are both part of what the table fixes.
        QFAIL("the file was accepted");
    } catch (const ImportError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

void QuestionImportTest::twoHundredTwentyFiveQuestions()
{
    // The largest count still accepted, the counterpart of the refused row with 226. Looking at
    // the last question's text as well shows that the end of the list is in place.
    const ImportedQuestions imported = Import(Utf8(TestText(225)));
    QCOMPARE(int(imported.questions.size()), 225);
    QCOMPARE(platform::FromCp1251(imported.questions.back().text), QStringLiteral("Вопрос 225"));
}

void QuestionImportTest::earlyFaultNeedsNoMemoryForTheRest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Large, but below the 16 MiB limit of the file import. The arrays are built here, before the
    // test function lowers the address space limit, so they do not use up the room it leaves.
    constexpr std::size_t size = 15 * Mebibyte;
    const QString check = QStringLiteral("Вопрос?\nОтвет: да\n\n");
    QTest::newRow("binary") << Binary(size) << QStringLiteral("Строка 1: управляющий символ с кодом 127 недопустим.");
    QTest::newRow("UTF-8, a fault on line 3")
        << Padded(Utf8(QStringLiteral("В?\nОтвет: 1\nОтвет: 2\n\n")), Utf8(check), size)
        << QStringLiteral("Строка 3: у вопроса 1 после строки «Ответ:» лишняя строка.");
    QTest::newRow("Windows-1251, a fault on line 2")
        << Padded(Cp1251Bytes(QStringLiteral("В?\nОтвет:\n\n")), Cp1251Bytes(check), size)
        << QStringLiteral("Строка 2: у вопроса 1 пустой ответ после «Ответ:».");
    // The mark belongs at the start of the file alone, so the head comes from Utf16 and the
    // padding from an encoder that writes none.
    QTest::newRow("UTF-16, a fault on line 1")
        << Padded(Utf16(QStringLiteral("Ответ: 1\n\n"), QStringEncoder::Utf16LE),
                  QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(check)), size)
        << QStringLiteral("Строка 1: у вопроса 1 нет текста вопроса.");
}

// Room for the bytes and a little more, not for a decoded copy of them: a
// fault near the start is found with the file's rest never decoded.
void QuestionImportTest::earlyFaultNeedsNoMemoryForTheRest()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer ends the process where memory runs out instead of throwing");
#endif
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // Declared outside the block so that the limit object is gone before QCOMPARE, whose strings
    // and failure message need memory of their own.
    QString outcome;
    {
        LINUX_ONLY("a lowered address space limit");
        // Four MiB is less than a decoded copy of any of these 15 MiB inputs would take. An
        // importer that decoded everything first would run out of memory, and Outcome would return
        // "error: " with that text instead of the expected refusal.
        AddressSpaceLimit limit(4 * Mebibyte);
        // Without a limit in force the comparison would succeed and prove nothing about memory, so
        // that case fails here.
        QVERIFY(limit.active());
        outcome = Outcome([&] { return Import(bytes); });
    }
    QCOMPARE(outcome, message);
}

void QuestionImportTest::sizeLimit_data()
{
    QTest::addColumn<qulonglong>("size");
    QTest::addColumn<QString>("message");
    const QString tooLarge = QStringLiteral("Строка 1: файл больше 16 МБ — это не текст вопросов.");
    // Exactly 16 MiB is still read. The file is all zero bytes, so the refusal then comes from its
    // first character and not from its size.
    QTest::newRow("16 MiB, read") << qulonglong(16 * Mebibyte)
                                  << QStringLiteral("Строка 1: управляющий символ с кодом 0 недопустим.");
    QTest::newRow("one byte more") << qulonglong(16 * Mebibyte + 1) << tooLarge;
    QTest::newRow("17 MiB") << qulonglong(17 * Mebibyte) << tooLarge;
    // The cast on the first factor makes the product 64 bits wide: 10 GiB is 10,737,418,240, which
    // does not fit in 32 bits.
    QTest::newRow("10 GiB") << qulonglong(10) * 1024 * Mebibyte << tooLarge;
}

// Sparse files of zero bytes: one over the limit is refused before a byte of
// it is read, in less memory than it holds.
void QuestionImportTest::sizeLimit()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer ends the process where memory runs out instead of throwing");
#endif
    LINUX_ONLY("sparse files and a lowered address space limit");
#ifndef _WIN32
    QFETCH(qulonglong, size);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const std::string path = Path(folder.filePath(QStringLiteral("большой.txt")));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    // Extending an empty file leaves a hole that reads as zeros, so even 10 GiB takes next to no
    // disk space. The result is stored first so that the descriptor is closed before a possible
    // skip.
    const bool sized = ::ftruncate(fd, off_t(size)) == 0;
    ::close(fd);
    if (!sized)
        QSKIP("the file system takes no file of this size");
    const bool over = size > MaxImportBytes;
    QString outcome;
    {
        LINUX_ONLY("a lowered address space limit");
        // A file over the limit gets 1 MiB of room, far less than its size, so reading it in
        // before checking the size would fail. The 16 MiB file really is read and gets 64 MiB.
        AddressSpaceLimit limit(over ? Mebibyte : 64 * Mebibyte);
        QVERIFY(limit.active());
        outcome = Outcome([&] { return ImportQuestionFile(path); });
    }
    QCOMPARE(outcome, message);
#endif
}

// A file that cannot be read raises the standard error, never blocking on a
// pipe; one that can is imported.
void QuestionImportTest::fileErrorsAreTheStandardOnes()
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("канал.txt"));
#ifndef _WIN32
    QCOMPARE(::mkfifo(Path(fifo).c_str(), 0600), 0);
#endif
    // The "error: " prefix from Outcome proves that these are not ImportErrors, which would blame
    // a line of the text.
    QCOMPARE(Outcome([&] { return ImportQuestionFile(Path(folder.filePath(QStringLiteral("нет.txt")))); }),
             QStringLiteral("error: File not found"));
    QCOMPARE(Outcome([&] { return ImportQuestionFile(Path(folder.path())); }),
             QStringLiteral("error: File access denied"));
#ifndef _WIN32
    // Opening a pipe for reading normally waits for a writer. None exists here, so an ordinary
    // open would hang the test at this line.
    QCOMPARE(Outcome([&] { return ImportQuestionFile(Path(fifo)); }),
             QStringLiteral("error: File access denied"));
#endif
    QFile file(folder.filePath(QStringLiteral("a.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Utf8(QStringLiteral("Да?\r\nОтвет: да\r\n")));
    // Closing writes out QFile's buffer; until then the import might see an empty or partial file.
    file.close();
    QCOMPARE(Described(ImportQuestionFile(Path(file.fileName()))), QStringList{QStringLiteral("Да?|да")});
#ifndef _WIN32
    // QFile::link makes a shortcut file on Windows, no link.
    const QString link = folder.filePath(QStringLiteral("ссылка.txt"));
    QVERIFY(QFile::link(file.fileName(), link));
    QCOMPARE(Described(ImportQuestionFile(Path(link))), QStringList{QStringLiteral("Да?|да")});
#endif
}

// Every first character, written as a body line and read back as the player
// reads it: the line comes back whole exactly where the rule says it does.
void QuestionImportTest::lineStartRuleMatchesTheReader()
{
    QTemporaryDir folder;
    const std::string path = Path(folder.filePath(QStringLiteral("t.zdn")));
    for (int code = 0; code < 256; ++code) {
        // The "x" behind the tested byte shows whether the reader dropped just the first character
        // or changed more. Building the string by count also works for code 0, which would end a C
        // string.
        const std::string line = std::string(1, char(code)) + "x";
        TaskFileWriter writer;
        writer.CreateTaskFile(path);
        writer.WriteScrambledLine(line);
        // A reader that passed over the first line would return this one, which differs from
        // `line` and so counts as a loss.
        writer.WriteScrambledLine("y");
        writer.CloseTaskFile();
        TaskFileReader reader;
        reader.OpenTaskFile(path);
        std::string read;
        // A failed read counts as a loss too. The body line is stored scrambled, so it is
        // unscrambled before the comparison.
        const bool whole = reader.ReadBodyLine(read) && Unscramble(read) == line;
        // The next round creates the same path anew, so the file is closed first.
        reader.CloseTaskFile();
        QVERIFY2(LosesLineStart(line) == !whole, qPrintable(QString::number(code)));
    }
    QVERIFY(!LosesLineStart(""));
    // The rule covers a text whose first row is empty, because a line break at the start is lost
    // as well; an empty text, checked above, loses nothing.
    QVERIFY(LosesLineStart(platform::ToCp1251(QStringLiteral("\r\nвторая строка"))));
    QVERIFY(!LosesLineStart(platform::ToCp1251(QStringLiteral("я!"))));
}

// The slot rules of the player: blocks up to the first empty question entry,
// the correct answer by the letter at its place in the correct-answer line.
QTEST_MAIN(QuestionImportTest)
#include "tst_questionimport.moc"
