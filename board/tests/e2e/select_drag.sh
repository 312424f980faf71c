#!/bin/bash
# A stroke drawn with the pen is selected by a click with the select tool,
# dragged with the real mouse to another place and shown there; the undo
# command puts it back, on the screen and in the page file.
#   select_drag.sh <SelectProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/probe_run.sh" "$@"
# Whether ink shows within 3 pixels of (x, y) of the screenshot.
ink_near() { # png, x, y
  local dark
  dark=$(convert "$1" -crop "7x7+$(($2 - 3))+$(($3 - 3))" -colorspace gray -format "%[fx:minima.intensity]" info:)
  awk -v d="$dark" 'BEGIN { exit !(d < 0.5) }'
}
drag() { # x0 y0 x1 y1 (board points)
  xdotool mousemove $((left + $1)) $((top + $2))
  sleep 0.2
  xdotool mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    sleep 0.05
    xdotool mousemove $((left + $1 + ($3 - $1) * i / 8)) $((top + $2 + ($4 - $2) * i / 8))
  done
  sleep 0.2
  xdotool mouseup 1
}

# The stroke shown only at its new place, or back only at its old one.
shown_moved() { ink_near "$1" $((left + 500)) $((top + 400)) && ! ink_near "$1" $((left + 250)) $((top + 200)); }
shown_back() { ink_near "$1" $((left + 250)) $((top + 200)) && ! ink_near "$1" $((left + 500)) $((top + 400)); }

start_probe drawn moved shot

wait_for "$work/ready" 90
read -r left top <"$work/ready"
sleep 0.5
drag 200 200 400 200
sleep 0.3
touch "$work/drawn"

wait_for "$work/select-ready" 30
xdotool mousemove $((left + 300)) $((top + 200))
sleep 0.2
xdotool click 1
sleep 0.3
drag 300 200 500 400
shot_when "$work/select-moved.png" shown_moved
echo "screenshot after the drag: $work/select-moved.png"
touch "$work/moved"

wait_for "$work/undone" 30
shot_when "$work/select-undone.png" shown_back
echo "screenshot after the undo: $work/select-undone.png"
touch "$work/shot"
wait_probe

ink_near "$work/select-moved.png" $((left + 500)) $((top + 400)) ||
  { echo "the dragged stroke does not show at its new place" >&2; exit 1; }
! ink_near "$work/select-moved.png" $((left + 250)) $((top + 200)) ||
  { echo "the dragged stroke still shows at its old place" >&2; exit 1; }
ink_near "$work/select-undone.png" $((left + 250)) $((top + 200)) ||
  { echo "the undo did not bring the stroke back" >&2; exit 1; }
! ink_near "$work/select-undone.png" $((left + 500)) $((top + 400)) ||
  { echo "the stroke still shows where it was dragged after the undo" >&2; exit 1; }

echo "strokes read back:"; cat "$work/strokes.txt"
awk '$1 == "stroke" { n++; if ($2 < 195 || $2 > 205 || $3 < 195 || $3 > 205 || $4 < 395 || $4 > 405) bad++ }
  END { if (n != 1 || bad) { print "expected one stroke back at 200,200-400,200" > "/dev/stderr"; exit 1 } }' \
  "$work/strokes.txt"
echo "select drag: ok"
