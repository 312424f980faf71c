# What the lesson (lesson.sh) and run.sh's screenshot strokes
# (draw-strokes.sh) share: the eye on the Windows side of the display
# (lesson_eye.exe, see LessonEye.cpp) and real input through xdotool.
# Sourced with LESSON_WINE (wine-run.sh) and LESSON_BIN (the bin folder
# holding lesson_eye.exe) set and probe_run.sh's click defined.

eye_dump() {
  "$LESSON_WINE" "$LESSON_BIN/lesson_eye.exe" dump </dev/null 2>/dev/null
}

# The first window of the dump matching kind (T/C), class (or "-") and a
# title regex (or exact text when exact=1): "hwnd owner left top right bottom".
eye_find() { # kind class title exact [n]
  eye_dump | awk -F'\t' -v kind="$1" -v cls="$2" -v title="$3" -v exact="$4" -v nth="${5:-1}" '
    { split($1, h, " "); c = substr($1, length(h[1]h[2]h[3]h[4]h[5]h[6]h[7]) + 8) }
    h[1] == kind && (cls == "-" || c == cls) &&
      ((exact && $2 == title) || (!exact && $2 ~ title)) && ++seen == nth {
        print h[2], h[3], h[4], h[5], h[6], h[7]; exit }'
}

wait_window() { # class title-regex [seconds]
  local found deadline=$((SECONDS + ${3:-20}))
  while :; do
    found="$(eye_find T "$1" "$2" 0)"
    if [ -n "$found" ]; then
      read -r WIN _ WIN_L WIN_T WIN_R WIN_B <<<"$found"
      return 0
    fi
    if ((SECONDS >= deadline)); then echo "no window $1 \"$2\" shown" >&2; return 1; fi
    sleep 0.2
  done
}

window_gone() { # hwnd [seconds]
  local deadline=$((SECONDS + ${2:-20}))
  while eye_dump | grep -q "^T $1 "; do
    if ((SECONDS >= deadline)); then echo "window $1 still shown" >&2; return 1; fi
    sleep 0.2
  done
}

find_button() { # text [seconds] [n: the n-th of that text, from 1]
  local found deadline=$((SECONDS + ${2:-20})) l t r b
  while :; do
    found="$(eye_find C - "$1" 1 "${3:-1}")"
    if [ -n "$found" ]; then
      read -r _ _ l t r b <<<"$found"
      BX=$(((l + r) / 2)); BY=$(((t + b) / 2))
      return 0
    fi
    if ((SECONDS >= deadline)); then echo "no button \"$1\" shown" >&2; return 1; fi
    sleep 0.2
  done
}

click_button() { # text
  find_button "$1" || return 1
  click "$BX" "$BY"
}

find_board() {
  wait_window VextrumAnnClass "" 20 || return 1
  BOARD_L=$WIN_L; BOARD_T=$WIN_T; BOARD_R=$WIN_R; BOARD_B=$WIN_B
}

stroke() { # x0 y0 x1 y1 ...: screen points
  xdotool mousemove "$1" "$2"; sleep 0.1
  xdotool mousedown 1; sleep 0.05
  shift 2
  while (($# >= 2)); do
    xdotool mousemove "$1" "$2"; sleep 0.04
    shift 2
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.2
}

key() { xdotool key --delay 60 "$@"; sleep 0.2; }

