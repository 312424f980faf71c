#!/bin/bash
# The gallery side panel in the running Vextrum.exe: the tool bar's "Gallery"
# clicked with the real mouse opens the panel beside the board; its picture,
# shape and text tabs show the factory pictures, shapes and text lines; on the
# page list the highlighted thumbnail follows the pages turned on the
# whiteboard (a line drawn on page 1 with the tool bar's pen and the real
# mouse, so that the next page is a new one). Screenshots of each step stay in the test's folder.
#   gallery_panel.sh <GalleryProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../board/tests/e2e/probe_run.sh" "$@"

start_probe opened pictures-clicked shapes-clicked texts-clicked pages-clicked next-clicked prev-clicked shot

wait_for "$work/ready" 90
wait_for "$work/buttons" 30
read -r left top <"$work/ready"
read -r gx gy nx ny px py ex ey <"$work/buttons"
sleep 0.5
click "$gx" "$gy"
touch "$work/opened"

wait_for "$work/tabs" 30
read -r tx1 ty1 tx2 ty2 tx3 ty3 tx4 ty4 <"$work/tabs"
step() { # name, x, y
  click "$2" "$3"
  touch "$work/$1-clicked"
  wait_for "$work/$1-seen" 30
  shot "gallery-$1"
}
step pictures "$tx1" "$ty1"
step shapes "$tx2" "$ty2"
step texts "$tx3" "$ty3"
step pages "$tx4" "$ty4"
# A line on page 1 with the pen (leaving a tab chose the select tool), so
# that the next page is a new one.
click "$ex" "$ey"
drag $((left + 600)) $((top + 400)) $((left + 900)) $((top + 500))
click "$nx" "$ny"
touch "$work/next-clicked"
wait_for "$work/next-seen" 30
shot gallery-page2
click "$px" "$py"
touch "$work/prev-clicked"
wait_for "$work/prev-seen" 30
shot gallery-page1
touch "$work/shot"
wait_probe

echo "result:"; cat "$work/result.txt"
for expected in "panel beside the board" "shapes listed" "texts listed" "pages current 1" \
  "after next current 2" "after previous current 1"; do
  grep -qx "$expected" "$work/result.txt" || { echo "expected: $expected" >&2; exit 1; }
done
# The text tab's folder list names the factory text files.
files=$(sed -n 's/^text files //p' "$work/result.txt")
[ "${files:-0}" -ge 5 ] || { echo "the text tab lists $files text files" >&2; exit 1; }
# The pictures tab shows the factory pictures where the program has any.
if compgen -G "$(dirname "$probe")/Picture/*.*" >/dev/null; then
  grep -qx "pictures listed" "$work/result.txt" || { echo "the factory pictures were not listed" >&2; exit 1; }
fi
echo "gallery panel: ok"
