# Sourced by test.sh and run.sh.
# vx_session_start: a virtual X display (unless one is given) and a persistent
#   Wine server for the build's prefix, with Wine's services started, all with
#   their output detached, so test runners never wait on a pipe Wine inherited.
# vx_session_stop: stops what vx_session_start started.
VX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$VX_ROOT/build/x86_64/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
VX_XVFB_PID=

vx_free_display() {
  local n
  for n in $(seq 90 200); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then echo "$n"; return; fi
  done
  return 1
}

vx_start_xvfb() {
  local n; n="$(vx_free_display)"
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
  VX_XVFB_PID=$!
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on :$n" >&2
  return 1
}

vx_session_start() {
  mkdir -p "$WINEPREFIX"
  if [ "${1:-}" = virtual ] || [ -z "${DISPLAY:-}" ]; then vx_start_xvfb; fi
  wineserver -p </dev/null >/dev/null 2>&1
  # The first start creates the prefix; it returns once Wine's services run.
  "$VX_ROOT/cmake/wine-run.sh" wineboot </dev/null >/dev/null 2>&1 || true
}

vx_session_stop() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
  if [ -n "$VX_XVFB_PID" ]; then kill "$VX_XVFB_PID" 2>/dev/null || true; wait "$VX_XVFB_PID" 2>/dev/null || true; fi
}
