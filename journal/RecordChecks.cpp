/*
 * Compares a record with its file, the current day and, when given, its task, and gathers a text
 * for each mismatch. SuspectReasons runs the checks in a fixed order; none stops the others, so
 * one record can collect several reasons. VisibleText serves it twice, to make the owner's name
 * fit to show and to detect hidden characters in the record's own fields. CheckTask comes last and
 * relies on GradeFor to work out the grade again.
 */
#include "RecordChecks.h"

#include "Cp1251.h"
#include "Utf8.h"

#include <array>

namespace journal {

namespace {

// Characters that change what a text shows without showing themselves.
bool Hides(char32_t code)
{
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    const bool direction = code == 0x061C || code == 0x200E || code == 0x200F
        || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    const bool lineBreak = code == 0x2028 || code == 0x2029;
    return control || direction || lineBreak;
}

std::string ByteName(unsigned char byte)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 0xF];
}

// "YYYY-MM-DD_HH-MM-SS", as the player names the file after the record's
// date and time.
std::string StampOf(const ResultRecord& record)
{
    const std::string_view date = record.date;
    // The lengths are tested first because the fixed offsets below need them; an empty result
    // tells the caller that no stamp could be built. "05.03.2024" with "14:07:09" becomes
    // "2024-03-05_14-07-09".
    if (date.size() != 10 || record.time.size() != 8)
        return {};
    std::string stamp = std::string(date.substr(6, 4)) + '-' + std::string(date.substr(3, 2)) + '-'
        + std::string(date.substr(0, 2)) + '_' + record.time;
    // Position 11 is the first character of the time, after ten of date and the underscore.
    for (std::size_t at = 11; at < stamp.size(); ++at)
        if (stamp[at] == ':')
            stamp[at] = '-';
    return stamp;
}

bool AsksBeyond(const ResultRecord& record, std::size_t questions)
{
    for (const int number : AskedQuestions(record))
        if (number < 1 || std::size_t(number) > questions)
            return true;
    return false;
}

void CheckTask(const ResultRecord& record, const TaskFacts& task, std::vector<std::string>& reasons)
{
    if (AsksBeyond(record, task.questions))
        reasons.emplace_back("номер вопроса больше, чем в задании");
    // An empty optional is unequal to every string, so a percentage for which GradeFor finds no
    // grade gives this reason too.
    if (GradeFor(task, record.percentage) != record.grade)
        reasons.emplace_back("оценка не по критериям задания");
    if (!record.taskFingerprint.empty() && record.taskFingerprint != task.fingerprint)
        reasons.emplace_back("файл задания изменён");
}

}  // namespace

std::string VisibleText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const taskfile::Decoded decoded = taskfile::DecodeUtf8(text);
        // Length 0 means no character could be decoded here. Only one byte is dropped, so decoding
        // resumes at the very next one and the loop still advances.
        if (decoded.length == 0) {
            shown += "«" + ByteName(static_cast<unsigned char>(text[0])) + "»";
            text.remove_prefix(1);
            continue;
        }
        if (Hides(decoded.code))
            shown += "«" + taskfile::UnicodeName(decoded.code) + "»";
        else
            shown += text.substr(0, decoded.length);
        text.remove_prefix(decoded.length);
    }
    return shown;
}

std::optional<std::string> GradeFor(const TaskFacts& task, std::string_view percentage)
{
    const std::optional<double> value = ParsePercentage(percentage);
    if (!value)
        return std::nullopt;
    // Highest first: the first span that begins at or below the percentage holds it.
    for (const taskfile::GradeSpan& span : taskfile::GradeSpans(task.thresholds))
        if (*value >= span.from) {
            // Lines count from 1, so 0 marks a span without a line and must not reach the index
            // below.
            if (span.line == 0)
                return std::nullopt;
            return std::string(taskfile::GradeText(task.gradeLines[std::size_t(span.line - 1)]));
        }
    return std::nullopt;
}

std::vector<std::string> SuspectReasons(const ResultRecord& record, const RecordFile& file,
                                        std::string_view today, const TaskFacts* task)
{
    std::vector<std::string> reasons;
    if (file.owner && *file.owner != record.user)
        reasons.push_back("владелец файла — " + VisibleText(*file.owner));
    // Every name starts with an empty string, so an empty stamp needs its own test or it would
    // pass as a match.
    if (const std::string stamp = StampOf(record); stamp.empty() || !file.name.starts_with(stamp))
        reasons.emplace_back("время в имени файла другое");
    // Year, month and day stand in fixed width, so text order is date order. Cutting
    // "20240305140709" to "20240305" leaves a record of the same day equal, not later.
    if (SortableStamp(record).substr(0, today.size()) > today)
        reasons.emplace_back("дата в будущем");
    // Ten answers in 9 seconds are flagged, ten in 10 are not; a record without a time skips the
    // check.
    if (record.seconds && std::size_t(*record.seconds) < record.results.size())
        reasons.emplace_back("меньше секунды на вопрос");
    const std::array<std::pair<std::string_view, const std::string*>, 4> texts = {{
        {"Ученик", &record.student},
        {"Компьютер", &record.computer},
        {"Пользователь", &record.user},
        {"Файл задания", &record.taskFile},
    }};
    for (const auto& [title, text] : texts)
        if (VisibleText(*text) != *text)
            reasons.push_back("управляющие символы в поле «" + std::string(title) + "»");
    if (task)
        CheckTask(record, *task, reasons);
    return reasons;
}

}  // namespace journal
