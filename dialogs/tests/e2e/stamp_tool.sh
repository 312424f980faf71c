#!/bin/bash
# The stamp command in the running Vextrum.exe opens the stamp dialog on the
# factory stamp list; the stamp chosen there floats under the real mouse and
# a click fixes it on the whiteboard, where it shows in red and is read back
# from the page file after a page turn.
#   stamp_tool.sh <StampProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../board/tests/e2e/probe_run.sh" "$@"

stamp_shown() { (($(red_pixels "$1" $((left + 300)) $((top + 250)) 150) > 50)); }

start_probe clicked shot

wait_for "$work/ready" 90
read -r left top <"$work/ready"
wait_for "$work/floating" 30
sleep 0.3
glide_and_click "$left" "$top" "200 200" "260 230" "300 250"
shot_when "$work/stamp-placed.png" stamp_shown
echo "screenshot: $work/stamp-placed.png"
touch "$work/clicked"
wait_for "$work/turned" 30
touch "$work/shot"
wait_probe

echo "dialog lists:"; cat "$work/lists.txt"
read -r _ majors _ stamps <"$work/lists.txt"
[ "$majors" -ge 4 ] && [ "$stamps" -ge 20 ] || { echo "expected the factory list in the dialog" >&2; exit 1; }

n=$(red_pixels "$work/stamp-placed.png" $((left + 300)) $((top + 250)) 150)
echo "stamp-placed: $n red pixels around the click"
[ "$n" -gt 50 ] || { echo "the stamp does not show on the whiteboard: $work/stamp-placed.png" >&2; exit 1; }

echo "objects read back:"; cat "$work/objects.txt"
[ "$(wc -l <"$work/objects.txt")" -eq 1 ] || { echo "expected one text stamp" >&2; exit 1; }
read -r kind tag l t r b which <"$work/objects.txt"
[ "$tag" = 0cff ] && [ "$which" = chosen ] || { echo "expected the chosen text stamp" >&2; exit 1; }
echo "stamp tool: ok"
