#!/usr/bin/env bash
# Sets up the machine, builds both modules and the reference host, and flies the sample flight
# over the shipped panel: pictures by day and night, the gauges' sounds and the key-event log
# land in out/. Only what the flight and the simulator use is built (no tests: tools/test.sh),
# in the release presets: the tests' optimisation without debug information.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh --packages
jobs="$(nproc)"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

# preset target...: configures and builds the targets, its output in $logs/preset.log.
build() {
    local preset="$1"
    shift
    { cmake --preset "$preset" && cmake --build --preset "$preset" -j "$jobs" --target "$@"; } \
        >"$logs/$preset.log" 2>&1
}

echo "== build: Kestovar.so, gaugehost, the artwork and the contact sheet (linux-i686-release)," \
    "Kestovar.gau and gaugehost.exe for the designer's archive (windows-i686-release)"
build linux-i686-release Kestovar gaugehost kestovar_artwork pictures &
linux=$!
# The Windows build's libraries (once per machine) are built while Linux compiles.
{ tools/setup-windows.sh && build windows-i686-release Kestovar gaugehost; } &
windows=$!
# The archives need only the Windows build: they are made while Linux builds and the flights
# fly, their output shown at the end.
failed=0
package=""
for preset in windows-i686-release linux-i686-release; do
    pid=$linux
    [ "$preset" = windows-i686-release ] && pid=$windows
    if ! wait "$pid"; then
        echo "== $preset: build failed"
        cat "$logs/$preset.log"
        failed=1
    elif [ "$preset" = windows-i686-release ]; then
        tools/package.sh build/windows-i686-release/Kestovar.gau dist >"$logs/package.log" 2>&1 &
        package=$!
    fi
done
if [ "$failed" -ne 0 ]; then
    [ -z "$package" ] || wait "$package" || true
    exit 1
fi

host=build/linux-i686-release/gaugehost
"$host" list build/linux-i686-release/Kestovar.so
echo
echo "== the sample flight"
rm -rf out
"$host" run panel/panel.cfg panel/sample_flight.txt --module build/linux-i686-release/Kestovar.so \
    --out out --sound
echo
echo "== the panel on FlightGear's recorded approach (docs/flightgear.md; 0.7 s)"
"$host" run panel/panel.cfg panel/sample_flight_fg.txt --module build/linux-i686-release/Kestovar.so \
    --feed panel/flightgear/approach.csv.gz --out out/flightgear --quiet

echo
echo "Modules: build/linux-i686-release/Kestovar.so and build/windows-i686-release/Kestovar.gau"
cp build/linux-i686-release/pictures/contact_sheet.png out/contact_sheet.png
echo "Pictures, sound and event log: $(pwd)/out/ (every gauge at its test states:"
echo "  out/contact_sheet.png)"

echo
echo "== the release archive"
package_status=0
wait "$package" || package_status=$?
cat "$logs/package.log"
exit "$package_status"
