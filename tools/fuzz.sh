#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each for SECONDS (default 15) from its committed seeds, side by side, as many at once as
# there are processors. The corpus grown here is kept in build/linux-i686-fuzz/corpus/ for the
# next run. A finding fails the script with the input that shows it; keep that input in
# tests/fuzz/regressions/<target>/ once it is mended.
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
targets=()
for seeds in tests/fuzz/seeds/*/; do
    targets+=("$(basename "$seeds")")
done
found=0
# Runs the targets named, side by side, and reports each.
fuzz() {
    local pids=() target i
    for target in "$@"; do
        mkdir -p "$build/corpus/$target" "$build/findings/$target"
        "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
            -print_final_stats=1 -artifact_prefix="$build/findings/$target/" \
            "$build/corpus/$target" "tests/fuzz/seeds/$target" >"$build/fuzz_$target.log" 2>&1 &
        pids+=($!)
    done
    echo "== fuzz $*: $seconds s"
    i=0
    for target in "$@"; do
        if wait "${pids[$i]}"; then
            echo "fuzz $target: $(grep -E "^stat::number_of_executed_units|^Done" \
                "$build/fuzz_$target.log" | tail -1)"
        else
            grep -E "ERROR|runtime error|fuzz check|SUMMARY" "$build/fuzz_$target.log" |
                head -20 || true
            echo "fuzz $target: a finding, kept in $build/findings/$target/" \
                "(log: $build/fuzz_$target.log)"
            found=1
        fi
        i=$((i + 1))
    done
}
# Each target keeps a processor of its own: on a small machine they go in turns.
width="$(nproc)"
for ((first = 0; first < ${#targets[@]}; first += width)); do
    fuzz "${targets[@]:first:width}"
done
[ "$found" -eq 0 ] || exit 1
echo "Fuzzing found nothing."
