// The reasons the results window gives to doubt the records it read
// (journal::SuspectReasons), with what the window knows beyond their bytes:
// each file's name and owner, today, and the task file read.
#pragma once

#include "FileOwner.h"
#include "RecordChecks.h"
#include "ResultRecord.h"
#include "TaskContent.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace editor {

// The name of the account that owns a record file, as files::AccountName
// gives it; tests answer for the system. An empty hook is the system's.
using AccountNameHook = std::function<std::optional<std::string>(const files::FileOwner& owner)>;
void SetAccountNameHook(AccountNameHook hook);

// What the checks take from the task file read: its count of questions,
// its grade lines with their thresholds read as the player's result window
// reads them (in the locale's numbers), and `fingerprint`, that of its bytes.
journal::TaskFacts TaskFactsOf(const taskfile::TaskContent& task, const std::string& fingerprint);

// One record the window read, as the checks see it.
struct ReadRecord {
    const journal::ResultRecord& record;
    const QString& fileName;        // in the folder
    const files::FileOwner& owner;  // of the file read
    bool ofTask;                    // names the task file read
};

// The reasons to doubt each of `records`, in their order; checked against
// `task` where a record is of it. Each owner is named once, however many
// records it owns.
std::vector<std::vector<std::string>> RecordDoubts(const std::vector<ReadRecord>& records,
                                                   const journal::TaskFacts& task);

// The reasons as one text, as the column "Проверка" shows them: "; " between.
QString DoubtsText(const std::vector<std::string>& doubts);

}  // namespace editor
