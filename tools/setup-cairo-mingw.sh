#!/usr/bin/env bash
# Cairo for gaugehost.exe: Debian 12 has no MinGW build of it, so its source packages (pixman,
# libpng, cairo; the versions pinned below) are fetched with apt-get source and cross-built as
# static libraries for i686-w64-mingw32 (win32 surfaces and fonts, PNG, no fontconfig), over
# Debian's MinGW zlib. Once per machine, into a cache folder outside the source tree; skipped
# while that folder holds a finished build of these versions by this recipe. Prints the folder.
#
#   tools/setup-cairo-mingw.sh            builds it unless current
#   tools/setup-cairo-mingw.sh --folder   prints the folder only (the windows-i686 preset's way)
set -euo pipefail
cd "$(dirname "$0")/.."

pixman=0.42.2-1
libpng=1.6.39-2+deb12u5 # the source package of deb12u6 is not on the mirrors; same orig tarball
cairo=1.16.0-7
host=i686-w64-mingw32

. tools/debian-source.sh
# The folder names the versions and this script's own hash: a changed recipe builds beside the
# last one, so worktrees of two versions of the project never rebuild each other's.
recipe="$(sha256sum "$0" | cut -c1-12)"
prefix="$kestovar_cache/cairo-mingw-pixman$pixman-libpng$libpng-cairo$cairo-$recipe"
cached_or_locked "$prefix" "Windows Cairo" "${1:-}"

start=$(date +%s)
work="$(mktemp -d)"
cleanup() {
    rm -rf "$work"
    debian_source_cleanup
}
trap cleanup EXIT

debian_source "$work/src" "pixman=$pixman" "libpng1.6=$libpng" "cairo=$cairo"
for tarball in pixman_0.42.2 libpng1.6_1.6.39 cairo_1.16.0; do
    ls "$work/src/$tarball".orig.tar.* >/dev/null 2>&1 ||
        { echo "setup: apt-get source gave no $tarball.orig tarball" >&2; exit 1; }
done

debian_unpack pixman 0.42.2
debian_unpack libpng1.6 1.6.39
# cairo's other patches change its configure.ac and Makefile.am (they would need autoreconf),
# its tests and tools.
debian_unpack cairo 1.16.0 src
cairo_patches="$(cat "$work/cairo.patches")"

# Built beside the folder and moved into place when whole: a build that fails or is stopped
# leaves nothing that looks finished.
final="$prefix"
prefix="$prefix.building"
rm -rf "$prefix"
mkdir -p "$prefix/licences"
export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib STRIP=$host-strip
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:/usr/$host/lib/pkgconfig"
unset PKG_CONFIG_PATH
jobs="${KESTOVAR_SETUP_JOBS:-6}"
log="$work/build.log"
build() { "$@" >>"$log" 2>&1 || { tail -n 40 "$log"; echo "setup: failed: $*" >&2; exit 1; }; }
common=(--host=$host --prefix="$prefix" --disable-shared --enable-static)

(cd "$work/libpng1.6" && build ./configure "${common[@]}" CFLAGS=-O2 &&
    build make -j"$jobs" && build make install)
(cd "$work/pixman" && build ./configure "${common[@]}" --disable-gtk --disable-libpng \
    --disable-openmp CFLAGS=-O2 &&
    build make -j"$jobs" -C pixman && build make -C pixman install &&
    build make install-pkgconfigDATA)
# cairo's configure asks for _FORTIFY_SOURCE, whose checked copies MinGW's C library lacks.
(cd "$work/cairo" && sed -i 's/ -Wp,-D_FORTIFY_SOURCE=2//' configure &&
    build ./configure "${common[@]}" --enable-win32=yes --enable-win32-font=yes --enable-png=yes \
        --disable-xlib --disable-xlib-xrender --disable-xcb --disable-xlib-xcb --disable-xcb-shm \
        --disable-ft --disable-fc --disable-gobject --disable-script --disable-interpreter \
        --disable-trace --disable-symbol-lookup --disable-ps --disable-pdf --disable-svg \
        --disable-gtk-doc --disable-valgrind CFLAGS=-O2 CPPFLAGS=-DCAIRO_WIN32_STATIC_BUILD &&
    build make -j"$jobs" -C src && build make -C src install)

# What the static link carries must travel with gaugehost.exe: each library's licence.
cp "$work/cairo/COPYING" "$prefix/licences/cairo-COPYING.txt"
cp "$work/cairo/COPYING-LGPL-2.1" "$prefix/licences/cairo-COPYING-LGPL-2.1.txt"
cp "$work/cairo/COPYING-MPL-1.1" "$prefix/licences/cairo-COPYING-MPL-1.1.txt"
cp "$work/pixman/COPYING" "$prefix/licences/pixman-COPYING.txt"
cp "$work/libpng1.6/LICENSE" "$prefix/licences/libpng-LICENSE.txt"
cp /usr/share/doc/libz-mingw-w64/copyright "$prefix/licences/zlib-copyright.txt"
cp /usr/share/doc/mingw-w64-i686-dev/copyright "$prefix/licences/mingw-w64-copyright.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$prefix/licences/gcc-runtime-copyright.txt"
cat >"$prefix/licences/SOURCES.txt" <<EOF
gaugehost.exe links these libraries statically, built unchanged but for the Debian patches
named here from Debian 12's source packages (apt-get source PACKAGE=VERSION):
  pixman=$pixman (patches: $(cat "$work/pixman.patches" 2>/dev/null || echo none: its diff is not on the mirrors))
  libpng1.6=$libpng (patches: $(cat "$work/libpng1.6.patches"))
  cairo=$cairo (patches: $cairo_patches)
  zlib: Debian's libz-mingw-w64-dev $(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)
cairo is used under the GNU Lesser General Public License 2.1 (cairo-COPYING-LGPL-2.1.txt): to
relink gaugehost.exe with another cairo, build the Kestovar project's windows-i686 preset
(its sources are MIT licensed) against it.
EOF
echo "$recipe" >"$prefix/done"
rm -rf "$final"
mv "$prefix" "$final"
echo "setup: Windows Cairo built in $final in $(($(date +%s) - start)) s"
