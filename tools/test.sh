#!/usr/bin/env bash
# Sets up the machine, builds both modules and runs every suite: Linux, Linux under
# AddressSanitizer and UndefinedBehaviorSanitizer, and Windows under wine against the DLL, and a
# short run of every fuzz target beside the builds. Each stage says how long it took, and the list
# at the end shows when each ran and where the time went.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
mkdir -p build
stages="$(mktemp)"
trap 'echo "== stages (seconds, and when each ran):"; cat "$stages"; rm -f "$stages"
      printf "%5d s  all\n" "$SECONDS"' EXIT
# stage NAME COMMAND...: runs one stage and keeps its time, and when it ran, in the list.
# Progress goes to the terminal (descriptor 3) even from the fuzzing, whose output is in its log.
exec 3>&1
stage() {
    local name="$1" start=$SECONDS status=0
    shift
    echo "== $name" >&3
    "$@" || status=$?
    printf "%5d s  %s (%d s to %d s)%s\n" $((SECONDS - start)) "$name" "$start" "$SECONDS" \
        "$([ "$status" -eq 0 ] || echo ": failed")" >>"$stages"
    echo "== $name: $((SECONDS - start)) s$([ "$status" -eq 0 ] || echo ", failed")" >&3
    return "$status"
}

# The presets build side by side, each on half the processors: what one leaves idle (its links,
# its artwork chain) the others take. A Windows preset first builds its libraries (a new
# machine's Cairo and cpp-httplib, mostly one process at a time): the longest path, so the
# Linux builds (and the fuzz targets') yield the processors to it. Each one's output goes to
# build/PRESET.log, shown when it fails.
builds() {
    local preset pids=() i=0 failed=0 nice
    for preset in "$@"; do
        nice=10
        case "$preset" in windows-*) nice=0 ;; esac
        { case "$preset" in windows-*) tools/setup-windows.sh ;; esac &&
            cmake --preset "$preset" &&
            nice -n "$nice" cmake --build --preset "$preset" -j $(((jobs + 1) / 2)); } \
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
# The fuzz targets build and run beside the other builds (their output in build/fuzz.log), done
# long before those. The suites run one after another once every build is done: several of them
# time what they see (a sound's pace, a window redrawn, a page updated within a second), and side
# by side with the builds or with each other some of those failed under load.
# The studio's browser cases run four at a time (each its own studios and browser): alone on
# the machine they keep their pace, and the stage takes a third of its time one at a time.
fuzzing() {
    stage "linux-i686-fuzz: build" builds linux-i686-fuzz &&
        stage "fuzz targets: a short run each" nice -n 10 tools/fuzz.sh 15
}

stage "set-up: build packages" tools/setup.sh --build-packages
# wine, Chromium and Xvfb, which only the suites run, install while everything builds.
stage "set-up: the suites' runners" tools/setup.sh --runner-packages >build/runners.log 2>&1 &
runners=$!
stage "format" tools/check-format.sh
fuzzing >build/fuzz.log 2>&1 &
fuzz=$!
stage "build: linux-i686, linux-i686-sanitize, windows-i686" \
    builds linux-i686 linux-i686-sanitize windows-i686
if ! wait "$runners"; then
    cat build/runners.log
    echo "== set-up of the suites' runners failed"
    exit 1
fi
stage "linux-i686: tests" ctest --preset linux-i686 -j "$jobs"
stage "linux-i686: the studio in headless Chromium" \
    /usr/bin/python3 tests/studio/studio_test.py build/linux-i686 --jobs 4
stage "linux-i686-sanitize: tests" ctest --preset linux-i686-sanitize -j "$jobs"
# One X display for the whole wine run: the wine server's desktop is made by the first process
# that needs it, and a desktop made without a display makes no windows for the tests after it.
stage "windows-i686: tests under wine" xvfb-run -a tools/test-wine.sh
if ! wait "$fuzz"; then
    cat build/fuzz.log
    echo "== fuzzing failed (build/fuzz.log)"
    exit 1
fi
tail -n 1 build/fuzz.log

echo "All suites passed."
