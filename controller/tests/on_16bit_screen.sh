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
# A Wine prefix (and so a Wine server) of its own: the suite's server keeps
# windows of the suite's display, which a server shared across two displays
# may be asked to unmap on this one (an X error that ends the program).
prefix="$(mktemp -d)"
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true; WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
out="$(mktemp)"
status=0
DISPLAY=":$n" WINEPREFIX="$prefix" "$wine_run" "$@" >"$out" 2>&1 || status=$?
cat "$out"
grep -q "screen depth 16 bits" "$out" || { rm -f "$out"; echo "the test did not run on a 16-bit screen" >&2; exit 1; }
rm -f "$out"
exit $status
