#!/usr/bin/env bash
# Sets up the machine, builds both modules and runs the main job on the built Linux module.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh
jobs="$(nproc)"
for preset in linux-i686 windows-i686; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done

host=build/linux-i686/gaugehost
module=build/linux-i686/Kestovar.so
"$host" list "$module"
"$host" show "$module" Airspeed --set 61=150

echo
echo "Modules: $module and build/windows-i686/Kestovar.gau"
