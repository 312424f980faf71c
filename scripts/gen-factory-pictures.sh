#!/bin/bash
# Redraws the factory pictures of the picture pickers with the generator in
# dialogs/gen: builds it in a developer tree (default NAME "pictures") and
# runs it under Wine, writing data/CommonAppData/Picture, background and the
# picture stamps (*.png, *.jpg) of data/CommonAppData/Stamp, subfolders
# included (the names are Japanese: Wine needs the ja_JP.UTF-8 locale, which
# scripts/install-deps.sh generates).
#
#   scripts/gen-factory-pictures.sh [NAME]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
name="${1:-pictures}"
"$root/scripts/dev.sh" build "$name" FactoryPictureGen
b="$root/build/dev-$name-x86_64"
export WINEPREFIX="$b/wineprefix"
. "$root/scripts/wine-session.sh"
trap vx_session_stop EXIT
vx_session_start virtual
data="$root/data/CommonAppData"
find "$data/Picture" "$data/background" "$data/Stamp" -type f \( -name '*.png' -o -name '*.jpg' \) -delete
cd "$data"
"$root/cmake/wine-run.sh" "$b/bin/FactoryPictureGen.exe" . </dev/null
