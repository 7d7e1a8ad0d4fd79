// Any bytes as a file of questions: its first byte chooses the reader (GIFT,
// Aiken, Moodle XML, or the import's detection by content), the rest is the
// file. The reader either refuses it with a line number from 1 on, or gives
// a bank within its bounds; every question the bank keeps then goes out
// through both writers and comes back through their readers the same, with
// the same options wherever the format carries them.
#include "Aiken.h"
#include "Gift.h"
#include "MoodleXml.h"
#include "QuestionFile.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <cstdio>

namespace {

using namespace questionimport;

[[noreturn]] void Broken(const char* promise, const std::string& detail = {})
{
    std::fprintf(stderr, "\nfuzz: BROKEN: %s\n%s\n", promise, detail.c_str());
    std::fflush(stderr);
    __builtin_trap();
}

void CheckBounds(const QuestionBank& bank)
{
    if (bank.tests.size() > std::size_t(taskfile::MaxQuestions) || bank.checks.size() > std::size_t(taskfile::MaxQuestions)
        || bank.skipped.size() > std::size_t(MaxListedSkips))
        Broken("a bank holds more than its bounds");
    if (bank.testCount < int(bank.tests.size()) || bank.checkCount < int(bank.checks.size())
        || bank.skippedCount < int(bank.skipped.size()))
        Broken("a bank counts fewer than it holds");
    for (const SkippedQuestion& skipped : bank.skipped)
        if (skipped.line < 1 || SkipText(skipped).empty())
            Broken("a skip without its line");
}

// GIFT reads "->" in a typed answer as matching: the one thing its writer
// cannot escape.
bool GiftCarries(const BankChoice& choice)
{
    for (const taskfile::Question& question : choice.imported.questions)
        if (question.expected.find("->") != std::string::npos)
            return false;
    return true;
}

void RoundTrip(const BankChoice& choice, bool gift)
{
    const ExportedTask task{choice.imported.kind, choice.imported.questions, choice.options};
    const std::string written = gift ? WriteGift(task) : questionxml::WriteMoodleXml(task);
    QuestionBank read;
    try {
        read = gift ? ReadGift(written) : questionxml::ReadMoodleXml(written);
    } catch (const ImportError& error) {
        Broken("an exported file is refused", error.what() + ("\n" + written));
    }
    if (read.skippedCount != 0)
        Broken("an exported question is skipped", SkipText(read.skipped.front()) + "\n" + written);
    const BankChoice back = ChooseQuestions(read, choice.imported.kind);
    if (back.imported.questions.size() != choice.imported.questions.size())
        Broken("a round trip changes the number of questions", written);
    for (std::size_t q = 0; q < back.imported.questions.size(); ++q) {
        const taskfile::Question& was = choice.imported.questions[q];
        const taskfile::Question& is = back.imported.questions[q];
        if (was.text != is.text || was.answerLines != is.answerLines || was.correct != is.correct
            || was.expected != is.expected)
            Broken("a round trip changes a question", written);
    }
    taskfile::TaskOptions expected = choice.options;
    if (gift) {
        expected.shuffleAnswers = false;                                          // GIFT has no shuffling
        expected.lenient = choice.imported.kind == taskfile::TaskKind::Check;  // nor case
    }
    if (back.options != expected)
        Broken("a round trip changes the options", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_question_banks";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    QuestionBank bank;
    try {
        switch (data[0] % 4) {
        case 0:
            bank = ReadGift(bytes);
            break;
        case 1:
            bank = ReadAiken(bytes);
            break;
        case 2:
            bank = questionxml::ReadMoodleXml(bytes);
            break;
        default: {
            questionxml::QuestionFile file = questionxml::ReadQuestionBytes(bytes, "txt");
            if (file.format == QuestionFormat::Own)
                return 0;
            bank = std::move(file.bank);
        }
        }
    } catch (const ImportError& error) {
        if (error.Line() < 1)
            Broken("a refusal without its line", error.what());
        return 0;
    }
    CheckBounds(bank);
    for (const taskfile::TaskKind kind : {taskfile::TaskKind::Test, taskfile::TaskKind::Check}) {
        const BankChoice choice = ChooseQuestions(bank, kind);
        if (choice.imported.questions.empty())
            continue;
        if (GiftCarries(choice))
            RoundTrip(choice, true);
        RoundTrip(choice, false);
    }
    return 0;
}
