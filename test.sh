#!/bin/bash
# Builds both targets and runs every test of the 64-bit build under Wine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"
# The model and core include nothing of the windows above them.
scripts/check-includes.sh "$root"
scripts/install-deps.sh
scripts/build.sh x86_64
scripts/build.sh i686

. scripts/wine-session.sh
trap vx_session_stop EXIT
vx_session_start virtual
# One test program at a time: they share one display, one focus, one
# clipboard and one Wine prefix, and window tests of one program disturb
# another's (a dialog losing the foreground, a clipboard emptied midway).
jobs="${VX_TEST_JOBS:-1}"
ctest --test-dir build/x86_64 --output-on-failure --timeout 300 -j "$jobs" "$@"
