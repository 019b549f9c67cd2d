#!/usr/bin/env bash
# cpp-httplib for gaugehost.exe's studio: Debian 12 builds it as a library for Linux only, so the
# same version as the i386 package is taken from the source package with Debian's patches and
# built the way Debian builds its library: split (its own split.py) into a header of
# declarations and one source, compiled here once. Header-only, every build of the studio's
# server compiled all of it again (9.5 s of its 10). Once per machine, into a cache folder
# outside the source tree with its licence; skipped while that folder holds this version by this
# recipe. Prints the folder.
#
#   tools/setup-httplib-mingw.sh            fetches it unless current
#   tools/setup-httplib-mingw.sh --folder   prints the folder only (the windows-i686 preset's way)
set -euo pipefail
cd "$(dirname "$0")/.."

httplib=0.11.4+ds-1+deb12u1 # libcpp-httplib-dev:i386's version (tools/setup.sh)

. tools/debian-source.sh
recipe="$(sha256sum "$0" | cut -c1-12)"
prefix="$kestovar_cache/cpp-httplib-$httplib-$recipe"
cached_or_locked "$prefix" "cpp-httplib for Windows" "${1:-}"

work="$(mktemp -d)"
cleanup() {
    rm -rf "$work"
    debian_source_cleanup
}
trap cleanup EXIT

debian_source "$work/src" "cpp-httplib=$httplib"
upstream="${httplib%-*}"
ls "$work/src/cpp-httplib_$upstream".orig.tar.* >/dev/null 2>&1 ||
    { echo "setup: apt-get source gave no cpp-httplib_$upstream.orig tarball" >&2; exit 1; }
debian_unpack cpp-httplib "$upstream"
grep -q "define CPPHTTPLIB_VERSION \"${upstream%+*}\"" "$work/cpp-httplib/httplib.h" ||
    { echo "setup: cpp-httplib's httplib.h is not version ${upstream%+*}" >&2; exit 1; }

final="$prefix"
prefix="$prefix.fetching"
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/licences"
python3 "$work/cpp-httplib/split.py" -o "$work/split" >/dev/null
# gaugehost's own code generation options (CMakeLists.txt), so both halves agree.
i686-w64-mingw32-g++-posix -std=c++20 -O2 -DNDEBUG -msse2 -mfpmath=sse \
    -c "$work/split/httplib.cc" -o "$work/split/httplib.o"
i686-w64-mingw32-ar rcs "$prefix/lib/libcpp-httplib.a" "$work/split/httplib.o"
cp "$work/split/httplib.h" "$prefix/include/"
cp "$work/cpp-httplib/LICENSE" "$prefix/licences/cpp-httplib-LICENSE.txt"
# A line for the archive's SOURCES.txt (tools/package.sh).
echo "  cpp-httplib=$httplib: built as a static library from its split httplib.h (patches: $(cat "$work/cpp-httplib.patches"))" \
    >"$prefix/SOURCES.txt"
echo "$recipe" >"$prefix/done"
rm -rf "$final"
mv "$prefix" "$final"
echo "setup: cpp-httplib for Windows in $final"
