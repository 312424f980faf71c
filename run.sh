#!/bin/bash
# Builds the 64-bit product (the programs and data a user installs, not the
# tests: test.sh builds those) and starts the main program under Wine.
# Arguments go to the program (for example a document to open); one that
# names an existing Linux file or folder goes as Wine's Windows path of it.
# With WINEPREFIX set the program runs in that Wine prefix, which gets the
# factory data from the product's folder like any other, and the capture
# filters registered as an installer registers them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Relative paths among the arguments are the caller's.
caller="$PWD"
cd "$root"
scripts/install-deps.sh
scripts/build.sh x86_64 vx_product

export VX_PROGRAM_FOLDER="$root/build/x86_64/product"
. scripts/wine-session.sh
virtual=
if [ -z "${DISPLAY:-}" ]; then virtual=1; fi
# Without a sound card Wine's ALSA driver only fills the console with ALSA's
# complaints about the missing card whenever a program looks for sound
# devices (the recorder does); without the driver the programs find no sound
# device, as they do with it, and still show their own errors.
if ! grep -qs '^ *[0-9]' /proc/asound/cards; then
  export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv=d"
fi
trap vx_session_stop EXIT
vx_session_start
vx_register_filters || true
args=()
for arg in "$@"; do
  path="$arg"
  [[ $path == /* ]] || path="$caller/$arg"
  if [ -n "$arg" ] && [ -e "$path" ] && windows="$(vx_windows_path "$path")"; then
    args+=("$windows")
  else
    args+=("$arg")
  fi
done
shot="$root/build/x86_64/screenshot.png"
if [ -n "$virtual" ]; then
  echo "No display: running on the virtual display $DISPLAY."
  echo "A screenshot is saved to $shot a few seconds after start."
  # VX_SHOT_STROKES=1: the shot shows the whiteboard with a few strokes,
  # drawn with the mouse once the tool bar is up.
  if [ "${VX_SHOT_STROKES:-}" = 1 ]; then
    ( tests/e2e/draw-strokes.sh build/x86_64/bin &&
        import -window root "$shot" 2>/dev/null && echo "Screenshot saved: $shot" ) &
  else
    ( sleep 6; import -window root "$shot" 2>/dev/null && echo "Screenshot saved: $shot" ) &
  fi
fi
echo "Starting Vextrum.exe (Ctrl+C ends it)."
# The product's folder: the programs and data a user installs, without the
# tests that share bin/.
cd build/x86_64/product
set +e
"$root/cmake/wine-run.sh" ./Vextrum.exe ${args[@]+"${args[@]}"}
rc=$?
echo "Vextrum.exe ended ($rc)."
exit $rc
