#!/bin/bash
# For run.sh's screenshot: on the Vextrum.exe that run.sh started, switches
# to the whiteboard with the tool bar's button and draws a few strokes with
# the first pen, with the real mouse (DISPLAY, WINEPREFIX as run.sh sets
# them). Builds lesson_eye.exe beside the programs when it is not there.
#   draw-strokes.sh <bin folder>
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
LESSON_BIN="$(cd "$1" && pwd)"
LESSON_WINE="$root/cmake/wine-run.sh"
eye="$LESSON_BIN/lesson_eye.exe"
if [ ! -f "$eye" ] || [ "$here/LessonEye.cpp" -nt "$eye" ]; then
  x86_64-w64-mingw32-g++-posix -O1 -Wall -Wextra -municode -static -o "$eye" "$here/LessonEye.cpp" || exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# click (probe_run.sh empties the folder it is given: a folder of its own).
source "$root/board/tests/e2e/probe_run.sh" "" "$LESSON_WINE" "$work"
source "$here/lesson_helpers.sh"
click_settle=0.15

find_button "白板" 60 || exit 1
click "$BX" "$BY"
find_button "ページ挿入" 20 || exit 1
click_button "ペン" || exit 1
stroke 200 300 300 220 400 330 500 240 600 320 700 230
stroke 200 450 320 400 440 470 560 410 680 460
stroke 250 600 400 560 550 650 700 580 850 640 1000 570
# A circle and an underline.
stroke 850 250 900 220 960 230 990 290 970 350 910 370 860 340 845 290 850 250
stroke 820 420 1040 420
# The pointer away from the strokes.
xdotool mousemove 1100 900
