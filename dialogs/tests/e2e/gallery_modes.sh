#!/bin/bash
# The gallery in the running Vextrum.exe follows its board: opened on the
# whiteboard with the tool bar's "Gallery" and its settings dialog shown with
# the panel's "設定" (both clicked with the real mouse), the transparent board
# chosen on the tool bar hides them, and the whiteboard chosen again brings
# the panel back without its settings dialog. Screenshots of each step stay
# in the test's folder.
#   gallery_modes.sh <GalleryModeProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../board/tests/e2e/probe_run.sh" "$@"

start_probe opened settings-clicked trans-clicked white-clicked shot

wait_for "$work/ready" 90
wait_for "$work/buttons" 30
read -r gx gy tx ty <"$work/buttons"
sleep 0.5
click "$gx" "$gy"
touch "$work/opened"

wait_for "$work/settings" 30
read -r sx sy <"$work/settings"
click "$sx" "$sy"
touch "$work/settings-clicked"
wait_for "$work/settings-seen" 30
shot modes-whiteboard

click "$tx" "$ty"
touch "$work/trans-clicked"
wait_for "$work/white" 30
shot modes-transparent
read -r wx wy <"$work/white"
click "$wx" "$wy"
touch "$work/white-clicked"
wait_for "$work/white-seen" 30
shot modes-whiteboard-again
touch "$work/shot"
wait_probe

echo "result:"; cat "$work/result.txt"
for expected in "whiteboard: settings shown" "transparent: gallery hidden" "transparent: settings hidden" \
  "whiteboard again: gallery shown" "whiteboard again: settings hidden"; do
  grep -qx "$expected" "$work/result.txt" || { echo "expected: $expected" >&2; exit 1; }
done
echo "gallery modes: ok"
