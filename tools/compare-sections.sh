#!/bin/bash
# Checks that a change left the module's data byte for byte as it was: the definition records,
# tables, strings, bitmaps and waves of both built modules (build/linux-i686/Kestovar.so and
# build/windows-i686/Kestovar.gau), dumped by tools/section_dump.py with every pointer shown as
# the symbol it points at.
#
#   tools/compare-sections.sh save [DIR]   # before the change: keep the dumps in DIR
#   tools/compare-sections.sh [DIR]        # after it (both presets rebuilt): diff against DIR
#
# DIR defaults to build/sections-before. Exits 1 and prints the diff when anything differs.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=compare
if [[ ${1:-} == save ]]; then
    mode=save
    shift
fi
dir=${1:-build/sections-before}
modules=(build/linux-i686/Kestovar.so build/windows-i686/Kestovar.gau)

for module in "${modules[@]}"; do
    [[ -f $module ]] || { echo "$module is not built" >&2; exit 2; }
done

if [[ $mode == save ]]; then
    mkdir -p "$dir"
    for module in "${modules[@]}"; do
        tools/section_dump.py "$module" >"$dir/$(basename "$module").txt"
    done
    echo "kept the sections of ${modules[*]} in $dir"
    exit 0
fi

status=0
for module in "${modules[@]}"; do
    kept=$dir/$(basename "$module").txt
    [[ -f $kept ]] || { echo "no kept dump $kept: run '$0 save' before the change" >&2; exit 2; }
    if diff -u "$kept" <(tools/section_dump.py "$module") >/tmp/compare-sections.$$; then
        echo "$module: data sections identical"
    else
        echo "$module: data sections differ:"
        head -n 60 /tmp/compare-sections.$$
        status=1
    fi
    rm -f /tmp/compare-sections.$$
done
exit $status
