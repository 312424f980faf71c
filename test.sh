#!/bin/bash
# Builds both targets and runs every test of the 64-bit build under Wine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"
scripts/install-deps.sh
scripts/build.sh x86_64
scripts/build.sh i686

. scripts/wine-session.sh
trap vx_session_stop EXIT
vx_session_start virtual
jobs="$(nproc)"
ctest --test-dir build/x86_64 --output-on-failure --timeout 300 -j "$jobs" "$@"
