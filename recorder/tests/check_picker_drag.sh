#!/bin/bash
# The selection window of the recorder under the real mouse of the X display:
# a drag from the bottom right to the top left chooses the normalised
# rectangle with its last row and column.
#   check_picker_drag.sh <recorder_picker_probe.exe> <wine-run.sh> <work folder>
set -euo pipefail
probe="$1"; wine_run="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
winwork="Z:$(echo "$work" | tr / '\\')"

wait_for() { # file, seconds
  for _ in $(seq $(($2 * 10))); do [ -e "$1" ] && return 0; sleep 0.1; done
  echo "FAIL: timed out waiting for $1" >&2; return 1
}

(cd "$(dirname "$probe")" && "$wine_run" "$probe" "$winwork" </dev/null) &
pid=$!
wait_for "$work/shown" 30
sleep 0.5
xdotool mousemove 500 400; sleep 0.2
xdotool mousedown 1
for i in 1 2 3 4; do
  sleep 0.05
  xdotool mousemove $((500 - 100 * i)) $((400 - 75 * i))
done
sleep 0.2
xdotool mouseup 1
wait_for "$work/selected" 10
wait "$pid"
got="$(cat "$work/selected")"
[ "$got" = "100 100 501 401" ] || { echo "FAIL: selected $got, expected 100 100 501 401" >&2; exit 1; }
echo "selected $got"
