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

vx_start_xvfb() {
  # Xvfb picks a free display itself and tells its number, so parallel
  # sessions never race for one.
  local fifo; fifo="$(mktemp -u)"; mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" </dev/null >/dev/null 2>&1 &
  VX_XVFB_PID=$!
  local n
  if ! read -r -t 20 n <"$fifo"; then rm -f "$fifo"; echo "Xvfb did not start" >&2; return 1; fi
  rm -f "$fifo"
  export DISPLAY=":$n"
}

vx_session_start() {
  mkdir -p "$WINEPREFIX"
  if [ "${1:-}" = virtual ] || [ -z "${DISPLAY:-}" ]; then vx_start_xvfb; fi
  wineserver -p </dev/null >/dev/null 2>&1
  # The first start creates the prefix; it returns once Wine's services run.
  "$VX_ROOT/cmake/wine-run.sh" wineboot </dev/null >/dev/null 2>&1 || true
  # A virtual display has no window manager: Wine would wait 2 s for one on
  # every hidden or destroyed top-level window. Let Wine manage its windows
  # itself there, and leave them to the window manager of a real display.
  local key='HKCU\Software\Wine\X11 Driver'
  if [ -n "$VX_XVFB_PID" ]; then
    "$VX_ROOT/cmake/wine-run.sh" reg add "$key" /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
  else
    "$VX_ROOT/cmake/wine-run.sh" reg delete "$key" /v Managed /f </dev/null >/dev/null 2>&1 || true
  fi
  vx_factory_data
}

# The factory data folders an installer puts into the all-users data folder
# (C:\ProgramData\Korvanet\Vextrum): files missing there are copied from
# beside the built program; files already there (perhaps changed by the
# user) are kept. The program itself creates nothing there.
vx_factory_data() {
  local bin; bin="$(dirname "$WINEPREFIX")/bin"
  local common="$WINEPREFIX/drive_c/ProgramData/Korvanet/Vextrum"
  local folder
  for folder in Shape Picture background Stamp; do
    if [ -d "$bin/$folder" ]; then
      mkdir -p "$common/$folder" && cp -rn "$bin/$folder/." "$common/$folder/"
    fi
  done
}

vx_session_stop() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
  if [ -n "$VX_XVFB_PID" ]; then kill "$VX_XVFB_PID" 2>/dev/null || true; wait "$VX_XVFB_PID" 2>/dev/null || true; fi
}
