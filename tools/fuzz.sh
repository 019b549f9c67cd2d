#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each for SECONDS (default 15), starting from its committed seeds. The corpus grown here is
# kept in build/linux-i686-fuzz/corpus/ for the next run. A finding stops the script with the
# input that shows it; keep that input in tests/fuzz/regressions/<target>/ once it is mended.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-15}"
# A small quarantine keeps the process small, and the sequence target's child processes cheap
# (four times the inputs a second).
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
build=build/linux-i686-fuzz
cmake --preset linux-i686-fuzz >/dev/null
cmake --build --preset linux-i686-fuzz -j "$(nproc)"

# Every target has a seed folder of its name (tests/fuzz/CMakeLists.txt needs one).
for seeds in tests/fuzz/seeds/*/; do
    target="$(basename "$seeds")"
    corpus="$build/corpus/$target" findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    echo "== fuzz $target: $seconds s"
    if ! "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "tests/fuzz/seeds/$target" \
        >"$build/fuzz_$target.log" 2>&1; then
        grep -E "ERROR|runtime error|fuzz check|SUMMARY" "$build/fuzz_$target.log" | head -20 || true
        echo "fuzz $target: a finding, kept in $findings/ (log: $build/fuzz_$target.log)"
        exit 1
    fi
    grep -E "^stat::number_of_executed_units|^Done" "$build/fuzz_$target.log" | tail -1
done
echo "Fuzzing found nothing."
