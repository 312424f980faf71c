# What the end-to-end scripts share; sourced with the script's arguments
# (<probe.exe> <wine-run.sh> <work folder>): a fresh work folder, the wait for
# the probe's files, and the probe started in the background.
probe="$1"; wine_run="$2"; work="$3"
# A command that fails ends the script (set -e) and leaves the probe to run
# through its steps alone: the script says which command it was.
set -E
trap 'echo "$(basename "$0"): line $LINENO: \"$BASH_COMMAND\" failed" >&2' ERR
rm -rf "$work"; mkdir -p "$work"
winwork="Z:$(echo "$work" | tr / '\\')"

# Waits for a file. While the probe runs, the wait lasts as long as the probe
# (its own steps are bounded, and on a loaded machine its start alone may take
# minutes), up to ten minutes in case it hangs; a probe that ended without
# writing the file ends the wait at once. With no probe, seconds is the limit.
wait_for() { # file, seconds
  local limit=$(($2 * 10)) n=0
  [ -n "${pid:-}" ] && limit=6000
  while [ ! -e "$1" ]; do
    if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
      [ -e "$1" ] && return 0
      echo "the probe ended before writing $1" >&2; return 1
    fi
    if [ $n -ge $limit ]; then echo "timed out waiting for $1" >&2; return 1; fi
    sleep 0.1; n=$((n + 1))
  done
}

# Starts the probe on the work folder (its process in $pid). Should the script
# end early, the files the probe may still wait for are made, so that it ends
# too, and its output is shown.
start_probe() { # files in the work folder the probe waits for
  probe_waits=("$@")
  cd "$(dirname "$probe")"
  "$wine_run" "$probe" "$winwork" </dev/null >"$work/probe.out" 2>&1 &
  pid=$!
  trap end_probe EXIT
}
end_probe() {
  local f
  for f in "${probe_waits[@]}"; do touch "$work/$f"; done
  wait $pid 2>/dev/null || true
  cat "$work/probe.out"
}

# Waits for the probe's own end (a failed probe ends the script, showing its
# output) and shows what it printed.
wait_probe() {
  wait $pid
  trap - EXIT
  cat "$work/probe.out"
}

# Real mouse input in screen pixels. click_settle is how long the pointer rests
# before the click (a script may set it for slower controls).
click_settle=0.1
click() { # screen x, y
  xdotool mousemove "$1" "$2"
  sleep "$click_settle"
  xdotool click 1
  sleep 0.3
}
drag() { # screen x, y to x, y, with the left button held, in six steps
  xdotool mousemove "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  local i
  for i in 1 2 3 4 5 6; do
    sleep 0.05
    xdotool mousemove $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6))
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
}
# The pointer led over the board through points given relative to its
# corner (left, top), and a click at the last one: what floats under the
# mouse follows it and is fixed there.
glide_and_click() { # left, top, "x y"...
  local left=$1 top=$2 p
  shift 2
  for p in "$@"; do
    set -- $p
    xdotool mousemove $((left + $1)) $((top + $2))
    sleep 0.1
  done
  sleep 0.3
  xdotool click 1
  sleep 0.5
}
# A screenshot of the whole display kept in the work folder; a failed one is
# reported but does not end the script.
shot() { # name
  import -window root "$work/$1.png" 2>/dev/null && echo "screenshot: $work/$1.png" || true
}
# A screenshot of the whole display taken again until the condition holds on
# it, up to a minute: the board paints a moment after the mouse or a command,
# later on a loaded machine. The last one stays for the script's checks.
shot_when() { # png, condition command (given the png and the other arguments)...
  local png="$1" deadline=$((SECONDS + 60))
  shift
  while :; do
    import -window root "$png" || true
    "$@" "$png" && return 0
    ((SECONDS < deadline)) || return 0
    sleep 0.2
  done
}
# How many mostly red pixels the screenshot has in the square of side 2*r
# around (x, y).
red_pixels() { # png, x, y, r
  convert "$1" -crop "$(($4 * 2))x$(($4 * 2))+$(($2 - $4))+$(($3 - $4))" -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 > 200 && $4 < 80 && $5 < 80 { n++ } END { print n + 0 }'
}
