#!/bin/bash
# The recordings test_recorder_capture kept, read by real readers: ffprobe
# names their streams, ffmpeg decodes them whole without one error line, a
# file with sound ends its video and its sound together, and every picture
# is the screen's, opaque.
#   check_capture_files.sh <folder of the kept files>
set -euo pipefail
cd "$1"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# check FILE VIDEO SOUND RATE LOW HIGH: the video stream as VIDEO
# (codec|size|pixels), the sound as SOUND (codec|rate|channels, or empty for
# none); the video states RATE frames a second (any, when empty) and holds
# LOW to HIGH frames; with sound, the two last as long as each other within
# one frame time at 10 frames a second.
check() {
  local file="$1" video="$2" sound="$3" rate="$4" low="$5" high="$6"
  [ -f "$file" ] || { fail "$file was not recorded"; return; }
  local errors
  errors="$(ffmpeg -nostdin -v error -i "$file" -f null - 2>&1)" || fail "$file: ffmpeg failed"
  [ -z "$errors" ] || fail "$file: ffmpeg reported: $errors"
  local got
  got="$(ffprobe -v error -of compact=p=0 -show_entries \
    stream=codec_name,width,height,pix_fmt,sample_rate,channels,r_frame_rate,nb_frames "$file")"
  echo "$got" | awk -F'|' -v video="$video" -v sound="$sound" -v rate="$rate" -v low="$low" -v high="$high" '
    { delete f; for (i = 1; i <= NF; i++) { split($i, kv, "="); f[kv[1]] = kv[2] } }
    f["codec_name"] == "rawvideo" {
      videos++
      if (f["codec_name"] "|" f["width"] "x" f["height"] "|" f["pix_fmt"] != video) bad = bad " video " $0
      if (rate != "" && f["r_frame_rate"] != rate) bad = bad " rate " f["r_frame_rate"]
      if (f["nb_frames"] < low || f["nb_frames"] > high) bad = bad " frames " f["nb_frames"]
      split(f["r_frame_rate"], r, "/"); vs = f["nb_frames"] * r[2] / r[1]
    }
    f["codec_name"] != "rawvideo" {
      sounds++
      if (f["codec_name"] "|" f["sample_rate"] "|" f["channels"] != sound) bad = bad " sound " $0
      as = f["nb_frames"] / f["sample_rate"]
    }
    END {
      if (videos != 1 || sounds != (sound != "")) bad = bad " streams"
      d = vs - as; if (d < 0) d = -d
      if (sounds && (d > 0.1 || as < 0.5)) bad = bad " lengths " vs " and " as
      if (bad != "") { print bad; exit 1 }
    }' || fail "$file: ffprobe read
$got"
}

# check_gaps FILE: the video's pictures, as ffprobe reads them through the
# index, stand at increasing frame positions within the stated frame count,
# the last picture at the last frame, with empty frames between some of
# them (frames the source dropped, which ffprobe passes over).
check_gaps() {
  local file="$1" frames
  [ -f "$file" ] || return 0
  frames="$(ffprobe -v error -select_streams v:0 -show_entries stream=nb_frames -of csv=p=0 "$file")"
  ffprobe -v error -select_streams v:0 -show_entries packet=pts,size -of csv=p=0 "$file" |
    awk -F, -v n="$frames" '
      $1 <= last || $1 >= n || $2 == 0 { bad = bad " packet " NR " at " $1 " of " $2 " bytes" }
      { last = $1 }
      BEGIN { last = -1 }
      END {
        if (last != n - 1) bad = bad " the last picture at " last " of " n " frames"
        if (NR >= n) bad = bad " " NR " pictures in " n " frames: none dropped"
        if (bad != "") { print bad; exit 1 }
      }' || fail "$file: pictures"
}

# check_pixels FILE WIDTH HEIGHT: every pixel of every picture, as ffmpeg
# hands them out as bgra, is opaque (readers take the fourth byte of a 32-bit
# frame as alpha), and the recorded window's quarters show their colours at
# their centres: red, green, blue and white, left to right, top to bottom.
check_pixels() {
  local file="$1" w="$2" h="$3"
  [ -f "$file" ] || return 0
  ffmpeg -nostdin -v error -i "$file" -f rawvideo -pix_fmt bgra - | od -An -v -tu1 -w4 |
    awk -v w="$w" -v h="$h" '
      BEGIN {
        split("0 0 255|0 255 0|255 0 0|255 255 255", want, "|")
        for (q = 0; q < 4; q++) at[(q % 2) * w / 2 + w / 4 "," int(q / 2) * h / 2 + h / 4] = q + 1
      }
      { i = NR - 1; spot = i % w "," int(i / w) % h }
      $4 != 255 { seeThrough++ }
      spot in at && $1 " " $2 " " $3 != want[at[spot]] && wrong++ < 5 {
        bad = bad " picture " int(i / (w * h)) " at " spot ": " $1 " " $2 " " $3
      }
      END {
        if (NR == 0 || NR % (w * h)) bad = bad " " NR " pixels"
        if (seeThrough) bad = bad " " seeThrough " of " NR " pixels not opaque"
        if (wrong) bad = bad " (" wrong " centres wrong)"
        if (bad != "") { print bad; exit 1 }
      }' || fail "$file: pixels"
}

check video.avi "rawvideo|64x48|bgra" "" 10/1 9 18
check video_half.avi "rawvideo|32x24|bgra" "" 10/1 9 18
check sound_mux.avi "rawvideo|64x48|bgra" "pcm_s16le|44100|2" "" 8 18
check sound_direct.avi "rawvideo|64x48|bgra" "pcm_s16le|22050|2" "" 8 18
check pause.avi "rawvideo|64x48|bgra" "pcm_s16le|44100|2" "" 12 24
check slow_writer.avi "rawvideo|64x48|bgra" "" "" 40 150
check_gaps slow_writer.avi
for file in video.avi sound_mux.avi sound_direct.avi pause.avi slow_writer.avi; do
  check_pixels "$file" 64 48
done
check_pixels video_half.avi 32 24

[ "$failed" = 0 ] || exit 1
echo "ffprobe and ffmpeg read every recording whole, opaque and in the screen's colours"
