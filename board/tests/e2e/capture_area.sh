#!/bin/bash
# The area capture of the running Vextrum.exe: a rectangle dragged with the
# real mouse on the frozen screen reaches the clipboard as the display showed
# it; then a rectangle dragged on the region window becomes the board's area.
#   capture_area.sh <CaptureProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
probe="$1"; wine_run="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
winwork="Z:$(echo "$work" | tr / '\\')"

wait_for() { # file, seconds
  for _ in $(seq $(($2 * 10))); do [ -e "$1" ] && return 0; sleep 0.1; done
  echo "timed out waiting for $1" >&2; return 1
}
drag() { # x0 y0 x1 y1: a press, a few moves, a release
  xdotool mousemove "$1" "$2"; sleep 0.2
  xdotool mousedown 1
  for i in 1 2 3 4; do
    sleep 0.05
    xdotool mousemove $(($1 + ($3 - $1) * i / 4)) $(($2 + ($4 - $2) * i / 4))
  done
  sleep 0.2
  xdotool mouseup 1
}

# The capture is dragged from lower right to upper left over the pattern
# window the probe lays at (100, 100), 320 x 240.
cx0=380; cy0=300; cx1=150; cy1=130
cd "$(dirname "$probe")"
"$wine_run" "$probe" "$winwork" $cx0 $cy0 $cx1 $cy1 </dev/null >"$work/probe.out" 2>&1 &
pid=$!
trap 'touch "$work/captured" "$work/regioned"; wait $pid 2>/dev/null || true; cat "$work/probe.out"' EXIT

wait_for "$work/frozen" 90
sleep 0.5
drag $cx0 $cy0 $cx1 $cy1
sleep 0.3
touch "$work/captured"

wait_for "$work/region" 30
drag 200 150 700 550
sleep 0.3
import -window root "$work/region.png" 2>/dev/null && echo "screenshot after the region drag: $work/region.png"
touch "$work/regioned"
wait $pid
trap - EXIT
cat "$work/probe.out"

echo "probe found:"; cat "$work/result.txt"
read -r _ width height mismatches < <(grep '^capture' "$work/result.txt")
[ "$width" = 230 ] && [ "$height" = 170 ] || { echo "expected a 230 x 170 picture, got $width x $height" >&2; exit 1; }
[ "$mismatches" = 0 ] || { echo "$mismatches pixels differ from the display" >&2; exit 1; }
read -r _ left top right bottom < <(grep '^board' "$work/result.txt")
[ "$left $top $right $bottom" = "200 150 700 550" ] || { echo "the board lies at $left $top $right $bottom" >&2; exit 1; }
echo "area capture and region window: ok"
