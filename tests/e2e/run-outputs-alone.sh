#!/bin/bash
# The lesson's steps 8 to 10 (lesson_outputs.sh) alone, without steps 1 to 7:
# a Wine session on a fresh prefix and a virtual display, Vextrum.exe
# started, the whiteboard chosen on its tool bar, strokes drawn with the
# mouse on two pages, page 1 shown again; then the three steps, each with
# its screenshots in the output folder.
#   tests/e2e/run-outputs-alone.sh [output folder]
# VX_LESSON_TREE=NAME takes the programs of the developer tree
# build/dev-NAME-x86_64 (built here), else those of build/x86_64.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
cd "$root"
scripts/install-deps.sh
if [ -n "${VX_LESSON_TREE:-}" ]; then
  scripts/dev.sh build "$VX_LESSON_TREE" Vextrum Lumidra Vidorama Quorvix Trellan PenInputPanel vx_data_files \
    Glarvin Holtaro VextrumPdf Quenmar Mavrolt Hestrik Dorvane Zintaro Mistrel Brasket Clemmor Strelkin wintab32 \
    IK6COM IK6FILE IK6PRINT IK6EFFECT >/dev/null || exit 1
  b="$root/build/dev-$VX_LESSON_TREE-x86_64"
else
  scripts/build.sh x86_64 >/dev/null || exit 1
  b="$root/build/x86_64"
fi
LESSON_BIN="$b/bin"
eye="$LESSON_BIN/lesson_eye.exe"
if [ ! -f "$eye" ] || [ "$here/LessonEye.cpp" -nt "$eye" ]; then
  x86_64-w64-mingw32-g++-posix -O1 -Wall -Wextra -municode -static -o "$eye" "$here/LessonEye.cpp" || exit 1
fi
mkdir -p "${1:-$b/outputs-alone}"
LESSON_OUT="$(cd "${1:-$b/outputs-alone}" && pwd)"
LESSON_WINE="$root/cmake/wine-run.sh"
export LESSON_OUT LESSON_BIN LESSON_WINE
LESSON_PID=
LESSON_WINPID=

# click, drag, shot, wait_for (it empties the output folder), then the
# lesson's eye and input helpers.
source "$root/board/tests/e2e/probe_run.sh" "" "$LESSON_WINE" "$LESSON_OUT"
click_settle=0.15
source "$here/lesson_helpers.sh"
lesson_fail() { echo "$*" >&2; exit 1; }

export WINEPREFIX="$b/outputs-prefix"
rm -rf "$WINEPREFIX"
# The factory data from the folder the programs run from.
export VX_PROGRAM_FOLDER="$LESSON_BIN"
. scripts/wine-session.sh
source "$here/lesson_outputs.sh"
step=start
alone_end() {
  local rc=$?
  [ "$step" = done ] || { shot "$step-failed"; echo "$step failed; its screenshot: $LESSON_OUT/$step-failed.png" >&2; rc=1; }
  lesson_outputs_stop
  vx_session_stop
  exit $rc
}
trap alone_end EXIT
vx_session_start virtual
# As in the lesson: the session runs before the printer is added, the
# programs start after.
lesson_outputs_start || exit 1

(cd "$LESSON_BIN" && exec "$LESSON_WINE" ./Vextrum.exe </dev/null >"$LESSON_OUT/vextrum.out" 2>&1) &
LESSON_PID=$!
wait_window VextrumToolbarClass '' 60 || exit 1
LESSON_WINPID="$(eye_find T VextrumToolbarClass '' 0 | awk '{ print $2 }')"
click_button 白板 || exit 1
find_board || exit 1
click_button ペン || exit 1
stroke $((BOARD_L + 200)) $((BOARD_T + 200)) $((BOARD_L + 320)) $((BOARD_T + 260)) $((BOARD_L + 480)) $((BOARD_T + 300))
stroke $((BOARD_L + 220)) $((BOARD_T + 420)) $((BOARD_L + 420)) $((BOARD_T + 380)) $((BOARD_L + 640)) $((BOARD_T + 520))
click_button ページ送り || exit 1
stroke $((BOARD_L + 300)) $((BOARD_T + 300)) $((BOARD_L + 500)) $((BOARD_T + 420)) $((BOARD_L + 700)) $((BOARD_T + 300))
click_button ページ戻し || exit 1
shot prepared

for n in 8 9 10; do
  step="step$n"
  start=$SECONDS
  "lesson_step$n" || exit 1
  shot "step$n"
  echo "step $n passed ($((SECONDS - start)) s)"
done
step=done
echo "steps 8 to 10: all passed"
