#!/bin/bash
# Records an ILS approach flown by FlightGear into panel/flightgear/approach.csv.gz, the feed
# that `gaugehost run|fly --feed` replays. Not part of CI: it needs the flightgear package
# (apt-get install flightgear, 1.8 GB) and takes about three minutes. docs/flightgear.md has the
# figures of a run.
#
#   tools/record-flightgear.sh [SECONDS] [OUT.csv.gz] [TRACK.csv]
#
# fgfs runs inside a network namespace of its own with only the loopback device up, and its
# options are checked before it starts: it can reach nothing but 127.0.0.1. The approach: a
# c172p started in the air 6 NM out on runway 08L of PHNL at 2000 ft and 100 kt, the 08L ILS on
# NAV1, the HNL VORTAC on NAV2 (course 000, so that TO/FROM flips on the way) with the DME,
# the EWABE NDB on the ADF. tools/flightgear_pilot.py flies it over FlightGear's input port
# (ailerons, elevator, throttle), sets flaps and moves the gear handle, and writes every line
# fgfs sends on the panel's protocol (panel/flightgear/Protocol/kestovar-out.xml).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TO_RECORD=${1:-150}
OUT=${2:-panel/flightgear/approach.csv.gz}
TRACK=${3:-}
FGFS=$(command -v fgfs || echo /usr/games/fgfs)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

for tool in "$FGFS" xvfb-run dbus-run-session unshare ip python3; do
    command -v "$tool" >/dev/null || { echo "record-flightgear: $tool is missing" >&2; exit 1; }
done

OUT_PORT=5500   # fgfs -> the recorder: the panel's feed
TRACK_PORT=5501 # fgfs -> the recorder: position and controls, to check the flight
PILOT_PORT=5502 # the recorder -> fgfs: the controls
OPTIONS=(
    --aircraft=c172p --airport=PHNL --runway=08L --offset-distance=6 --altitude=2000 --vc=100
    --nav1=80:111.70 --nav2=0:114.80 --adf1=242 --dme=nav2
    --prop:/instrumentation/adf/power-btn=true --prop:/instrumentation/adf/adf-btn=true
    --timeofday=noon --disable-real-weather-fetch --disable-terrasync --disable-fgcom
    --disable-ai-traffic --disable-sound --disable-splash-screen --disable-hud --disable-panel
    --disable-clouds --disable-clouds3d --fog-fastest --geometry=320x240 --max-fps=20
    --prop:/sim/frame-rate-throttle-hz=20 --prop:/sim/rendering/draw-otw=false
    --prop:/sim/rendering/draw-mask/terrain=false --prop:/sim/rendering/draw-mask/models=false
    --prop:/sim/rendering/draw-mask/aircraft=false --prop:/sim/rendering/draw-mask/clouds=false
    --prop:/sim/startup/save-on-exit=false --ignore-autosave
    --data="$PWD/panel/flightgear"
    --generic=socket,out,20,127.0.0.1,$OUT_PORT,udp,kestovar-out
    --generic=socket,out,20,127.0.0.1,$TRACK_PORT,udp,kestovar-track
    --generic=socket,in,20,127.0.0.1,$PILOT_PORT,udp,kestovar-pilot
)

# Nothing may leave 127.0.0.1: every socket option names it, no option opens a server or a
# multiplayer link, and the fetches of scenery and weather are off.
for option in "${OPTIONS[@]}"; do
    case "$option" in
    --generic=socket,*,127.0.0.1,*) ;;
    --generic=* | --multiplay* | --telnet* | --httpd* | --props* | --native* | --fdm=network* | \
        --proxy* | --callsign* | --enable-terrasync | --enable-real-weather-fetch | \
        --enable-fgcom | --enable-ai-traffic)
        echo "record-flightgear: refusing $option: fgfs must reach only 127.0.0.1" >&2
        exit 1
        ;;
    esac
done
for required in --disable-terrasync --disable-real-weather-fetch --disable-fgcom \
    --disable-ai-traffic; do
    printf '%s\n' "${OPTIONS[@]}" | grep -qx -- "$required" ||
        { echo "record-flightgear: $required is missing" >&2; exit 1; }
done

# Inside the namespace: loopback only, then fgfs under a virtual display and a D-Bus session,
# with Mesa's software renderer.
cat >"$WORK/inside.sh" <<'EOF'
set -eu
ip link set lo up
if ip -o link show | grep -v ': lo:' | grep -q .; then
    echo "record-flightgear: a network device other than lo is in the namespace" >&2
    exit 1
fi
work=$1
fgfs=$2
seconds=$3
shift 3
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=2 FG_HOME="$work/fghome"
mkdir -p "$FG_HOME"
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$fgfs" "$@" \
    >"$work/fgfs.log" 2>&1 &
# The pilot ends fgfs by its process id once the recording is done; xvfb-run then ends.
python3 tools/flightgear_pilot.py "$work" "$seconds" $!
wait
EOF
echo "record-flightgear: flying ${SECONDS_TO_RECORD} s (fgfs log in $WORK/fgfs.log while it runs)"
unshare -n bash "$WORK/inside.sh" "$WORK" "$FGFS" "$SECONDS_TO_RECORD" "${OPTIONS[@]}"
gzip -9 -n -c "$WORK/feed.csv" >"$OUT"
[ -z "$TRACK" ] || cp "$WORK/track.csv" "$TRACK"
cat "$WORK/figures.txt"
echo "record-flightgear: wrote $OUT ($(stat -c %s "$OUT") bytes)"
