#!/bin/bash
# The settings sheet in the running Vextrum.exe, clicked with the real mouse:
# "左下" and "横型" applied on the page "ツールバー" move the tool bar into the
# lower left corner and turn it across at once; a colour picked in the
# background's pop-up on the page "ホワイトボード" and applied is the colour
# the whiteboard shows and the one the settings file keeps. Screenshots of
# each step stay in the work folder.
#   settings_pages.sh <SettingsPagesProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../board/tests/e2e/probe_run.sh" "$@"

click() { # x, y on the screen
  xdotool mousemove "$1" "$2"
  sleep 0.15
  xdotool click 1
  sleep 0.3
}
shot() { # name
  import -window root "$work/$1.png" 2>/dev/null && echo "screenshot: $work/$1.png"
}

start_probe bar-clicked bar-shot colour-open wb-clicked wb-shot

wait_for "$work/bar-page" 120
read -r llx lly hx hy ax ay <"$work/bar-page"
shot toolbar-before
click "$llx" "$lly"
click "$hx" "$hy"
click "$ax" "$ay"
touch "$work/bar-clicked"
wait_for "$work/bar-checked" 30
shot toolbar-applied
touch "$work/bar-shot"

wait_for "$work/wb-page" 30
read -r cx cy ax ay <"$work/wb-page"
click "$cx" "$cy"
touch "$work/colour-open"
wait_for "$work/popup" 30
read -r pl pt pr pb <"$work/popup"
# A palette cell in the middle of the pop-up, away from its boxes above and
# below the palette.
click $((pl + 2 + 32 * 2 + 16)) $(((pt + pb) / 2))
shot whiteboard-picked
click "$ax" "$ay"
touch "$work/wb-clicked"
wait_for "$work/wb-checked" 30
shot whiteboard-applied
touch "$work/wb-shot"
wait_probe

echo "what the probe saw:"; cat "$work/results.txt"
if grep -q "^FAILED" "$work/results.txt"; then exit 1; fi
echo "settings pages: ok"
