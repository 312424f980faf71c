#!/bin/bash
# The desktop source's speed under Wine on a 1920x1080 virtual screen with
# moving content, against the bare screen copy of the same program and, in
# the same run and on the same display, ffmpeg's x11grab at the same rate
# into a null output. Not a test.
#   capfilter/bench/run-desktop-bench.sh [seconds per measurement] [WxH ...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-3}"; shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1920x1080 1280x720 640x480)

tree=bench-quorvix
"$root/scripts/dev.sh" build "$tree" bench_quorvix_desktop >/dev/null
b="$root/build/dev-$tree-x86_64"
export WINEPREFIX="$b/wineprefix"
. "$root/scripts/wine-session.sh"

# A display of the size asked for, started here instead of the session's own.
fifo="$(mktemp -u)"; mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" </dev/null >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 n <"$fifo" || { echo "Xvfb did not start" >&2; kill "$xvfb"; exit 1; }
rm -f "$fifo"
export DISPLAY=":$n"
animator=
cleanup() {
  [ -n "$animator" ] && kill "$animator" 2>/dev/null || true
  vx_session_stop
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
vx_session_start
# No window manager on this display: let Wine manage its windows itself.
"$root/cmake/wine-run.sh" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 || true

cd "$b/bin"
"$root/cmake/wine-run.sh" ./bench_quorvix_desktop.exe --animate 3600 </dev/null >/dev/null 2>&1 &
animator=$!
sleep 3

echo "== Quorvix desktop source (under Wine)"
"$root/cmake/wine-run.sh" ./bench_quorvix_desktop.exe "$seconds" "${sizes[@]}" </dev/null

echo "== ffmpeg x11grab at 60 frames per second into a null output (native, same display)"
# -t bounds the frames' time stamps; speed below 1x means the capture fell behind them.
printf '%-10s %12s %8s %14s\n' area "fps" speed "cpu ms/frame"
for size in "${sizes[@]}"; do
  log="$(mktemp)"
  TIMEFORMAT='%U %S'
  { time ffmpeg -hide_banner -nostdin -loglevel info -f x11grab -framerate 60 -video_size "$size" \
      -i "$DISPLAY.0+0,0" -t "$seconds" -f null - >/dev/null 2>"$log"; } 2>"$log.time" || true
  last="$(tr '\r' '\n' <"$log" | grep 'frame=' | tail -1)"
  frames="$(grep -o 'frame= *[0-9]*' <<<"$last" | grep -o '[0-9]*$' || echo 0)"
  speed="$(grep -o 'speed= *[0-9.]*x' <<<"$last" | grep -o '[0-9.]*x' || echo '?')"
  read -r user sys <"$log.time" || { user=0; sys=0; }
  awk -v s="$size" -v f="${frames:-0}" -v t="$seconds" -v u="$user" -v k="$sys" -v x="$speed" \
    'BEGIN { printf "%-10s %12.1f %8s %14.2f\n", s, f / t, x, (f > 0 ? (u + k) * 1000 / f : 0) }'
  rm -f "$log" "$log.time"
done
