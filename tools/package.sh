#!/usr/bin/env bash
# Builds the release archive dist/Kestovar-VERSION.zip: the Windows module without its debug
# sections, the panel folder, the gauge reference (Markdown and one HTML page) and install
# guide, the licence, the pilots' read-me and this version's changes, in one folder
# Kestovar-VERSION. Its text files have DOS line ends (CR LF): the Notepad of the simulator's
# era shows a file with bare LF ends as one line. The version is the project's VERSION file,
# the one the module's version block is built from.
#
#   tools/package.sh [MODULE.gau [OUTDIR]]   (defaults: build/windows-i686/Kestovar.gau, dist)
set -euo pipefail
cd "$(dirname "$0")/.."

gau="${1:-build/windows-i686/Kestovar.gau}"
out="${2:-dist}"
version="$(head -n 1 VERSION)"
name="Kestovar-$version"
if [ ! -f "$gau" ]; then
    echo "package: no module at $gau (build the windows-i686 preset first)" >&2
    exit 1
fi

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
root="$stage/$name"
mkdir -p "$root/panel" "$root/docs/gauges"
# strip stamps the PE header with the time it runs unless told a time: the module's own link time.
pe="$(od -An -tu4 -j 60 -N 4 "$gau" | tr -d ' ')"
linked="$(od -An -tu4 -j $((pe + 8)) -N 4 "$gau" | tr -d ' ')"
SOURCE_DATE_EPOCH="$linked" i686-w64-mingw32-strip --strip-debug -o "$root/Kestovar.gau" "$gau"
# The panel folder as the pilot copies it: the sample flight is the reference host's.
cp panel/panel.cfg panel/*.bmp "$root/panel/"
cp docs/gauges.md docs/gauges.html docs/install.md "$root/docs/"
cp docs/gauges/*.png "$root/docs/gauges/"
cp LICENSE "$root/LICENSE"
cp CHANGES.txt "$root/CHANGES.txt"
sed "s/@VERSION@/$version/" tools/pilot_readme.txt >"$root/README.txt"
# Every text file with CR LF line ends (none of ours has a CR of its own).
find "$root" -type f \( -name '*.txt' -o -name '*.md' -o -name '*.html' -o -name '*.cfg' \
    -o -name LICENSE \) -exec sed -i 's/$/\r/' {} +

# The same archive from the same inputs: fixed times, names in order, no extra attributes.
find "$root" -exec touch -h -d "2000-01-01 00:00:00" {} +
mkdir -p "$out"
archive="$(cd "$out" && pwd)/$name.zip"
rm -f "$archive"
(cd "$stage" && find "$name" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$archive" -@)
echo "package: $archive ($(du -k "$archive" | cut -f1) KiB)"
