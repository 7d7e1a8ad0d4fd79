// The editor's results window reading a journal folder of 1,000 records
// (each a ten-question test): the time from the chosen folder to the filled,
// sorted table with its summary line. The target is well under a second.
//
//   bench_results [Google Benchmark flags]
#include "ResultRecord.h"
#include "editor/EditorProgram.h"
#include "editor/Unit10.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int RecordCount = 1000;

journal::ResultRecord Record(int number)
{
    journal::ResultRecord record{
        "0" + std::to_string(1 + number % 9) + ".03.2026", "09:" + std::to_string(10 + number % 50) + ":00",
        "Ученик " + std::to_string(number), "pc" + std::to_string(number % 30), "student",
        "задание" + std::to_string(number % 7) + ".zdn", "Тест", "10", std::to_string(number % 11),
        std::to_string(number % 11 * 10), std::to_string(1 + number % 5), {}};
    for (int k = 0; k < 10; ++k)
        record.results.push_back({"б", k < number % 11});
    return record;
}

void WriteJournal(const QString& folder)
{
    for (int i = 0; i < RecordCount; ++i) {
        // Named as the player names them: the window reads nothing else.
        const std::string name = journal::ResultFileName("2026-03-05_09-10-00", std::to_string(i + 1), "student", "pc");
        QFile file(folder + QLatin1Char('/') + QString::fromStdString(name));
        const std::string bytes = journal::ResultRecordBytes(Record(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) < 0)
            qFatal("cannot write the journal folder");
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir folder;
    WriteJournal(folder.path());
    editor::EditorProgram editor;
    // A record the window skips would make the measure one of skipping.
    editor.Form10->LoadFolder(folder.path());
    if (!editor.Form10->Label2->text().startsWith(QStringLiteral("Записей: %1,").arg(RecordCount)))
        qFatal("the results window did not read every record: %s", qPrintable(editor.Form10->Label2->text()));

    benchmark::RegisterBenchmark("results/1000 records", [&](benchmark::State& state) {
        for (auto _ : state)
            editor.Form10->LoadFolder(folder.path());
    })->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
