#!/usr/bin/env bash
# tools/wine-test.sh runs a program once more only when wine dies of a segfault after
# googletest's summary said every test passed; every other outcome stands. A stand-in wine
# prints a summary, then exits or kills itself as each case asks, counting its runs.
set -euo pipefail
runner="$(cd "$(dirname "$0")/.." && pwd)/tools/wine-test.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cat >"$dir/wine" <<'WINE'
#!/usr/bin/env bash
runs=$(($(cat "$COUNT" 2>/dev/null || echo 0) + 1))
echo "$runs" >"$COUNT"
case "$CASE" in
passed-then-crash) echo "[  PASSED  ] 1 test."; [ "$runs" -gt 1 ] || kill -SEGV $$ ;;
always-crash) echo "[  PASSED  ] 1 test."; kill -SEGV $$ ;;
failed-then-crash) echo "[  PASSED  ] 1 test."; echo "[  FAILED  ] 1 test, listed below:"; kill -SEGV $$ ;;
crash-before-summary) kill -SEGV $$ ;;
fails) echo "[  FAILED  ] 1 test, listed below:"; exit 1 ;;
passes) echo "[  PASSED  ] 1 test." ;;
esac
WINE
chmod +x "$dir/wine"
failed=0
# case, the runner's exit status, how many times wine ran
while read -r name status runs; do
    export CASE="$name" COUNT="$dir/$name.count"
    got=0
    PATH="$dir:$PATH" "$runner" test.exe >/dev/null 2>&1 || got=$?
    if [ "$got" != "$status" ] || [ "$(cat "$COUNT")" != "$runs" ]; then
        echo "$name: exit $got after $(cat "$COUNT") runs, expected exit $status after $runs"
        failed=1
    fi
done <<'CASES'
passed-then-crash 0 2
always-crash 139 2
failed-then-crash 139 1
crash-before-summary 139 1
fails 1 1
passes 0 1
CASES
exit "$failed"
