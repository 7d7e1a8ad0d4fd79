// Writes the fuzz targets' seed corpora and dictionaries, which are kept in
// the repository:
//
//   cmake --build build-fuzz --target make_fuzz_seeds
//   build-fuzz/bin/make_fuzz_seeds fuzz
//
// gives fuzz/corpus/<target>/<seed> and fuzz/<target>.dict. The seeds are a
// handful of small tasks each: a test and a knowledge check, with and
// without a password, odd grade lines, and for each target the shapes its
// input format can take. Every byte is fixed (plain filler lines), so
// running it again changes nothing.
#include "AuthoredTaskInput.h"
#include "LineEditorRows.h"

#include "TaskOptions.h"

#include "tests/player/PlayerHarness.h"

#include <QDir>
#include <cstdio>

namespace {

using namespace playertest;

QStringList OddGrades()
{
    return {QStringLiteral("100 - 5"), QStringLiteral("abc"), QString(), QStringLiteral("50 - 3x"),
            QStringLiteral("000 - 1")};
}

QList<TestQuestion> CapitalQuestions()
{
    return {{QStringLiteral("Столица\r\nРоссии?"), {"Киев", "Москва", "Минск", "Рига"}, 1},
            {QStringLiteral("2 + 2 = ?"), {"3", "4", "5", "22"}, 1}};
}

QList<CheckQuestion> CheckQuestions()
{
    return {{QStringLiteral("Сколько будет\r\nдважды два?"), QStringLiteral("4")},
            {QStringLiteral("Столица Франции"), QStringLiteral("Париж")}};
}

QList<CheckQuestion> NumberedCheckQuestions(int count)
{
    QList<CheckQuestion> questions;
    for (int k = 1; k <= count; ++k)
        questions.append({QStringLiteral("Вопрос %1").arg(k), QStringLiteral("Ответ %1").arg(k)});
    return questions;
}

QByteArray TaskFile(const QStringList& body, const QStringList& grades = DefaultGrades())
{
    return TaskFileBytes(grades, PlainFiller(), body);
}

// ------------------------------------------------------- fuzz_player_load --

// A task file whose first filler line is the options line of `options`.
QByteArray WithOptions(const QByteArray& file, const taskfile::TaskOptions& options)
{
    QList<QByteArray> lines = file.split('\n');
    const std::string line = taskfile::OptionsLine(options);
    lines[taskfile::GradeLineCount + taskfile::OptionsFillerLine] =
        QByteArray(line.data(), qsizetype(line.size())) + '\r';
    return lines.join('\n');
}

QList<QPair<QString, QByteArray>> PlayerLoadSeeds()
{
    QStringList missingAnswer = TestBody(NoPassword(), NumberedTestQuestions(2));
    missingAnswer.removeAt(4);  // question 1's answer б
    QStringList oddLines = CheckBody(QStringLiteral(" пробел"), CheckQuestions());
    oddLines[3] += QChar(0x1B) + QStringLiteral("обрезано");  // stored as the end-of-file character
    oddLines.insert(4, QString());
    return {
        {"test", TaskFile(TestBody(NoPassword(), NumberedTestQuestions(3)))},
        {"test-password", TaskFile(TestBody(QStringLiteral("Учитель 7"), CapitalQuestions()))},
        {"check", TaskFile(CheckBody(NoPassword(), CheckQuestions()))},
        {"check-password", TaskFile(CheckBody(QStringLiteral("Пароль"), CheckQuestions()))},
        {"odd-grades", TaskFile(TestBody(NoPassword(), NumberedTestQuestions(1)), OddGrades())},
        {"missing-answer", TaskFile(missingAnswer)},
        {"saved-by-line-editor", TaskFile(CheckBody(NoPassword(), CheckQuestions()) << QString())},
        {"odd-lines", TaskFile(oddLines)},
        {"short", TruncatedTaskFile(DefaultGrades(), 8)},
        // More questions than the review grid has rows.
        {"test-16", TaskFile(TestBody(NoPassword(), NumberedTestQuestions(16)))},
        {"check-16", TaskFile(CheckBody(NoPassword(), NumberedCheckQuestions(16)))},
        // Options: shuffled questions and answers, a part of them asked, no review.
        {"test-options", WithOptions(TaskFile(TestBody(NoPassword(), NumberedTestQuestions(6))),
                                     {true, true, 4, 0, false, false, false})},
        {"check-options", WithOptions(TaskFile(CheckBody(QStringLiteral("Пароль"), NumberedCheckQuestions(5))),
                                      {true, false, 0, 0, true, true, true})},
    };
}

// ------------------------------------------------------- fuzz_line_editor --

// The rows the line editor shows for a task: grade lines, kind marker,
// password (empty for none), body lines, breaks as marks.
QStringList Rows(const QStringList& grades, const QString& password, const QStringList& body)
{
    QStringList rows = grades;
    rows << body.value(0) << password;
    for (qsizetype i = 2; i < body.size(); ++i)
        rows << QString(body[i]).replace(QStringLiteral("\r\n"), QStringLiteral("↵"));
    return rows;
}

// A break mark in a grade line, which the line editor refuses to save.
QStringList BrokenGrades()
{
    QStringList grades = DefaultGrades();
    grades[0] = QStringLiteral("090↵ - 5");
    return grades;
}

QList<QPair<QString, QByteArray>> LineEditorSeeds()
{
    return {
        {"test", fuzz::EncodeRows(Rows(DefaultGrades(), QString(), TestBody(QString(), CapitalQuestions())))},
        {"check-password", fuzz::EncodeRows(Rows(DefaultGrades(), QStringLiteral("Пароль"),
                                                 CheckBody(QString(), CheckQuestions())))},
        {"marks", fuzz::EncodeRows(Rows(DefaultGrades(), QStringLiteral("a␍b"),
                                        CheckBody(QString(), {{"a␍b␊c↵d", "␊"}, {"x", "y"}})))},
        {"odd-grades", fuzz::EncodeRows(Rows(OddGrades(), QString(),
                                             TestBody(QString(), NumberedTestQuestions(1))))},
        {"lost-starts", fuzz::EncodeRows(Rows(DefaultGrades(), QStringLiteral(" ю"),
                                              CheckBody(QString(), {{" пробел", "!восклицание"}})))},
        {"refused-grade", fuzz::EncodeRows(Rows(BrokenGrades(), QString(), CheckBody(QString(), CheckQuestions())))},
    };
}

// --------------------------------------------------------- fuzz_authoring --

fuzz::AuthoredTask Authored(bool check, const QString& password, std::array<int, 5> thresholds)
{
    fuzz::AuthoredTask task;
    task.check = check;
    task.password = password;
    task.thresholds = thresholds;
    if (check) {
        for (const CheckQuestion& question : CheckQuestions())
            task.questions.append({question.text, {}, 0, question.expected});
    } else {
        for (const TestQuestion& question : CapitalQuestions())
            task.questions.append({question.text,
                                   {question.answers[0], question.answers[1], question.answers[2],
                                    " " + question.answers[3]},
                                   question.correct,
                                   {}});
    }
    return task;
}

QList<QPair<QString, QByteArray>> AuthoringSeeds()
{
    const std::array<int, 5> usual{0, 30, 50, 70, 90};
    return {
        {"test", fuzz::EncodeTask(Authored(false, QString(), usual))},
        {"test-password", fuzz::EncodeTask(Authored(false, QStringLiteral("Учитель\r7"), usual))},
        {"check", fuzz::EncodeTask(Authored(true, QString(), usual))},
        {"check-password", fuzz::EncodeTask(Authored(true, QStringLiteral("Пароль"), usual))},
        {"odd-thresholds", fuzz::EncodeTask(Authored(false, QString(), {100, 0, 55, 7, 100}))},
    };
}

// ------------------------------------------------------------ dictionaries --

QByteArray Cp1251(const QString& text)
{
    const std::string bytes = platform::ToCp1251(text);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QByteArray Scrambled(const std::string& bytes)
{
    const std::string stored = taskfile::Scramble(bytes);
    return QByteArray(stored.data(), qsizetype(stored.size()));
}

QByteArray Raw(const std::string& bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

// One dictionary line: the bytes in quotes, anything but printable ASCII as \xNN.
QByteArray DictionaryEntry(const QByteArray& bytes)
{
    QByteArray line = "\"";
    for (const char c : bytes) {
        if (uchar(c) >= 0x20 && uchar(c) < 0x7F && c != '"' && c != '\\')
            line += c;
        else
            line += "\\x" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
    }
    return line + "\"\n";
}

QList<QByteArray> PlayerLoadWords()
{
    QList<QByteArray> words{"\r\n", "\x1A", "090 - 5\r\n", Scrambled(taskfile::TestKindMarker),
                            Scrambled(taskfile::CheckKindMarker), Scrambled(taskfile::NoPasswordMarker),
                            Scrambled(taskfile::CorrectAnswerLabel),
                            // Options pass only whole, their check digits with them.
                            Raw(taskfile::OptionsLine({true, true, 2, 0, true, true, false}) + "\r\n")};
    for (const std::string& prefix : taskfile::AnswerPrefixes)
        words << Scrambled(prefix);
    return words;
}

QList<QByteArray> LineEditorWords()
{
    QList<QByteArray> words{"\n", "090 - 5", Raw(taskfile::TestKindMarker), Raw(taskfile::CheckKindMarker),
                            Raw(taskfile::NoPasswordMarker), Raw(taskfile::CorrectAnswerLabel)};
    for (const std::string& prefix : taskfile::AnswerPrefixes)
        words << Raw(prefix);
    for (char mark = 0; mark < 4; ++mark)
        words << QByteArray(1, fuzz::RowMarkEscape) + QByteArray(1, mark);
    return words;
}

QList<QByteArray> AuthoringWords()
{
    return {"\n", "\r", Cp1251(QStringLiteral("Вопрос")), Raw(taskfile::NoPasswordMarker)};
}

// ----------------------------------------------------------------- writing --

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

void WriteTarget(const QDir& fuzzFolder, const QString& target,
                 const QList<QPair<QString, QByteArray>>& seeds, const QList<QByteArray>& words)
{
    const QString corpus = fuzzFolder.filePath(QStringLiteral("corpus/") + target);
    QDir(corpus).removeRecursively();
    if (!QDir().mkpath(corpus)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(corpus));
        std::exit(1);
    }
    for (const auto& [name, bytes] : seeds)
        Write(corpus + QLatin1Char('/') + name, bytes);
    QByteArray dictionary;
    for (const QByteArray& word : words)
        dictionary += DictionaryEntry(word);
    Write(fuzzFolder.filePath(target + QStringLiteral(".dict")), dictionary);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FUZZ_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir fuzzFolder(QString::fromLocal8Bit(argv[1]));
    WriteTarget(fuzzFolder, QStringLiteral("fuzz_player_load"), PlayerLoadSeeds(), PlayerLoadWords());
    WriteTarget(fuzzFolder, QStringLiteral("fuzz_line_editor"), LineEditorSeeds(), LineEditorWords());
    WriteTarget(fuzzFolder, QStringLiteral("fuzz_authoring"), AuthoringSeeds(), AuthoringWords());
    return 0;
}
