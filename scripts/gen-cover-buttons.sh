#!/bin/bash
# Redraws the faces of the spotlight's and the curtain's buttons
# (core/res/covers/820.bmp ... 833.bmp) with the generator beside them,
# built by the machine's own C++ compiler.
#   scripts/gen-cover-buttons.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"${CXX:-c++}" -std=c++17 -O1 -o "$tmp/CoverButtonGen" "$root/core/res/covers/CoverButtonGen.cpp"
"$tmp/CoverButtonGen" "$root/core/res/covers"
