#!/usr/bin/env bash
# Sets up the machine, builds both modules, and flies the sample flight over the shipped panel
# in the reference host: pictures by day and night, the gauges' sounds and the key-event log
# land in out/.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh
jobs="$(nproc)"
for preset in linux-i686 windows-i686; do
    echo "== $preset: build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done

host=build/linux-i686/gaugehost
"$host" list build/linux-i686/Kestovar.so
echo
echo "== the sample flight (about two minutes: the sound is mixed in real time)"
rm -rf out
"$host" run panel/panel.cfg panel/sample_flight.txt --module build/linux-i686/Kestovar.so \
    --out out --sound

echo
echo "Modules: build/linux-i686/Kestovar.so and build/windows-i686/Kestovar.gau"
echo "Pictures, sound and event log: $(pwd)/out/"
