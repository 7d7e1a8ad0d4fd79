// The input of fuzz_authoring: a task as the editor's authoring windows
// collect it, as bytes.
//
//   byte 0       bit 0: a knowledge check (else a test); bit 1: a password
//   bytes 1..5   the thresholds of grades 1 to 5, each byte modulo 101
//   the rest     fields split at '\n', Windows-1251: the password first when
//                there is one, then six fields per test question (question,
//                answers а, б, в, г, and a field whose first byte modulo 4
//                is the correct answer) or two per knowledge-check question
//                (question, expected answer); fields short of a whole
//                question are dropped, at most 225 questions are taken, and
//                a task without one gets one.
//
// The texts are then made into what a teacher can enter and a task file can
// give back, since the player is to get back exactly what was written:
//  * A character stored as LF, CR or the end-of-file character (codes 11,
//    14 and 27) would split, shorten or cut its line: each becomes "?".
//  * The question box keeps rows, so a CR in a question is a row break, CR
//    LF; the answer boxes hold one line, so there a CR becomes a space. The
//    password box takes Enter as a character, so a password keeps its CR.
//  * Every line read as a body line loses the characters at its start that
//    are stored as codes 32 and below: the space, "!" and the control
//    characters (codes 1 to 33) and so a row break. The question, the
//    expected answer and the password lose them here already; the answers
//    need not, as their line starts with the answer's prefix.
//  * An empty question, answer or expected answer writes no line, or an
//    empty line that the reader skips, and every later line moves up: such a
//    field gets "?". A password that is left empty means no password.
#pragma once

#include "Encoding.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace fuzz {

struct AuthoredQuestion {
    QString text;
    std::array<QString, 4> answers;  // а to г, for a test
    int correct = 0;                 // 0 to 3, for a test
    QString expected;                // for a knowledge check
};

struct AuthoredTask {
    bool check = false;
    QString password;                // empty: none
    std::array<int, 5> thresholds{}; // grades 1 to 5
    QList<AuthoredQuestion> questions;
};

namespace input {

constexpr int MaxQuestions = 225;
constexpr int TestFields = 6;
constexpr int CheckFields = 2;

inline QString Field(const QByteArray& bytes) { return platform::FromCp1251(bytes.toStdString()); }

inline QString WithoutLineBreakers(QString text)
{
    for (const char16_t code : {u'\x0B', u'\x0E', u'\x1B'})
        text.replace(QChar(code), QLatin1Char('?'));
    return text;
}

inline QString WithoutLostStart(QString text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].unicode() >= 1 && text[start].unicode() <= 33)
        ++start;
    return text.mid(start);
}

inline QString NotEmpty(const QString& text) { return text.isEmpty() ? QStringLiteral("?") : text; }

inline QString QuestionText(const QByteArray& bytes)
{
    QString text = WithoutLineBreakers(Field(bytes));
    text.replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
    return NotEmpty(WithoutLostStart(text));
}

inline QString OneLine(const QByteArray& bytes)
{
    return WithoutLineBreakers(Field(bytes)).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

}  // namespace input

inline AuthoredTask DecodeTask(const QByteArray& bytes)
{
    using namespace input;
    AuthoredTask task;
    const auto byteAt = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0; };
    task.check = byteAt(0) & 1;
    const bool hasPassword = byteAt(0) & 2;
    for (int grade = 0; grade < 5; ++grade)
        task.thresholds[std::size_t(grade)] = byteAt(1 + grade) % 101;

    QList<QByteArray> fields = bytes.size() > 6 ? bytes.mid(6).split('\n') : QList<QByteArray>();
    if (hasPassword && !fields.isEmpty())
        task.password = WithoutLostStart(WithoutLineBreakers(Field(fields.takeFirst())));
    const int perQuestion = task.check ? CheckFields : TestFields;
    for (qsizetype first = 0; first + perQuestion <= fields.size() && task.questions.size() < MaxQuestions;
         first += perQuestion) {
        AuthoredQuestion question;
        question.text = QuestionText(fields[first]);
        if (task.check) {
            question.expected = NotEmpty(WithoutLostStart(OneLine(fields[first + 1])));
        } else {
            for (int i = 0; i < 4; ++i)
                question.answers[std::size_t(i)] = NotEmpty(OneLine(fields[first + 1 + i]));
            const QByteArray& mark = fields[first + 5];
            question.correct = mark.isEmpty() ? 0 : static_cast<unsigned char>(mark[0]) % 4;
        }
        task.questions.append(question);
    }
    if (task.questions.isEmpty())
        task.questions.append({QStringLiteral("?"), {"?", "?", "?", "?"}, 0, QStringLiteral("?")});
    return task;
}

// The other way, for the seeds: a task whose texts need no change.
inline QByteArray EncodeTask(const AuthoredTask& task)
{
    const auto bytes = [](const QString& text) {
        QString field = text;
        field.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        const std::string encoded = platform::ToCp1251(field);
        return QByteArray(encoded.data(), qsizetype(encoded.size()));
    };
    QByteArray input(1, char((task.check ? 1 : 0) | (task.password.isEmpty() ? 0 : 2)));
    for (const int threshold : task.thresholds)
        input += char(threshold);
    QList<QByteArray> fields;
    if (!task.password.isEmpty())
        fields << bytes(task.password);
    for (const AuthoredQuestion& question : task.questions) {
        fields << bytes(question.text);
        if (task.check) {
            fields << bytes(question.expected);
        } else {
            for (const QString& answer : question.answers)
                fields << bytes(answer);
            fields << QByteArray(1, char('0' + question.correct));
        }
    }
    return input + fields.join('\n');
}

}  // namespace fuzz
