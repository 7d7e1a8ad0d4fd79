// The questions of a bank another program keeps (GIFT, Aiken, Moodle XML):
// those a task file can hold, ready for the authoring windows, and those it
// cannot, each with where it stands in the file and why it stays out.
//
// Every reader of a bank format hands its questions to a BankBuilder as it
// reads them, in UTF-8 as the file has them; the builder keeps what a task
// file can hold without changing it, and skips the rest, never altering a
// question to make it fit. What it keeps is bounded whatever the file: the
// first MaxQuestions of each kind and the first MaxListedSkips skips, the
// rest only counted.
#pragma once

#include "QuestionImport.h"
#include "TaskOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace questionimport {

enum class BankFormat { Gift, Aiken, MoodleXml };
// "GIFT", "Aiken", "Moodle XML".
std::string FormatName(BankFormat format);

enum class SkipReason {
    OtherType,      // true/false, matching, numerical, essay, cloze, description…
    OptionCount,    // a choice of other than four options
    SeveralRight,   // more than one right option, or several may be ticked
    NoRight,        // no option, or no accepted answer, is right
    PartialCredit,  // weights between 0 and 100
    Wildcard,       // "*" in an accepted answer
    Picture,        // a picture or an embedded file
    BarInAnswer,    // "|" in an accepted answer
    Unencodable,    // a character outside Windows-1251
    LostLineStart,  // a text the task file would cut at its start
    Empty,          // no question text, or an empty option or answer
};

struct SkippedQuestion {
    int line = 0;            // where the question begins in the file, from 1
    std::string firstWords;  // UTF-8, cut with "…"
    SkipReason reason = SkipReason::Empty;
    std::string detail;      // UTF-8: the type's name, the count, the character…
};

// The skip as the report says it, in UTF-8: "Строка 41: вопрос «Сопоставьте
// страны…» — это вопрос на сопоставление; в задании бывают только вопросы с
// четырьмя вариантами или с вводом ответа."
std::string SkipText(const SkippedQuestion& skipped);

// A question as a bank reader found it, UTF-8, rows joined by "\n".
struct BankCandidate {
    int line = 0;
    std::string text;
    bool test = true;
    std::vector<std::string> options;  // a test's, in the file's order
    int right = -1;                    // the right option
    std::optional<bool> shuffle;       // a test's, where the format says
    std::vector<std::string> accepted; // a typed answer's accepted texts
    bool caseless = true;              // a typed answer compared without case
};

struct BankQuestion {
    int line = 0;
    taskfile::Question question;  // as the task file holds it
    std::optional<bool> shuffle;
    bool caseless = false;
    bool several = false;  // accepted several texts, joined by "|"
};

struct QuestionBank {
    BankFormat format = BankFormat::Gift;
    std::vector<BankQuestion> tests;   // the first MaxQuestions
    std::vector<BankQuestion> checks;  // the first MaxQuestions
    int testCount = 0;                 // all the file's, beyond MaxQuestions too
    int checkCount = 0;
    std::vector<SkippedQuestion> skipped;  // the first MaxListedSkips
    int skippedCount = 0;
};

constexpr int MaxListedSkips = 1000;

// The first words of a text for a report line: at most FirstWordsLength
// characters of its first row, cut at a word with "…".
constexpr std::size_t FirstWordsLength = 40;
std::string FirstWords(std::string_view utf8);

class BankBuilder {
public:
    explicit BankBuilder(BankFormat format) { bank_.format = format; }

    // Keeps the question if a task file can hold it as it is, else skips it
    // with the first reason that shows.
    void Take(const BankCandidate& candidate);
    void Skip(int line, std::string_view text, SkipReason reason, std::string detail = {});
    QuestionBank Result() { return std::move(bank_); }

private:
    std::optional<SkippedQuestion> WhyNotKept(const BankCandidate& candidate) const;

    QuestionBank bank_;
};

// What "Импортировать" takes of a bank: the questions of one kind, the first
// MaxQuestions of them, and the options the source compares them by.
struct BankChoice {
    ImportedQuestions imported;
    int leftOver = 0;  // importable questions of the kind beyond MaxQuestions
    taskfile::TaskOptions options;
};
BankChoice ChooseQuestions(const QuestionBank& bank, taskfile::TaskKind kind);

}  // namespace questionimport
