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

echo "== linux-i686: the studio in headless Chromium"
/usr/bin/python3 tests/studio/studio_test.py build/linux-i686

echo "== linux-i686-sanitize: tests"
ctest --preset linux-i686-sanitize -j "$jobs"

echo "== windows-i686: tests under wine"
# One X display for the whole wine run: the wine server's desktop is made by the first process
# that needs it, and a desktop made without a display makes no windows for the tests after it.
xvfb-run -a tools/test-wine.sh

echo "== fuzz targets: a short run each"
tools/fuzz.sh 15

echo "All suites passed."
