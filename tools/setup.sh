#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 (x86_64) machine. clang's
# runtime package carries the i386 libFuzzer and sanitizer libraries of the fuzz targets.
#
#   tools/setup.sh                   the packages, then the Windows build's libraries
#   tools/setup.sh --packages        the packages only: the caller builds those libraries
#                                    (tools/setup-windows.sh) beside its Linux builds
#   tools/setup.sh --build-packages  what the builds need (tools/test.sh, before building)
#   tools/setup.sh --runner-packages what only runs the suites: wine, Chromium, Xvfb (tools/test.sh,
#                                    while it builds: the largest packages, half of apt's time)
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

build_packages=(
    cmake ninja-build g++ g++-multilib googletest python3
    g++-mingw-w64-i686 mingw-w64-i686-dev binutils-mingw-w64-i686 libz-mingw-w64-dev
    libcairo2-dev:i386 libpng-dev:i386 libopenal-dev:i386 libopenal1:i386 libcairo2-dev
    fonts-liberation fonts-dseg clang-format libbenchmark-dev:i386
    libx11-dev:i386 libxfixes-dev:i386 libasound2-dev:i386 zip
    espeak-ng sox patch xz-utils ccache
    clang libclang-rt-14-dev
    libcpp-httplib-dev:i386 nlohmann-json3-dev
)
runner_packages=(wine wine32 xvfb xauth xdotool chromium chromium-driver python3-selenium)

mode="${1:-}"
case "$mode" in
"" | --packages) packages=("${build_packages[@]}" "${runner_packages[@]}") ;;
--build-packages) packages=("${build_packages[@]}") ;;
--runner-packages) packages=("${runner_packages[@]}") ;;
*)
    echo "usage: tools/setup.sh [--packages | --build-packages | --runner-packages]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -eq 0 ]; then
    echo "setup: everything is installed"
else
    echo "setup: installing ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $SUDO dpkg --add-architecture i386
    fi
    log="$(mktemp)"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >"$log" || { cat "$log"; exit 1; }
    rm -f "$log"
    echo "setup: done"
fi
[ -n "$mode" ] || "$(dirname "$0")/setup-windows.sh"
