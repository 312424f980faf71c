#!/bin/bash
# Runs a test program on a virtual display of its own at 16 bits per pixel.
#   on_16bit_screen.sh <wine-run.sh> <test.exe> [test arguments...]
set -euo pipefail
wine_run="$1"; shift
fifo="$(mktemp -u)"; mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x16 -nolisten tcp 3>"$fifo" </dev/null >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true' EXIT
if ! read -r -t 20 n <"$fifo"; then rm -f "$fifo"; echo "Xvfb did not start" >&2; exit 1; fi
rm -f "$fifo"
out="$(mktemp)"
status=0
DISPLAY=":$n" "$wine_run" "$@" >"$out" 2>&1 || status=$?
cat "$out"
grep -q "screen depth 16 bits" "$out" || { rm -f "$out"; echo "the test did not run on a 16-bit screen" >&2; exit 1; }
rm -f "$out"
exit $status
