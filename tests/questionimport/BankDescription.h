// A question bank as one line per question, for comparing in tables:
//   "тест 3: Текст / 3 / *4 / 5 / 22"          a test question, the right option starred
//   "ввод 5: Текст = Юпитер|Jupiter"            a typed answer (", с регистром" when case counts)
//   "Строка 7: вопрос «…» — …"                  a skipped one, as the report says it
// Rows of a text are joined by "⏎"; tests, typed answers and skips in turn.
#pragma once

#include "Characters.h"
#include "QuestionImport.h"
#include "QuestionBank.h"
#include "TaskFile.h"

#include <QString>
#include <QStringList>

namespace banktest {

inline QString Text(const std::string& cp1251)
{
    QString text = QString::fromStdString(questionimport::FromCp1251(cp1251));
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("⏎"));
}

inline QStringList Described(const questionimport::QuestionBank& bank)
{
    QStringList lines;
    for (const questionimport::BankQuestion& q : bank.tests) {
        QString line = QStringLiteral("тест %1: %2").arg(q.line).arg(Text(q.question.text));
        for (int a = 0; a < 4; ++a)
            line += QStringLiteral(" / ") + (a == q.question.correct ? QStringLiteral("*") : QString())
                  + Text(std::string(taskfile::AnswerText(a, q.question.answerLines[std::size_t(a)])));
        lines << line;
    }
    for (const questionimport::BankQuestion& q : bank.checks)
        lines << QStringLiteral("ввод %1: %2 = %3%4")
                     .arg(q.line)
                     .arg(Text(q.question.text), Text(q.question.expected),
                          q.caseless ? QString() : QStringLiteral(", с регистром"));
    for (const questionimport::SkippedQuestion& s : bank.skipped)
        lines << QString::fromStdString(questionimport::SkipText(s));
    return lines;
}

inline std::string_view View(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

// What `read` refuses its file with, as the box shows it; "not refused"
// when it reads the file.
template <typename Read>
QString Refusal(Read read)
{
    try {
        read();
        return QStringLiteral("not refused");
    } catch (const questionimport::ImportError& error) {
        return QString::fromUtf8(error.what());
    }
}

}  // namespace banktest
