#!/bin/bash
# Pictures and shapes dragged from the gallery onto the board of the running
# Vextrum.exe with the real mouse: the tool bar's "Gallery" opens the panel,
# the red picture of its first tab is dragged out of its cell onto the board
# and let go there, then the first shape template of the shape tab likewise.
# Each lands centred where it was let go (read back from page 1's file), and
# the picture shows there on the screen (red but for its darker middle
# band). Screenshots of each step stay in the test's folder.
#   gallery_drop.sh <GalleryDropProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../board/tests/e2e/probe_run.sh" "$@"

start_probe opened shapes-clicked shape-dropped shot

# A drag with the left button held in twelve steps, so that the pointer
# leaves the cell, crosses the panel and rests on the board before the
# button comes up.
drag_slowly() { # screen x, y to x, y
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  local i
  for i in $(seq 1 12); do
    sleep 0.08
    xdotool mousemove $(($1 + ($3 - $1) * i / 12)) $(($2 + ($4 - $2) * i / 12))
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
}

wait_for "$work/ready" 90
wait_for "$work/buttons" 30
read -r left top <"$work/ready"
read -r gx gy <"$work/buttons"
sleep 0.5
click "$gx" "$gy"
touch "$work/opened"

wait_for "$work/picture" 30
read -r cx cy px py <"$work/picture"
shot gallery-drop-panel
drag_slowly "$cx" "$cy" "$px" "$py"
# The board shows the dropped picture once it has redrawn.
for _ in 1 2 3 4 5 6; do
  shot gallery-drop-picture
  [ "$(red_pixels "$work/gallery-drop-picture.png" "$px" "$py" 40)" -gt 2400 ] && break
  sleep 0.5
done

wait_for "$work/shapes" 30
read -r sx sy <"$work/shapes"
click "$sx" "$sy"
touch "$work/shapes-clicked"
wait_for "$work/shape" 30
read -r cx cy fx fy <"$work/shape"
shot gallery-drop-shapes
drag_slowly "$cx" "$cy" "$fx" "$fy"
sleep 0.5
shot gallery-drop-shape
touch "$work/shape-dropped"
wait_for "$work/turned" 60
touch "$work/shot"
wait_probe

echo "objects read back:"; cat "$work/objects.txt"
near() { # kind: one such object centred within 2 pixels of its drop point
  awk -v kind="$1" '$1 == kind && $7 <= 2 && $8 <= 2 { n++ } END { exit !(n == 1) }' "$work/objects.txt"
}
[ "$(grep -c '^picture ' "$work/objects.txt")" -eq 1 ] || { echo "expected one picture on page 1" >&2; exit 1; }
[ "$(grep -c '^figure ' "$work/objects.txt")" -eq 1 ] || { echo "expected one figure on page 1" >&2; exit 1; }
near picture || { echo "the picture is not where it was let go" >&2; exit 1; }
near figure || { echo "the shape is not where it was let go" >&2; exit 1; }
# The picture at paste size 120.
awk '$1 == "picture" { exit !($4 - $2 == 120 && $5 - $3 == 120) }' "$work/objects.txt" ||
  { echo "expected the picture at its paste size of 120" >&2; exit 1; }
n=$(red_pixels "$work/gallery-drop-picture.png" "$px" "$py" 40)
echo "board: $n red pixels at the drop point"
[ "$n" -gt 2400 ] || { echo "the dropped picture does not show: $work/gallery-drop-picture.png" >&2; exit 1; }
echo "gallery drop: ok"
