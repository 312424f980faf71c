#!/bin/bash
# Builds the page-file benchmark in its own 64-bit tree and runs it under Wine on
# a virtual display. Arguments go to the benchmark (see PageFileBench.cpp).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$root/scripts/dev.sh" build bench-pages bench_pagefiles >/dev/null
b="$root/build/dev-bench-pages-x86_64"
export WINEPREFIX="$b/wineprefix"
. "$root/scripts/wine-session.sh"
trap vx_session_stop EXIT
vx_session_start virtual
cd "$b/bin"
"$root/cmake/wine-run.sh" ./bench_pagefiles.exe "$@"
