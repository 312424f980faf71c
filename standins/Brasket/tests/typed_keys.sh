#!/bin/bash
# Keys typed on the virtual X display reach the keyboard hook: Shift+F5 is
# posted to the board window (Shift as VK_SHIFT, F5 down and up), a plain
# letter is not; after ReSetKeyHook a typed F6 is not.
#   typed_keys.sh <HookProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
probe="$1"; wine_run="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
winwork="Z:$(echo "$work" | tr / '\\')"

wait_for() { # file, seconds
  for _ in $(seq $(($2 * 10))); do [ -e "$1" ] && return 0; sleep 0.1; done
  echo "timed out waiting for $1" >&2; return 1
}

cd "$(dirname "$probe")"
"$wine_run" "$probe" "$winwork" </dev/null >"$work/probe.out" 2>&1 &
pid=$!
trap 'touch "$work/done"; wait $pid 2>/dev/null || true' EXIT

wait_for "$work/ready" 30
# The probe's window covers the top-left of the screen: put the pointer on it
# so that the display's keyboard focus is there with or without a window manager.
xdotool mousemove 100 100 click 1
sleep 0.3
xdotool key q
xdotool key shift+F5
wait_for "$work/reset" 10
xdotool key F6
sleep 0.7
touch "$work/done"
wait $pid
trap - EXIT

echo "posted keys:"; cat "$work/keys.txt"
grep -qx "16 256" "$work/keys.txt" || { echo "Shift key-down not posted" >&2; exit 1; }
grep -qx "116 256" "$work/keys.txt" || { echo "F5 key-down not posted" >&2; exit 1; }
grep -qx "116 257" "$work/keys.txt" || { echo "F5 key-up not posted" >&2; exit 1; }
if grep -q "^117 " "$work/keys.txt"; then echo "F6 posted after ReSetKeyHook" >&2; exit 1; fi
if grep -q "^81 " "$work/keys.txt"; then echo "a plain letter was posted" >&2; exit 1; fi
echo "typed keys: ok"
