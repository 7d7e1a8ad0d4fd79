#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs each for SECONDS
# (default 60) on a scratch copy of its seed corpus. Fails on any crash,
# leak, timeout or sanitizer report; the input behind it is left in
# build-fuzz/fuzz-artifacts/ and the target's output in build-fuzz/fuzz-logs/.
#
#   ./fuzz.sh [SECONDS]
source "$(dirname "$0")/scripts/common.sh"

DURATION="${1:-60}"
BUILD="$ROOT/build-fuzz"
PACKAGES+=(clang-14 libclang-rt-14-dev llvm-14)
# target:longest input. Each bound keeps one input well inside the timeout.
TARGETS=(fuzz_player_load:8192 fuzz_line_editor:4096 fuzz_authoring:8192 fuzz_question_banks:16384)

install_missing_packages
if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DBUILD_FUZZERS=ON
fi
cmake --build "$BUILD" --parallel 2 --target "${TARGETS[@]%%:*}"

export QT_QPA_PLATFORM=offscreen
# A results journal set up on this machine would stop every run at the
# student's name: the fuzzers see settings folders of their own, all empty.
export XDG_CONFIG_DIRS="$BUILD/xdg/config-dirs" XDG_CONFIG_HOME="$BUILD/xdg/config" XDG_DATA_HOME="$BUILD/xdg/data"
# A quarter of the default quarantine still holds back what one input
# frees for the inputs after it, and the windows' large buffers come back
# sooner: faster runs in a steady amount of memory.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:quarantine_size_mb=64
export LSAN_OPTIONS="suppressions=$ROOT/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14

# Only this run's findings are left in the artifacts folder.
rm -rf "$BUILD/fuzz-artifacts"
mkdir -p "$BUILD/fuzz-artifacts" "$BUILD/fuzz-logs"
failed=()
summary=()
for entry in "${TARGETS[@]}"; do
    target="${entry%%:*}"
    corpus="$BUILD/fuzz-corpus/$target"
    log="$BUILD/fuzz-logs/$target.log"
    rm -rf "$corpus"
    mkdir -p "$corpus"
    cp "$ROOT/fuzz/corpus/$target/"* "$corpus/"
    echo "Fuzzing $target for ${DURATION}s (output in $log)"
    status=0
    "$BUILD/bin/$target" -max_total_time="$DURATION" -timeout=30 -rss_limit_mb=3072 \
        -max_len="${entry##*:}" -dict="$ROOT/fuzz/$target.dict" -print_final_stats=1 \
        -artifact_prefix="$BUILD/fuzz-artifacts/$target-" "$corpus" >"$log" 2>&1 || status=$?
    # A report that let the target go on still counts.
    if [ "$status" -ne 0 ] || grep -qE "runtime error:|ERROR: [A-Za-z]+Sanitizer|fuzz: BROKEN" "$log"; then
        failed+=("$target")
        echo "FAILED: $target (exit $status); the end of its output:"
        tail -n 80 "$log"
    fi
    executions="$(grep -o 'number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    summary+=("$(printf '%-18s %10s executions in %ss' "$target" "${executions:-?}" "$DURATION")")
done

echo
echo "Executions per target:"
printf '  %s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
    echo "Fuzzing found problems in: ${failed[*]} (inputs in $BUILD/fuzz-artifacts/)"
    exit 1
fi
echo "Fuzzing found nothing."
