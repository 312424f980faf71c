#!/bin/bash
# The tool bar of the running Vextrum.exe, clicked with the real mouse on the
# virtual display: its first pen button makes the board's tool that pen (a
# line dragged over the board shows on the screen), its whiteboard button
# switches to the whiteboard and its section. Screenshots stay in the work
# folder.
#   toolbar_click.sh <ToolbarProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../board/tests/e2e/probe_run.sh" "$@"
# Pixels of row y between x0 and x1 that differ between two screenshots.
changed_in_row() { # before after x0 x1 y
  local w=$(($4 - $3))
  paste <(convert "$1" -crop "${w}x1+$3+$5" -depth 8 txt:- | awk 'NR > 1 { print $3 }') \
        <(convert "$2" -crop "${w}x1+$3+$5" -depth 8 txt:- | awk 'NR > 1 { print $3 }') |
    awk '$1 != $2 { n++ } END { print n + 0 }'
}

line_shown() { (($(changed_in_row "$work/before.png" "$1" $((x0 + 20)) $((x1 - 20)) "$y") > 100)); }

start_probe pen-clicked drawn white-clicked shot

wait_for "$work/ready" 90
read -r penx peny whitex whitey <"$work/ready"
sleep 0.3
import -window root "$work/toolbar-start.png" && echo "tool bar at start: $work/toolbar-start.png"
xdotool mousemove "$penx" "$peny"; sleep 0.2; xdotool click 1
touch "$work/pen-clicked"

wait_for "$work/board" 30
read -r x0 y x1 _ <"$work/board"
sleep 0.3
import -window root "$work/before.png"
xdotool mousemove "$x0" "$y"; sleep 0.2; xdotool mousedown 1
for ((x = x0; x <= x1; x += 30)); do sleep 0.03; xdotool mousemove "$x" "$y"; done
sleep 0.2; xdotool mouseup 1
shot_when "$work/drawn.png" line_shown
echo "line drawn with the pen: $work/drawn.png"
touch "$work/drawn"

wait_for "$work/white" 30
xdotool mousemove "$whitex" "$whitey"; sleep 0.2; xdotool click 1
touch "$work/white-clicked"
wait_for "$work/done" 30
import -window root "$work/toolbar-white.png" && echo "whiteboard section: $work/toolbar-white.png"
touch "$work/shot"
wait_probe

changed=$(changed_in_row "$work/before.png" "$work/drawn.png" $((x0 + 20)) $((x1 - 20)) "$y")
echo "pixels changed along the line: $changed"
[ "$changed" -gt 100 ] || { echo "the pen drew nothing" >&2; exit 1; }
echo "tool bar clicks: ok"
