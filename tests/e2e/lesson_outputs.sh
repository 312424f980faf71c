#!/bin/bash
# The lesson's last steps, sourced by lesson.sh (or run-outputs-alone.sh):
#   lesson_step8   the pages printed to the test set-up's PDF printer and
#                  exported to PDF (the whiteboard's PDF button and the file
#                  menu's all-pages PDF): page count and size (pdfinfo), and
#                  the rendered pages (pdftoppm) show what the board showed
#   lesson_step9   the page's ink handed to the sticky-note program as a
#                  memo; the memo shows it; the memo's ink comes back
#   lesson_step10  five seconds of the screen recorded with Vidorama.exe
#                  while strokes are drawn: ffprobe reads the video, its
#                  length and frame count fit the time, and its middle frame
#                  shows the board as a screenshot taken then does
# Besides what lesson.sh's head lists (LESSON_OUT, LESSON_BIN, LESSON_WINE,
# LESSON_WINPID, WINEPREFIX, lesson_helpers.sh's eye_dump, eye_find,
# wait_window, window_gone, find_button, click_button, find_board and key,
# probe_run.sh's click and shot, lesson_fail), these steps need:
#   lesson_outputs_start  before the first Windows program of the session
#                  starts: Wine reads the printers once, when the first
#                  program that prints loads, and a running program never
#                  sees a printer added later. It adds the PDF printer
#                  (scripts/pdf-printer.sh, as the print test does) as the
#                  default printer, and builds lesson_request.exe.
#   lesson_outputs_stop   at the end, also after a failure: removes the
#                  printer (and stops the cupsd it started).
# Each step leaves Vextrum.exe on the whiteboard, page 1 shown, no dialog.
lo_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
lo_root="$(cd "$lo_here/../.." && pwd)"
# shellcheck source=../../scripts/pdf-printer.sh
. "$lo_root/scripts/pdf-printer.sh"
LO_PRINTER_WHY=

lesson_outputs_start() {
  local request="$LESSON_BIN/lesson_request.exe"
  if [ ! -f "$request" ] || [ "$lo_here/LessonRequest.cpp" -nt "$request" ]; then
    x86_64-w64-mingw32-g++-posix -O1 -Wall -Wextra -static -o "$request" "$lo_here/LessonRequest.cpp" || return 1
  fi
  LO_PRINT_OUT="$LESSON_OUT/printer/out"
  mkdir -p "$LESSON_OUT/printer"
  # Without a PDF printer step 8 fails and says why.
  vx_pdf_printer_start "$LO_PRINT_OUT" 2>"$LESSON_OUT/printer/why.txt" ||
    LO_PRINTER_WHY="$(cat "$LESSON_OUT/printer/why.txt")"
  return 0
}

lesson_outputs_stop() {
  vx_pdf_printer_stop
}

# --- what the steps share ---------------------------------------------------

# An outside program's request through the message interface, or a memo
# menu command (see LessonRequest.cpp); prints the answer.
lo_request() {
  "$LESSON_WINE" "$LESSON_BIN/lesson_request.exe" "$@" </dev/null 2>/dev/null | tr -d '\r'
}

# Sets BX BY to the centre of the shown child of top-level window $1 whose
# text is $2.
lo_button_of() { # hwnd text [seconds]
  local found deadline=$((SECONDS + ${3:-10}))
  while :; do
    found="$(eye_dump | awk -F'\t' -v top="$1" -v text="$2" '
      { split($1, h, " ") } h[1] == "C" && h[3] == top && $2 == text { print h[4], h[5], h[6], h[7]; exit }')"
    if [ -n "$found" ]; then
      set -- $found
      BX=$((($1 + $3) / 2)); BY=$((($2 + $4) / 2))
      return 0
    fi
    if ((SECONDS >= deadline)); then echo "no \"$2\" in window $1" >&2; return 1; fi
    sleep 0.2
  done
}
lo_click_of() { # hwnd text
  lo_button_of "$1" "$2" && click "$BX" "$BY"
}

# A button of a group of the tool bar, opening the group first when it is
# closed.
lo_tool_button() { # text group
  if ! find_button "$1" 1 2>/dev/null; then
    click_button "$2" || return 1
    find_button "$1" 10 || return 1
  fi
  click "$BX" "$BY"
}

# The tool bar's page label "page/count": sets LO_PAGE LO_PAGES.
lo_pages() {
  local label
  label="$(eye_dump | awk -F'\t' '$1 ~ /^C .* Static$/ && $2 ~ /^[0-9]+\/[0-9]+$/ { print $2; exit }')"
  [ -n "$label" ] || return 1
  LO_PAGE=${label%/*}; LO_PAGES=${label#*/}
}
lo_wait_page() { # page [seconds]
  local deadline=$((SECONDS + ${2:-10}))
  until lo_pages && [ "$LO_PAGE" = "$1" ]; do
    if ((SECONDS >= deadline)); then echo "page $1 is not shown (${LO_PAGE:-?}/${LO_PAGES:-?})" >&2; return 1; fi
    sleep 0.2
  done
}
lo_to_page_one() {
  lo_pages || return 1
  while [ "$LO_PAGE" -gt 1 ]; do
    click_button ページ戻し || return 1
    lo_wait_page $((LO_PAGE - 1)) || return 1
  done
}

# The rectangles "l,t,r,b" of the shown windows over the board (all shown
# top-level windows of some size but the board and passing tips), for the
# page comparisons; their classes go to LESSON_OUT/windows.txt.
lo_windows_over_board() {
  eye_dump | awk -F'\t' -v keep="$LESSON_OUT/windows.txt" '{ split($1, h, " ") }
    h[1] == "T" && h[6] > h[4] && h[7] > h[5] && h[8] != "VextrumAnnClass" && h[8] != "tooltips_class32" {
      printf "%d,%d,%d,%d\n", h[4], h[5], h[6], h[7]; print $0 >> keep }'
}

# Waits for a file to be there and to stop growing.
lo_settled_file() { # path [seconds]
  local deadline=$((SECONDS + ${2:-30})) size=-1 now
  while :; do
    if [ -s "$1" ]; then
      now="$(stat -c %s "$1")"
      [ "$now" = "$size" ] && return 0
      size=$now
    fi
    if ((SECONDS >= deadline)); then echo "$1 was not written" >&2; return 1; fi
    sleep 0.5
  done
}

lo_winpath() { echo "Z:$(echo "$1" | tr / '\\')"; }

# Types a file name into the name box of a shown file dialog and saves.
lo_save_as() { # dialog hwnd, name
  local edit
  edit="$(eye_dump | awk -F'\t' -v top="$1" '{ split($1, h, " ") }
    h[1] == "C" && h[3] == top && h[8] == "Edit" { print int((h[4] + h[6]) / 2), int((h[5] + h[7]) / 2); exit }')"
  [ -n "$edit" ] || { echo "the file dialog has no name box" >&2; return 1; }
  click $edit
  # The proposed name is replaced: selected from its end to its start.
  key End shift+Home
  xdotool type --delay 20 "$2"
  sleep 0.2
  lo_click_of "$1" "保存(&S)" || return 1
  window_gone "$1" 20
}

# pdfinfo's value of a field.
lo_pdf_field() { # pdf field
  pdfinfo "$1" 2>/dev/null | sed -n "s/^$2: *//p"
}

# Does every page of the PDF show its board page? MODE: page or sheet.
lo_pdf_shows_pages() { # pdf dpi mode name
  local p ok=0 board="$BOARD_L,$BOARD_T,$BOARD_R,$BOARD_B"
  for ((p = 1; p <= LO_PAGES; p++)); do
    pdftoppm -r "$2" -f $p -l $p "$1" >"$LESSON_OUT/$4-$p.ppm" || return 1
    echo "$4, page $p:"
    # shellcheck disable=SC2086
    python3 "$lo_here/lesson_pages.py" "$LESSON_OUT/step8-page$p.png" "$board" "$LESSON_OUT/$4-$p.ppm" "$3" \
      ${LO_OVER[$p]} || ok=1
  done
  return $ok
}

# --- step 8: printing and PDF export -----------------------------------------

lesson_step8() {
  [ -n "${VX_PRINT_QUEUE:-}" ] ||
    lesson_fail "no PDF printer: ${LO_PRINTER_WHY:-lesson_outputs_start was not called before the programs started}"
  find_board || return 1
  lo_to_page_one || return 1
  # The board's pages as they look, to compare the PDFs with.
  LO_OVER=()
  local p
  for ((p = 1; p <= LO_PAGES; p++)); do
    if ((p > 1)); then click_button ページ送り && lo_wait_page $p || return 1; fi
    sleep 0.5
    LO_OVER[$p]="$(lo_windows_over_board)"
    shot "step8-page$p"
    echo "windows over page $p: $(echo ${LO_OVER[$p]})"
  done
  lo_to_page_one || return 1
  echo "the document has $LO_PAGES pages"

  # Printed: every page, one to a landscape sheet.
  local seen
  seen="$(ls "$LO_PRINT_OUT")"
  lo_tool_button 印刷 ファイル関連 || return 1
  wait_window '#32770' '^印刷$' 20 || lesson_fail "the print dialog did not open"
  local dialog=$WIN
  if lo_button_of "$dialog" OK 1 2>/dev/null; then
    lesson_fail "the print dialog finds no printer: $(eye_dump | awk -F'\t' -v d="$dialog" '$1 ~ "^C [0-9]+ "d" " && length($2) > 20 { print $2 }')"
  fi
  lo_click_of "$dialog" "横 １ページ印刷" || return 1
  lo_click_of "$dialog" "すべて" || return 1
  shot step8-print-dialog
  lo_click_of "$dialog" "印刷" || return 1
  window_gone "$dialog" 20 || return 1
  local printed="" deadline=$((SECONDS + 90))
  while [ -z "$printed" ]; do
    printed="$(ls "$LO_PRINT_OUT" | grep -vxF "$seen" | grep '\.pdf$' | head -1)"
    ((SECONDS < deadline)) || lesson_fail "no PDF came out of the printer"
    sleep 0.5
  done
  lo_settled_file "$LO_PRINT_OUT/$printed" 30 || return 1
  cp "$LO_PRINT_OUT/$printed" "$LESSON_OUT/step8-printed.pdf"
  local pdf="$LESSON_OUT/step8-printed.pdf" size rot
  echo "printed: $(lo_pdf_field "$pdf" Pages) sheets of $(lo_pdf_field "$pdf" 'Page size'), turned $(lo_pdf_field "$pdf" 'Page rot')"
  [ "$(lo_pdf_field "$pdf" Pages)" = "$LO_PAGES" ] || lesson_fail "the printout has not one sheet per page"
  size="$(lo_pdf_field "$pdf" 'Page size')"
  rot="$(lo_pdf_field "$pdf" 'Page rot')"
  [[ "$size" == "595 x 842 pts"* || "$size" == "842 x 595 pts"* ]] || lesson_fail "the sheets are not A4: $size"
  [[ "$size" == "842 x 595"* || "$rot" == 90 || "$rot" == 270 ]] || lesson_fail "the sheets are not landscape"
  lo_pdf_shows_pages "$pdf" 60 sheet step8-printed || lesson_fail "the printed sheets do not show the pages"

  # Exported with the whiteboard's PDF button: the figures of each page on
  # a page of the board's size (ink is not part of this export).
  lo_tool_button PDFファイル書き出し ファイル関連 || return 1
  wait_window '#32770' '^ファイルの保存$' 20 || lesson_fail "the PDF save dialog did not open"
  rm -f "$LESSON_OUT/step8-figures.pdf"
  lo_save_as "$WIN" "$(lo_winpath "$LESSON_OUT")\\step8-figures.pdf" || return 1
  pdf="$LESSON_OUT/step8-figures.pdf"
  lo_settled_file "$pdf" 30 || lesson_fail "the PDF export wrote nothing"
  local board_size="$((BOARD_R - BOARD_L)) x $((BOARD_B - BOARD_T)) pts"
  echo "figures: $(lo_pdf_field "$pdf" Pages) pages of $(lo_pdf_field "$pdf" 'Page size')"
  [[ "$(lo_pdf_field "$pdf" 'Page size')" == "$board_size"* ]] || lesson_fail "the figure PDF's pages are not the board's size"
  # Its last page is left out when it is empty.
  local pages
  pages="$(lo_pdf_field "$pdf" Pages)"
  ((pages >= 1 && pages <= LO_PAGES)) || lesson_fail "the figure PDF has $pages pages"
  [ "$(lo_pdf_field "$pdf" Creator)" = Vextrum ] || lesson_fail "the figure PDF does not name its creator"

  # Exported from the file menu (on the transparent board's tool bar): all
  # pages as pictures, ink and all. Its save dialog opens in the folder of
  # the last one.
  click_button 透明板 || return 1
  lo_tool_button ファイル読み込みと保存 ファイル関連 || return 1
  wait_window '#32770' '^ファイルの読み込みと保存$' 20 || lesson_fail "the file menu did not open"
  lo_click_of "$WIN" 全ページをPDFファイルで保存 || return 1
  wait_window '#32770' '^ファイルの保存$' 20 || lesson_fail "the PDF save dialog did not open"
  rm -f "$LESSON_OUT/step8-pages.pdf"
  lo_save_as "$WIN" step8-pages.pdf || return 1
  pdf="$LESSON_OUT/step8-pages.pdf"
  lo_settled_file "$pdf" 60 || lesson_fail "the all-pages PDF was not written where the last one was"
  echo "all pages: $(lo_pdf_field "$pdf" Pages) pages of $(lo_pdf_field "$pdf" 'Page size')"
  [ "$(lo_pdf_field "$pdf" Pages)" = "$LO_PAGES" ] || lesson_fail "the all-pages PDF has not one page per page"
  [[ "$(lo_pdf_field "$pdf" 'Page size')" == "$board_size"* ]] || lesson_fail "the all-pages PDF's pages are not the board's size"
  lo_pdf_shows_pages "$pdf" 72 page step8-pages || lesson_fail "the all-pages PDF does not show the pages"

  click_button 白板 || return 1
  find_board && lo_to_page_one
}

# --- step 9: a memo for the sticky-note program and back ---------------------

# The memo window shown by the sticky-note program: a window of the
# framework's kind that is not Vextrum.exe's and has a size. Sets MEMO_L
# MEMO_T MEMO_R MEMO_B.
lo_memo() {
  local found
  found="$(eye_dump | awk -F'\t' -v vx="$LESSON_WINPID" '{ split($1, h, " ") }
    h[1] == "T" && h[3] != vx && h[8] ~ /^VxWnd:[^:]*:3:/ && h[6] > h[4] && h[7] > h[5] { print h[4], h[5], h[6], h[7]; exit }')"
  [ -n "$found" ] || return 1
  read -r MEMO_L MEMO_T MEMO_R MEMO_B <<<"$found"
}

lesson_step9() {
  find_board || return 1
  lo_to_page_one || return 1
  local data
  data="$(find "$WINEPREFIX/drive_c/users" -type d -path '*/Korvanet/Vextrum/data' 2>/dev/null | head -1)"
  local before
  before="$(ls "$data" 2>/dev/null)"
  sleep 0.3
  local over_a
  over_a="$(lo_windows_over_board)"
  shot step9-with-ink

  # The memo command, from outside as a pen device's menu runs it.
  [ "$(lo_request 6000 0 Label)" = 1 ] || lesson_fail "the memo request was not taken"
  local question
  question="$(eye_find C - "手書きメモを作成しますか？" 1)"
  local deadline=$((SECONDS + 15))
  while [ -z "$question" ]; do
    ((SECONDS < deadline)) || lesson_fail "the memo question was not asked"
    sleep 0.2
    question="$(eye_find C - "手書きメモを作成しますか？" 1)"
  done
  local asking
  read -r _ asking _ <<<"$question"
  lo_click_of "$asking" OK || return 1
  deadline=$((SECONDS + 20))
  until lo_memo; do
    ((SECONDS < deadline)) || lesson_fail "no memo was shown"
    sleep 0.3
  done
  sleep 0.5
  shot step9-memo
  echo "memo at $MEMO_L,$MEMO_T - $MEMO_R,$MEMO_B"
  # The memo's file: ink records (tag 0x0BFF) with points.
  local memo_file
  memo_file="$(ls "$data" | grep -vxF "$before" | grep '\.dat$' | head -1)"
  [ -n "$memo_file" ] || lesson_fail "no memo file in $data"
  python3 - "$data/$memo_file" <<'EOF' || lesson_fail "the memo file holds no ink"
import struct, sys
b = open(sys.argv[1], "rb").read()
pos, strokes = 128, 0
while pos + 128 <= len(b):
    tag, = struct.unpack_from("<H", b, pos)
    if tag != 0x0BFF:
        pos += 128
        continue
    points, payload = struct.unpack_from("<II", b, pos + 20)
    strokes += points >= 20
    pos += 128 + payload
print("memo file: %d strokes" % strokes)
sys.exit(0 if strokes else 1)
EOF
  # The memo shows ink: dark marks on its light face.
  local marks
  marks="$(convert "$LESSON_OUT/step9-memo.png" -crop "$((MEMO_R - MEMO_L))x$((MEMO_B - MEMO_T))+$MEMO_L+$MEMO_T" \
    -depth 8 txt:- | awk -F'[(),]' 'NR > 1 && $3 < 110 && $4 < 110 && $5 < 110 { n++ } END { print n + 0 }')"
  echo "memo: $marks dark pixels"
  ((marks >= 20)) || lesson_fail "the memo shows no ink"

  # The page gave its ink to the memo.
  click_button 白板 || return 1
  find_board && lo_to_page_one || return 1
  sleep 0.5
  local over_b
  over_b="$(lo_windows_over_board)"
  shot step9-handed-over

  # The way back: the memo's menu "メモの編集" pastes its ink into the
  # board's current page. The memo stays above the whiteboard.
  lo_memo || lesson_fail "the memo is gone"
  xdotool mousemove $(((MEMO_L + MEMO_R) / 2)) $(((MEMO_T + MEMO_B) / 2))
  sleep 0.2
  xdotool click 3
  wait_window '#32768' '' 10 || lesson_fail "the memo's menu did not open on a right click"
  shot step9-memo-menu
  key Down Return
  local ok=1 over_c
  deadline=$((SECONDS + 15))
  while ((ok != 0)); do
    sleep 0.5
    over_c="$(lo_windows_over_board)"
    shot step9-ink-back
    # shellcheck disable=SC2086
    python3 "$lo_here/lesson_pages.py" ink "$LESSON_OUT/step9-with-ink.png" "$LESSON_OUT/step9-handed-over.png" \
      "$LESSON_OUT/step9-ink-back.png" "$BOARD_L,$BOARD_T,$BOARD_R,$BOARD_B" $over_a $over_b $over_c && ok=0
    ((ok == 0 || SECONDS < deadline)) || lesson_fail "the memo's ink did not come back to the board"
  done
}

# --- step 10: five seconds recorded with Vidorama.exe ------------------------

lesson_step10() {
  find_board || return 1
  local videos="$LESSON_OUT/video"
  mkdir -p "$videos"
  # The capture filters are registered as the installer registers them.
  (cd "$LESSON_BIN" && "$LESSON_WINE" regsvr32 /s Quorvix.dll </dev/null >/dev/null 2>&1) ||
    lesson_fail "Quorvix.dll could not be registered"
  # The user's recorder settings: videos into the lesson's folder, no sound
  # (the virtual display has no sound card), no compressor; the rest as it
  # comes (the whole first monitor at 5 pictures a second).
  local profile
  profile="$(find "$WINEPREFIX/drive_c/users" -type d -path '*/AppData/Roaming/Korvanet/Vextrum' 2>/dev/null | head -1)"
  [ -n "$profile" ] || lesson_fail "no per-user folder of the suite"
  printf '[Main]\r\nsave_folder=%s\r\nselected_audio_device=\r\nselected_compressor=\r\n[Window]\r\nLeft=20\r\nTop=120\r\n' \
    "$(lo_winpath "$videos")" >"$profile/Vidoramo.ini"

  (cd "$LESSON_BIN" && exec "$LESSON_WINE" ./Vidorama.exe </dev/null >"$LESSON_OUT/vidorama.out" 2>&1) &
  wait_window Vidorama '' 30 || lesson_fail "the recorder did not start"
  local frame=$WIN bar
  bar="$(eye_dump | awk -F'\t' -v top="$frame" '{ split($1, h, " ") }
    h[1] == "C" && h[3] == top && h[8] == "ToolbarWindow32" { print h[4], h[5], h[6], h[7]; exit }')"
  [ -n "$bar" ] || lesson_fail "the recorder shows no tool bar"
  local bl bt br bb
  read -r bl bt br bb <<<"$bar"
  shot step10-recorder
  # The pen, so that the strokes are ink (the memo's paste left the
  # selection tool on).
  click_button ペン || return 1
  # Its buttons, 29 pixels wide from the bar's left: Record, Pause, Stop.
  local y=$(((bt + bb) / 2))
  # The windows over the board stay as they are while recording.
  local over
  over="$(lo_windows_over_board)"
  local t0 t1 started middle_at
  lo_now; t0=$LO_NOW
  click $((bl + 14)) "$y"
  local avi="" deadline=$((SECONDS + 15))
  until [ -n "$avi" ]; do
    avi="$(ls "$videos" | grep '\.avi$' | head -1)"
    ((SECONDS < deadline)) || lesson_fail "the recorder wrote no video"
    sleep 0.1
  done
  lo_now; started=$LO_NOW
  # Strokes, a rest with a screenshot, a stroke again; the recording stops
  # twice as long after its start as the screenshot came, so that its
  # middle falls into the rest however long the strokes took.
  local left=$((BOARD_L + 300)) top=$((BOARD_T + 420))
  lo_stroke $left $top $((left + 100)) $((top + 80)) $((left + 200)) $((top + 40)) $((left + 300)) $((top + 120))
  lo_stroke $left $((top + 160)) $((left + 150)) $((top + 220)) $((left + 300)) $((top + 160))
  lo_sleep_until $((started + 1800))
  lo_now; middle_at=$((LO_NOW - started))
  shot step10-middle
  lo_sleep_until $((started + middle_at + 1000))
  lo_stroke $((left + 400)) $top $((left + 500)) $((top + 200)) $((left + 600)) $top
  lo_sleep_until $((started + (2 * middle_at > 5000 ? 2 * middle_at : 5000)))
  echo "recorded: the rest's screenshot $middle_at ms after the video file appeared"
  click $((bl + 14 + 2 * 29)) "$y"
  lo_now; t1=$LO_NOW
  lo_settled_file "$videos/$avi" 30 || return 1
  # The recorder has finished the file when ffprobe reads its whole index.
  local probe deadline=$((SECONDS + 20))
  until probe="$(ffprobe -v error -select_streams v:0 -count_packets -of default=nw=1 \
      -show_entries stream=width,height,r_frame_rate,nb_frames,nb_read_packets:format=duration "$videos/$avi" 2>&1)" &&
      grep -q '^nb_read_packets=[1-9]' <<<"$probe"; do
    ((SECONDS < deadline)) || lesson_fail "ffprobe cannot read the video: $probe"
    sleep 0.5
  done
  echo "$probe" | tr '\n' ' '; echo
  local screen
  screen="$(xdpyinfo | awk '/dimensions:/ { print $2; exit }')"
  python3 - "$probe" "$((t1 - t0))" "$((t1 - started))" "$screen" <<'EOF' || lesson_fail "the video does not fit the recorded time"
import sys
v = dict(line.split("=", 1) for line in sys.argv[1].splitlines() if "=" in line)
num, den = (int(x) for x in v["r_frame_rate"].split("/"))
fps = num / den
frames = int(v["nb_read_packets"])
length = float(v["duration"])
wall = int(sys.argv[2]) / 1000
since_file = int(sys.argv[3]) / 1000
print("%dx%d at %g/s: %d frames, %.2f s; clicked %.2f s apart, %.2f s after the file appeared"
      % (int(v["width"]), int(v["height"]), fps, frames, length, wall, since_file))
bad = []
if "%sx%s" % (v["width"], v["height"]) != sys.argv[4]:
    bad.append("not the whole screen")
# Recording starts a moment after the click and ends with the stop.
if not since_file - 1.0 <= length <= wall + 0.5:
    bad.append("the length is not the time recorded")
# Pictures the recorder could not take in time stay empty: most are there.
if not 0.7 * length * fps <= frames <= length * fps + 1:
    bad.append("the pictures in the video do not fit its length")
for b in bad:
    print("FAIL: " + b)
sys.exit(1 if bad else 0)
EOF
  # The middle frame against the screenshot of the rest.
  local middle
  middle="$(python3 -c 'import sys; print("%.2f" % (float(sys.argv[1]) / 2))' \
    "$(sed -n 's/^duration=//p' <<<"$probe")")"
  ffmpeg -nostdin -v error -y -ss "$middle" -i "$videos/$avi" -frames:v 1 "$LESSON_OUT/step10-frame.ppm" ||
    lesson_fail "ffmpeg takes no frame from the middle"
  convert "$LESSON_OUT/step10-frame.ppm" "$LESSON_OUT/step10-frame.png"
  # The frame is the whole screen, as the screenshot is.
  # shellcheck disable=SC2086
  python3 "$lo_here/lesson_pages.py" "$LESSON_OUT/step10-middle.png" "0,0,${screen/x/,}" \
    "$LESSON_OUT/step10-frame.ppm" page $over || lesson_fail "the middle frame does not show the board"
  rm -f "$videos/$avi"
}

# A pen stroke through the screen points given, in one run of xdotool: while
# the screen is recorded every separate call of it waits for the display.
lo_stroke() { # x0 y0 x1 y1 ...
  local moves=(mousemove "$1" "$2" sleep 0.05 mousedown 1)
  shift 2
  while (($# >= 2)); do
    moves+=(sleep 0.03 mousemove "$1" "$2")
    shift 2
  done
  xdotool "${moves[@]}" sleep 0.05 mouseup 1 sleep 0.1
}

# The time now in milliseconds (LO_NOW), and a sleep until such a time.
lo_now() {
  local t=${EPOCHREALTIME/./}
  LO_NOW=$((t / 1000))
}
lo_sleep_until() { # milliseconds
  lo_now
  local rest=$(($1 - LO_NOW))
  ((rest > 0)) && sleep "$((rest / 1000)).$(printf %03d $((rest % 1000)))"
  return 0
}
