// Which records of a journal folder the results window flags as suspect, and
// why. Every student can write into the folder, and a record is only what
// some account wrote there: a record that agrees with itself
// (ParseResultRecord) may still name another student's account, claim a
// time it was not written at, a grade its task does not give, questions its
// task does not have or a run no one can answer that fast, or come from a
// task file someone changed. None of this proves a forgery, and a careful
// forger passes them all; they show the teacher which records to look at.
//
// Every text here is UTF-8.
#pragma once

#include "GradeLines.h"
#include "ResultRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace journal {

// What the window knows of a record beyond its bytes.
struct RecordFile {
    std::string_view name;  // the file's name in the folder, which begins with the stamp
    // The name of the account that owns the file, as the system tells it for
    // the open file; nothing when the system knows no name for the owner.
    std::optional<std::string> owner;
};

// What the task file tells, once the teacher has pointed the window at it.
struct TaskFacts {
    std::size_t questions = 0;            // how many the file holds
    taskfile::GradeLineTexts gradeLines;  // Windows-1251, as stored
    // The thresholds of lines 1 to 4 as the player's result window reads
    // them; nothing for one that is not a number.
    taskfile::GradeThresholds thresholds;
    std::string fingerprint;  // as ResultRecord::taskFingerprint
};

// `text` with every character that would hide or change what the text
// shows made visible as its code between guillemets: control characters (a
// line break «U+000A» included), the marks and overrides of the direction
// of writing («U+202E») and the line and paragraph separators; a byte that
// is no UTF-8 as «0xFF». Any other text comes back as it is.
std::string VisibleText(std::string_view text);

// The grade the player's result window gives `percentage` under `task`'s
// grade lines: the grade character of the line the rules choose, in
// Windows-1251. Nothing where the rules choose no line (the window then
// keeps the grade it showed before) or `percentage` is no percentage.
std::optional<std::string> GradeFor(const TaskFacts& task, std::string_view percentage);

// The reasons to doubt `record`, each a short text for the window's column
// "Проверка", in this order; none for a record that passes every check:
// - "владелец файла — <account>": the file's owner is known and is not the
//   account the record names;
// - "время в имени файла другое": the stamp the name begins with is not the
//   record's date and time;
// - "дата в будущем": the record's day is after `today` ("YYYYMMDD");
// - "меньше секунды на вопрос": fewer seconds than answers;
// - "управляющие символы в поле «…»": the student's name, the computer, the
//   account or the task file's name holds what VisibleText makes visible;
// and where `task` is given, the task file the record names:
// - "номер вопроса больше, чем в задании";
// - "оценка не по критериям задания": GradeFor gives another grade;
// - "файл задания изменён": the record's fingerprint is another file's. A
//   record without one (written before it was kept) is not doubted for
//   that: whoever writes a record by hand can write the right one as easily.
std::vector<std::string> SuspectReasons(const ResultRecord& record, const RecordFile& file,
                                        std::string_view today, const TaskFacts* task);

}  // namespace journal
