#!/bin/bash
# Measuring in the running Vextrum.exe: the tool bar's "Measure" button clicked
# with the real mouse opens the measuring dialog beside the tool bar; a base
# dimension and then a line dragged on the whiteboard give the line its length
# label, and the page file keeps the base and the measured line.
#   measure_line.sh <MeasureProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../board/tests/e2e/probe_run.sh" "$@"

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
  sleep 0.3
}

start_probe clicked drawn shot

wait_for "$work/ready" 90
read -r left top <"$work/ready"
wait_for "$work/button" 30
read -r bx by <"$work/button"
xdotool mousemove "$bx" "$by"
sleep 0.1
xdotool click 1
touch "$work/clicked"
wait_for "$work/open" 30
read -r x0 <"$work/open"
drag "$x0" 200 $((x0 + 300)) 200
drag "$x0" 400 $((x0 + 150)) 400
touch "$work/drawn"
wait_for "$work/turned" 30
touch "$work/shot"
wait_probe

echo "objects read back:"; cat "$work/objects.txt"
grep -qx "figure 2bff role 100 length 300" "$work/objects.txt" ||
  { echo "expected the base dimension" >&2; exit 1; }
grep -qx "figure 01ff role 10 length 150" "$work/objects.txt" ||
  { echo "expected the measured line" >&2; exit 1; }
echo "measure line: ok"
