#!/bin/bash
# Runs a test program and checks that it ran on a 16-bit screen: the test's
# session (cmake/test-session.sh, with VX_TEST_SCREEN=1024x768x16) gives it a
# display and a Wine prefix of its own at that depth.
#   on_16bit_screen.sh <wine-run.sh> <test.exe> [test arguments...]
set -euo pipefail
wine_run="$1"; shift
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
status=0
"$wine_run" "$@" >"$out" 2>&1 || status=$?
cat "$out"
grep -q "screen depth 16 bits" "$out" || { echo "the test did not run on a 16-bit screen" >&2; exit 1; }
exit $status
