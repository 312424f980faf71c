#!/bin/bash
# Runs a Windows program of the 64-bit build under Wine with the suite's
# environment: a throw-away prefix inside the build tree, code page 932,
# no Mono/Gecko prompts. CMake uses it as the cross-compiling emulator, so
# ctest runs test executables through it unchanged.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
export WINEPREFIX="${WINEPREFIX:-$root/build/x86_64/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export DISPLAY="${DISPLAY:-:${VX_DISPLAY:-97}}"
# LC_ALL goes through env: bash itself would warn that the locale is not
# generated, which Wine does not need.
exec env LC_ALL="${VX_WINE_LOCALE:-ja_JP.UTF-8}" /usr/lib/wine/wine64 "$@"
