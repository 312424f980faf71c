#!/bin/bash
# Regenerates the main program's icons and cursors from the picture table in
# core/res/gen: builds the generator in a developer tree (default NAME
# "pictures") and runs it under Wine, writing core/res/pictures/ and
# core/res/Pictures.rc. The picture test checks the committed files against it.
#
#   scripts/gen-pictures.sh [NAME]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
name="${1:-pictures}"
"$root/scripts/dev.sh" build "$name" PictureGen
b="$root/build/dev-$name-x86_64"
export WINEPREFIX="$b/wineprefix"
. "$root/scripts/wine-session.sh"
trap vx_session_stop EXIT
vx_session_start virtual
cd "$root/core/res"
rm -f pictures/*.ico pictures/*.cur
"$root/cmake/wine-run.sh" "$b/bin/PictureGen.exe" . </dev/null
