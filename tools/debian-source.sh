# Sourced by the set-up scripts that build Windows pieces from Debian 12's source packages.
#
#   kestovar_cache                        the machine's cache folder for them
#   cached_or_locked PREFIX WHAT [--folder]
#       with --folder prints PREFIX and exits; exits while PREFIX holds a finished build
#       (PREFIX/done), waiting first for a build another run has started; else returns holding
#       the cache's lock for WHAT, so one build runs at a time on the machine
#   apt_retry COMMAND...                  runs an apt command as root, retrying while apt is busy
#   debian_source DIR PACKAGE=VERSION...  downloads those source packages into DIR
#   debian_source_cleanup                 removes the deb-src entry if a download was cut short
#   debian_unpack SOURCE UPSTREAM [FOLDER...]
#       unpacks $work/src/SOURCE_UPSTREAM.orig.tar.* into $work/SOURCE and applies those of its
#       Debian patches (debian/patches/series) that change only files under the folders given,
#       or every patch for none given; their names go to $work/SOURCE.patches

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
debian_source_list=/etc/apt/sources.list.d/kestovar-deb-src.sources
kestovar_cache="${XDG_CACHE_HOME:-$HOME/.cache}/kestovar"

cached_or_locked() {
    local prefix="$1" what="$2"
    if [ "${3:-}" = --folder ]; then
        echo "$prefix"
        exit 0
    fi
    local lock
    lock="$kestovar_cache/$(basename "$prefix" | cut -d- -f1-2).lock"
    for pass in free locked; do
        if [ -f "$prefix/done" ]; then
            echo "setup: $what is current in $prefix"
            exit 0
        fi
        [ "$pass" = locked ] && return 0
        mkdir -p "$kestovar_cache"
        exec 9>"$lock"
        flock 9
    done
}

# Other installers may hold apt's locks for a while.
apt_retry() {
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        if $SUDO "$@"; then return 0; fi
        echo "setup: apt busy or failing, retrying ($attempt)" >&2
        sleep 6
    done
    return 1
}

# The machine's own Debian sources as deb-src, for as long as the download takes.
debian_source() {
    local dir="$1"
    shift
    sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
        sed 's/^Types: deb$/Types: deb-src/' | $SUDO tee "$debian_source_list" >/dev/null
    if ! grep -q deb-src "$debian_source_list"; then
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\nTypes: deb-src\nURIs: http://deb.debian.org/debian-security\nSuites: bookworm-security\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
            $SUDO tee "$debian_source_list" >/dev/null
    fi
    apt_retry apt-get update -qq
    mkdir -p "$dir"
    (cd "$dir" && apt-get source --download-only -qq "$@" 2>&1 |
        grep -v '^W: Download is performed unsandboxed' || true)
    debian_source_cleanup
}

debian_source_cleanup() {
    if [ -f "$debian_source_list" ]; then
        $SUDO rm -f "$debian_source_list"
        apt_retry apt-get update -qq || true
    fi
}

debian_unpack() {
    local source="$1" upstream="$2" dir="$work/$1"
    shift 2
    mkdir -p "$dir"
    tar -xf "$work/src/${source}_${upstream}".orig.tar.* -C "$dir" --strip-components=1
    local debian=("$work/src/${source}_"*.debian.tar.*)
    [ -f "${debian[0]}" ] || { echo "setup: $source without Debian patches" >&2; return 0; }
    tar -xf "${debian[0]}" -C "$dir"
    local applied=()
    while read -r p; do
        if [ "$#" -gt 0 ] && sed -n 's,^+++ [^/]*/\([^\t ]*\).*,\1,p' "$dir/debian/patches/$p" |
            grep -qvE "^($(IFS='|'; echo "$*"))/"; then
            continue
        fi
        patch -d "$dir" -p1 -s <"$dir/debian/patches/$p"
        applied+=("$p")
    done < <(sed -e 's/#.*//' -e '/^\s*$/d' "$dir/debian/patches/series")
    echo "setup: $source $upstream with Debian patches: ${applied[*]}" >&2
    echo "${applied[*]}" >"$work/$source.patches"
}
