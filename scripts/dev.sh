#!/bin/bash
# Developer builds in a tree of their own, so that several people (or helpers)
# can build and test different parts side by side without sharing a build
# folder, a Wine prefix or a display.
#
#   scripts/dev.sh build   NAME [targets...]   64-bit build in build/dev-NAME-x86_64
#   scripts/dev.sh build32 NAME [targets...]   32-bit build in build/dev-NAME-i686
#   scripts/dev.sh test    NAME [ctest args]   runs tests of the 64-bit dev build under Wine
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmd="$1"; name="$2"; shift 2
case "$cmd" in
  build|build32)
    arch=x86_64; tests=ON
    if [ "$cmd" = build32 ]; then arch=i686; tests=OFF; fi
    b="$root/build/dev-$name-$arch"
    # Unity builds as scripts/build.sh makes them (VX_DEV_UNITY=OFF for one
    # source at a time), so that two sources' file-local names that clash
    # when compiled together show here first.
    unity="${VX_DEV_UNITY:-ON}"
    if [ ! -f "$b/build.ninja" ] || ! grep -q "^CMAKE_UNITY_BUILD:[A-Z]*=$unity\$" "$b/CMakeCache.txt"; then
      cmake -S "$root" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" \
        -DCMAKE_UNITY_BUILD:BOOL=$unity -DVX_BUILD_TESTS=$tests >/dev/null
    fi
    # Several developer builds run side by side: each takes a share of the
    # cores (VX_DEV_JOBS overrides) instead of all of them.
    jobs="${VX_DEV_JOBS:-$(( $(nproc) / 3 > 2 ? $(nproc) / 3 : 2 ))}"
    if (($#)); then cmake --build "$b" -j "$jobs" --target "$@"; else cmake --build "$b" -j "$jobs"; fi
    ;;
  test)
    # Each test runs in a session of its own (cmake/test-session.sh), side
    # by side with the others (VX_TEST_JOBS, by default half the cores).
    b="$root/build/dev-$name-x86_64"
    jobs="${VX_TEST_JOBS:-$(( $(nproc) / 2 > 1 ? $(nproc) / 2 : 1 ))}"
    ctest --test-dir "$b" --output-on-failure --timeout 900 -j "$jobs" "$@"
    ;;
  *) echo "unknown command $cmd" >&2; exit 2 ;;
esac
