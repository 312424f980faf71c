# Sourced by test.sh and run.sh.
# vx_session_start: a virtual X display (unless one is given) and a persistent
#   Wine server for the build's prefix, with Wine's services started, all with
#   their output detached, so test runners never wait on a pipe Wine inherited.
# vx_session_stop: stops what vx_session_start started.
# vx_ensure_template, vx_clone_prefix, vx_mirror_folder, vx_prune_mirror,
#   vx_end_prefix: the pieces of one test's own session (cmake/test-session.sh).
VX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$VX_ROOT/build/x86_64/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
VX_XVFB_PID=
VX_SERVER_STARTED=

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

# True when a window manager runs on $DISPLAY (it names its window on the
# root window).
vx_has_window_manager() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

vx_session_start() {
  mkdir -p "$WINEPREFIX"
  if [ "${1:-}" = virtual ] || [ -z "${DISPLAY:-}" ]; then vx_start_xvfb; fi
  if ! wineserver -p </dev/null >/dev/null 2>&1; then
    echo "A Wine server for $WINEPREFIX is already running: another run of the suite" >&2
    echo "(or a Vextrum.exe started from it) has not ended. End it first, for example with" >&2
    echo "  WINEPREFIX=$WINEPREFIX wineserver -k" >&2
    [ -n "$VX_XVFB_PID" ] && kill "$VX_XVFB_PID" 2>/dev/null
    VX_XVFB_PID=
    return 1
  fi
  VX_SERVER_STARTED=1
  # The first start creates the prefix; it returns once Wine's services run.
  "$VX_ROOT/cmake/wine-run.sh" wineboot </dev/null >/dev/null 2>&1 || true
  # A display without a window manager (a virtual one): Wine would wait 2 s
  # for one on every hidden or destroyed top-level window, and quitting
  # would take many seconds. Let Wine manage its windows itself there, and
  # leave them to the window manager where one runs.
  local key='HKCU\Software\Wine\X11 Driver'
  if [ -n "$VX_XVFB_PID" ] || ! vx_has_window_manager; then
    "$VX_ROOT/cmake/wine-run.sh" reg add "$key" /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
  else
    "$VX_ROOT/cmake/wine-run.sh" reg delete "$key" /v Managed /f </dev/null >/dev/null 2>&1 || true
  fi
  # Said when the data is not there; the programs run without it.
  vx_factory_data || true
}

# vx_end_prefix [--keep] PREFIX [PID...]: ends every process started with
# the prefix in its environment (Wine's, its server and any other of the
# session's), except the PIDs given (the session's display, ended apart) and
# the calling shell. A passed test's prefix is thrown away, so its
# processes are killed at once: an orderly end (wineserver -k) writes the
# registry back and lets each process wind down, most of a second of
# processor time a session. What the programs wrote is in their files
# already (the kill ends processes, not writes). With --keep the server ends
# in order first, so that the kept prefix shows the registry as the test
# left it.
#
# One look is not enough. Wine's services start further services for
# seconds after a session's first program, and a process made between the
# look and the kill is missed; once its server is gone it never ends (each
# of its threads waits for a wake-up on a pipe whose writing end the process
# holds itself) and it keeps the runner's output pipe open. So the looks and
# kills go on until two looks in a row find nothing: a killed process makes
# no new one, so each look can only find those made during the round before.
vx_end_prefix() {
  local keep=
  if [ "${1:-}" = --keep ]; then keep=1; shift; fi
  local prefix="$1"; shift
  local spare=" $$ $BASHPID $* " p comm dir= found=() pids=() look before=-1
  if [ -n "$keep" ]; then
    WINEPREFIX="$prefix" timeout 60 wineserver -k </dev/null >/dev/null 2>&1 || true
  fi
  for ((look = 1; look <= 100; look++)); do
    # grep itself runs without the prefix, or it would find itself.
    mapfile -t found < <(WINEPREFIX= grep -lzxF "WINEPREFIX=$prefix" /proc/[0-9]*/environ 2>/dev/null)
    pids=()
    for p in "${found[@]}"; do
      p="${p#/proc/}"; p="${p%/environ}"
      case "$spare" in *" $p "*) continue ;; esac
      pids+=("$p")
      # The server's folder (its socket and lock) goes with it.
      if [ -z "$dir" ] && read -r comm 2>/dev/null <"/proc/$p/comm" && [[ $comm == wineserver* ]]; then
        dir="$(readlink "/proc/$p/cwd" 2>/dev/null)"
      fi
    done
    if ((${#pids[@]} == 0 && (look == 1 || before == 0))); then break; fi
    before=${#pids[@]}
    ((before == 0)) || kill -KILL "${pids[@]}" 2>/dev/null || true
    sleep 0.02
  done
  case "$dir" in */server-*) rm -rf "$dir" ;; esac
  if ((${#pids[@]})); then
    echo "processes of $prefix that would not end: ${pids[*]}" >&2
    return 1
  fi
}

# vx_factory_data [PROGRAM FOLDER]: the factory data folders an installer
# puts into the all-users data folder of the session's prefix
# (C:\ProgramData\Korvanet\Vextrum), whatever prefix that is: files missing
# there are copied from the program folder (by default $VX_PROGRAM_FOLDER,
# else the 64-bit build's product folder); files already there (perhaps
# changed by the user) are kept. The program itself creates nothing there,
# so a folder that is not there to copy is said: the program's pickers
# would only show an empty list.
vx_factory_data() {
  local from="${1:-${VX_PROGRAM_FOLDER:-$VX_ROOT/build/x86_64/product}}"
  local common="$WINEPREFIX/drive_c/ProgramData/Korvanet/Vextrum"
  local folder missing=()
  for folder in Shape Picture background Stamp; do
    if [ -d "$from/$folder" ]; then
      mkdir -p "$common/$folder" && cp -rn "$from/$folder/." "$common/$folder/" || return 1
    else
      missing+=("$folder")
    fi
  done
  if ((${#missing[@]})); then
    echo "No factory data in $from (${missing[*]} missing):" \
      "$common stays without it; build the product first (scripts/build.sh x86_64 vx_product)." >&2
    return 1
  fi
}

# vx_register_filters [PROGRAM FOLDER]: what an installer registers in the
# session's prefix: the capture filters of Quorvix.dll (regsvr32, as the
# installation does; nothing in the suite registers them itself), so that
# the recorder finds its video and sound sources. Done once a prefix, and
# again when the library or its folder changes (the registration names the
# library's path); the marker in the prefix holds both.
vx_register_filters() {
  local from="${1:-${VX_PROGRAM_FOLDER:-$VX_ROOT/build/x86_64/product}}"
  local marker="$WINEPREFIX/.vx-filters" stamp
  [ -f "$from/Quorvix.dll" ] || { echo "No Quorvix.dll in $from: the recorder will find no capture filters." >&2; return 1; }
  stamp="$(cd "$from" && pwd) $(sha256sum "$from/Quorvix.dll" | cut -d' ' -f1)"
  [ -f "$marker" ] && [ "$(cat "$marker")" = "$stamp" ] && return 0
  if (cd "$from" && "$VX_ROOT/cmake/wine-run.sh" regsvr32 /s Quorvix.dll </dev/null >/dev/null 2>&1); then
    echo "$stamp" >"$marker"
  else
    echo "Quorvix.dll could not be registered in $WINEPREFIX: the recorder will find no capture filters." >&2
    return 1
  fi
}

# vx_windows_path PATH: the Windows path Wine gives the file at the Linux
# PATH in the session's prefix (winepath -w); fails when it gives none.
vx_windows_path() {
  local windows
  windows="$("$VX_ROOT/cmake/wine-run.sh" winepath -w "$1" </dev/null 2>/dev/null | tr -d '\r')" || return 1
  [ -n "$windows" ] && printf '%s\n' "$windows"
}

vx_session_stop() {
  # Only a server this session started: another run's server is left alone.
  if [ -n "${VX_SERVER_STARTED:-}" ]; then wineserver -k </dev/null >/dev/null 2>&1 || true; fi
  if [ -n "$VX_XVFB_PID" ]; then kill "$VX_XVFB_PID" 2>/dev/null || true; wait "$VX_XVFB_PID" 2>/dev/null || true; fi
}

# Files of a Wine prefix or program folder that no test writes: the clone
# shares them as hard links; everything else (registry, .ini files, settings
# and data) is copied.
VX_SHARED_FILES=( -iname '*.exe' -o -iname '*.dll' -o -iname '*.drv' -o -iname '*.sys' -o -iname '*.nls'
  -o -iname '*.acm' -o -iname '*.tlb' -o -iname '*.ds' -o -iname '*.msstyles' -o -iname '*.ocx'
  -o -iname '*.cpl' -o -iname '*.ax' -o -iname '*.ttf' -o -iname '*.avi' -o -size +4M )

# vx_ensure_template PREFIX: a Wine prefix made by wineboot, its services
# stopped and its registry written out, with Wine's own window management
# on (no window manager runs on a test's display). Made once, under a lock,
# and again only when Wine's version changes; PREFIX.log tells how the last
# making went, and a failed one prints its end.
vx_ensure_template() {
  local t="$1" stamp
  stamp="$(/usr/lib/wine/wine64 --version 2>/dev/null); own user folders"
  mkdir -p "$(dirname "$t")"
  (
    flock 9 || exit 1
    if [ -f "$t/.vx-template" ] && [ "$(cat "$t/.vx-template")" = "$stamp" ]; then exit 0; fi
    rm -rf "$t"
    mkdir -p "$t"
    export WINEPREFIX="$t"
    # What each step said is kept beside the template (Wine's own messages
    # included), for a making that fails.
    local log="$t.log"
    : >"$log"
    vx_template_step() {
      echo "== $* ($(date '+%F %T'), load $(cut -d' ' -f1-3 /proc/loadavg), $(df -h --output=avail "$t" | tail -1 | tr -d ' ') free)" >>"$log"
      "$@" </dev/null >>"$log" 2>&1
      local status=$?
      echo "== status $status" >>"$log"
      return $status
    }
    vx_template_step wineserver -p
    vx_template_step "$VX_ROOT/cmake/wine-run.sh" wineboot || true
    vx_template_step "$VX_ROOT/cmake/wine-run.sh" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
    local rc=$?
    vx_template_step wineserver -k
    vx_template_step wineserver -w
    [ -f "$t/system.reg" ] || echo "== no system.reg after the server's end" >>"$log"
    [ $rc -eq 0 ] && [ -f "$t/system.reg" ] || exit 1
    # Wine links the user's desktop, documents and pictures to the home
    # folder: a test saving there wrote into the developer's home, shared by
    # every test running beside it. The tests' prefixes get folders of their
    # own.
    local link
    while IFS= read -r -d '' link; do
      rm -f "$link" && mkdir "$link" || exit 1
    done < <(find "$t/drive_c/users" -mindepth 2 -maxdepth 2 -type l -print0)
    echo "$stamp" >"$t/.vx-template"
  ) 9>"$t.lock" && return 0
  echo "The tests' template Wine prefix could not be made; the end of $t.log:" >&2
  tail -n 40 "$t.log" >&2 2>/dev/null
  return 1
}

# vx_clone_prefix TEMPLATE PREFIX: a prefix of its own for one test in about
# a second (a wineboot of a new prefix takes 10 s and 700 MB).
vx_clone_prefix() {
  local t="$1" p="$2"
  cp -al "$t" "$p" &&
    (cd "$t" && find . -type f ! \( "${VX_SHARED_FILES[@]}" \) -print0 |
      xargs -0 -r cp -p --parents --remove-destination -t "$p")
}

# vx_mirror_folder FOLDER MIRROR: the program folder for one test.
vx_mirror_folder() {
  local from="$1" to="$2"
  mkdir -p "$to" &&
    (cd "$from" && find . -mindepth 1 -type d -print0 | (cd "$to" && xargs -0 -r mkdir -p)) &&
    (cd "$from" && find . -type f \( "${VX_SHARED_FILES[@]}" \) -print0 | xargs -0 -r cp -l --parents -t "$to") &&
    (cd "$from" && find . -type f ! \( "${VX_SHARED_FILES[@]}" \) -print0 | xargs -0 -r cp -p --parents -t "$to")
}

# vx_prune_mirror MIRROR STAMP: removes from the mirror what the test left
# as it was (hard links and copies keep the program folder's times, which are
# older than STAMP, a file touched once the mirror was made), keeping what
# the test made or changed. One find: a loop over the files would fork a
# command for each of them.
vx_prune_mirror() {
  local to="$1" stamp="$2"
  [ -d "$to" ] && [ -e "$stamp" ] || return 0
  find "$to" -type f ! -newer "$stamp" -delete 2>/dev/null || true
  find "$to" -mindepth 1 -depth -type d -empty -delete 2>/dev/null || true
}
