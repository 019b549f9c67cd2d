#!/usr/bin/env bash
# wine for the Windows test programs (the windows-i686 toolchain's emulator). Now and then (one
# wine suite run in about seventeen here), wine itself dies of a segfault (a Unix signal, not a
# Windows exception, which wine reports as an exit code) after the program's last word:
# googletest's summary said every test passed. Such a run is run once more, and says so; any
# other outcome stands as it is (tests/wine_runner_test.sh).
set -uo pipefail
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
wine "$@" | tee "$out"
status=${PIPESTATUS[0]}
if [ "$status" -eq 139 ] && grep -q '^\[  PASSED  \] ' "$out" && ! grep -q '^\[  FAILED  \] ' "$out"; then
    echo "wine-test: wine died of a segfault after the program passed; running it once more" >&2
    wine "$@"
    status=$?
fi
exit "$status"
