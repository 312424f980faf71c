#!/bin/bash
# Builds what the lesson needs and runs it (lesson.sh) under Wine on a
# virtual display, with a fresh Wine prefix each time.
#   tests/e2e/run-lesson.sh [output folder]
# The build is build/x86_64 (scripts/build.sh makes it; test.sh leaves it
# built); VX_LESSON_TREE=NAME takes the developer tree build/dev-NAME-x86_64
# (scripts/dev.sh) instead. The output folder, by default
# build/lesson-output in the build, keeps the screenshots and files of the
# run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
scripts/install-deps.sh
if [ -n "${VX_LESSON_TREE:-}" ]; then
  # The programs and the libraries they load, not the tests.
  scripts/dev.sh build "$VX_LESSON_TREE" Vextrum Lumidra Vidorama Quorvix Tirvok Trellan PenInputPanel \
    vx_data_files vx_product Glarvin Holtaro VextrumPdf Quenmar Mavrolt Hestrik Dorvane Zintaro Mistrel Brasket Clemmor \
    IK6COM IK6FILE IK6PRINT IK6EFFECT >/dev/null
  b="$root/build/dev-$VX_LESSON_TREE-x86_64"
else
  # After test.sh this finds nothing left to build.
  scripts/build.sh x86_64 >/dev/null
  b="$root/build/x86_64"
fi
# The lesson's eye is an outside program of its own, built beside the suite.
eye="$b/bin/lesson_eye.exe"
if [ ! -f "$eye" ] || [ "$root/tests/e2e/LessonEye.cpp" -nt "$eye" ]; then
  x86_64-w64-mingw32-g++-posix -O1 -Wall -Wextra -municode -static -o "$eye" "$root/tests/e2e/LessonEye.cpp"
fi

out="${1:-$b/lesson-output}"
# A fresh prefix: a new user's first start. It lies in a folder of its own,
# nowhere near the programs, as a user's own prefix does: the factory data
# reaches it from the build's product folder.
rm -rf "$b/lesson-prefix"
export WINEPREFIX="$b/lesson-prefix/wine"
export VX_PROGRAM_FOLDER="$b/product"
. scripts/wine-session.sh
trap vx_session_stop EXIT
vx_session_start virtual
start=$SECONDS
set +e
bash "$root/tests/e2e/lesson.sh" "$b/bin" "$out"
rc=$?
echo "lesson took $((SECONDS - start)) s"
exit $rc
