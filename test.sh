#!/bin/bash
# Builds both targets and runs every test of the 64-bit build under Wine.
# The test programs run side by side (VX_TEST_JOBS, by default one per core),
# each with a display, a Wine prefix and a program folder of its own
# (cmake/test-session.sh); arguments go to ctest (for example -R board_).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"
started=$SECONDS
# The model and core include nothing of the windows above them.
scripts/check-includes.sh "$root"
scripts/install-deps.sh
installed=$SECONDS
scripts/build.sh x86_64
built64=$SECONDS
scripts/build.sh i686
built=$SECONDS

. scripts/wine-session.sh
vx_ensure_template "$root/build/x86_64/test-prefix"
# Sessions a killed test left behind (a timeout ends the test, not its Wine
# server or display) are ended after the run, their kept prefixes in order.
end_leftovers() {
  local p
  for p in "$root"/build/x86_64/test-runs/*/prefix; do
    [ -d "$p" ] && vx_end_prefix --keep "$p" || true
  done
}
jobs="${VX_TEST_JOBS:-$(nproc)}"
status=0
ctest --test-dir build/x86_64 --output-on-failure --timeout 900 -j "$jobs" "$@" || status=$?
end_leftovers
tested=$SECONDS
echo "Times: install $((installed - started)) s, 64-bit build $((built64 - installed)) s," \
  "32-bit build $((built - built64)) s, tests $((tested - built)) s with $jobs jobs;" \
  "$((tested - started)) s in all."
exit $status
