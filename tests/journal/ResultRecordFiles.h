// What the tests of the results journal's record share: the header lines
// of the record files written over the years, and such files made of a line
// of values.
#pragma once

#include <QByteArray>
#include <QMetaType>

#include <string>

Q_DECLARE_METATYPE(std::string)

namespace resultrecordtest {

inline QByteArray raw(const std::string& bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

inline const std::string Bom = "\xEF\xBB\xBF";
// The columns of a record written before the run's order and time were kept.
inline const std::string FixedHeader =
    "Дата;Время;Ученик;Компьютер;Пользователь;Файл задания;Вид;Вопросов;Верно;Процент;Оценка";
// Every record written since the run's order and time were kept, before
// the answers.
inline const std::string RunHeader = FixedHeader + ";Вопросы;Время, с";
// After the answers of every record written since the run's state was kept.
inline const std::string StateHeader = ";Работа";
// After the answers of every record written now: the state and the task
// file's fingerprint.
inline const std::string TailHeader = StateHeader + ";SHA-256 файла задания";

// A record file of `questions` questions whose line of values is `values`.
inline std::string RecordFile(int questions, const std::string& values)
{
    std::string header = FixedHeader;
    for (int k = 1; k <= questions; ++k)
        header += ";Ответ " + std::to_string(k) + ";Итог " + std::to_string(k);
    return Bom + header + "\r\n" + values + "\r\n";
}

// The same, with the run's columns as records written before the state
// was kept have them.
inline std::string RunRecordFile(int questions, const std::string& values)
{
    std::string header = RunHeader;
    for (int k = 1; k <= questions; ++k)
        header += ";Ответ " + std::to_string(k) + ";Итог " + std::to_string(k);
    return Bom + header + "\r\n" + values + "\r\n";
}

}  // namespace resultrecordtest
