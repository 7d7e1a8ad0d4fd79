// The editor's results window reading journal folders a student flooded,
// each measurement in a fresh process as a user's program runs:
//  - "links": 200,000 names of 10 files, 3 of them records (hard links cost
//    no room: a file system takes some 65,000 names of one file);
//  - "records": 200,000 record files of ten questions each, every one its
//    own file, so the bound of records stops the reading early on;
//  - "names": 1,100,000 names of 20 files not named as records, past the
//    bound of names looked at.
// From the folder chosen to the filled table: the time, the longest the
// event loop went unanswered, the longest a screen reader's call waited
// (target: under 100 ms), the peak memory beyond the bare program, and the
// line under the table.
//
//   bench_results_flood SCRATCH [REPETITIONS]
// Makes the folders in SCRATCH when they are not there, then prints the
// medians of REPETITIONS (3) fresh processes.
//
//   bench_results_flood --one FOLDER
// One measurement in this process: "<ms> <peak bytes> <stall ms> <call ms>"
// and the line under the table on a line of its own.
#include "BenchFiles.h"
#include "WatchedRun.h"

#include "ResultRecord.h"
#include "editor/EditorProgram.h"
#include "editor/Unit10.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Names = 200000;
constexpr int LinkedFiles = 10;
constexpr int LinkedRecords = 3;
constexpr int OtherNames = 1100000;
constexpr int OtherFiles = 20;

enum class Flood { Links, Records, Names };

journal::ResultRecord Record(int number)
{
    journal::ResultRecord record{"05.03.2026", "09:10:00", "Ученик " + std::to_string(number), "pc", "student",
                                 "задание" + std::to_string(number % 7) + ".zdn", "Тест", "10",
                                 std::to_string(number % 11), std::to_string(number % 11 * 10),
                                 std::to_string(1 + number % 5), {}};
    for (int k = 0; k < 10; ++k)
        record.results.push_back({"б", k < number % 11});
    return record;
}

QString RecordPath(const QString& folder, int n)
{
    return folder + QLatin1Char('/')
         + QString::fromStdString(journal::ResultFileName("2026-03-05_09-10-00", std::to_string(n + 1), "student", "pc"));
}

void Write(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) < 0)
        qFatal("cannot write %s", qPrintable(path));
}

QString OtherPath(const QString& folder, int n)
{
    return folder + QStringLiteral("/note %1.txt").arg(n);
}

void Link(const QString& from, const QString& to)
{
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        qFatal("cannot make a hard link");
}

// Made under a hidden name and renamed once whole, so a run cut short
// leaves no half folder to measure.
void MakeFolder(const QString& folder, Flood flood)
{
    if (QDir(folder).exists())
        return;
    const QString making = folder + QStringLiteral(".making");
    QDir(making).removeRecursively();
    QDir().mkpath(making);
    switch (flood) {
    case Flood::Links:
        for (int n = 0; n < LinkedFiles; ++n)
            Write(RecordPath(making, n), n < LinkedRecords ? journal::ResultRecordBytes(Record(n)) : "no record");
        for (int n = LinkedFiles; n < Names; ++n)
            Link(RecordPath(making, n % LinkedFiles), RecordPath(making, n));
        break;
    case Flood::Records:
        for (int n = 0; n < Names; ++n)
            Write(RecordPath(making, n), journal::ResultRecordBytes(Record(n)));
        break;
    case Flood::Names:
        for (int n = 0; n < OtherFiles; ++n)
            Write(OtherPath(making, n), "note");
        for (int n = OtherFiles; n < OtherNames; ++n)
            Link(OtherPath(making, n % OtherFiles), OtherPath(making, n));
        break;
    }
    QDir().rename(making, folder);
}

struct Outcome : Watched {
    std::string label;  // the line under the table
};

// From inside the event loop, as "Результаты…" does, watched until the
// table is filled and drawn.
Outcome OpenResults(QApplication& app, const QString& folder)
{
    editor::EditorProgram program;
    editor::TForm10& results = *program.Form10;
    app.processEvents();
    Outcome outcome;
    static_cast<Watched&>(outcome) = RunWatched(
        app, &results,
        [&] {
            results.LoadFolder(folder);
            results.show();
        },
        [&] { return results.isVisible() && !results.IsLoading(); });
    outcome.label = results.Label2->text().toStdString();
    return outcome;
}

Outcome Spawn(const QString& self, const QString& folder)
{
    QProcess child;
    child.start(self, {QStringLiteral("--one"), folder});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        qFatal("the measurement of %s failed", qPrintable(folder));
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    Outcome outcome;
    if (lines.size() < 2
        || std::sscanf(lines[0].constData(), "%lf %zu %lf %lf", &outcome.ms, &outcome.peak, &outcome.stall,
                       &outcome.call) != 4)
        qFatal("the measurement of %s printed nothing", qPrintable(folder));
    outcome.label = lines[1].toStdString();
    return outcome;
}

template <class T>
T Median(std::vector<T> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::string(argv[1]) == "--one") {
        QApplication app(argc, argv);
        const Outcome outcome = OpenResults(app, QString::fromLocal8Bit(argv[2]));
        std::printf("%f %zu %f %f\n%s\n", outcome.ms, outcome.peak, outcome.stall, outcome.call,
                    outcome.label.c_str());
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_results_flood SCRATCH [REPETITIONS]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString scratch = QString::fromLocal8Bit(argv[1]);
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::printf("%-44s %9s %9s %9s %9s  %s\n", "folder", "ms", "stall ms", "call ms", "memory MB",
                "line under the table");
    const struct {
        Flood flood;
        const char* folder;
        const char* what;
    } floods[] = {{Flood::Links, "journal-links", "200,000 names of 10 files (hard links)"},
                  {Flood::Records, "journal-records", "200,000 record files"},
                  {Flood::Names, "journal-names", "1,100,000 other names (hard links)"}};
    for (const auto& flood : floods) {
        const QString folder = scratch + QLatin1Char('/') + QLatin1String(flood.folder);
        MakeFolder(folder, flood.flood);
        std::vector<double> ms, stall, call, peak;
        std::string label;
        for (int r = 0; r < repetitions; ++r) {
            const Outcome outcome = Spawn(QCoreApplication::applicationFilePath(), folder);
            ms.push_back(outcome.ms);
            stall.push_back(outcome.stall);
            call.push_back(outcome.call);
            peak.push_back(double(outcome.peak) / (1024 * 1024));
            label = outcome.label;
        }
        std::printf("%-44s %9.0f %9.0f %9.0f %9.0f  %s\n", flood.what, Median(ms), Median(stall), Median(call),
                    Median(peak), label.c_str());
        std::fflush(stdout);
    }
    return 0;
}
