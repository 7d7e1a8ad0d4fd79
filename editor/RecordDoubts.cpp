/*
 * Collects what journal::SuspectReasons needs to judge records: the task's facts, the file's name,
 * its owner's account name and today's date. TaskFactsOf prepares the task's part beforehand,
 * RecordDoubts returns one list of reasons for each record in the same order, and DoubtsText joins
 * such a list for display.
 */
#include "RecordDoubts.h"
#include "FileNames.h"

#include "Conversions.h"
#include "Encoding.h"
#include "GradeLines.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <map>

namespace editor {

namespace {
// While this is empty, names come from files::AccountName; a hook that is set replaces that lookup
// entirely.
AccountNameHook accountNameHook;
}  // namespace

void SetAccountNameHook(AccountNameHook hook) { accountNameHook = std::move(hook); }

// A threshold that is not a number stops the player's rules where it is
// first compared; so it does here.
journal::TaskFacts TaskFactsOf(const taskfile::TaskContent& task, const std::string& fingerprint)
{
    taskfile::GradeThresholds thresholds;
    // The try is inside the loop, so a line that does not convert leaves its own threshold unset
    // and the later lines are still read.
    for (std::size_t line = 0; line < thresholds.size(); ++line)
        try {
            thresholds[line] = double(platform::StrToFloat(
                platform::FromCp1251(taskfile::GradeThresholdText(task.gradeLines[line]))));
        } catch (const platform::EConvertError&) {
        }
    return {task.questions.size(), task.gradeLines, thresholds, fingerprint};
}

std::vector<std::vector<std::string>> RecordDoubts(const std::vector<ReadRecord>& records,
                                                   const journal::TaskFacts& task)
{
    // Taken once, so a run that crosses midnight judges all its records by the same day.
    const std::string today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString();
    // Remembers names by owner id, including a lookup that found none, so 300 records of one owner
    // cost one lookup.
    std::map<std::string, std::optional<std::string>> names;
    std::vector<std::vector<std::string>> doubts;
    doubts.reserve(records.size());
    for (const ReadRecord& read : records) {
        auto name = names.find(read.owner.id);
        if (name == names.end())
            name = names
                       .emplace(read.owner.id,
                                accountNameHook ? accountNameHook(read.owner) : files::AccountName(read.owner))
                       .first;
        const std::string fileName = platform::EncodeFileName(read.fileName).toStdString();
        // A record not of this task gets a null task, so it is judged without the task's facts.
        doubts.push_back(
            journal::SuspectReasons(read.record, {fileName, name->second}, today, read.ofTask ? &task : nullptr));
    }
    return doubts;
}

QString DoubtsText(const std::vector<std::string>& doubts)
{
    QStringList texts;
    for (const std::string& doubt : doubts)
        texts << QString::fromStdString(doubt);
    return texts.join(QStringLiteral("; "));
}

}  // namespace editor
