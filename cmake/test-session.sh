#!/bin/bash
# Runs one test in a session of its own, so that ctest can run test programs
# side by side: a virtual display (its own focus, clipboard and pointer), a
# Wine prefix and server cloned from the build's template prefix, and a
# program folder of its own.
#
#   test-session.sh <build folder> <test name> <command> [arguments...]
#
# CMake puts it before every test's command. The program folder of the run,
# <build>/test-runs/<name>/bin, holds the build's programs and libraries as
# hard links (no test writes them) and copies of everything else (settings,
# tool-bar and key files, factory data), so a test that changes a settings
# file beside the program changes its own copy. Arguments and the working
# folder inside <build>/bin are taken to the run's folder. What the test
# leaves there that the build's folder does not hold (screenshots, recorded
# files, changed settings) is kept after the run; the rest is removed.
#
# VX_TEST_SCREEN (WxHxD) sets the display's size and depth (1280x1024x24).
set -uo pipefail

# The whole script is one function, read before it runs: a script edited
# while tests run would otherwise be read half old, half new.
vx_test_session() {
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  root="$(dirname "$here")"
  build="$1"; name="$2"; shift 2
  bin="$build/bin"
  run="$build/test-runs/$name"

  . "$root/scripts/wine-session.sh"

  # The template prefix is made once per build (test.sh makes it before the
  # tests; a lone ctest run makes it here), under a lock.
  vx_ensure_template "$build/test-prefix" || exit 1

  rm -rf "$run"
  mkdir -p "$run"
  # A test never runs on a half-made prefix or program folder: a program
  # started without some of its files shows a box and no main dialog (seen
  # when the build relinked a program while its folder was mirrored).
  if ! vx_clone_prefix "$build/test-prefix" "$run/prefix"; then
    echo "the template prefix could not be cloned into $run/prefix" >&2
    exit 1
  fi
  if ! vx_mirror_folder "$bin" "$run/bin"; then
    echo "the program folder $bin could not be mirrored into $run/bin (was it being built?)" >&2
    exit 1
  fi
  touch "$run/mirrored"
  export WINEPREFIX="$run/prefix"
  # No device bus drivers: no test uses a USB or HID device, and the driver
  # process that runs them keeps a tenth of a core busy for the whole test.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winebus.sys,wineusb.sys=d"

  xvfb=
  # A passed test's prefix is thrown away, so its processes are simply
  # ended; otherwise the server ends in order and writes the registry back,
  # as the kept prefix shows it. Either way no process of the prefix is
  # left, and none holds the runner's output pipe.
  vx_run_stop() {
    if [ "${1:-}" = passed ]; then
      vx_end_prefix "$run/prefix" $xvfb
    else
      vx_end_prefix --keep "$run/prefix" $xvfb
    fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  }
  trap 'vx_run_stop; exit 143' TERM INT
  trap vx_run_stop EXIT

  # The display: Xvfb picks a free number itself and tells it.
  fifo="$run/display.fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${VX_TEST_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$fifo" </dev/null >/dev/null 2>&1 &
  xvfb=$!
  if ! read -r -t 120 n <"$fifo"; then echo "Xvfb did not start" >&2; exit 1; fi
  rm -f "$fifo"
  export DISPLAY=":$n"

  # A persistent server, so that the programs a script starts one after the
  # other share it. No wineboot: the cloned prefix is booted, and the test's
  # first program starts Wine's services (they inherit the runner's output
  # pipe, so the session's end must leave none of them).
  wineserver -p </dev/null >/dev/null 2>&1
  vx_factory_data "$run/bin"

  # The command, its arguments and the working folder, taken from the build's
  # program folder to the run's.
  args=()
  for a in "$@"; do
    case "$a" in
      "$bin") args+=("$run/bin") ;;
      "$bin"/*) args+=("$run/bin/${a#"$bin"/}") ;;
      *) args+=("$a") ;;
    esac
  done
  case "$PWD" in
    "$bin") cd "$run/bin" ;;
    "$bin"/*) cd "$run/bin/${PWD#"$bin"/}" ;;
  esac

  "${args[@]}"
  status=$?
  if [ "$status" -eq 0 ]; then vx_run_stop passed; else vx_run_stop; fi
  trap - EXIT
  if [ "$status" -eq 0 ]; then
    rm -rf "$run/prefix"
  else
    echo "(the run's program folder and Wine prefix are kept in $run)"
  fi
  vx_prune_mirror "$run/bin" "$run/mirrored"
  exit "$status"
}
vx_test_session "$@"
exit $?
