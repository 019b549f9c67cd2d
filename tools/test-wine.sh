#!/usr/bin/env bash
# The windows-i686 suite under wine against Kestovar.gau; run under an X display (tools/test.sh
# gives it one).
set -euo pipefail
cd "$(dirname "$0")/.."

export WINEPREFIX="$PWD/build/windows-i686/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wine wineboot -i >/dev/null 2>&1
    # The server that made the prefix lingers; a persistent one cannot start beside it.
    wineserver -w
fi
# Each test is a wine process of its own: one server and its services, started first with their
# output elsewhere, serve them all (a service started by a test would hold its output open).
wineserver -p >/dev/null 2>&1 </dev/null
trap 'wineserver -k || true' EXIT
wine wineboot >/dev/null 2>&1 </dev/null
# The tests that record what DirectSound played share one file and take turns (a lock each).
status=0
ctest --preset windows-i686 -j "$(nproc)" || status=$?
# ctest shows no output of a test that passed: a process wine crashed at the end of, run again
# by tools/wine-test.sh, is counted here.
retried="$(grep -c '^wine-test: wine died' build/windows-i686/Testing/Temporary/LastTest.log 2>/dev/null || true)"
if [ "${retried:-0}" -gt 0 ]; then
    echo "test-wine: test processes wine crashed at the end of, each run once more: $retried" \
        "(build/windows-i686/Testing/Temporary/LastTest.log)"
fi
exit "$status"
