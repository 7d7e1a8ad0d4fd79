// The plan of a run: which of a task's questions it asks, in what order, and
// for a test where each question's four answers are shown.
//
// The plan is drawn once, as the run begins, from the number of questions
// the question walk finds (Questions.h) and the task's options; the run then
// shows the questions of the plan one after another. With the defaults it
// asks every question in the file's order with the answers where the file
// has them, exactly as a run without options does.
//
// Texts are Windows-1251 bytes.
#pragma once

#include "Questions.h"
#include "TaskOptions.h"

#include "SeededRandom.h"

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace taskfile {

// order[place] is the answer (0 to 3, а to г in the file) shown in place
// `place` (0 to 3, shown under а to г).
using AnswerOrder = std::array<int, 4>;
inline constexpr AnswerOrder AnswersInFileOrder{0, 1, 2, 3};

struct RunPlan {
    std::vector<int> questions;         // the file's numbers (from 1), in the order asked
    std::vector<AnswerOrder> answers;   // a test's, one for each question asked; empty for a check
};

// The plan of a run of a task of `kind` whose walk finds `questionCount`
// questions. `askCount` questions (all when it is 0 or not below the count)
// are drawn uniformly; they keep the file's order unless the questions are
// shuffled. A test's answers are shuffled for each question on its own.
// `random` is drawn from only where the options ask for chance, so a plan
// without them leaves a generator seeded on its first draw unseeded.
RunPlan PlanRun(int questionCount, TaskKind kind, const TaskOptions& options, std::mt19937& random);
RunPlan PlanRun(int questionCount, TaskKind kind, const TaskOptions& options,
                files::SeededOnFirstDraw& random);

// The place (0 to 3) in which `order` shows answer `answer`; -1 for an
// answer that is none of the four.
int PlaceOf(const AnswerOrder& order, int answer);

// The caption of answer line `line` of answer `answer` shown in place
// `place`: the prefix of the place's letter before the answer's text, so the
// letter a student reads is the one of the place. A line that does not begin
// with its answer's prefix is shown as it is.
std::string AnswerLineShownAt(int place, int answer, std::string_view line);

// The time left of a limit, as a run shows it: minutes and seconds, two
// digits each ("09:05"); a limit of 100 minutes or more shows its minutes
// whole ("600:00"). A negative time shows as "00:00".
std::string TimeLeftText(int seconds);

}  // namespace taskfile
