#!/bin/bash
# The eraser, chosen as an outside program chooses it, cuts a stroke drawn
# with the real mouse on the whiteboard of the running Vextrum.exe, as seen on
# the screen, and the undo command brings the stroke back.
#   eraser_stroke.sh <EraserProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/probe_run.sh" "$@"
# The colour of a board pixel on a screenshot.
pixel() { # picture, x, y
  convert "$1" -format "%[pixel:p{$((left + $2)),$((top + $3))}]" info:
}
stroke_shown() { [ "$(pixel "$1" 260 300)" != "$(pixel "$1" 400 500)" ] && [ "$(pixel "$1" 400 300)" = "$(pixel "$1" 260 300)" ]; }
cut_shown() { [ "$(pixel "$1" 400 300)" != "$ink" ]; }
back_shown() { [ "$(pixel "$1" 400 300)" = "$ink" ]; }
drag() { # x0 y0 x1 y1 ... with the left button held
  local p=("$@")
  xdotool mousemove $((left + p[0])) $((top + p[1])); sleep 0.2
  xdotool mousedown 1
  for ((i = 2; i < ${#p[@]}; i += 2)); do
    sleep 0.05; xdotool mousemove $((left + p[i])) $((top + p[i + 1]))
  done
  sleep 0.2; xdotool mouseup 1; sleep 0.5
}

start_probe drawn erased checked

wait_for "$work/ready" 90
read -r left top <"$work/ready"
sleep 0.5
# A level line through y 300 with the pen the board starts with.
drag 200 300 240 300 280 300 320 300 360 300 400 300 440 300 480 300 520 300 560 300 600 300
shot_when "$work/drawn.png" stroke_shown
ink=$(pixel "$work/drawn.png" 260 300)
touch "$work/drawn"
wait_for "$work/eraser" 30
sleep 0.3
# Down through the line at x 400; the eraser's square is 60 px.
drag 400 240 400 260 400 280 400 300 400 320 400 340 400 360
shot_when "$work/erased.png" cut_shown
touch "$work/erased"
wait_for "$work/undone" 30
shot_when "$work/undone.png" back_shown
touch "$work/checked"
wait_probe
echo "screenshots: $work/drawn.png $work/erased.png $work/undone.png"

blank=$(pixel "$work/drawn.png" 400 500)
[ "$ink" != "$blank" ] || { echo "no stroke on the screen ($ink)" >&2; exit 1; }
[ "$(pixel "$work/drawn.png" 400 300)" = "$ink" ] || { echo "the stroke does not cross x 400" >&2; exit 1; }
erased=$(pixel "$work/erased.png" 400 300)
[ "$erased" != "$ink" ] || { echo "the eraser left the ink at 400,300" >&2; exit 1; }
for x in 300 500; do
  [ "$(pixel "$work/erased.png" $x 300)" = "$ink" ] || { echo "ink at $x,300 went too" >&2; exit 1; }
done
[ "$(pixel "$work/undone.png" 400 300)" = "$ink" ] || { echo "undo did not bring the stroke back" >&2; exit 1; }
echo "eraser stroke: ok"
