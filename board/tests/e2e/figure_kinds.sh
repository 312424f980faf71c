#!/bin/bash
# Figure kinds chosen by command 346 in the running Vextrum.exe: a double
# arrow and a filled rectangle dragged with the real mouse each take the
# colour and width their kind remembers, read back from the page file after
# a page turn.
#   figure_kinds.sh <FigureKindsProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/probe_run.sh" "$@"

drag() { # from x, y to x, y, relative to the board
  xdotool mousemove $((left + $1)) $((top + $2))
  sleep 0.1
  xdotool mousedown 1
  local i
  for i in 1 2 3 4; do
    sleep 0.05
    xdotool mousemove $((left + $1 + ($3 - $1) * i / 4)) $((top + $2 + ($4 - $2) * i / 4))
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.2
}

start_probe dragged dragged-second shot

wait_for "$work/ready" 90
read -r left top <"$work/ready"
sleep 0.3
drag 100 100 300 200
touch "$work/dragged"
wait_for "$work/second-ready" 30
drag 400 300 600 450
touch "$work/dragged-second"
wait_for "$work/turned" 30
touch "$work/shot"
wait_probe

echo "objects read back:"; cat "$work/objects.txt"
grep -qx "figure 2aff colour 0000ff width 5" "$work/objects.txt" ||
  { echo "expected a double arrow of the double arrow's colour and width" >&2; exit 1; }
grep -qx "figure 38ff colour ff0000 width 4 fill ff0000 1" "$work/objects.txt" ||
  { echo "expected a filled rectangle of the filled rectangle's colour and width" >&2; exit 1; }
echo "figure kinds: ok"
