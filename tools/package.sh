#!/usr/bin/env bash
# Builds the release archive dist/Kestovar-VERSION.zip: the Windows module without its debug
# sections, the panel folder, the gauge reference (Markdown and one HTML page) and install
# guide, the licence, the pilots' read-me and this version's changes, in one folder
# Kestovar-VERSION. Its text files have DOS line ends (CR LF): the Notepad of the simulator's
# era shows a file with bare LF ends as one line. The version is the project's VERSION file,
# the one the module's version block is built from.
#
#   tools/package.sh [MODULE.gau [OUTDIR]]   (defaults: build/windows-i686/Kestovar.gau, dist)
#
# Beside it the designer's archive Kestovar-designer-VERSION.zip (at the end), from the
# gaugehost.exe built beside the module.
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

# ---- The designer's archive, dist/Kestovar-designer-VERSION.zip: gaugehost.exe (all but the X11
# window), the module beside it as gaugehost finds it, the fonts it draws text with, the same
# panel folder and docs, the sample flight, the designers' read-me, and the licences of what
# gaugehost.exe carries (Cairo, pixman, libpng, zlib, cpp-httplib, nlohmann-json, the MinGW
# runtime; the fonts').
exe="$(dirname "$gau")/gaugehost.exe"
fonts="$(dirname "$gau")/fonts"
if [ ! -f "$exe" ] || [ ! -d "$fonts" ]; then
    echo "package: no gaugehost.exe and fonts beside $gau (build the windows-i686 preset first)" >&2
    exit 1
fi
cairo="$(tools/setup-cairo-mingw.sh --folder)"
httplib="$(tools/setup-httplib-mingw.sh --folder)"
designer="Kestovar-designer-$version"
droot="$stage/$designer"
mkdir -p "$droot/fonts" "$droot/licences"
# The pilot's files as they are in the release, but its read-me.
cp -r "$root/panel" "$root/docs" "$root/LICENSE" "$root/CHANGES.txt" "$root/Kestovar.gau" \
    "$droot/"
pe="$(od -An -tu4 -j 60 -N 4 "$exe" | tr -d ' ')"
linked="$(od -An -tu4 -j $((pe + 8)) -N 4 "$exe" | tr -d ' ')"
SOURCE_DATE_EPOCH="$linked" i686-w64-mingw32-strip --strip-all -o "$droot/gaugehost.exe" "$exe"
cp "$fonts"/*.ttf "$droot/fonts/"
cp "$cairo"/licences/* "$httplib"/licences/* "$droot/licences/"
# The studio's two libraries in the list of sources, after zlib.
{
    cat "$httplib/SOURCES.txt"
    echo "  nlohmann-json: Debian's nlohmann-json3-dev $(dpkg-query -W -f='${Version}' nlohmann-json3-dev), header only"
} >"$stage/studio-sources.txt"
sed -i "/^  zlib: /r $stage/studio-sources.txt" "$droot/licences/SOURCES.txt"
grep -q "^  cpp-httplib=" "$droot/licences/SOURCES.txt" ||
    { echo "package: no zlib line in $cairo/licences/SOURCES.txt to list cpp-httplib after" >&2; exit 1; }
cp /usr/share/doc/nlohmann-json3-dev/copyright "$droot/licences/nlohmann-json-copyright.txt"
cp /usr/share/doc/fonts-liberation/copyright "$droot/licences/fonts-liberation-copyright.txt"
cp /usr/share/doc/fonts-dseg/copyright "$droot/licences/fonts-dseg-copyright.txt"
sed "s/@VERSION@/$version/" tools/designer_readme.txt >"$droot/README.txt"
cp panel/sample_flight.txt "$droot/"
# The studio's guide, for designers alone.
mkdir -p "$droot/docs/studio"
cp docs/studio.md "$droot/docs/"
cp docs/studio/*.png "$droot/docs/studio/"
# Ours with CR LF line ends too, as the release's.
find "$droot/README.txt" "$droot/sample_flight.txt" "$droot/docs/studio.md" "$droot/licences" \
    -type f \( -name '*.txt' -o -name '*.md' \) -exec sed -i 's/$/\r/' {} +
find "$droot" -exec touch -h -d "2000-01-01 00:00:00" {} +
darchive="$(cd "$out" && pwd)/$designer.zip"
rm -f "$darchive"
(cd "$stage" && find "$designer" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$darchive" -@)
echo "package: $darchive ($(du -k "$darchive" | cut -f1) KiB)"
