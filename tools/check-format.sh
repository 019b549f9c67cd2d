#!/usr/bin/env bash
# Fails with the list of tracked C++ files that clang-format would change.
set -euo pipefail
cd "$(dirname "$0")/.."

unformatted=()
while IFS= read -r -d '' f; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done < <(git ls-files -z '*.cpp' '*.h')

if [ "${#unformatted[@]}" -ne 0 ]; then
    echo "format: these files differ from clang-format (run clang-format -i on them):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
echo "format: every C++ file is formatted"
