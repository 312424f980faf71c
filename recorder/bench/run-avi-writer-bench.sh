#!/bin/bash
# The AVI writer's speed under Wine: frames of a fast source written through
# a graph into the writer, against plain WriteFile calls of the same frames in
# the same run. Not a test.
#   recorder/bench/run-avi-writer-bench.sh [frames] [width] [height] [rounds]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tree=bench-recorder
"$root/scripts/dev.sh" build "$tree" bench_avi_writer >/dev/null
b="$root/build/dev-$tree-x86_64"
export WINEPREFIX="$b/wineprefix"
. "$root/scripts/wine-session.sh"
work="$(mktemp -d)"
cleanup() { vx_session_stop; rm -rf "$work"; }
trap cleanup EXIT
vx_session_start virtual
cd "$b/bin"
"$root/cmake/wine-run.sh" ./bench_avi_writer.exe "Z:$(echo "$work" | tr / '\\')" "$@" </dev/null
