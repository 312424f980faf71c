#!/bin/bash
# A line from our tablet driver, scripted with falling pressure, lands on the
# whiteboard's page as one stroke carrying those pressures.
#   tablet_stroke.sh <PenProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/probe_run.sh" "$@"
cd "$(dirname "$probe")"
"$wine_run" "$probe" "$winwork" tablet </dev/null >"$work/probe.out" 2>&1 || { cat "$work/probe.out"; exit 1; }
cat "$work/probe.out"
echo "points read back (x y pressure):"; cat "$work/points.txt"
strokes=$(awk '/^strokes/ {print $2}' "$work/points.txt")
[ "$strokes" = 1 ] || { echo "expected one stroke, found $strokes" >&2; exit 1; }
# The pressures of the packets after the down (765, 510 and 255 of 1020, then
# the lift), scaled to 0..255, in order.
pressures=$(awk '!/^strokes/ {printf "%s ", $3}' "$work/points.txt")
[ "$pressures" = "191 128 64 0 " ] || { echo "pressures: $pressures" >&2; exit 1; }
echo "tablet stroke: ok"
