#!/bin/bash
# Builds the drawing benchmark in its own 64-bit tree and runs it under Wine on
# a virtual display. Arguments go to the benchmark (see DrawingBench.cpp).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$root/scripts/dev.sh" build bench-drawing bench_drawing >/dev/null
b="$root/build/dev-bench-drawing-x86_64"
export WINEPREFIX="$b/wineprefix"
. "$root/scripts/wine-session.sh"
trap vx_session_stop EXIT
vx_session_start virtual
cd "$b/bin"
"$root/cmake/wine-run.sh" ./bench_drawing.exe "$@"
