#!/usr/bin/env bash
# The Windows build's libraries, built from Debian's sources once per machine (about 40 s on a
# new one, nothing once they are current): gaugehost.exe's Cairo and its studio's HTTP server.
set -euo pipefail
"$(dirname "$0")/setup-cairo-mingw.sh"
"$(dirname "$0")/setup-httplib-mingw.sh"
