// The results journal's record: one run as a CSV file that spreadsheet
// programs under a Russian locale open as they are.
//
// CSV as RFC 4180 describes it, with ";" between fields: UTF-8 with a byte
// order mark, CR LF after every line, a field holding ";", a quote, CR or LF
// enclosed in quotes with its quotes doubled. A record file has two lines, the
// header and the values.
//
// After "Оценка" come "Вопросы", the task file's numbers of the questions in
// the order they were asked ("3 1 7"), and "Время, с", the whole seconds the
// run took; "Ответ k" and "Итог k" are those of the k-th question asked. A
// test's answer is the letter the task file gives it, whatever place the run
// showed it in. After the answers comes "Работа": "завершена" for a run
// that reached its end, "прервана" for one the student left, whose record
// holds the answers given until then. Last comes "SHA-256 файла задания",
// the task file's fingerprint. Records written before the run's order
// and time were kept have neither of those columns, and records written
// before the state was kept have no "Работа" (nor anything after it); they
// still read, as runs that reached their end, and their test letters may be
// the ones shown; records written before the fingerprint was kept read
// without it.
//
// A table of records (ResultTableBytes) has the same columns, one line of
// values per record, except that its "Ответ k" and "Итог k" are those of the
// task file's question k, for every k some record asked, so that one column
// is one question in every row.
//
// A value that a spreadsheet would run as a formula, one that begins with
// "=", "+", "-", "@", a tab or CR, is written behind an apostrophe ("'"), and
// so is one that begins with an apostrophe itself; the reader takes that one
// apostrophe away again, so every text reads back as it was. The "+" and "-"
// of the "Итог" columns stay as they are.
//
// Every text here is UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace journal {

struct QuestionResult {
    std::string answer;   // a test's letter in the file ("" when none was chosen), a check's typed text
    bool correct = false;
};

// Whether the run reached its end or the student left it before.
enum class RunState { Finished, Interrupted };

// "завершена" or "прервана", as the record and the results window name it.
std::string_view RunStateName(RunState state);

struct ResultRecord {
    std::string date;        // ДД.ММ.ГГГГ
    std::string time;        // ЧЧ:ММ:СС
    std::string student;
    std::string computer;
    std::string user;
    std::string taskFile;    // the task file's name without its folder
    std::string kind;        // "Тест" or "Проверочная работа"
    std::string questions;   // decimal
    std::string correct;     // decimal
    std::string percentage;  // as the result window shows it
    std::string grade;
    std::vector<QuestionResult> results;
    // The task file's number of each question, beside `results`, in the order
    // asked. Empty: 1 … results.size(), the file's own order, as in every
    // record written before the order was kept.
    std::vector<int> asked = {};
    // Whole seconds from the first question shown to the run's end; none in
    // a record written before the time was kept.
    std::optional<int> seconds = 0;
    // A run left before its end has fewer results than questions; its
    // counts and percentage are those of all its questions, the ones not
    // answered counted wrong.
    RunState state = RunState::Finished;
    // Whether a test's letters are the task file's: false for a record
    // written before the state was kept, whose letters are the places shown.
    bool fileLetters = true;
    // The SHA-256 of the task file's bytes as the player read them, in
    // lowercase hexadecimal digits; empty where it is not known (a record
    // written before it was kept included).
    std::string taskFingerprint = {};
};

// The length of a task file's fingerprint in a record: 32 bytes in hexadecimal.
constexpr std::size_t TaskFingerprintSize = 64;

// The numbers of the questions `record` asked, in the order asked.
std::vector<int> AskedQuestions(const ResultRecord& record);

// The longest run a record may tell of: a student may leave a run open over a
// weekend, never for longer.
constexpr int LongestRunSeconds = 7 * 24 * 60 * 60;

// The record file: byte order mark, header, the line of values.
std::string ResultRecordBytes(const ResultRecord& record);

// A table of records: byte order mark, header, one line of values per
// record, each answer under its question's number. A record without its
// time leaves "Время, с" empty; a percentage is written with a comma, as
// every number with decimals of the results window. Given `checks`, one
// beside each record, the table ends with the column "Проверка", the
// results window's reasons to doubt the record ("" for none).
std::string ResultTableBytes(const std::vector<ResultRecord>& records,
                             const std::vector<std::string>* checks = nullptr);

// The record a file holds, or nothing when the bytes are not one record: a
// different header, a line that does not fit it, more than one line of
// values, a date, time or count that is not in its form. The journal folder
// is open to every student, so a record must also agree with itself: a day
// and a time that exist, one of the two kinds, at least one question, as
// many answers as questions (a run left before its end: fewer), a
// percentage (ParsePercentage) that is correct × 100 ÷ questions to its last
// digit, as many "+" as correct answers and a grade from 1 to 5; and where
// the record has them, as many question numbers as answers, each once,
// each from 1 on (a run of more questions than a part can have asked all of
// its file, so only up to its count: a file the line editor made longer
// is run whole), whole seconds from 0 to LongestRunSeconds and one of the
// two states; numbers in decimal without a sign or leading zero, one space
// between question numbers. The byte order mark and the final line end may
// be missing.
std::optional<ResultRecord> ParseResultRecord(std::string_view bytes);

// A record file's name: "YYYY-MM-DD_HH-MM-SS_<unique>_<login>_<host>.csv",
// where `unique` is a part nobody can take in advance (the player's is
// random) and `stamp` is "YYYY-MM-DD_HH-MM-SS". The unique part, login and
// host keep only ASCII letters, digits, "-" and "_"; an empty remainder
// becomes "-". Records written before the unique part was added are named
// "YYYY-MM-DD_HH-MM-SS_<login>_<host>.csv", "_<attempt>" before the extension
// from attempt 2 on.
std::string ResultFileName(std::string_view stamp, std::string_view unique, std::string_view login,
                           std::string_view host);

// A percentage text as the player writes it under either locale
// ("66,6666666666667" or "66.6666666666667"): digits, perhaps a decimal
// separator and more digits, at most 15 of them past any leading zeros,
// from 0 to 100. Nothing for any other text, an exponent or a sign included.
std::optional<double> ParsePercentage(std::string_view text);

// A number of hundredths as the results window and its tables write a
// percentage: at most two decimals, a comma before them, none for a whole
// number ("66,67", "12,5", "100").
std::string HundredthsText(long long hundredths);

// The date and time of a record as one text that sorts in time order:
// "YYYYMMDDhhmmss".
std::string SortableStamp(const ResultRecord& record);

// Whether `name` is one that ResultFileName gives, or gave before the
// unique part: a stamp of a date and time in range, then at least two parts
// of the characters that rule keeps, joined by "_" (the unique part reads as
// part of the login, an attempt's "_N" as part of the host), ".csv". Only such files of a
// journal folder are records: a table saved there, a file still being
// written under a hidden name, or anything else a student put there is not.
bool IsResultFileName(std::string_view name);

}  // namespace journal
