#!/bin/bash
# The PCX files written through IK6FILE.DLL are decoded by a real reader
# (ImageMagick): each has its size and exactly the pixels of its PPM twin.
#   check_pcx_samples.sh <ik6_pcx_samples.exe> <wine-run.sh> <work folder>
set -euo pipefail
samples="$1"; wine_run="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
winwork="Z:$(echo "$work" | tr / '\\')"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

(cd "$(dirname "$samples")" && "$wine_run" "$samples" "$winwork" </dev/null) || fail "the sample writer reported errors"
for bits in 1 4 8 24 32 16; do
  pcx="$work/depth$bits.pcx"; ppm="$work/depth$bits.ppm"
  [ -f "$pcx" ] && [ -f "$ppm" ] || { fail "depth $bits: no files"; continue; }
  size="$(identify -format '%m %wx%h' "$pcx" 2>&1)" || { fail "depth $bits: identify: $size"; continue; }
  [ "$size" = "PCX 70x5" ] || fail "depth $bits: identify says '$size'"
  # compare prints the count of differing pixels on stderr.
  diff="$(compare -metric AE "$pcx" "$ppm" null: 2>&1 || true)"
  [ "$diff" = "0" ] || fail "depth $bits: $diff pixels differ from the expected picture"
done
if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed" >&2; exit 1; fi
echo "PCX samples: ok"
