#!/bin/bash
# A rectangle dragged with the real mouse on the whiteboard shows at once and
# is still there after a page turn and back; a stamp clicked on the board
# stays where it was clicked. Both are read back from the page file.
#   figure_stamp.sh <FigureProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/probe_run.sh" "$@"
# Whether the screenshot's pixel at (x, y) is mostly red.
red_at() { # png, x, y
  local rgb
  rgb=$(convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | awk 'NR == 2 { print $2 }' | tr -d '()')
  awk -F, -v c="$rgb" 'BEGIN { split(c, v, ","); exit !(v[1] > 200 && v[2] < 80 && v[3] < 80) }'
}

rectangle_shown() { red_at "$1" $((left + 200)) $((top + 260)); }

start_probe dragged clicked shot

wait_for "$work/ready" 90
read -r left top <"$work/ready"
sleep 0.5
xdotool mousemove $((left + 200)) $((top + 200))
sleep 0.2
xdotool mousedown 1
for p in "230 220" "280 250" "330 280" "380 300" "400 320"; do
  set -- $p
  sleep 0.05
  xdotool mousemove $((left + $1)) $((top + $2))
done
# The figure shows while the button is still held.
shot_when "$work/figure-dragged.png" rectangle_shown
xdotool mouseup 1
touch "$work/dragged"
red_at "$work/figure-dragged.png" $((left + 200)) $((top + 260)) ||
  { echo "the dragged rectangle does not show at once: $work/figure-dragged.png" >&2; exit 1; }

wait_for "$work/stamp-ready" 30
xdotool mousemove $((left + 600)) $((top + 400))
sleep 0.2
xdotool click 1
sleep 0.3
touch "$work/clicked"
wait_for "$work/turned" 30
shot_when "$work/figure-turned-back.png" rectangle_shown
echo "screenshot after the page turn and back: $work/figure-turned-back.png"
touch "$work/shot"
wait_probe
red_at "$work/figure-turned-back.png" $((left + 200)) $((top + 260)) ||
  { echo "the rectangle is gone after the page turn and back" >&2; exit 1; }

echo "objects read back:"; cat "$work/objects.txt"
grep -qx "figure 06ff 200 200 400 320" "$work/objects.txt" ||
  { echo "expected the rectangle 200,200-400,320" >&2; exit 1; }
grep -qx "picture 580 380 620 420" "$work/objects.txt" ||
  { echo "expected the stamp centred on 600,400" >&2; exit 1; }
echo "figure and stamp: ok"
