#!/bin/bash
# The shape-setting function in the running Vextrum.exe opens the shape
# picker; the star chosen there with a solid fill is what the figure tool then
# draws with the real mouse, read back from the page file after a page turn.
#   shape_picker.sh <ShapeProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../board/tests/e2e/probe_run.sh" "$@"

start_probe dragged shot

wait_for "$work/ready" 90
read -r left top <"$work/ready"
sleep 0.3
xdotool mousemove $((left + 200)) $((top + 150))
sleep 0.1
xdotool mousedown 1
for i in 1 2 3 4; do
  sleep 0.05
  xdotool mousemove $((left + 200 + 50 * i)) $((top + 150 + 40 * i))
done
sleep 0.1
xdotool mouseup 1
sleep 0.2
touch "$work/dragged"
wait_for "$work/turned" 30
touch "$work/shot"
wait_probe

echo "objects read back:"; cat "$work/objects.txt"
grep -qx "figure 38ff pattern 1 star" "$work/objects.txt" ||
  { echo "expected the star with a solid fill" >&2; exit 1; }
echo "shape picker: ok"
