// A test run from its start to its end, with the task options and without:
// drawing the plan and showing the first question, then "Следующий" on
// every question until the run window goes. The options add one plan drawn
// as the run begins and nothing per question, so both take the same time.
//
//   bench_run [Google Benchmark flags]
#include "ErrorBox.h"
#include "Journal.h"
#include "MedianReporter.h"
#include "PlayerProgram.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"
#include "TaskOptions.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

// A test of `count` questions, each with four answers of its own (as in a
// real test: a caption that stays the same costs no new layout, which would
// favour the run that keeps the answers in place) and its correct answer,
// `options` among the filler lines.
void WriteTest(const std::string& path, int count, const taskfile::TaskOptions& options)
{
    taskfile::TaskFileWriter writer;
    writer.CreateTaskFile(path);
    for (int grade = 5; grade >= 1; --grade)
        writer.WritePlainLine(std::to_string(grade * 20 - 10) + " - " + std::to_string(grade));
    writer.WriteFillerLines(options);
    writer.WriteScrambledLine(taskfile::TestKindMarker);
    writer.WriteScrambledLine(taskfile::NoPasswordMarker);
    for (int question = 1; question <= count; ++question) {
        writer.WriteScrambledLine("Question " + std::to_string(question) + std::string(200, 'q'));
        for (int answer = 0; answer < 4; ++answer)
            writer.WriteScrambledLine(taskfile::AnswerLine(answer, "Answer " + std::to_string(question) + "." + std::to_string(answer)));
        writer.WriteScrambledLine(taskfile::CorrectAnswerLine(question % 4));
    }
    writer.CloseTaskFile();
}

// Loading is untimed: the load benchmark measures it.
void RunBench(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            player::PlayerProgram program;
            program.Form1->OpenFile(QFile::decodeName(path.c_str()));
            state.ResumeTiming();
            program.Form1->Timer2Timer();
            if (!program.Form2->isVisible())
                qFatal("the test run did not start: %s", path.c_str());
            while (program.Form2->isVisible())
                program.Form2->Button2Click();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    // Settings folders of its own, all empty: no results journal, no name asked.
    player::SetSystemSettingsFolder(folder.filePath(QStringLiteral("config-dirs")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    platform::SetErrorBoxHook([](const QString& text) { qFatal("the player reported: %s", qPrintable(text)); });

    taskfile::TaskOptions options;
    options.shuffleQuestions = true;
    options.shuffleAnswers = true;
    options.minutes = 45;
    const std::vector<int> counts{225, 20000};
    for (const int count : counts)
        for (const bool withOptions : {false, true}) {
            const std::string name = std::to_string(count) + (withOptions ? " questions, options" : " questions");
            const std::string path = QFile::encodeName(folder.filePath(QString::fromStdString(name))).toStdString();
            WriteTest(path, count, withOptions ? options : taskfile::TaskOptions{});
            benchmark::RegisterBenchmark(("run/" + name).c_str(), RunBench, path)->Unit(benchmark::kMillisecond);
        }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nRun with options / run without (medians):\n");
    for (const int count : counts) {
        const std::string plain = "run/" + std::to_string(count) + " questions";
        const double without = reporter.medians[plain];
        const double with = reporter.medians[plain + ", options"];
        if (without > 0 && with > 0)
            std::printf("  %6d questions  %5.2fx  (%.1f ms / %.1f ms)\n", count, with / without, with, without);
    }
    platform::SetErrorBoxHook({});
    return 0;
}
