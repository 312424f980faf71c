#!/bin/bash
# Configures and builds one architecture:
#   scripts/build.sh x86_64|i686 [build targets...] [-DNAME=VALUE...]
# With no build target named everything is built (the tests too); run.sh
# names vx_product, the programs and data a user installs. -D arguments go
# to cmake when it configures.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="$1"; shift
targets=(); cmake_args=()
for a in "$@"; do
  case "$a" in -*) cmake_args+=("$a") ;; *) targets+=(--target "$a") ;; esac
done
build="$root/build/$target"
tests=ON
[ "$target" = i686 ] && tests=OFF   # 32-bit code cannot run here
# A unity build: each target's sources are compiled a batch at a time, which
# takes a fraction of the processor time of one source at a time (the system
# and framework headers dominate each compile). Developer trees
# (scripts/dev.sh) keep one source at a time for quick incremental builds.
if [ ! -f "$build/build.ninja" ] || ! grep -q '^CMAKE_UNITY_BUILD:[A-Z]*=ON$' "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$target.cmake" \
    -DCMAKE_UNITY_BUILD:BOOL=ON \
    -DVX_BUILD_TESTS=$tests "${cmake_args[@]}" >/dev/null
fi
cmake --build "$build" "${targets[@]}"
