/*
 * Turns run results into a semicolon-separated table, reads a table of one record back, and builds
 * and checks the names of result files. Writing passes HeaderRow and ValueRow through AppendRow;
 * reading goes from ParseRows through HeaderFits to RecordFromRow, and a failed check on the way
 * gives no record. Both directions rely on the same column order.
 */
#include "ResultRecord.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace taskfile {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view LineEnd = "\r\n";
constexpr char Separator = ';';
constexpr char Quote = '"';

// ValueRow and RecordFromRow fill and take these columns by position, so a change of order must be
// made in all three places. HeaderFits compares the names exactly: after a renaming, files with
// the old header no longer parse.
constexpr std::array<std::string_view, 11> FixedColumns = {
    "Дата", "Время", "Ученик", "Компьютер", "Пользователь", "Файл задания",
    "Вид", "Вопросов", "Верно", "Процент", "Оценка"};
constexpr std::string_view AnswerColumn = "Ответ ";
constexpr std::string_view OutcomeColumn = "Итог ";
constexpr std::string_view Right = "+";
constexpr std::string_view Wrong = "-";

using Row = std::vector<std::string>;

// Quotes a field only when it holds a separator, a quote or a line-end character, and doubles each
// quote inside, so a"b is written as "a""b". ParseRows undoes exactly this.
void AppendField(std::string& out, std::string_view field)
{
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += Quote;
    for (const char c : field) {
        if (c == Quote)
            out += Quote;
        out += c;
    }
    out += Quote;
}

void AppendRow(std::string& out, const Row& row)
{
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0)
            out += Separator;
        AppendField(out, row[i]);
    }
    out += LineEnd;
}

// Two columns follow the fixed ones for each question: for 2 questions the row has 11 + 2 * 2 = 15
// fields.
Row HeaderRow(std::size_t questions)
{
    Row row(FixedColumns.begin(), FixedColumns.end());
    for (std::size_t k = 1; k <= questions; ++k) {
        row.push_back(std::string(AnswerColumn) + std::to_string(k));
        row.push_back(std::string(OutcomeColumn) + std::to_string(k));
    }
    return row;
}

Row ValueRow(const ResultRecord& record, std::size_t questions)
{
    Row row = {record.date,     record.time,      record.student,   record.computer,
               record.user,     record.taskFile,  record.kind,      record.questions,
               record.correct,  record.percentage, record.grade};
    for (const QuestionResult& result : record.results) {
        row.push_back(result.answer);
        row.emplace_back(result.correct ? Right : Wrong);
    }
    // Pads a shorter record with empty fields to the header's width: one result in a table of 3
    // questions grows from 13 fields to 17. `questions` must not be below the record's own number
    // of results, or its last answers would be cut off.
    row.resize(FixedColumns.size() + 2 * questions);
    return row;
}

// RFC 4180 with ";" between fields. CR LF or a bare LF ends a line outside
// quotes; a quote inside an unquoted field, text after a closing quote or an
// unclosed quote makes the bytes no CSV at all.
std::optional<std::vector<Row>> ParseRows(std::string_view bytes)
{
    std::vector<Row> rows;
    std::size_t i = 0;
    // A line end after the last row opens no further row, while an empty line gives a row of one
    // empty field.
    while (i < bytes.size()) {
        Row row;
        // Each pass reads one field and then what ends it. After a separator the loop always reads
        // another field, so "a;" at the end of the bytes gives two fields, the second empty.
        for (;;) {
            std::string field;
            if (i < bytes.size() && bytes[i] == Quote) {
                ++i;
                for (;;) {
                    if (i >= bytes.size())
                        return std::nullopt;
                    if (bytes[i] == Quote) {
                        // A doubled quote stands for one quote of the text; a single one closes
                        // the field.
                        if (i + 1 < bytes.size() && bytes[i + 1] == Quote) {
                            field += Quote;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // Inside quotes, separators and line ends are part of the text.
                    field += bytes[i++];
                }
            } else {
                const std::size_t end = bytes.find_first_of(";\"\r\n", i);
                const std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
                if (stop < bytes.size() && bytes[stop] == Quote)
                    return std::nullopt;
                field.assign(bytes.substr(i, stop - i));
                i = stop;
            }
            row.push_back(std::move(field));
            if (i >= bytes.size())
                break;
            if (bytes[i] == Separator) {
                ++i;
                continue;
            }
            // Near the end of the bytes substr gives fewer than two characters, which simply
            // compare unequal.
            if (bytes.substr(i, 2) == LineEnd) {
                i += 2;
                break;
            }
            if (bytes[i] == '\n') {
                ++i;
                break;
            }
            // Reached by text after a closing quote and by a CR without its LF.
            return std::nullopt;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

bool IsDigits(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int> Number(std::string_view text)
{
    int value = 0;
    // std::from_chars would take a leading minus, so the digits are checked first; a value
    // returned from here is never negative.
    if (!IsDigits(text))
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits too large for an int end here with an out-of-range error.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "dd<sep>dd<sep>dddd"-like texts: each part all digits, of its width, within its range.
bool HasParts(std::string_view text, char separator, std::array<std::pair<int, int>, 3> ranges,
              std::array<std::size_t, 3> widths)
{
    std::size_t at = 0;
    for (std::size_t part = 0; part < 3; ++part) {
        // `at` cannot pass the end of the text here, which substr would answer with an exception:
        // the width and separator checks of the part before have made sure of it. For "05.11.2024"
        // the parts begin at 0, 3 and 6, and `at` ends at 10, the text's length.
        const std::string_view digits = text.substr(at, widths[part]);
        const auto value = Number(digits);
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

bool IsDate(std::string_view text)
{
    return HasParts(text, '.', {{{1, 31}, {1, 12}, {0, 9999}}}, {2, 2, 4});
}

bool IsTime(std::string_view text)
{
    return HasParts(text, ':', {{{0, 23}, {0, 59}, {0, 60}}}, {2, 2, 2});
}

bool HeaderFits(const Row& header)
{
    const std::size_t fixed = FixedColumns.size();
    // The size is tested first because the subtraction is unsigned and would wrap for a short
    // header. An even remainder gives the number of questions, for which the expected header is
    // built and compared whole.
    return header.size() >= fixed && (header.size() - fixed) % 2 == 0
        && header == HeaderRow((header.size() - fixed) / 2);
}

// Needs a row as wide as a header that HeaderFits has accepted, since the fields are taken by
// index without a check. ParseResultRecord compares the two widths before calling.
std::optional<ResultRecord> RecordFromRow(const Row& row)
{
    ResultRecord record{row[0], row[1], row[2], row[3], row[4], row[5],
                        row[6], row[7], row[8], row[9], row[10], {}};
    const std::size_t count = (row.size() - FixedColumns.size()) / 2;
    const auto questions = Number(record.questions);
    const auto correct = Number(record.correct);
    // Both numbers are tested for presence before they are read. The stated number of questions
    // must equal the number of column pairs, so 15 fields call for "2".
    if (!IsDate(record.date) || !IsTime(record.time) || !questions || !correct
        || std::size_t(*questions) != count || *correct > *questions
        || !ParsePercentage(record.percentage))
        return std::nullopt;
    for (std::size_t k = 0; k < count; ++k) {
        // For the second question, k = 1, the answer is field 11 + 2 = 13 and the outcome field
        // 14.
        const std::string& outcome = row[FixedColumns.size() + 2 * k + 1];
        if (outcome != Right && outcome != Wrong)
            return std::nullopt;
        record.results.push_back({row[FixedColumns.size() + 2 * k], outcome == Right});
    }
    return record;
}

// Keeps only ASCII letters, digits, "-" and "_". A text with none of these becomes "-", so the
// part is never empty.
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

std::string ResultTableBytes(const std::vector<ResultRecord>& records)
{
    // The record with the most results sets the width of the whole table.
    std::size_t questions = 0;
    for (const ResultRecord& record : records)
        questions = std::max(questions, record.results.size());
    std::string out(ByteOrderMark);
    AppendRow(out, HeaderRow(questions));
    for (const ResultRecord& record : records)
        AppendRow(out, ValueRow(record, questions));
    return out;
}

std::optional<ResultRecord> ParseResultRecord(std::string_view bytes)
{
    if (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    const auto rows = ParseRows(bytes);
    // Exactly a header and one record are accepted, so a table written for several records is not
    // read back here.
    if (!rows || rows->size() != 2 || !HeaderFits((*rows)[0]) || (*rows)[1].size() != (*rows)[0].size())
        return std::nullopt;
    return RecordFromRow((*rows)[1]);
}

std::string ResultFileName(std::string_view stamp, std::string_view login, std::string_view host,
                           int attempt)
{
    // The stamp goes in as given; only the login and the host are filtered. IsResultFileName
    // accepts the name only when the stamp has the form it checks.
    std::string name = std::string(stamp) + '_' + NamePart(login) + '_' + NamePart(host);
    // A first attempt adds nothing; attempt 2 puts "_2" before the extension.
    if (attempt > 1)
        name += '_' + std::to_string(attempt);
    return name + ".csv";
}

std::optional<double> ParsePercentage(std::string_view text)
{
    std::string number(text);
    // Either decimal mark is read, so "87,5" and "87.5" both give 87.5. A text with two marks
    // fails below, as parsing stops at the second.
    std::ranges::replace(number, ',', '.');
    // A digit must come first, which shuts out signs, ".5" and the "inf" and "nan" that
    // std::from_chars would take.
    if (number.empty() || !(number.front() >= '0' && number.front() <= '9'))
        return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Puts the date year first, so that stamps compare as text in order of time: "05.11.2024" and
// "09:07:03" give "20241105090703". A date not 10 characters long is left out.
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
// only has to split at some "_" into two parts that are not empty.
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
    // The size is tested before the two separators are read at positions 10 and 19, and leaves at
    // least the second one in place.
    if (name.size() <= StampLength || name[DateLength] != '_' || name[StampLength] != '_'
        || !HasParts(name.substr(0, DateLength), '-', {{{0, 9999}, {1, 12}, {1, 31}}}, {4, 2, 2})
        || !HasParts(name.substr(DateLength + 1, TimeLength), '-', {{{0, 23}, {0, 59}, {0, 60}}},
                     {2, 2, 2}))
        return false;
    const std::string_view parts = name.substr(StampLength + 1);
    // The search begins at 1, so the part before the "_" holds at least one character, even if
    // that is itself a "_".
    const std::size_t split = parts.find('_', 1);
    // NamePart changes any text it would not have produced, so equality means only its characters
    // occur. "pc_" fails, having nothing after its "_".
    return NamePart(parts) == parts && split != std::string_view::npos && split + 1 < parts.size();
}

}  // namespace taskfile
