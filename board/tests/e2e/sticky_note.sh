#!/bin/bash
# A sticky note placed with the real mouse on the whiteboard and written on in
# its enlarged edit view shows its ink inside the note once the edit ends: the
# screenshot has the red ink within the yellow note and none beside it, also
# after a page turn and back, and the page file holds the note and its ink.
#   sticky_note.sh <StickyProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/probe_run.sh" "$@"
# Pixels of a colour class in the rectangle x0,y0 - x1,y1 of the screenshot:
# red (the ink) or yellow (the note).
count_pixels() { # png, class, x0, y0, x1, y1
  convert "$1" -crop "$(($5 - $3))x$(($6 - $4))+$3+$4" -depth 8 txt:- |
    awk -F'[(),]' -v c="$2" 'NR > 1 {
      if (c == "red" && $3 > 180 && $4 < 90 && $5 < 90) n++
      if (c == "yellow" && $3 > 230 && $4 > 215 && $5 > 100 && $5 < 160) n++ }
      END { print n + 0 }'
}

edit_view_shown() { (($(count_pixels "$1" yellow $((left + 400)) $((top + 300)) $((left + 500)) $((top + 400))) > 5000)); }

start_probe placed written committed-shot shot

wait_for "$work/ready" 90
read -r left top <"$work/ready"
wait_for "$work/tool" 30
sleep 0.3
xdotool mousemove $((left + 300)) $((top + 250))
sleep 0.2
xdotool click 1
shot_when "$work/sticky-edit.png" edit_view_shown
touch "$work/placed"
# Two lines written on the enlarged note, from the board's top-left corner.
for line in "60 60 360 60" "60 150 300 210"; do
  set -- $line
  xdotool mousemove $((left + $1)) $((top + $2))
  sleep 0.1
  xdotool mousedown 1
  for i in 1 2 3 4 5 6; do
    sleep 0.03
    xdotool mousemove $((left + $1 + ($3 - $1) * i / 6)) $((top + $2 + ($4 - $2) * i / 6))
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.2
done
touch "$work/written"
wait_for "$work/committed" 30
sleep 0.5
import -window root "$work/sticky-committed.png"
touch "$work/committed-shot"
wait_for "$work/turned" 30
sleep 0.5
import -window root "$work/sticky-turned-back.png"
echo "screenshots: $work/sticky-edit.png $work/sticky-committed.png $work/sticky-turned-back.png"
touch "$work/shot"
wait_probe

echo "objects read back:"; cat "$work/objects.txt"
read -r _ tag l t r b id < <(grep '^note' "$work/objects.txt")
[ "$tag" = 0dff ] && [ "$id" -gt 0 ] || { echo "expected one shown sticky note" >&2; exit 1; }
[ "$(grep -c "^ink $id " "$work/objects.txt")" -eq 2 ] || { echo "expected the note's two strokes" >&2; exit 1; }
# Both strokes lie inside the note, 5 in from its edges (within 2 pixels).
awk -v l="$l" -v t="$t" -v r="$r" -v b="$b" '/^ink/ {
  if ($3 < l + 3 || $4 < t + 3 || $5 > r - 3 || $6 > b - 3) { print "a stroke leaves the note: " $0 > "/dev/stderr"; bad = 1 } }
  END { exit bad }' "$work/objects.txt"

# The edit view was the note's yellow.
n=$(count_pixels "$work/sticky-edit.png" yellow $((left + 400)) $((top + 300)) $((left + 500)) $((top + 400)))
echo "edit view: $n yellow pixels"
[ "$n" -gt 5000 ] || { echo "the edit view is not the note's colour" >&2; exit 1; }
for shot in sticky-committed sticky-turned-back; do
  inside=$(count_pixels "$work/$shot.png" red $((left + l)) $((top + t)) $((left + r)) $((top + b)))
  yellow=$(count_pixels "$work/$shot.png" yellow $((left + l)) $((top + t)) $((left + r)) $((top + b)))
  around=$(count_pixels "$work/$shot.png" red $((left + 20)) $((top + 20)) $((left + l - 5)) $((top + 400)))
  echo "$shot: $inside red and $yellow yellow pixels in the note, $around red pixels left of it"
  [ "$inside" -gt 20 ] && [ "$yellow" -gt 200 ] && [ "$around" -eq 0 ] ||
    { echo "the ink does not show inside the note: $work/$shot.png" >&2; exit 1; }
done
echo "sticky note: ok"
