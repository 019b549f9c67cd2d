#!/usr/bin/env bash
# Sets up the machine, builds both modules and runs every suite: Linux, Linux under
# AddressSanitizer and UndefinedBehaviorSanitizer, and Windows under wine against the DLL; then
# a short run of every fuzz target. Each stage says how long it took, and the list at the end
# shows where the time went.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
stages=()
trap 'printf "%s\n" "== stages:" "${stages[@]}"; printf "%5d s  all\n" "$SECONDS"' EXIT
# stage NAME COMMAND...: runs one stage and keeps its time.
stage() {
    local name="$1" start=$SECONDS
    shift
    echo "== $name"
    "$@"
    stages+=("$(printf "%5d s  %s" $((SECONDS - start)) "$name")")
    echo "== $name: $((SECONDS - start)) s"
}

# The presets build side by side, each on half the processors: what one leaves idle (its links,
# its artwork chain) the others take. Each one's output goes to build/PRESET.log, shown when it
# fails.
builds() {
    local preset pids=() i=0 failed=0
    mkdir -p build
    for preset in "$@"; do
        { cmake --preset "$preset" && cmake --build --preset "$preset" -j $(((jobs + 1) / 2)); } \
            >"build/$preset.log" 2>&1 &
        pids+=($!)
    done
    for preset in "$@"; do
        if ! wait "${pids[$i]}"; then
            cat "build/$preset.log"
            echo "== $preset: build failed"
            failed=1
        fi
        i=$((i + 1))
    done
    return "$failed"
}

stage "set-up" tools/setup.sh
stage "format" tools/check-format.sh
stage "build: linux-i686, linux-i686-sanitize, windows-i686, linux-i686-fuzz" \
    builds linux-i686 linux-i686-sanitize windows-i686 linux-i686-fuzz
stage "linux-i686: tests" ctest --preset linux-i686 -j "$jobs"
stage "linux-i686: the studio in headless Chromium" \
    /usr/bin/python3 tests/studio/studio_test.py build/linux-i686
stage "linux-i686-sanitize: tests" ctest --preset linux-i686-sanitize -j "$jobs"
# One X display for the whole wine run: the wine server's desktop is made by the first process
# that needs it, and a desktop made without a display makes no windows for the tests after it.
stage "windows-i686: tests under wine" xvfb-run -a tools/test-wine.sh
stage "fuzz targets: a short run each" tools/fuzz.sh 15

echo "All suites passed."
