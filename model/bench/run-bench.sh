#!/bin/bash
# Builds one benchmark in a 64-bit tree of its own and runs it under Wine on a
# virtual display; a tree each lets benchmarks run side by side.
#   run-bench.sh TREE-NAME TARGET [benchmark arguments...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tree="$1"; target="$2"; shift 2
"$root/scripts/dev.sh" build "$tree" "$target" >/dev/null
b="$root/build/dev-$tree-x86_64"
export WINEPREFIX="$b/wineprefix"
# The factory data comes from the benchmark's own tree.
export VX_PROGRAM_FOLDER="$b/bin"
. "$root/scripts/wine-session.sh"
trap vx_session_stop EXIT
vx_session_start virtual
cd "$b/bin"
"$root/cmake/wine-run.sh" "./$target.exe" "$@"
