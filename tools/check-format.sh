#!/usr/bin/env bash
# Fails with the list of tracked C++ files that clang-format would change.
set -euo pipefail
cd "$(dirname "$0")/.."

# One clang-format a file, as many at once as there are processors.
mapfile -t unformatted < <(git ls-files -z '*.cpp' '*.h' |
    xargs -0 -n 8 -P "$(nproc)" sh -c \
        'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh |
    LC_ALL=C sort)

if [ "${#unformatted[@]}" -ne 0 ]; then
    echo "format: these files differ from clang-format (run clang-format -i on them):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
echo "format: every C++ file is formatted"
