#!/bin/bash
# The spotlight and the curtain in the running Vextrum.exe on the virtual X
# display: a page with a registered spotlight shows the dark cover with its
# hole over the whiteboard, and dragging the cover with the mouse moves the
# hole; the page without one shows none, and a page with
# a registered curtain shows the curtain over part of the board.
#   covers.sh <CoverProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/probe_run.sh" "$@"

start_probe drawn dragged grabbed-curtain

wait_for "$work/ready" 90
read -r left top <"$work/ready"
# A stroke on page 1, so that the page may be turned.
sleep 0.5
xdotool mousemove $((left + 100)) $((top + 700))
sleep 0.2
xdotool mousedown 1
for x in 150 200 250 300; do
  sleep 0.05
  xdotool mousemove $((left + x)) $((top + 700))
done
sleep 0.2
xdotool mouseup 1
sleep 0.3
# The pointer out of the way of the screen grabs.
xdotool mousemove 5 5
touch "$work/drawn"

wait_for "$work/spotlight" 30
sleep 0.2
import -window root "$work/spotlight.png" 2>/dev/null && echo "screenshot of the spotlight: $work/spotlight.png"
# The cover dragged with the mouse, away from the hole: the hole moves along.
read -r sx sy <"$work/spotlight"
xdotool mousemove $((sx + 900)) $((sy + 600))
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
  sleep 0.05
  xdotool mousemove $((sx + 900 + step * 50)) $((sy + 600 + step * 200 / 6))
done
sleep 0.2
xdotool mouseup 1
xdotool mousemove 5 5
sleep 0.5
import -window root "$work/spotlight-dragged.png" 2>/dev/null && echo "screenshot of the dragged spotlight: $work/spotlight-dragged.png"
touch "$work/dragged"
wait_for "$work/curtain" 30
import -window root "$work/curtain.png" 2>/dev/null && echo "screenshot of the curtain: $work/curtain.png"
touch "$work/grabbed-curtain"

wait_probe
echo "seen:"; cat "$work/seen.txt"
value() { awk -v k="$1" '$1 == k {print $2}' "$work/seen.txt"; }
fail=0
for key in spotlight_shown spotlight_hole_light spotlight_cover_dark dragged_hole_light left_place_dark curtain_shown \
           curtain_at_rect curtain_dark beside_curtain_light; do
  [ "$(value $key)" = 1 ] || { echo "expected $key" >&2; fail=1; }
done
for key in page1_spotlight page2_spotlight; do
  [ "$(value $key)" = 0 ] || { echo "the spotlight stayed on a page without it ($key)" >&2; fail=1; }
done
[ $fail = 0 ] && echo "spotlight and curtain: ok"
