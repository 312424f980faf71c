#!/bin/bash
# The recordings test_vidorama_start kept, read by ffprobe: one video stream
# of the recorded area's size at the set rate, decoded whole by ffmpeg.
#   check_vidorama_files.sh <folder of the kept files>
set -euo pipefail
# fixed.avi: 2.5 s of a 160 x 120 area at 10 pictures a second; boxes.avi:
# a few boxes' time of the whole 1280 x 1024 screen, written at 30 %.
for kept in "fixed:5:width=160|height=120|r_frame_rate=10/1" "boxes:1:width=384|height=307|"; do
  IFS=: read -r name least shape <<<"$kept"
  file="$1/$name.avi"
  [ -f "$file" ] || { echo "FAIL: $file was not recorded" >&2; exit 1; }
  got="$(ffprobe -v error -select_streams v -of compact=p=0 -show_entries stream=width,height,r_frame_rate,nb_frames "$file")"
  echo "$name: $got"
  errors="$(ffmpeg -nostdin -v error -i "$file" -f null - 2>&1)" || { echo "FAIL: ffmpeg failed on $name: $errors" >&2; exit 1; }
  [ -z "$errors" ] || { echo "FAIL: ffmpeg reported on $name: $errors" >&2; exit 1; }
  echo "$got" | grep -qF "$shape" || { echo "FAIL: $name is not $shape" >&2; exit 1; }
  frames="$(echo "$got" | sed -n 's/.*nb_frames=\([0-9]*\).*/\1/p')"
  [ "${frames:-0}" -ge "$least" ] || { echo "FAIL: $name has only ${frames:-0} frames" >&2; exit 1; }
done
echo "fixed-area recordings: ok"
