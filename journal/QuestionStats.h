// The results window's table "По вопросам": for the records of one task file,
// how often each question was asked and answered right, hardest first, so
// that a teacher sees which question the class got wrong.
//
// A question is known by its number in the task file; only the records are
// known here, so the questions of the table are the numbers its records
// asked (a record from before the order was kept asked 1 … its count). A
// run the student left before its end is not counted: its student may well
// run the task again.
#pragma once

#include "ResultRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace journal {

struct QuestionStats {
    int question = 0;  // its number in the task file
    int asked = 0;     // in how many of the runs
    int correct = 0;   // in how many of those answered right
};

// One row per question number the records asked, the lowest share of right
// answers first; of equal shares the one asked more often first (more runs
// tell of the same difficulty), then the lower number.
std::vector<QuestionStats> QuestionTable(const std::vector<const ResultRecord*>& records);

// correct × 100 ÷ asked in hundredths, rounded half up: 6667 for 2 of 3.
int PercentHundredths(const QuestionStats& stats);

// The table as CSV by the record's rules: "Вопрос", "Задан", "Верно",
// "Процент", the percentage as HundredthsText writes it ("66,67", "12,5",
// "100"). Given the texts of the task file's questions (question k's at
// k - 1), "Текст вопроса" follows with each question's, empty for a number
// past them; a text is guarded against formulas as a record's texts are.
std::string QuestionTableBytes(const std::vector<QuestionStats>& table,
                               const std::optional<std::vector<std::string>>& questionTexts = {});

// The text of question `number` among `questionTexts` (question k's at
// k - 1); empty past them.
std::string QuestionText(const std::vector<std::string>& questionTexts, int number);

}  // namespace journal
