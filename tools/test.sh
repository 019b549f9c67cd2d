#!/usr/bin/env bash
# Sets up the machine, builds both modules and runs every suite: Linux, Linux under
# AddressSanitizer and UndefinedBehaviorSanitizer, and Windows under wine against the DLL; then
# a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh
tools/check-format.sh
jobs="$(nproc)"

for preset in linux-i686 linux-i686-sanitize windows-i686; do
    echo "== $preset: build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done

echo "== linux-i686: tests"
ctest --preset linux-i686 -j "$jobs"

echo "== linux-i686-sanitize: tests"
ctest --preset linux-i686-sanitize -j "$jobs"

echo "== windows-i686: tests under wine"
export WINEPREFIX="$PWD/build/windows-i686/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    xvfb-run -a wine wineboot -i >/dev/null 2>&1
    # The server that made the prefix lingers; a persistent one cannot start beside it.
    wineserver -w
fi
# Each test is a wine process of its own: one server and its services, started first with their
# output elsewhere, serve them all (a service started by a test would hold its output open).
wineserver -p >/dev/null 2>&1 </dev/null
trap 'wineserver -k || true' EXIT
wine wineboot >/dev/null 2>&1 </dev/null
xvfb-run -a ctest --preset windows-i686

echo "== fuzz targets: a short run each"
tools/fuzz.sh 15

echo "All suites passed."
