#include "Run.h"

#include "AnswerMatch.h"
#include "Encoding.h"
#include "TaskFile.h"
#include "TaskFileReader.h"
#include "TaskFingerprint.h"
#include "TaskHead.h"

#include <algorithm>

namespace player {

namespace {
QString AnswerLetter(int place) { return platform::FromCp1251(taskfile::AnswerLetters[std::size_t(place)]); }
}  // namespace

Run::Run(Grader grade) : grade_(std::move(grade)) {}

void Run::Load(taskfile::TaskFileReader& reader, const QString& fileName, const std::function<void()>& headRead,
               bool takeFingerprint)
{
    // The fingerprint is of the very bytes read, to the file's end: no
    // second read by name could be of another file.
    platform::TaskFingerprint fingerprint;
    if (takeFingerprint)
        reader.SetReadVisitor(fingerprint.Visitor());
    fingerprint_.clear();
    taskFile_ = fileName;
    gradeLines_ = taskfile::ReadGradeLines(reader, options_);
    if (headRead)
        headRead();
    lines_.AppendBodyLines(reader);
    if (takeFingerprint) {
        reader.ReadRestForVisitor();
        reader.SetReadVisitor({});
        fingerprint_ = fingerprint.Hex();
    }
    reader.CloseTaskFile();
}

void Run::LoadLines(const taskfile::GradeLineTexts& gradeLines, const std::vector<std::string>& body)
{
    gradeLines_ = gradeLines;
    for (const std::string& line : body)
        lines_.Append(line);
}

taskfile::TaskKind Run::Kind() const { return taskfile::KindOf(lines_.Bytes(taskfile::KindEntry)); }

void Run::DrawPlan(files::SeededOnFirstDraw& random)
{
    kind_ = Kind();
    plan_ = taskfile::PlanRun(taskfile::QuestionsAsked(lines_, kind_), kind_, options_, random);
}

void Run::Start()
{
    position_ = 1;
    correct_ = 0;
    chosen_ = -1;
    answers_.clear();
    reviewRows_.clear();
    expected_ = std::string(Question().expected);
}

taskfile::QuestionLines Run::Question() const
{
    if (Ended())
        return {};
    return taskfile::QuestionLinesAt(lines_, kind_, plan_.questions[Asked()]);
}

const taskfile::AnswerOrder& Run::Order() const
{
    return Asked() < plan_.answers.size() ? plan_.answers[Asked()] : taskfile::AnswersInFileOrder;
}

QString Run::AnswerCaption(int place) const
{
    const int answer = Order()[std::size_t(place)];
    return platform::FromCp1251(
        taskfile::AnswerLineShownAt(place, answer, Question().answerLines[std::size_t(answer)]));
}

bool Run::ScoreTest()
{
    // The place the correct answer is shown in: a correct-answer line too
    // short to have a letter, or whose letter is none of the four, names
    // none, and no choice matches it.
    const int correctPlace =
        taskfile::PlaceOf(Order(), taskfile::CorrectAnswerOf(Question().correctAnswerLine));
    const bool right = chosen_ >= 0 && chosen_ == correctPlace;
    reviewRows_.push_back({chosen_ >= 0 ? AnswerCaption(chosen_) : QString(),
                           correctPlace >= 0 ? AnswerCaption(correctPlace) : QString()});
    // The journal names an answer by the letter the task file gives it, as
    // the printed key does; the student saw the letter of its place.
    const QString fileLetter = chosen_ >= 0 ? AnswerLetter(Order()[std::size_t(chosen_)]) : QString();
    answers_.push_back({fileLetter.toStdString(), right});
    if (right)
        ++correct_;
    MoveOn();
    return right;
}

bool Run::ScoreCheck(const QString& typed)
{
    // Without options the rules ask for the very text expected, byte for byte.
    const taskfile::AnswerRules rules{options_.lenient, options_.severalAnswers};
    reviewRows_.push_back({typed, platform::FromCp1251(taskfile::ShownExpectedAnswer(expected_, rules))});
    const bool right = taskfile::AnswerCounts(platform::ToCp1251(typed), expected_, rules);
    answers_.push_back({typed.toStdString(), right});
    if (right)
        ++correct_;
    MoveOn();
    return right;
}

void Run::MoveOn()
{
    ++position_;
    chosen_ = -1;
    expected_ = std::string(Question().expected);
}

RunOutcome Run::Outcome(int seconds) const
{
    RunOutcome outcome(int(plan_.questions.size()), correct_);
    outcome.kind = kind_;
    outcome.taskFile = taskFile_;
    outcome.taskFingerprint = fingerprint_;
    if (grade_)
        outcome.grade = grade_(outcome.percentage);
    outcome.answers = answers_;
    outcome.asked = plan_.questions;
    outcome.seconds = seconds;
    return outcome;
}

RunOutcome Run::LeftOutcome(int seconds) const
{
    RunOutcome outcome = Outcome(seconds);
    outcome.asked.resize(std::min(answers_.size(), plan_.questions.size()));
    outcome.state = journal::RunState::Interrupted;
    return outcome;
}

}  // namespace player
