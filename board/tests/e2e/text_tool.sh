#!/bin/bash
# The text command's text floats under the real mouse and a click fixes it on
# the whiteboard: it shows there in its red, is still there after a page turn
# and back, and is read back from the page file centred where it was clicked.
#   text_tool.sh <TextProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/probe_run.sh" "$@"

# The text shows in red around the click.
text_shown() { (($(red_pixels "$1" $((left + 300)) $((top + 250)) 60) > 50)); }

start_probe clicked shot

wait_for "$work/ready" 90
read -r left top <"$work/ready"
wait_for "$work/floating" 30
sleep 0.3
glide_and_click "$left" "$top" "200 200" "260 230" "300 250"
shot_when "$work/text-placed.png" text_shown
touch "$work/clicked"
wait_for "$work/turned" 30
shot_when "$work/text-turned-back.png" text_shown
echo "screenshots: $work/text-placed.png $work/text-turned-back.png"
touch "$work/shot"
wait_probe

for shot in text-placed text-turned-back; do
  n=$(red_pixels "$work/$shot.png" $((left + 300)) $((top + 250)) 60)
  echo "$shot: $n red pixels around the click"
  [ "$n" -gt 50 ] || { echo "the text does not show on the whiteboard: $work/$shot.png" >&2; exit 1; }
done

echo "objects read back:"; cat "$work/objects.txt"
[ "$(wc -l <"$work/objects.txt")" -eq 1 ] || { echo "expected one text box" >&2; exit 1; }
read -r kind tag l t r b text <"$work/objects.txt"
[ "$tag" = 0dff ] && [ "$text" = MMMM ] || { echo "expected the text box MMMM" >&2; exit 1; }
cx=$(((l + r) / 2)); cy=$(((t + b) / 2))
[ $((cx - 300)) -le 3 ] && [ $((300 - cx)) -le 3 ] && [ $((cy - 250)) -le 3 ] && [ $((250 - cy)) -le 3 ] ||
  { echo "expected the box centred on 300,250, not $cx,$cy" >&2; exit 1; }
echo "text tool: ok"
