/*
 * Tallies finished runs by question number and writes the tally as CSV. QuestionTable does the
 * counting and the sorting; QuestionTableBytes keeps the row order it is given, asking
 * PercentHundredths for each share and, when texts are supplied, QuestionText for the wording.
 */
#include "QuestionStats.h"

#include "Csv.h"

#include <algorithm>
#include <map>

namespace journal {

std::vector<QuestionStats> QuestionTable(const std::vector<const ResultRecord*>& records)
{
    // Keyed by number, so rows leave in ascending order and the stable sort keeps that order for
    // full ties.
    std::map<int, QuestionStats> byNumber;
    for (const ResultRecord* record : records) {
        if (record->state != RunState::Finished)
            continue;
        const std::vector<int> asked = AskedQuestions(*record);
        // The k-th result answers the k-th number asked, so the two lists are walked together and
        // the shorter one ends the walk.
        for (std::size_t k = 0; k < asked.size() && k < record->results.size(); ++k) {
            QuestionStats& stats = byNumber[asked[k]];
            stats.question = asked[k];
            ++stats.asked;
            stats.correct += record->results[k].correct;
        }
    }
    std::vector<QuestionStats> table;
    for (const auto& [number, stats] : byNumber)
        table.push_back(stats);
    // The shares compared exactly: a ÷ b < c ÷ d as a × d < c × b.
    std::ranges::stable_sort(table, [](const QuestionStats& a, const QuestionStats& b) {
        // 1 of 2 against 2 of 3 compares 3 with 4, so 1 of 2 comes first. The widening comes
        // before the multiplication, which could overflow an int.
        const long long left = static_cast<long long>(a.correct) * b.asked;
        const long long right = static_cast<long long>(b.correct) * a.asked;
        if (left != right)
            return left < right;
        return a.asked > b.asked;
    });
    return table;
}

int PercentHundredths(const QuestionStats& stats)
{
    if (stats.asked <= 0)
        return 0;
    // Adding asked to the doubled numerator adds one half before the division truncates: 2 of 3
    // gives 40003 / 6 = 6667.
    const long long doubled = 2LL * stats.correct * 10000 + stats.asked;
    return int(doubled / (2LL * stats.asked));
}

std::string QuestionText(const std::vector<std::string>& questionTexts, int number)
{
    // Zero would pass the size test and then index before the first text, hence the lower bound.
    return number >= 1 && std::size_t(number) <= questionTexts.size() ? questionTexts[std::size_t(number - 1)]
                                                                      : std::string();
}

std::string QuestionTableBytes(const std::vector<QuestionStats>& table,
                               const std::optional<std::vector<std::string>>& questionTexts)
{
    std::vector<std::vector<std::string>> rows = {{"Вопрос", "Задан", "Верно", "Процент"}};
    if (questionTexts)
        rows[0].emplace_back("Текст вопроса");
    for (const QuestionStats& stats : table) {
        rows.push_back({std::to_string(stats.question), std::to_string(stats.asked),
                        std::to_string(stats.correct), HundredthsText(PercentHundredths(stats))});
        if (questionTexts)
            rows.back().push_back(GuardedText(QuestionText(*questionTexts, stats.question)));
    }
    return CsvBytes(rows);
}

}  // namespace journal
