// Loading a task file through the player's "Открыть" against reading the same
// bytes into memory with one buffer of the file's size, file by file, then
// the ratio of their medians.
//
//   bench_load FOLDER [Google Benchmark flags]
// FOLDER holds the files make_bench_files writes.
#include "BenchFiles.h"
#include "MedianReporter.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <map>

namespace {
std::string folder;

template <class Action>
void TimeEach(benchmark::State& state, Action action)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        action();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void RawReadBench(benchmark::State& state, const std::string& path)
{
    TimeEach(state, [&] { benchmark::DoNotOptimize(RawRead(path)); });
    state.SetBytesProcessed(std::int64_t(state.iterations() * FileSize(path)));
}

// Each load needs a fresh player, whose windows are built and freed untimed.
void LoadBench(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto player = std::make_unique<LoadingPlayer>();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            player->Load(path);
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * FileSize(path)));
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A player loads one file into memory it has never used before. Without
    // this, glibc would hand every repetition the blocks the one before freed,
    // already mapped and warm, which no real load ever gets.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_load FOLDER [benchmark flags]\n");
        return 2;
    }
    folder = argv[1];
    QApplication app(argc, argv);

    for (const BenchFile& file : BenchFiles()) {
        const std::string path = folder + "/" + file.name;
        benchmark::RegisterBenchmark(("read/" + file.name).c_str(), RawReadBench, path)
            ->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("load/" + file.name).c_str(), LoadBench, path)
            ->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nLoad time / raw read time (medians):\n");
    for (const BenchFile& file : BenchFiles()) {
        const double read = reporter.medians["read/" + file.name];
        const double load = reporter.medians["load/" + file.name];
        if (read > 0 && load > 0)
            std::printf("  %-44s %5.2fx  (%.1f ms / %.1f ms)\n", file.summary.c_str(), load / read,
                        load, read);
    }
    benchmark::Shutdown();
    return 0;
}
