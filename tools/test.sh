#!/usr/bin/env bash
# Sets up the machine, builds both modules and runs every suite: Linux, Linux under
# AddressSanitizer and UndefinedBehaviorSanitizer, and Windows under wine against the DLL; then
# a short run of every fuzz target. Each stage says how long it took, and the list at the end
# shows where the time went.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
mkdir -p build
stages="$(mktemp)"
trap 'echo "== stages (seconds, and when each ran):"; cat "$stages"; rm -f "$stages"
      printf "%5d s  all\n" "$SECONDS"' EXIT
# stage NAME COMMAND...: runs one stage and keeps its time, and when it ran, in the list.
# Progress goes to the terminal (descriptor 3) even from a chain whose output is in its log.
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

# preset: configures and builds it, on half the processors: what one chain leaves idle (its
# links, its artwork chain, its slowest tests) the others take.
build() {
    cmake --preset "$1" && cmake --build --preset "$1" -j $(((jobs + 1) / 2))
}

# Each preset is a chain: its build, then its suites. The chains run side by side, so the
# suite of one preset runs while the others still build; each one's output goes to
# build/CHAIN.log, shown when it fails.
# The wine suite compares gaugehost.exe with the Linux build's gaugehost: it waits for that
# build, which leaves its status in build/linux-i686.built.
linux() {
    local built=0
    stage "linux-i686: build" build linux-i686 || built=$?
    echo "$built" >build/linux-i686.built
    [ "$built" -eq 0 ] &&
        stage "linux-i686: tests" ctest --preset linux-i686 -j "$jobs" &&
        stage "linux-i686: the studio in headless Chromium" \
            /usr/bin/python3 tests/studio/studio_test.py build/linux-i686
}
sanitize() {
    stage "linux-i686-sanitize: build" build linux-i686-sanitize &&
        stage "linux-i686-sanitize: tests" ctest --preset linux-i686-sanitize -j "$jobs"
}
# One X display for the whole wine run: the wine server's desktop is made by the first process
# that needs it, and a desktop made without a display makes no windows for the tests after it.
windows() {
    stage "windows-i686: build" build windows-i686 &&
        until [ -f build/linux-i686.built ]; do sleep 1; done &&
        stage "windows-i686: tests under wine" xvfb-run -a tools/test-wine.sh
}
fuzz() {
    stage "linux-i686-fuzz: build" build linux-i686-fuzz &&
        stage "fuzz targets: a short run each" tools/fuzz.sh 15
}

stage "set-up" tools/setup.sh
stage "format" tools/check-format.sh
rm -f build/linux-i686.built
chains=(linux sanitize windows fuzz)
pids=()
for chain in "${chains[@]}"; do
    "$chain" >"build/$chain.log" 2>&1 &
    pids+=($!)
done
failed=0
i=0
for chain in "${chains[@]}"; do
    if wait "${pids[$i]}"; then
        echo "== $chain: passed (build/$chain.log)"
        tail -n 3 "build/$chain.log"
    else
        cat "build/$chain.log"
        echo "== $chain: failed (build/$chain.log)"
        failed=1
    fi
    i=$((i + 1))
done
[ "$failed" -eq 0 ] || exit 1

echo "All suites passed."
