// The outcome of a run, made once by the run (Run.h) as its last question is
// scored and handed to the result window, which shows it, and to the results
// journal, which records it: neither reads it back out of the other. A run
// the student leaves before its end has an outcome for the journal alone.
#pragma once

#include "Questions.h"
#include "ResultRecord.h"

#include <QString>

#include <vector>

namespace player {

struct RunOutcome {
    // The counts, and the percentage text worked out from them.
    RunOutcome(int questions, int correct);

    taskfile::TaskKind kind = taskfile::TaskKind::Unknown;
    QString taskFile;    // the task file run, as it was chosen
    std::string taskFingerprint;  // of the bytes loaded (Run::TaskFingerprint)
    int questions = 0;
    int correct = 0;
    // correct × 100 ÷ questions as an extended floating value, in the
    // platform's general format with the locale's decimal separator.
    QString percentage;
    QString grade;       // what the result window's grade panel shows for it
    std::vector<journal::QuestionResult> answers;  // each answer given, and whether it counted
    std::vector<int> asked;  // the file's number of each question answered, in the order asked
    int seconds = 0;         // whole seconds from the first question shown to the end
    journal::RunState state = journal::RunState::Finished;
};

}  // namespace player
