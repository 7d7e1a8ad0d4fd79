#include "QuestionStats.h"

#include <algorithm>
#include <map>

namespace journal {

std::vector<QuestionStats> QuestionTable(const std::vector<const ResultRecord*>& records)
{
    std::map<int, QuestionStats> byNumber;
    for (const ResultRecord* record : records) {
        const std::vector<int> asked = AskedQuestions(*record);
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
    const long long doubled = 2LL * stats.correct * 10000 + stats.asked;
    return int(doubled / (2LL * stats.asked));
}

std::string QuestionTableBytes(const std::vector<QuestionStats>& table)
{
    std::vector<std::vector<std::string>> rows = {{"Вопрос", "Задан", "Верно", "Процент"}};
    for (const QuestionStats& stats : table) {
        const int hundredths = PercentHundredths(stats);
        std::string percentage = std::to_string(hundredths / 100);
        if (const int fraction = hundredths % 100; fraction != 0) {
            percentage += ',' + std::to_string(fraction / 10);
            if (fraction % 10 != 0)
                percentage += std::to_string(fraction % 10);
        }
        rows.push_back({std::to_string(stats.question), std::to_string(stats.asked),
                        std::to_string(stats.correct), percentage});
    }
    return CsvBytes(rows);
}

}  // namespace journal
