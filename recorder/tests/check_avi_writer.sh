#!/bin/bash
# The recorder's AVI writer read back by real readers: recorder_avi_samples
# records its sample files under Wine, then ffprobe checks their streams and
# ffmpeg decodes them without a single error line, to the pictures and sound
# the sources sent (NAME.bgra, NAME.pcm beside each NAME.avi).
#   check_avi_writer.sh <recorder_avi_samples.exe> <wine-run.sh> <work folder>
set -euo pipefail
samples="$1"; wine_run="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
winwork="Z:$(echo "$work" | tr / '\\')"
(cd "$(dirname "$samples")" && "$wine_run" "$samples" "$winwork" </dev/null) \
  || { echo "FAIL: the samples were not recorded" >&2; exit 1; }
cd "$work"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# probe FILE EXPECTED: every stream as ffprobe reads it, one line each (the
# sound's packet count left out: how the sound is cut into chunks is free).
probe() {
  local got
  got="$(ffprobe -v error -count_frames -of compact=p=0 \
    -show_entries stream=codec_name,width,height,pix_fmt,sample_rate,channels,r_frame_rate,duration,nb_frames,nb_read_frames \
    "$1" | sed '/^codec_name=pcm/s/|r_frame_rate=0\/0|duration=N\/A//; /^codec_name=pcm/s/|nb_read_frames=[0-9]*//')"
  [ "$got" = "$2" ] || fail "$1: ffprobe read
$got
expected
$2"
  # The video's duration (frames over their rate) and the sound's (samples
  # over their rate) agree within the tolerance given.
  if [ -n "${3:-}" ]; then
    echo "$got" | awk -F'|' -v t="$3" '
      { for (i = 1; i <= NF; i++) { split($i, kv, "="); f[kv[1]] = kv[2] }
        if (f["codec_name"] == "rawvideo") v = f["duration"]; else a = f["nb_frames"] / f["sample_rate"] }
      END { d = v - a; if (d < 0) d = -d; exit !(d <= t) }' || fail "$1: the video and the sound do not end together"
  fi
}
# decode NAME RATE SOUND: the whole file decodes without one error line, to
# the pictures at every frame time of RATE (NAME.bgra, pixel for pixel) and
# the sound in format SOUND (NAME.pcm, sample for sample).
decode() {
  local args=(-nostdin -v error -i "$1.avi" -map 0:v -vf "fps=$2" -f rawvideo -pix_fmt bgra "$1.out.bgra")
  [ -z "${3:-}" ] || args+=(-map 0:a -f "$3" "$1.out.pcm")
  local errors
  errors="$(ffmpeg "${args[@]}" 2>&1)" || fail "$1.avi: ffmpeg failed"
  [ -z "$errors" ] || fail "$1.avi: ffmpeg reported: $errors"
  if [ -f "$1.bgra" ]; then cmp -s "$1.out.bgra" "$1.bgra" || fail "$1.avi: the decoded pictures differ from those sent"; fi
  if [ -n "${3:-}" ]; then cmp -s "$1.out.pcm" "$1.pcm" || fail "$1.avi: the decoded sound differs from what was sent"; fi
}

probe rgb.avi "codec_name=rawvideo|width=48|height=32|pix_fmt=bgra|r_frame_rate=25/1|duration=0.800000|nb_frames=20|nb_read_frames=20"
decode rgb 25

probe av.avi "codec_name=rawvideo|width=64|height=48|pix_fmt=bgra|r_frame_rate=25/1|duration=3.000000|nb_frames=75|nb_read_frames=75
codec_name=pcm_s16le|sample_rate=22050|channels=2|nb_frames=66273" 0.04
decode av 25 s16le
# In file order no packet comes more than a second after a later one.
ffprobe -v error -show_entries packet=pos,pts_time -of csv=p=0 av.avi | sort -t, -k2 -n \
  | awk -F, '{ if ($1 + 1.0 < latest) bad = 1; if ($1 > latest) latest = $1 } END { exit bad }' \
  || fail "av.avi: sound and video are not interleaved within a second"

# Eight pictures over sixteen frame times: the gaps play as repeats.
probe skip.avi "codec_name=rawvideo|width=32|height=24|pix_fmt=bgra|r_frame_rate=25/1|duration=0.640000|nb_frames=16|nb_read_frames=8"
pts="$(ffprobe -v error -select_streams v:0 -show_entries packet=pts -of csv=p=0 skip.avi | tr '\n' ' ')"
[ "$pts" = "0 1 4 5 9 10 11 15 " ] || fail "skip.avi: pictures at frame times $pts"
decode skip 25

# 50 frames stated at 20 a second end with the 2.5 s of sound.
probe master.avi "codec_name=rawvideo|width=32|height=24|pix_fmt=bgra|r_frame_rate=20/1|duration=2.500000|nb_frames=50|nb_read_frames=50
codec_name=pcm_s16le|sample_rate=22050|channels=2|nb_frames=55125" 0.001
decode master 20 s16le

parts="$(grep -a -o AVIX parts.avi | wc -l)"
[ "$parts" -ge 3 ] || fail "parts.avi: $parts further RIFF parts, expected 3 or more"
probe parts.avi "codec_name=rawvideo|width=64|height=48|pix_fmt=bgra|r_frame_rate=25/1|duration=2.400000|nb_frames=60|nb_read_frames=60
codec_name=pcm_s16le|sample_rate=22050|channels=2|nb_frames=52920" 0.04
decode parts 25 s16le

probe fourcc.avi "codec_name=rawvideo|width=32|height=24|pix_fmt=yuyv422|r_frame_rate=25/1|duration=0.200000|nb_frames=5|nb_read_frames=5
codec_name=pcm_alaw|sample_rate=8000|channels=1|nb_frames=1601" 0.04
decode fourcc 25 alaw

[ "$failed" = 0 ] || exit 1
echo "ffprobe and ffmpeg read every sample file whole"
