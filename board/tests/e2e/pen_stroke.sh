#!/bin/bash
# A pen stroke drawn with the real mouse on the virtual X display lands on the
# whiteboard's page as one ink record along the dragged path.
#   pen_stroke.sh <PenProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/probe_run.sh" "$@"

start_probe dragged

wait_for "$work/ready" 90
read -r left top <"$work/ready"
# The path in board coordinates: a slanted line with a bend.
path=(200 200 260 215 320 230 380 245 440 260 500 300 560 340)
sleep 0.5
xdotool mousemove $((left + path[0])) $((top + path[1]))
sleep 0.2
xdotool mousedown 1
for ((i = 2; i < ${#path[@]}; i += 2)); do
  sleep 0.05
  xdotool mousemove $((left + path[i])) $((top + path[i + 1]))
done
sleep 0.2
xdotool mouseup 1
sleep 0.5
import -window root "$work/pen-stroke.png" 2>/dev/null && echo "screenshot of the stroke: $work/pen-stroke.png"
touch "$work/dragged"
wait_probe

echo "points read back:"; cat "$work/points.txt"
strokes=$(awk '/^strokes/ {print $2}' "$work/points.txt")
[ "$strokes" = 1 ] || { echo "expected one stroke, found $strokes" >&2; exit 1; }
# Every point lies on the dragged path's box, the first at its start and the
# last at its end (within 2 pixels).
awk -v x0=200 -v y0=200 -v x1=560 -v y1=340 '
  /^strokes/ { next }
  { n++; if (n == 1) { fx = $1; fy = $2 } lx = $1; ly = $2
    if ($1 < x0 - 2 || $1 > x1 + 2 || $2 < y0 - 2 || $2 > y1 + 2) bad++ }
  END {
    if (n < 3) { print "too few points: " n > "/dev/stderr"; exit 1 }
    if (bad) { print bad " points off the path" > "/dev/stderr"; exit 1 }
    d = (fx - x0) ^ 2 + (fy - y0) ^ 2; e = (lx - x1) ^ 2 + (ly - y1) ^ 2
    if (d > 8 || e > 8) { print "ends at " fx "," fy " and " lx "," ly > "/dev/stderr"; exit 1 }
  }' "$work/points.txt"
echo "pen stroke: ok"
