#!/bin/bash
# Whole recordings under Wine on a 1920x1080 virtual screen with moving
# content. First the recorder's graph records the whole screen at 60
# requested frames a second into uncompressed AVI, and ffmpeg's x11grab
# writes raw video into AVI from the same display to the same file system;
# for both: pictures in the file per wall-clock second (from ffprobe), CPU
# time per picture and MB written per second, and for the recorder where a
# picture's time went (from its log) and how long its start and stop calls
# took. Beside them, in the same run,
# the two bare loops a recording cannot outrun: the desktop source alone
# into a sink that drops its frames, and frames of the screen's size written
# with one WriteFile each to the same file system; the recorder's rate is
# then given as a share of ffmpeg's and of the slower loop's. The four run
# one after another, in rounds, so that a change of the machine's load
# falls on all of them; the summary takes each one's median over the rounds.
# Then a long recording with
# sound from a device of the tests paced in real time: how far the sound's
# length and the video's (its frames at the requested rate) are apart at the
# end, and the process's memory over the recording. Not a test.
#   recorder/bench/run-capture-bench.sh [screen seconds] [sound seconds] [rounds]
# VX_BENCH_TREE names the build tree (default bench-recorder).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-5}"
soundSeconds="${2:-180}"
rounds="${3:-3}"

tree="${VX_BENCH_TREE:-bench-recorder}"
"$root/scripts/dev.sh" build "$tree" bench_capture bench_quorvix_desktop Quorvix >/dev/null
b="$root/build/dev-$tree-x86_64"
export WINEPREFIX="$b/wineprefix"
. "$root/scripts/wine-session.sh"

fifo="$(mktemp -u)"; mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" </dev/null >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 n <"$fifo" || { echo "Xvfb did not start" >&2; kill "$xvfb"; exit 1; }
rm -f "$fifo"
export DISPLAY=":$n"
out="$(mktemp -d)"
animator=
cleanup() {
  [ -n "$animator" ] && kill "$animator" 2>/dev/null || true
  vx_session_stop
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT
vx_session_start
"$root/cmake/wine-run.sh" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 || true

cd "$b/bin"
"$root/cmake/wine-run.sh" regsvr32 /s Quorvix.dll </dev/null >/dev/null 2>&1
"$root/cmake/wine-run.sh" ./bench_quorvix_desktop.exe --animate 3600 </dev/null >/dev/null 2>&1 &
animator=$!
sleep 3
winout="Z:$(echo "$out" | tr / '\\')"
# Wine's sound driver complains of the missing sound card on every start.
quiet() { "$@" 2> >(grep -v '^ALSA lib' >&2); }

# row NAME PICTURES WALL CPU BYTES: pictures per wall-clock second, CPU ms
# per picture, MB written per wall-clock second; the rate is added to
# rates[NAME] for the summary.
declare -A rates
row() {
  local line
  line="$(awk -v n="$1" -v p="$2" -v w="$3" -v c="$4" -v b="$5" \
    'BEGIN { printf "%-34s %8d %10.1f %14.2f %8.1f\n", n, p, p / w, (p ? c * 1000 / p : 0), b / w / 1e6 }')"
  echo "$line"
  rates["$1"]="${rates[$1]:-} $(awk -v p="$2" -v w="$3" 'BEGIN { print p / w }')"
}
# median VALUES...
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
# report NAME FILE WALL CPU: a recording's row, its pictures being the
# packets with data that ffprobe reads.
report() {
  local pictures
  pictures="$(ffprobe -v error -select_streams v:0 -show_entries packet=size -of csv=p=0 "$2" | awk '$1 > 0' | wc -l)"
  row "$1" "$pictures" "$3" "$4" "$(stat -c %s "$2")"
}
# bare NAME OUTPUT: a loop's "frames N wall W cpu C" line as a row.
bare() {
  local frames wall cpu
  read -r _ frames _ wall _ cpu <<<"$(grep '^frames' <<<"$2")"
  row "$1" "$frames" "$wall" "$cpu" "$(( frames * 1920 * 1080 * 4 ))"
}
# ratios RECORDER FFMPEG SOURCE WRITES: the recorder's rate against the others'.
ratios() {
  awk -v r="$1" -v f="$2" -v s="$3" -v w="$4" 'BEGIN {
    low = s < w ? s : w
    printf "%.2f x ffmpeg x11grab, %.2f x the slower bare loop (%.1f per s)\n", (f ? r / f : 0), (low ? r / low : 0), low }'
}

recorder="recorder graph (Wine)"
ffmpeg="ffmpeg x11grab (native)"
source="bare: desktop source, no writing"
writes="bare: WriteFile of frames"
TIMEFORMAT='%R %U %S'
for round in $(seq "$rounds"); do
  printf '%-34s %8s %10s %14s %8s\n' "round $round: 1920x1080, 60 fps" pictures "per s" "cpu ms/picture" "MB/s"
  line="$(quiet "$root/cmake/wine-run.sh" ./bench_capture.exe screen "$seconds" "$winout\\capture.avi" </dev/null | grep '^wall')"
  read -r _ wall _ cpu _ startSeconds _ stopSeconds <<<"$line"
  report "$recorder" "$out/capture.avi" "$wall" "$cpu"
  awk -v a="$startSeconds" -v o="$stopSeconds" \
    'BEGIN { printf "  StartRecord %.0f ms up to the first picture, StopRecord %.0f ms\n", a * 1000, o * 1000 }'
  # Its log: the frames the source dropped, its steps and the writer's.
  sed -n 's/^.* \(INFO\|WARN\) - \(Per frame of .*\|AVI writer: .*\|Frames dropped: .*\)$/  \2/p' \
    "$out/capture.txt" | tr -d '\r'
  rm -f "$out/capture.avi" "$out/capture.txt"

  { time ffmpeg -hide_banner -nostdin -loglevel error -f x11grab -framerate 60 -video_size 1920x1080 \
      -i "$DISPLAY.0+0,0" -t "$seconds" -c:v rawvideo -f avi "$out/x11grab.avi"; } 2>"$out/time"
  read -r wall user sys < <(tail -1 "$out/time")
  report "$ffmpeg" "$out/x11grab.avi" "$wall" "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')"
  rm -f "$out/x11grab.avi"

  bare "$source" "$(quiet "$root/cmake/wine-run.sh" ./bench_capture.exe source "$seconds" </dev/null)"
  bare "$writes" "$(quiet "$root/cmake/wine-run.sh" ./bench_capture.exe write "$seconds" "$winout\\write.bin" </dev/null)"
  rm -f "$out/write.bin"
  last() { echo "${rates[$1]##* }"; }
  echo "recorder: $(ratios "$(last "$recorder")" "$(last "$ffmpeg")" "$(last "$source")" "$(last "$writes")")"
  echo "load: $(uptime | sed 's/.*load average: //')"
done
echo
echo "medians of $rounds rounds (pictures per s):"
for name in "$recorder" "$ffmpeg" "$source" "$writes"; do
  # shellcheck disable=SC2086
  printf '%-34s %10.1f   (%s )\n' "$name" "$(median ${rates[$name]})" "${rates[$name]}"
done
# shellcheck disable=SC2086
echo "recorder: $(ratios "$(median ${rates[$recorder]})" "$(median ${rates[$ffmpeg]})" "$(median ${rates[$source]})" "$(median ${rates[$writes]})")"

echo
echo "== ${soundSeconds} s with sound paced in real time, 160x120 at 15 fps"
quiet "$root/cmake/wine-run.sh" ./bench_capture.exe sound "$soundSeconds" "$winout\\sound.avi" </dev/null >"$out/sound.log"
frames="$(ffprobe -v error -select_streams v:0 -show_entries stream=nb_frames -of csv=p=0 "$out/sound.avi")"
samples="$(ffprobe -v error -select_streams a:0 -show_entries stream=nb_frames -of csv=p=0 "$out/sound.avi")"
awk -v f="$frames" -v s="$samples" 'BEGIN {
  v = f / 15; a = s / 44100
  printf "video %.3f s (%d frames at 15 fps), sound %.3f s: apart %.1f ms = %.2f frame times\n", v, f, a, (v - a) * 1000, (v - a) * 15 }'
awk '/^memory/ { if (!seen && $2 >= 10) { seen = 1; c0 = $3; w0 = $4 } if ($3 > cmax) cmax = $3; if ($4 > wmax) wmax = $4; c = $3; w = $4 }
  END { printf "memory committed: %.1f MB after 10 s, %.1f MB at the end, %.1f MB at most\n", c0, c, cmax
        printf "working set:      %.1f MB after 10 s, %.1f MB at the end, %.1f MB at most\n", w0, w, wmax }' \
  "$out/sound.log"
