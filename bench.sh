#!/usr/bin/env bash
# Measures the player against its floors, in build-bench/ (RelWithDebInfo,
# the flags of the normal build):
#  - loading a task file through "Открыть" against one raw read of it,
#  - peak memory after a load against the file's size,
#  - start-up of the player and of the editor to the shown, idle main window
#    against a minimal Qt program, in CPU time (target: within 1.10×),
#  - a test run from start to end with the task options against without,
#  - the editor's results window reading a journal folder of 1,000 records,
#    and flooded folders of 200,000 names and more (in a fresh process each),
#    with the longest a screen reader's call waited meanwhile (under 100 ms);
# and the editor's line editor:
#  - opening a task file (in a fresh process each time) against one raw read,
#    with the longest a screen reader's call waited meanwhile (under 100 ms),
#    saving it against a buffered write with sync of the same bytes;
# and the editor's print window laying out and writing a 225-question test;
# and the import of a 16 MiB GIFT and Moodle XML bank (under a second each).
# Not part of the tests. Extra arguments go to Google Benchmark.
source "$(dirname "$0")/scripts/common.sh"
PACKAGES+=(libbenchmark-dev)
BUILD="${BENCH_BUILD_DIR:-$ROOT/build-bench}"
CMAKE_OPTIONS=(-DBUILD_BENCHMARKS=ON)
build

FILES="$BUILD/bench-files"
if [ ! -f "$FILES/oneLine50MB.zdn" ] || [ "$BUILD/bin/make_bench_files" -nt "$FILES/oneLine50MB.zdn" ]; then
    mkdir -p "$FILES"
    "$BUILD/bin/make_bench_files" "$FILES"
fi

echo "== Load against raw read"
"$BUILD/bin/bench_load" "$FILES" --benchmark_repetitions=7 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@"

echo
echo "== Peak memory after one load"
for file in body10MB.zdn body50MB.zdn oneLine50MB.zdn; do
    "$BUILD/bin/load_memory" "$FILES/$file"
done

echo
echo "== Start-up to the shown, idle main window, CPU time against the minimal window (target: within 1.10×)"
QT_QPA_PLATFORM=offscreen "$BUILD/bin/cpu_time" 60 \
    "$BUILD/bin/startup_minimal" "$BUILD/bin/startup_player" "$BUILD/bin/startup_editor"

echo
echo "== Line editor: open against raw read, a screen reader's longest call meanwhile (target: under 100 ms),"
echo "   save against write and sync (fresh process each)"
"$BUILD/bin/bench_line_editor" "$FILES" 5

echo
echo "== A test run from start to end, with the task options against without"
"$BUILD/bin/bench_run" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true

echo
echo "== The editor's results window, a journal folder of 1,000 records (target: under 1 s)"
"$BUILD/bin/bench_results" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

echo
echo "== The results window over flooded journal folders, fresh process each (call ms target: under 100 ms)"
"$BUILD/bin/bench_results_flood" "$FILES" 3

echo
echo "== A 225-question test laid out for printing and written as a PDF"
QT_QPA_PLATFORM=offscreen "$BUILD/bin/bench_print" "$@"

echo
echo "== Importing a 16 MiB question bank: 225 questions among thousands skipped (target: under 1 s)"
"$BUILD/bin/bench_import" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
