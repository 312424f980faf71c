#!/bin/bash
# Builds the recognition benchmark in its own 64-bit tree and runs it under
# Wine. Arguments go to the benchmark: drawings per class, seed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$root/scripts/dev.sh" build bench-recog bench_recognizer >/dev/null
b="$root/build/dev-bench-recog-x86_64"
export WINEPREFIX="$b/wineprefix"
. "$root/scripts/wine-session.sh"
trap vx_session_stop EXIT
vx_session_start virtual
cd "$b/bin"
"$root/cmake/wine-run.sh" ./bench_recognizer.exe "$@"
