#!/bin/bash
# The AVI file that the kit's source writes through the platform's AVI
# multiplexer is read by a real reader (ffprobe): one video stream with the
# source's size, frame rate and frame count.
#   check_avi_sample.sh <dshow_avi_sample.exe> <wine-run.sh> <work folder>
set -euo pipefail
sample="$1"; wine_run="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
winfile="Z:$(echo "$work/kit.avi" | tr / '\\')"
width=96; height=64; fps=25; frames=30

(cd "$(dirname "$sample")" && "$wine_run" "$sample" "$winfile" $width $height $fps $frames </dev/null) \
  || { echo "FAIL: the sample writer reported errors" >&2; exit 1; }
[ -s "$work/kit.avi" ] || { echo "FAIL: no AVI written" >&2; exit 1; }

info="$(ffprobe -v error -select_streams v:0 -count_frames \
  -show_entries stream=codec_type,width,height,r_frame_rate,nb_read_frames -of default=nw=1 "$work/kit.avi")"
expected="codec_type=video
width=$width
height=$height
r_frame_rate=$fps/1
nb_read_frames=$frames"
if [ "$info" != "$expected" ]; then
  echo "FAIL: ffprobe read
$info
expected
$expected" >&2
  exit 1
fi
echo "ffprobe accepts the file: ${width}x${height}, $fps fps, $frames frames"
