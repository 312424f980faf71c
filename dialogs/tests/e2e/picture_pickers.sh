#!/bin/bash
# The picture pickers in the running Vextrum.exe, clicked with the real mouse:
# "LoadImageThumb" lists the factory pictures and OK places the chosen one on
# the page; "LoadBackground" lists the factory backgrounds and OK makes the
# chosen one (the chalkboard, 黒板.png) the whiteboard's background;
# "StampFileSet" lists the factory picture stamps and the one chosen (the
# crown, 王冠.png) is what the next tap on the board places. Screenshots of
# each picker and of the board are kept.
#   picture_pickers.sh <PickerProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../board/tests/e2e/probe_run.sh" "$@"
# How many pixels of the square of side 2*r around (x, y) are near the colour.
pixels_near() { # png, x, y, r, red, green, blue
  convert "$1" -crop "$(($4 * 2))x$(($4 * 2))+$(($2 - $4))+$(($3 - $4))" -depth 8 txt:- |
    awk -F'[(),]' -v r="$5" -v g="$6" -v b="$7" \
      'function d(a, c) { return a > c ? a - c : c - a }
       NR > 1 && d($3, r) < 40 && d($4, g) < 40 && d($5, b) < 40 { n++ } END { print n + 0 }'
}

start_probe thumb-done background-done stamp-done tapped shot

for step in thumb background stamp; do
  wait_for "$work/$step.txt" 90
  read -r tx ty okx oky <"$work/$step.txt"
  import -window root "$work/$step-picker.png" && echo "screenshot: $work/$step-picker.png"
  xdotool mousemove "$tx" "$ty"; sleep 0.2; xdotool click 1; sleep 0.4
  import -window root "$work/$step-chosen.png"
  xdotool mousemove "$okx" "$oky"; sleep 0.2; xdotool click 1; sleep 0.3
  touch "$work/$step-done"
done

wait_for "$work/ready" 30
read -r left top <"$work/ready"
sleep 0.5
xdotool mousemove $((left + 600)) $((top + 400)); sleep 0.2; xdotool click 1
# The board shows the stamp once it has redrawn: looked for a few times.
for _ in 1 2 3 4 5 6; do
  sleep 0.5
  import -window root "$work/board.png"
  [ "$(pixels_near "$work/board.png" $((left + 600)) $((top + 400)) 40 250 210 30)" -gt 100 ] && break
done
echo "screenshot: $work/board.png"
touch "$work/tapped"
wait_for "$work/turned" 30
touch "$work/shot"
wait_probe

# The settings hold the program's code page 932 texts.
echo "settings:"; iconv -f CP932 -t UTF-8 "$work/settings.txt"
iconv -f CP932 -t UTF-8 "$work/settings.txt" | grep -q '^stamp .*\\Stamp\\王冠\.png$' ||
  { echo "expected the factory stamp 王冠.png (the crown) as the stamp file" >&2; exit 1; }
echo "objects read back:"; cat "$work/objects.txt"
grep -q '^background ' "$work/objects.txt" || { echo "expected a background picture" >&2; exit 1; }
[ "$(grep -c '^picture ' "$work/objects.txt")" -eq 2 ] ||
  { echo "expected the loaded picture and the stamped one" >&2; exit 1; }
# The stamp is centred on the tap.
grep -qE '^picture [0-9]+ [0-9]+ [0-9]+ [0-9]+$' "$work/objects.txt"
awk '$1 == "picture" && $2 < 600 && $4 > 600 && $3 < 400 && $5 > 400 { found = 1 } END { exit !found }' \
  "$work/objects.txt" || { echo "expected a picture under the tap" >&2; exit 1; }

# The chalkboard's green fills the board; the crown's yellow shows at the tap.
n=$(pixels_near "$work/board.png" $((left + 300)) $((top + 600)) 40 30 75 50)
echo "board: $n chalkboard pixels"
[ "$n" -gt 2000 ] || { echo "the background does not show: $work/board.png" >&2; exit 1; }
n=$(pixels_near "$work/board.png" $((left + 600)) $((top + 400)) 40 250 210 30)
echo "board: $n crown pixels at the tap"
[ "$n" -gt 100 ] || { echo "the stamp does not show: $work/board.png" >&2; exit 1; }
echo "picture pickers: ok"
