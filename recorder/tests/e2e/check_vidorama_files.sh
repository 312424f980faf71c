#!/bin/bash
# The recording test_vidorama_start kept, read by ffprobe: one video stream
# of the recorded area's size at the set rate, decoded whole by ffmpeg.
#   check_vidorama_files.sh <folder of the kept files>
set -euo pipefail
file="$1/fixed.avi"
[ -f "$file" ] || { echo "FAIL: $file was not recorded" >&2; exit 1; }
got="$(ffprobe -v error -select_streams v -of compact=p=0 -show_entries stream=width,height,r_frame_rate,nb_frames "$file")"
echo "$got"
errors="$(ffmpeg -nostdin -v error -i "$file" -f null - 2>&1)" || { echo "FAIL: ffmpeg failed: $errors" >&2; exit 1; }
[ -z "$errors" ] || { echo "FAIL: ffmpeg reported: $errors" >&2; exit 1; }
echo "$got" | grep -q "width=160|height=120|r_frame_rate=10/1" || { echo "FAIL: not 160x120 at 10/1" >&2; exit 1; }
frames="$(echo "$got" | sed -n 's/.*nb_frames=\([0-9]*\).*/\1/p')"
[ "${frames:-0}" -ge 5 ] || { echo "FAIL: only ${frames:-0} frames" >&2; exit 1; }
echo "fixed-area recording: ok"
