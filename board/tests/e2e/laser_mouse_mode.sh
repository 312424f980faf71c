#!/bin/bash
# The laser pointer and mouse mode in the running Vextrum.exe with the real
# mouse on the virtual X display: over the whiteboard the laser's picture and
# its trail follow the mouse; in mouse mode the board hides and the page's
# ink stays on the screen through the mouse-mode window.
#   laser_mouse_mode.sh <LaserProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/probe_run.sh" "$@"

start_probe drawn moving still
mover=
cleanup() {
  [ -n "$mover" ] && kill "$mover" 2>/dev/null || true
  end_probe
}
trap cleanup EXIT

wait_for "$work/ready" 120
read -r left top <"$work/ready"

# A thick blue stroke across the page, drawn again while the probe does not
# see it on the screen.
draw_stroke() {
  sleep 0.5
  xdotool mousemove $((left + 200)) $((top + 200))
  sleep 0.2
  xdotool mousedown 1
  for x in 260 320 380 440 500 560 600; do
    sleep 0.05
    xdotool mousemove $((left + x)) $((top + 200))
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
  touch "$work/drawn"
}
draw_stroke
for _ in $(seq 1500); do
  [ -e "$work/stroke" ] && break
  if [ -e "$work/again" ]; then
    echo "the stroke did not show: drawing it again"
    rm -f "$work/again"
    draw_stroke
  fi
  sleep 0.1
done

# The laser: the mouse keeps moving along a line while the probe looks.
wait_for "$work/laser" 120
(
  while :; do
    for x in 300 340 380 420 460 500 540 580; do
      xdotool mousemove $((left + x)) $((top + 400))
      sleep 0.06
    done
  done
) &
mover=$!
sleep 0.5
touch "$work/moving"
wait_for "$work/laser-seen" 120
import -window root "$work/laser-pointer.png" 2>/dev/null && echo "screenshot of the laser: $work/laser-pointer.png"
kill "$mover" 2>/dev/null || true
wait "$mover" 2>/dev/null || true
mover=
touch "$work/still"

wait_probe
import -window root "$work/mouse-mode.png" 2>/dev/null || true
echo "seen:"; cat "$work/seen.txt"
value() { awk -v k="$1" '$1 == k {print $2}' "$work/seen.txt"; }
fail=0
[ "$(value laser_started)" = 1 ] || { echo "the laser pointer did not start" >&2; fail=1; }
# One picture's red middle is about 80 pixels; a trail shows several.
[ "$(value laser_red)" -ge 150 ] || { echo "no laser trail on the screen" >&2; fail=1; }
[ "$(value board_shown)" = 0 ] || { echo "the board stayed shown in mouse mode" >&2; fail=1; }
# The stroke is 400 x 12 pixels.
[ "$(value ink_blue)" -ge 2000 ] || { echo "the page's ink is not on the screen in mouse mode" >&2; fail=1; }
[ "$(value whiteboard)" -lt 1000 ] || { echo "the whiteboard still shows in mouse mode" >&2; fail=1; }
[ $fail = 0 ] && echo "laser pointer and mouse mode: ok"
exit $fail
