#!/bin/bash
# Configures and builds one target: scripts/build.sh x86_64|i686 [extra cmake args]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="$1"; shift
build="$root/build/$target"
tests=ON
[ "$target" = i686 ] && tests=OFF   # 32-bit code cannot run here
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$target.cmake" \
    -DVX_BUILD_TESTS=$tests "$@" >/dev/null
fi
cmake --build "$build"
