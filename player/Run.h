// One run of a task file, from its load to its outcome, knowing no window:
// the task line list, the grade lines and the options the file gives, the
// plan drawn as the run begins, the question shown with its answer order,
// each answer scored, the rows of the review and the run's outcome.
//
// The windows show it and write the hidden holders the other windows read
// from it; none of them reads another window for what the run knows.
// Texts shown or handed to the result window and the review are QString,
// as the windows show them; lines and answers kept are Windows-1251 bytes.
#pragma once

#include "GradeLines.h"
#include "Questions.h"
#include "ResultRecord.h"
#include "RunOutcome.h"
#include "RunPlan.h"
#include "SeededRandom.h"
#include "PlayerLines.h"
#include "TaskOptions.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace taskfile {
class TaskFileReader;
}

namespace player {

// A question's row of the review: the student's answer beside the correct one.
struct ReviewRow {
    QString given;    // test: the chosen answer's caption, empty for none; check: the typed text
    QString correct;  // test: the correct answer's caption, empty when its letter names none
    bool operator==(const ReviewRow&) const = default;
};

class Run {
public:
    // The grade the result window shows for a percentage text: a run's
    // outcome carries it for the journal.
    using Grader = std::function<QString(const QString& percentage)>;
    explicit Run(Grader grade = {});

    // ------------------------------------------------------------ the task

    // Reads the task file `reader` has open, chosen as `fileName`: its grade
    // lines and options, then, once `headRead` has been called, its body
    // lines behind those already stored (a second load goes on where the
    // first stopped). Raises the reader's errors; what was read before one
    // stays.
    // `takeFingerprint`: the SHA-256 of the file's bytes is taken too, for
    // the journal's record; hashing costs more than the read itself, so only
    // where a record will be written.
    void Load(taskfile::TaskFileReader& reader, const QString& fileName,
              const std::function<void()>& headRead = {}, bool takeFingerprint = false);
    // Takes `gradeLines` and the body lines `body` as a load of a file
    // holding them would, every line stored, an empty one too (which a file
    // never gives).
    void LoadLines(const taskfile::GradeLineTexts& gradeLines, const std::vector<std::string>& body);

    const PlayerLines& Lines() const { return lines_; }
    const taskfile::GradeLineTexts& GradeLines() const { return gradeLines_; }
    // The options of the task file last loaded; the defaults when it has none.
    const taskfile::TaskOptions& Options() const { return options_; }
    // The task file last loaded, as it was chosen.
    const QString& TaskFile() const { return taskFile_; }
    // The SHA-256 of every byte of that file as it was loaded, for the
    // results journal; empty when the load took none or did not read the
    // file whole.
    const std::string& TaskFingerprint() const { return fingerprint_; }
    // Entry 1: the password, the no-password marker, or empty.
    QString PasswordLine() const { return lines_.Get(taskfile::PasswordEntry); }
    // The kind the loaded kind marker names.
    taskfile::TaskKind Kind() const;

    // ------------------------------------------------------------ the plan

    // Draws what the run of the loaded task asks; `random` is drawn from
    // only where the options ask for chance.
    void DrawPlan(files::SeededOnFirstDraw& random);
    // Before it is drawn, question 1 alone, which every run asks.
    const taskfile::RunPlan& Plan() const { return plan_; }
    // The kind of task the plan was drawn for.
    taskfile::TaskKind PlanKind() const { return kind_; }

    // ------------------------------------------------------- the questions

    // The first question is shown: nothing is answered or counted yet.
    void Start();
    bool Started() const { return position_ > 0; }
    // Every question of the plan is scored.
    bool Ended() const { return position_ > int(plan_.questions.size()); }
    // The question shown, counted as asked from 1; 0 before Start.
    int Position() const { return position_; }
    int Correct() const { return correct_; }

    // The question shown (before Start, the plan's first); nothing once the
    // run has ended.
    taskfile::QuestionLines Question() const;
    // Where a test's shown question shows its answers.
    const taskfile::AnswerOrder& Order() const;
    // The caption of the answer a test shows in place `place` (0 to 3, а to
    // г on screen): its answer line with the prefix of the place.
    QString AnswerCaption(int place) const;

    // The test's answer in place `place` is chosen for the shown question.
    void Choose(int place) { chosen_ = place; }
    // Scores the shown test question with the answer chosen for it, if any,
    // keeps its review row and moves on; true when it counted.
    bool ScoreTest();
    // The expected answer the shown check question is scored against.
    void ExpectAnswer(std::string expected) { expected_ = std::move(expected); }
    // Scores `typed` against the shown check question's expected answer,
    // under the task's rules, keeps its review row and moves on; true when
    // it counted.
    bool ScoreCheck(const QString& typed);

    // Row k − 1 is that of the question asked k-th.
    const std::vector<ReviewRow>& ReviewRows() const { return reviewRows_; }

    // ---------------------------------------------------------- the outcome

    // The run has ended after `seconds`: counted, graded and recorded.
    RunOutcome Outcome(int seconds) const;
    // The student left the run after `seconds`: graded as the end of time
    // grades it, every question counted and those not answered wrong, its
    // answers and questions those so far.
    RunOutcome LeftOutcome(int seconds) const;

private:
    std::size_t Asked() const { return std::size_t(position_ > 0 ? position_ - 1 : 0); }
    void MoveOn();

    Grader grade_;
    PlayerLines lines_;
    taskfile::GradeLineTexts gradeLines_;
    std::string fingerprint_;
    taskfile::TaskOptions options_;
    QString taskFile_;

    taskfile::TaskKind kind_ = taskfile::TaskKind::Unknown;
    taskfile::RunPlan plan_{{1}, {taskfile::AnswersInFileOrder}};

    int position_ = 0;
    int correct_ = 0;
    int chosen_ = -1;        // the place chosen for the shown test question; -1 for none
    std::string expected_;   // the shown check question's expected answer
    std::vector<journal::QuestionResult> answers_;  // for the results journal
    std::vector<ReviewRow> reviewRows_;
};

}  // namespace player
