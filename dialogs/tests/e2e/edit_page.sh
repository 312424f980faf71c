#!/bin/bash
# Page editing in the running Vextrum.exe: three pages drawn with the real
# mouse on the whiteboard, the tool bar's "EditPage" clicked and its question
# answered, page 1 dragged behind page 3 in the page edit dialog and the edit
# confirmed; turning pages back then shows them in the new order, and the page
# files hold it.
#   edit_page.sh <EditPageProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../board/tests/e2e/probe_run.sh" "$@"

# The page strips take a moment to light a cell under the pointer.
click_settle=0.4

start_probe line1 turn1 line2 turn2 line3 drawn clicked answered dragged confirmed prev1 prev2 prev3 shot

wait_for "$work/ready" 90
read -r left top <"$work/ready"
wait_for "$work/buttons" 30
read -r ex ey nx ny px py <"$work/buttons"
sleep 0.5
# Page k carries a line at x = 300, 500, 700 (board pixels), y = 250. Each
# line is drawn once the probe sees the new page, and the page is turned once
# it sees the line: on a loaded machine a line drawn while the turn went on
# was lost (the page edit then showed two pages).
k=0
for x in 300 500 700; do
  k=$((k + 1))
  drag $((left + x)) $((top + 250)) $((left + x + 100)) $((top + 250))
  touch "$work/line$k"
  wait_for "$work/lined$k" 30
  if [ "$k" != 3 ]; then
    click "$nx" "$ny"
    touch "$work/turn$k"
    wait_for "$work/turned$k" 30
  fi
done
shot pages-drawn
touch "$work/drawn"

click "$ex" "$ey"
touch "$work/clicked"
wait_for "$work/question" 30
read -r qx qy <"$work/question"
click "$qx" "$qy"
touch "$work/answered"

wait_for "$work/cells" 60
read -r fx fy tx ty ox oy <"$work/cells"
shot edit-opened
drag "$fx" "$fy" "$tx" "$ty"
sleep 0.5
shot edit-dragged
click "$ox" "$oy"
touch "$work/dragged"
wait_for "$work/confirm" 30
read -r cx cy <"$work/confirm"
click "$cx" "$cy"
touch "$work/confirmed"

wait_for "$work/closed" 60
read -r tx ty <"$work/closed"
shot after-edit-page3
click "$tx" "$ty"
click "$px" "$py"
touch "$work/prev1"
wait_for "$work/seen1" 30
shot after-edit-page2
click "$px" "$py"
touch "$work/prev2"
wait_for "$work/seen2" 30
shot after-edit-page1
click "$nx" "$ny"
touch "$work/prev3"
wait_for "$work/seen3" 30
shot after-edit-next
touch "$work/shot"
wait_probe

echo "result:"; cat "$work/result.txt"
# Old pages 1, 2, 3 carried marks 1, 2, 3; the new order is 2, 3, 1. The
# moved page (now page 3) is shown first, then pages 2 and 1, and page 2
# again after a turn forth.
grep -qx "shown 1 3 2 3" "$work/result.txt" || { echo "turning pages showed the wrong order" >&2; exit 1; }
for expected in "page 1 mark 2" "page 2 mark 3" "page 3 mark 1"; do
  grep -qx "$expected" "$work/result.txt" || { echo "expected: $expected" >&2; exit 1; }
done
echo "edit page: ok"
