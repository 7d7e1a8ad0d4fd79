#include "ResultRecord.h"

#include "Csv.h"
#include "Questions.h"
#include "TaskFile.h"
#include "TaskOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <limits>
#include <numeric>

namespace journal {

namespace {

constexpr std::array<std::string_view, 11> FixedColumns = {
    "Дата", "Время", "Ученик", "Компьютер", "Пользователь", "Файл задания",
    "Вид", "Вопросов", "Верно", "Процент", "Оценка"};
// Between the fixed columns and the answers, in every record written since
// the run's order and time were kept.
constexpr std::array<std::string_view, 2> RunColumns = {"Вопросы", "Время, с"};
constexpr char NumberSeparator = ' ';
constexpr std::string_view AnswerColumn = "Ответ ";
constexpr std::string_view OutcomeColumn = "Итог ";
constexpr std::string_view Right = "+";
constexpr std::string_view Wrong = "-";
// The results window's reasons to doubt a record, in its saved tables only.
constexpr std::string_view CheckColumn = "Проверка";
// Where "Процент" stands among the fixed columns.
constexpr std::size_t PercentageColumn = 9;
// The decimal sign of the results window and its tables, as a spreadsheet
// under a Russian locale reads it.
constexpr char DecimalComma = ',';
static_assert(FixedColumns[PercentageColumn] == "Процент");
constexpr std::array<std::string_view, 5> Grades = {"1", "2", "3", "4", "5"};
// As many as the player's percentage text has at most.
constexpr std::size_t PercentageDigits = 15;

using Row = std::vector<std::string>;

bool IsFingerprint(std::string_view text)
{
    return text.size() == TaskFingerprintSize
        && std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The columns after the answers, each added at the end in its turn. A
// record has the first few of them that its writer knew; the reader gives
// it the rest as `absent` says. A new column goes at the end of this list.
struct TailColumn {
    std::string_view title;
    std::string (*value)(const ResultRecord& record);
    // Takes the column's field into `record`; false for no value of the column.
    bool (*take)(std::string_view field, ResultRecord& record);
    void (*absent)(ResultRecord& record);
};

// The state came with the file's letters: a record without it may hold the
// letters of the places a shuffled run showed.
// The fingerprint is the task file's SHA-256 (TaskFingerprintSize lowercase
// hexadecimal digits), or empty where the player could not read the file
// whole; a record without the column reads with an empty one.
const std::array<TailColumn, 2> TailColumns = {{
    {"Работа",
     [](const ResultRecord& record) { return std::string(RunStateName(record.state)); },
     [](std::string_view field, ResultRecord& record) {
         for (const RunState state : {RunState::Finished, RunState::Interrupted})
             if (field == RunStateName(state)) {
                 record.state = state;
                 record.fileLetters = true;
                 return true;
             }
         return false;
     },
     [](ResultRecord& record) {
         record.state = RunState::Finished;
         record.fileLetters = false;
     }},
    {"SHA-256 файла задания",
     [](const ResultRecord& record) { return record.taskFingerprint; },
     [](std::string_view field, ResultRecord& record) {
         if (!field.empty() && !IsFingerprint(field))
             return false;
         record.taskFingerprint = std::string(field);
         return true;
     },
     [](ResultRecord& record) { record.taskFingerprint.clear(); }},
}};

// Which columns a record's row has: the run's columns or not (the oldest
// records), and how many of the tail columns.
struct Layout {
    bool run = true;
    std::size_t tail = TailColumns.size();
};

// Every layout a writer has written, today's first.
std::vector<Layout> KnownLayouts()
{
    std::vector<Layout> layouts;
    for (std::size_t tail = TailColumns.size() + 1; tail-- > 0;)
        layouts.push_back({true, tail});
    layouts.push_back({false, 0});
    return layouts;
}

std::size_t LeadCount(Layout layout)
{
    return FixedColumns.size() + (layout.run ? RunColumns.size() : 0);
}

// "Ответ k" and "Итог k" for each k of `numbers`, in that order.
Row HeaderRow(const std::vector<int>& numbers, Layout layout = {})
{
    Row row(FixedColumns.begin(), FixedColumns.end());
    if (layout.run)
        row.insert(row.end(), RunColumns.begin(), RunColumns.end());
    for (const int k : numbers) {
        row.push_back(std::string(AnswerColumn) + std::to_string(k));
        row.push_back(std::string(OutcomeColumn) + std::to_string(k));
    }
    for (std::size_t t = 0; t < layout.tail; ++t)
        row.emplace_back(TailColumns[t].title);
    return row;
}

// 1 … count: the answer columns of a record file.
std::vector<int> OneTo(std::size_t count)
{
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

std::string NumbersText(const std::vector<int>& numbers)
{
    std::string text;
    for (const int number : numbers) {
        if (!text.empty())
            text += NumberSeparator;
        text += std::to_string(number);
    }
    return text;
}

// The fields before the answers.
Row LeadValues(const ResultRecord& record)
{
    Row row;
    for (const std::string* field :
         {&record.date, &record.time, &record.student, &record.computer, &record.user,
          &record.taskFile, &record.kind, &record.questions, &record.correct, &record.percentage,
          &record.grade})
        row.push_back(GuardedText(*field));
    row.push_back(NumbersText(AskedQuestions(record)));
    row.push_back(record.seconds ? std::to_string(*record.seconds) : std::string());
    return row;
}

// The "+" and "-" of the outcome columns are the writer's own, never a
// formula, and go without an apostrophe.
void AppendAnswer(Row& row, std::size_t at, const QuestionResult& result)
{
    row[at] = GuardedText(result.answer);
    row[at + 1] = std::string(result.correct ? Right : Wrong);
}

void AppendTailValues(Row& row, const ResultRecord& record)
{
    for (const TailColumn& column : TailColumns)
        row.push_back(column.value(record));
}

bool IsDigits(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// The value of digits as they stand, leading zeros and all: a part of a
// date or a time, of its fixed width.
std::optional<int> DigitsValue(std::string_view text)
{
    int value = 0;
    if (!IsDigits(text))
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A number as the writer writes it: decimal digits, no sign, no leading
// zero ("0" itself is one).
std::optional<int> Number(std::string_view text)
{
    if (text.size() > 1 && text.front() == '0')
        return std::nullopt;
    return DigitsValue(text);
}

// "dd<sep>dd<sep>dddd"-like texts: each part all digits, of its width, within its range.
bool HasParts(std::string_view text, char separator, std::array<std::pair<int, int>, 3> ranges,
              std::array<std::size_t, 3> widths)
{
    std::size_t at = 0;
    for (std::size_t part = 0; part < 3; ++part) {
        const std::string_view digits = text.substr(at, widths[part]);
        const auto value = DigitsValue(digits);
        if (digits.size() != widths[part] || !value || *value < ranges[part].first
            || *value > ranges[part].second)
            return false;
        at += widths[part];
        if (part < 2) {
            if (at >= text.size() || text[at] != separator)
                return false;
            ++at;
        }
    }
    return at == text.size();
}

// A day that exists in the Gregorian calendar.
bool IsDate(std::string_view text)
{
    if (!HasParts(text, '.', {{{1, 31}, {1, 12}, {1, 9999}}}, {2, 2, 4}))
        return false;
    const std::chrono::year_month_day day{
        std::chrono::year(*DigitsValue(text.substr(6, 4))),
        std::chrono::month(unsigned(*DigitsValue(text.substr(3, 2)))),
        std::chrono::day(unsigned(*DigitsValue(text.substr(0, 2))))};
    return day.ok();
}

// The clocks the player reads know no leap second.
bool IsTime(std::string_view text)
{
    return HasParts(text, ':', {{{0, 23}, {0, 59}, {0, 59}}}, {2, 2, 2});
}

// Digits, and after one decimal separator more digits: the form of the
// percentage text, without its separator.
std::optional<std::string> PercentageDigitsOf(std::string_view text)
{
    const std::size_t separator = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, separator);
    const std::string_view fraction =
        separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
    if (!IsDigits(whole) || (separator != std::string_view::npos && !IsDigits(fraction)))
        return std::nullopt;
    std::string digits = std::string(whole) + std::string(fraction);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return digits;
}

std::size_t DecimalsOf(std::string_view text)
{
    const std::size_t separator = text.find_first_of(".,");
    return separator == std::string_view::npos ? 0 : text.size() - separator - 1;
}

// A text of digits with no leading zero, one more.
std::string Incremented(std::string digits)
{
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return digits;
        }
        *digit = '0';
    }
    return '1' + digits;
}

// Whether the percentage text (in its form) is correct × 100 ÷ questions as
// precisely as its digits go: within half a unit of its last digit, and an
// eighth more for the rounding of the player's floating division. Worked
// out exactly: correct × 100 × 10^decimals = whole × questions + rest.
bool PercentageFits(std::string_view text, long long correct, long long questions)
{
    const std::string digits = *PercentageDigitsOf(text);
    const long long product = correct * 100;
    std::string whole = std::to_string(product / questions);
    long long rest = product % questions;
    for (std::size_t k = DecimalsOf(text); k > 0; --k) {
        rest *= 10;
        whole += char('0' + rest / questions);
        rest %= questions;
    }
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    // The text's distance from the exact value, in units of its last digit,
    // is rest ÷ questions below it or 1 - rest ÷ questions above it.
    if (digits == whole)
        return 8 * rest <= 5 * questions;
    return digits == Incremented(whole) && 8 * (questions - rest) <= 5 * questions;
}

std::optional<Layout> LayoutOf(const Row& header)
{
    for (const Layout layout : KnownLayouts()) {
        const std::size_t around = LeadCount(layout) + layout.tail;
        if (header.size() >= around && (header.size() - around) % 2 == 0
            && header == HeaderRow(OneTo((header.size() - around) / 2), layout))
            return layout;
    }
    return std::nullopt;
}


// "3 1 7": `count` numbers of 1 to `largest`, each once, one space apart;
// none, for a run left before its first answer, is the empty text.
std::optional<std::vector<int>> AskedNumbers(std::string_view text, std::size_t count, int largest)
{
    std::vector<int> numbers;
    if (count == 0)
        return text.empty() ? std::optional(numbers) : std::nullopt;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(NumberSeparator, at), text.size());
        const auto number = Number(text.substr(at, end - at));
        if (!number || *number < 1 || *number > largest || numbers.size() == count)
            return std::nullopt;
        numbers.push_back(*number);
        at = end + 1;
    }
    std::vector<int> sorted = numbers;
    std::ranges::sort(sorted);
    if (numbers.size() != count || std::ranges::adjacent_find(sorted) != sorted.end())
        return std::nullopt;
    return numbers;
}

// The largest question number a run of `questions` questions can have
// asked. A run asks a part of its file only when the part is at most
// taskfile::MaxAskCount questions; a longer run asked all of its file, 1 to
// its count. A part may come from a file of any length.
int LargestAsked(int questions)
{
    return questions > taskfile::MaxAskCount ? questions : std::numeric_limits<int>::max();
}

// A finished run answered every question; one left before its end, fewer.
bool AnswerCountFits(const ResultRecord& record, std::size_t answers, int questions)
{
    return record.state == RunState::Finished ? answers == std::size_t(questions)
                                              : answers < std::size_t(questions);
}

// The tail columns are read first: the state says how many answers the
// counts call for.
std::optional<ResultRecord> RecordFromRow(const Row& row, Layout layout)
{
    ResultRecord record{Unguarded(row[0]), Unguarded(row[1]), Unguarded(row[2]),
                        Unguarded(row[3]), Unguarded(row[4]), Unguarded(row[5]),
                        Unguarded(row[6]), Unguarded(row[7]), Unguarded(row[8]),
                        Unguarded(row[9]), Unguarded(row[10]), {}, {}, std::nullopt};
    const std::size_t lead = LeadCount(layout);
    const std::size_t count = (row.size() - lead - layout.tail) / 2;
    for (std::size_t t = 0; t < TailColumns.size(); ++t) {
        if (t >= layout.tail)
            TailColumns[t].absent(record);
        else if (!TailColumns[t].take(row[lead + 2 * count + t], record))
            return std::nullopt;
    }
    const auto questions = Number(record.questions);
    const auto correct = Number(record.correct);
    if (!IsDate(record.date) || !IsTime(record.time) || !questions || !correct
        || *questions == 0 || !AnswerCountFits(record, count, *questions) || *correct > *questions
        || (record.kind != taskfile::KindName(taskfile::TaskKind::Test)
            && record.kind != taskfile::KindName(taskfile::TaskKind::Check))
        || std::ranges::find(Grades, record.grade) == Grades.end()
        || !ParsePercentage(record.percentage)
        || !PercentageFits(record.percentage, *correct, *questions))
        return std::nullopt;
    if (layout.run) {
        auto asked = AskedNumbers(row[FixedColumns.size()], count, LargestAsked(*questions));
        record.seconds = Number(row[FixedColumns.size() + 1]);
        if (!asked || !record.seconds || *record.seconds > LongestRunSeconds)
            return std::nullopt;
        record.asked = std::move(*asked);
    }
    int rights = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string& outcome = row[lead + 2 * k + 1];
        if (outcome != Right && outcome != Wrong)
            return std::nullopt;
        rights += outcome == Right;
        record.results.push_back({Unguarded(row[lead + 2 * k]), outcome == Right});
    }
    if (rights != *correct)
        return std::nullopt;
    return record;
}

std::string NamePart(std::string_view text)
{
    std::string part;
    for (const char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_')
            part += c;
    return part.empty() ? std::string("-") : part;
}

}  // namespace

std::string_view RunStateName(RunState state)
{
    return state == RunState::Finished ? "завершена" : "прервана";
}

std::vector<int> AskedQuestions(const ResultRecord& record)
{
    if (!record.asked.empty())
        return record.asked;
    return OneTo(record.results.size());
}

std::string ResultRecordBytes(const ResultRecord& record)
{
    Row values = LeadValues(record);
    const std::size_t lead = values.size();
    values.resize(lead + 2 * record.results.size());
    for (std::size_t k = 0; k < record.results.size(); ++k)
        AppendAnswer(values, lead + 2 * k, record.results[k]);
    AppendTailValues(values, record);
    return CsvBytes({HeaderRow(OneTo(record.results.size())), values});
}

// The rows go out one by one: a table of many records with many questions
// is never held twice.
std::string ResultTableBytes(const std::vector<ResultRecord>& records, const std::vector<std::string>* checks)
{
    std::vector<int> numbers;
    for (const ResultRecord& record : records) {
        const std::vector<int> asked = AskedQuestions(record);
        numbers.insert(numbers.end(), asked.begin(), asked.end());
    }
    // Not std::ranges: clang 14, which builds the fuzz targets, cannot
    // build ranges::unique over this standard library.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::string out(CsvByteOrderMark);
    Row header = HeaderRow(numbers);
    if (checks)
        header.emplace_back(CheckColumn);
    AppendCsvRow(out, header);
    for (std::size_t r = 0; r < records.size(); ++r) {
        const ResultRecord& record = records[r];
        Row values = LeadValues(record);
        std::ranges::replace(values[PercentageColumn], '.', DecimalComma);
        const std::size_t lead = values.size();
        values.resize(lead + 2 * numbers.size());
        const std::vector<int> asked = AskedQuestions(record);
        for (std::size_t k = 0; k < asked.size() && k < record.results.size(); ++k) {
            const auto column = std::ranges::lower_bound(numbers, asked[k]) - numbers.begin();
            AppendAnswer(values, lead + 2 * std::size_t(column), record.results[k]);
        }
        AppendTailValues(values, record);
        if (checks)
            values.push_back(GuardedText((*checks)[r]));
        AppendCsvRow(out, values);
    }
    return out;
}

std::string HundredthsText(long long hundredths)
{
    std::string text = std::to_string(hundredths / 100);
    if (const long long fraction = hundredths % 100; fraction != 0) {
        text += DecimalComma;
        text += char('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += char('0' + fraction % 10);
    }
    return text;
}

std::optional<ResultRecord> ParseResultRecord(std::string_view bytes)
{
    const auto rows = ParseCsv(bytes);
    if (!rows || rows->size() != 2)
        return std::nullopt;
    const auto layout = LayoutOf((*rows)[0]);
    if (!layout || (*rows)[1].size() != (*rows)[0].size())
        return std::nullopt;
    return RecordFromRow((*rows)[1], *layout);
}

std::string ResultFileName(std::string_view stamp, std::string_view unique, std::string_view login,
                           std::string_view host)
{
    return std::string(stamp) + '_' + NamePart(unique) + '_' + NamePart(login) + '_' + NamePart(host)
        + ".csv";
}

std::optional<double> ParsePercentage(std::string_view text)
{
    const auto digits = PercentageDigitsOf(text);
    if (!digits || digits->size() > PercentageDigits)
        return std::nullopt;
    std::string number(text);
    std::ranges::replace(number, ',', '.');
    double value = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != number.data() + number.size() || value > 100)
        return std::nullopt;
    return value;
}

std::string SortableStamp(const ResultRecord& record)
{
    const std::string_view date = record.date;
    std::string stamp;
    if (date.size() == 10)
        stamp = std::string(date.substr(6, 4)) + std::string(date.substr(3, 2))
            + std::string(date.substr(0, 2));
    for (const char c : record.time)
        if (c != ':')
            stamp += c;
    return stamp;
}

// The login and the host may hold "_" themselves, so what follows the stamp
// only has to split at some "_" into two parts that are not empty: the
// unique part and the login before it, the host after it, or in a name
// written before the unique part the login and the host.
bool IsResultFileName(std::string_view name)
{
    constexpr std::size_t LongestFileName = 255;  // NAME_MAX of Linux file systems
    constexpr std::string_view Extension = ".csv";
    constexpr std::size_t DateLength = 10;   // YYYY-MM-DD
    constexpr std::size_t TimeLength = 8;    // HH-MM-SS
    constexpr std::size_t StampLength = DateLength + 1 + TimeLength;
    if (name.size() > LongestFileName || !name.ends_with(Extension))
        return false;
    name.remove_suffix(Extension.size());
    if (name.size() <= StampLength || name[DateLength] != '_' || name[StampLength] != '_'
        || !HasParts(name.substr(0, DateLength), '-', {{{0, 9999}, {1, 12}, {1, 31}}}, {4, 2, 2})
        || !HasParts(name.substr(DateLength + 1, TimeLength), '-', {{{0, 23}, {0, 59}, {0, 60}}},
                     {2, 2, 2}))
        return false;
    const std::string_view parts = name.substr(StampLength + 1);
    const std::size_t split = parts.find('_', 1);
    return NamePart(parts) == parts && split != std::string_view::npos && split + 1 < parts.size();
}

}  // namespace journal
