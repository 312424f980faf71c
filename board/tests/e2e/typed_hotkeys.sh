#!/bin/bash
# Hot keys typed on the virtual X display reach Vextrum.exe through its
# keyboard-hook library and run what the factory key file assigns: on the
# whiteboard Shift+F9 goes to the transparent board (in mouse mode, the board
# out of the way), and Shift+F8 brings the whiteboard back, which works in
# mouse mode because the function-key watch is on.
# An unassigned function key (F5) changes nothing, and a plain letter is not
# even posted by the library.
#   typed_hotkeys.sh <HotKeyProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/probe_run.sh" "$@"
# The colour of one screen pixel, as rrggbb.
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -1; }
# Waits up to a minute for the pixel to become (or, with "not", to stop being) a colour.
wait_pixel() { # x y colour [not]
  local got
  for _ in $(seq 600); do
    got=$(pixel "$1" "$2")
    if [ "${4:-}" = not ]; then [ "$got" != "$3" ] && { echo "$got"; return 0; }
    else [ "$got" = "$3" ] && { echo "$got"; return 0; }; fi
    sleep 0.1
  done
  echo "$got"; return 1
}

start_probe done

wait_for "$work/ready" 90
read -r bx by kx ky <"$work/ready"
sleep 1
# The keys go to the probe's window: Vextrum sees them only through its hook.
xdotool mousemove "$kx" "$ky" click 1
sleep 0.3
before=$(pixel "$bx" "$by")
xdotool key F5
xdotool key q
sleep 1
still=$(pixel "$bx" "$by")
xdotool key shift+F9
trans=$(wait_pixel "$bx" "$by" "$before" not) || true
import -window root "$work/transparent.png" 2>/dev/null && echo "screenshot after Shift+F9: $work/transparent.png"
xdotool key shift+F8
back=$(wait_pixel "$bx" "$by" "$before") || true
import -window root "$work/whiteboard.png" 2>/dev/null && echo "screenshot after Shift+F8: $work/whiteboard.png"
touch "$work/done"
wait_probe

echo "board pixel: before $before, after F5 and q $still, after Shift+F9 $trans, after Shift+F8 $back"
grep "^Brasket" "$work/standin.log" | grep -v posted || true
[ "$still" = "$before" ] || { echo "F5 or a plain letter changed the board" >&2; exit 1; }
[ "$trans" != "$before" ] || { echo "Shift+F9 did not leave the whiteboard" >&2; exit 1; }
[ "$back" = "$before" ] || { echo "Shift+F8 did not bring the whiteboard back" >&2; exit 1; }
grep -q "SetFunctionKeyHook() = 1" "$work/standin.log" || { echo "the function-key watch was not set" >&2; exit 1; }
grep -q "posted 116 256" "$work/standin.log" || { echo "F5 was not posted" >&2; exit 1; }
grep -q "posted 119 256" "$work/standin.log" || { echo "F8 was not posted" >&2; exit 1; }
if grep -q "posted 81 " "$work/standin.log"; then echo "a plain letter was posted" >&2; exit 1; fi
echo "typed hot keys: ok"
