#!/usr/bin/env bash
# Instructions per frame of the whole shipped panel under callgrind, which counts the same on a
# busy machine as on an idle one: the host's frame as a whole, and the module's share of it (its
# service and element callbacks with the C runtime they call, less the host services they call
# back). Two runs of different lengths cancel the installs and kills.
#   bench/frame_instructions.sh [BUILD_DIR]     (default build/linux-i686)
set -euo pipefail
build="${1:-build/linux-i686}"
frames="$build/bench/panel_frames"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export KESTOVAR_SOUND_LOOPBACK=22050 # nothing played aloud

# count NAME FRAMES TOGGLE...: the instructions collected inside the toggling functions, less
# the own instructions of the host's two call points (they are the host's work).
count() {
    local name="$1" n="$2"
    shift 2
    local toggles=()
    for t in "$@"; do toggles+=("--toggle-collect=$t"); done
    local out="$scratch/$name-$n"
    if ! valgrind --tool=callgrind --callgrind-out-file="$out" "${toggles[@]}" "$frames" "$n" \
        >"$scratch/log" 2>&1; then
        echo "frame_instructions: $frames under callgrind failed:" >&2
        cat "$scratch/log" >&2
        exit 1
    fi
    local total own
    total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$out")
    own=0
    if [ "$name" = module ]; then
        own=$(callgrind_annotate --threshold=100 "$out" 2>/dev/null |
            awk '/callElement\(|callService\(/ { gsub(",", "", $1); s += $1 } END { print s + 0 }')
    fi
    echo $((total - own))
}

short=50
long=250
per_frame() {
    local name="$1"
    shift
    local a b
    a=$(count "$name" $short "$@")
    b=$(count "$name" $long "$@")
    echo $(((b - a) / (long - short)))
}

command -v valgrind >/dev/null || {
    echo "frame_instructions: needs valgrind (apt-get install valgrind)" >&2
    exit 1
}
[ -x "$frames" ] || { echo "frame_instructions: no $frames (build the panel_frames target)" >&2; exit 1; }
frame=$(per_frame frame 'host::Cockpit::frame*')
module=$(per_frame module '*callService*' '*callElement*' '*serviceLookupVar*' \
    '*serviceTriggerKeyEvent*' '*serviceToggleWindow*')
echo "instructions per frame of the shipped panel: $frame"
echo "  the module's callbacks: $module"
echo "  the host's own work:    $((frame - module))"
awk -v m="$module" -v h="$((frame - module))" 'BEGIN { printf "  module / host: %.2f\n", m / h }'
