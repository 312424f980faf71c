# What the end-to-end scripts share; sourced with the script's arguments
# (<probe.exe> <wine-run.sh> <work folder>): a fresh work folder, the wait for
# the probe's files, and the probe started in the background.
probe="$1"; wine_run="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
winwork="Z:$(echo "$work" | tr / '\\')"

wait_for() { # file, seconds
  for _ in $(seq $(($2 * 10))); do [ -e "$1" ] && return 0; sleep 0.1; done
  echo "timed out waiting for $1" >&2; return 1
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
