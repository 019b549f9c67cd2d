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
ctest --preset windows-i686 -j "$(nproc)"
