#!/bin/bash
# A first lesson with the suite from start to end, driven only as a person or
# an outside program would: the real mouse and keyboard on the X display Wine
# draws to (xdotool), lesson_eye.exe to see which windows and buttons are
# shown where (it reads window texts and rectangles, as a screen reader does),
# and the files the programs write. A screenshot of the display is saved
# after every step; a step that fails says so and keeps its screenshot.
#
#   [LESSON_LAST_STEP=N] lesson.sh <bin folder> <output folder>
# Run it through run-lesson.sh, which builds the programs and starts a Wine
# session (DISPLAY, WINEPREFIX) on a fresh prefix.
#
# Steps 8 and later live in lesson_outputs.sh beside this file (when it is
# there), sourced before step 1: it defines lesson_step8, lesson_step9,
# lesson_step10, each called in turn after step 7 in this shell, and may
# define lesson_outputs_start (called once before step 1, before any program
# of the lesson starts) and lesson_outputs_stop (called when the lesson
# ends, also after a failure). When the steps are called:
#   - Vextrum.exe runs, the restored document (two pages, page 1 shown) on the
#     whiteboard, its tool bar the whiteboard's.
#   - LESSON_OUT   output folder for screenshots and files (absolute path)
#   - LESSON_BIN   the build's bin folder (absolute path), with lesson_eye.exe
#   - LESSON_PID   Linux process id of the wine process running Vextrum.exe
#                  (kill it to end the program from outside)
#   - LESSON_WINPID  Windows process id of Vextrum.exe (the "T" lines of
#                  lesson_eye.exe dump carry it)
#   - LESSON_WINE  the wine-run.sh to start Windows programs with
#   - BOARD_L BOARD_T BOARD_R BOARD_B  the board window's screen rectangle
#   - the helpers of board/tests/e2e/probe_run.sh (click, drag, shot,
#     glide_and_click, red_pixels, wait_for; `shot NAME` saves
#     $LESSON_OUT/NAME.png) and those of lesson_helpers.sh (also eye_find):
#       eye_dump                   lesson_eye.exe dump (see LessonEye.cpp)
#       wait_window CLASS TITLE [s]  waits for a shown top-level window whose
#                                  class is CLASS ("-": any) and whose title
#                                  matches the awk regex TITLE; sets WIN
#                                  (hwnd) WIN_L WIN_T WIN_R WIN_B
#       window_gone HWND [s]       waits until that window is no longer shown
#       find_button TEXT [s] [n]   waits for a shown child window whose text is
#                                  TEXT exactly (the n-th such, from 1); sets
#                                  BX BY (its centre)
#       click_button TEXT          find_button, then a real click on it
#       find_board                 sets BOARD_L BOARD_T BOARD_R BOARD_B
#       stroke X0 Y0 X1 Y1 ...     a pen stroke with the left button held
#                                  through the screen points given
#       key KEYS...                xdotool key
#       lesson_fail MESSAGE        ends the lesson: the step failed
#   A step function returns non-zero (or calls lesson_fail) when it fails; the
#   driver then names the step and keeps its screenshot. Each step should
#   leave Vextrum.exe running on the whiteboard with no dialog open.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
LESSON_BIN="$(cd "$1" && pwd)"
mkdir -p "$2"
LESSON_OUT="$(cd "$2" && pwd)"
LESSON_WINE="$root/cmake/wine-run.sh"
LESSON_PID=
LESSON_WINPID=
LESSON_STEP=0
LESSON_PASSED=0
# LESSON_LAST_STEP=N (environment) ends the lesson after step N.
LESSON_LAST_STEP="${LESSON_LAST_STEP:-10}"
export LESSON_OUT LESSON_BIN LESSON_WINE
# The program's error log: only what this run adds to it is read at the end.
LESSON_LOG="$LESSON_BIN/Vextrum.LOG"
LESSON_LOG_FROM=$(( $(stat -c %s "$LESSON_LOG" 2>/dev/null || echo 0) + 1 ))

# click, drag, shot, glide_and_click, red_pixels, wait_for (it empties the
# output folder).
source "$root/board/tests/e2e/probe_run.sh" "" "$LESSON_WINE" "$LESSON_OUT"
# Mouse clicks on Wine's buttons need the pointer at rest a moment first.
click_settle=0.15

echo "lesson output: $LESSON_OUT"

# eye_dump, wait_window, find_button, click_button, find_board, stroke, key.
source "$here/lesson_helpers.sh"

lesson_fail() { echo "$*" >&2; exit 1; }

# ---- the lesson's own helpers -------------------------------------------

# Starts Vextrum.exe from the bin folder with the arguments given and waits
# for its tool bar.
vx_start() {
  vx_launch "$@"
  vx_wait_toolbar
}
vx_launch() {
  cd "$LESSON_BIN" || return 1
  "$LESSON_WINE" ./Vextrum.exe "$@" </dev/null >>"$LESSON_OUT/vextrum.log" 2>&1 &
  LESSON_PID=$!
  cd - >/dev/null
}
vx_wait_toolbar() {
  wait_window VextrumToolbarClass "" 60 || return 1
  LESSON_WINPID="$(eye_dump | awk -v w="$WIN" '$1 == "T" && $2 == w { print $3; exit }')"
  find_button "終了" 20
}

# Waits for the program's process to end.
vx_ended() { # [seconds]
  local deadline=$((SECONDS + ${1:-30}))
  while kill -0 "$LESSON_PID" 2>/dev/null; do
    if ((SECONDS >= deadline)); then echo "Vextrum.exe did not end" >&2; return 1; fi
    sleep 0.2
  done
  wait "$LESSON_PID" 2>/dev/null
  LESSON_PID=
  return 0
}

# The tool bar's page label ("1/2": page and count).
page_label() {
  eye_dump | awk -F'\t' '$1 ~ /^C .* Static$/ && $2 ~ /^[0-9]+\/[0-9]+$/ { print $2; exit }'
}
wait_page() { # label [seconds]
  local deadline=$((SECONDS + ${2:-15}))
  while [ "$(page_label)" != "$1" ]; do
    if ((SECONDS >= deadline)); then echo "the page label is \"$(page_label)\", not $1" >&2; return 1; fi
    sleep 0.2
  done
}

# The text of the first shown child window of the class in the top-level
# window hwnd.
child_text() { # top-hwnd class
  eye_dump | awk -F'\t' -v top="$1" -v cls="$2" '
    { split($1, h, " ") } h[1] == "C" && h[3] == top && $1 ~ (" " cls "$") { print $2; exit }'
}

# The board as the screenshots compare it: the display less the tool bar at
# the right and Wine's tray window at the top left.
board_geometry=1180x970+0+50
# A screenshot of the board alone.
board_shot() { # name
  import -window root -crop "$board_geometry" +repage "$LESSON_OUT/$1.png"
}
# How many pixels two pictures of one size differ in.
pixels_differ() { # a.png b.png
  compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 | awk '{ print int($1) }'
}
# Waits until the board looks like the picture (at most `allowed` pixels
# apart): the board repaints a moment after a page is loaded.
wait_board_like() { # name of a board_shot, seconds
  local deadline=$((SECONDS + ${2:-10})) n
  while :; do
    board_shot now
    n=$(pixels_differ "$LESSON_OUT/$1.png" "$LESSON_OUT/now.png")
    if ((n <= 400)); then return 0; fi
    if ((SECONDS >= deadline)); then
      cp "$LESSON_OUT/now.png" "$LESSON_OUT/$1-differs.png"
      echo "the board differs from $1.png in $n pixels ($1-differs.png)" >&2; return 1
    fi
    sleep 0.3
  done
}
# A screenshot of the board once it has stopped changing (two shots alike).
board_settled() { # name
  local deadline=$((SECONDS + 10))
  board_shot "$1"
  while :; do
    sleep 0.3
    board_shot now
    (($(pixels_differ "$LESSON_OUT/$1.png" "$LESSON_OUT/now.png") <= 20)) && return 0
    mv "$LESSON_OUT/now.png" "$LESSON_OUT/$1.png"
    ((SECONDS < deadline)) || { echo "the board keeps changing" >&2; return 1; }
  done
}
# How many pixels of the display changed inside the rectangle between two
# screenshots.
changed_in() { # a.png b.png left top right bottom
  local g="$(($5 - $3))x$(($6 - $4))+$3+$4"
  convert "$1" -crop "$g" +repage "$LESSON_OUT/.a.png"
  convert "$2" -crop "$g" +repage "$LESSON_OUT/.b.png"
  pixels_differ "$LESSON_OUT/.a.png" "$LESSON_OUT/.b.png"
}
# How many pixels of a colour (dark, red, blue) lie inside the rectangle.
ink_pixels() { # png left top right bottom colour
  convert "$1" -crop "$(($4 - $2))x$(($5 - $3))+$2+$3" -depth 8 txt:- |
    awk -F'[(),]' -v c="$6" 'NR > 1 {
      r = $3; g = $4; b = $5
      if ((c == "dark" && r < 90 && g < 90 && b < 90) || (c == "red" && r > 180 && g < 90 && b < 90) ||
          (c == "blue" && b > 180 && r < 90 && g < 90)) n++ }
      END { print n + 0 }'
}
# The longest run of a colour's pixels down one column of the picture: the
# thickness of a line across it.
ink_run() { # png x top bottom colour
  convert "$1" -crop "1x$(($4 - $3))+$2+$3" -depth 8 txt:- |
    awk -F'[(),]' -v c="$5" 'NR > 1 {
      r = $3; g = $4; b = $5
      if ((c == "dark" && r < 90 && g < 90 && b < 90) || (c == "red" && r > 180 && g < 90 && b < 90) ||
          (c == "blue" && b > 180 && r < 90 && g < 90)) { if (++run > best) best = run } else run = 0 }
      END { print best + 0 }'
}
# Takes a screenshot of the display as it is now for a later changed_in.
snap() { import -window root "$LESSON_OUT/$1.png"; }

expect_changed() { # before after left top right bottom minimum what
  local n; n=$(changed_in "$LESSON_OUT/$1.png" "$LESSON_OUT/$2.png" "$3" "$4" "$5" "$6")
  echo "  $8: $n pixels changed"
  ((n >= $7)) || lesson_fail "$8: only $n pixels changed"
}

# Opens an extension group of the tool bar ("ファイル関連", "設定関連") and
# clicks a button in it; the group closes again.
group_button() { # group button
  click_button "$1" || return 1
  click_button "$2" || return 1
}
close_group() {
  if find_button "拡張ツールバーを閉じる" 1 2>/dev/null; then click "$BX" "$BY"; fi
}

# Puts a text on the clipboard and pastes it into the field with the focus:
# xdotool cannot type Japanese into Wine (its keys come out as other
# characters), a paste gives the exact text.
paste_text() { # text
  "$LESSON_WINE" "$LESSON_BIN/lesson_eye.exe" clip "$1" </dev/null || return 1
  key ctrl+v
}

# ---- the steps ------------------------------------------------------------

# The whiteboard shown, with the tool bar's whiteboard section.
on_whiteboard() {
  if ! find_button "ページ挿入" 1 2>/dev/null; then click_button "白板" || return 1; fi
  find_board && find_button "ページ挿入" 60
}

# Clicks the button of the text in the dialog (top-level hwnd).
dialog_button() { # hwnd text
  local found l t r b
  found="$(eye_dump | awk -F'\t' -v top="$1" -v text="$2" '
    { split($1, h, " ") } h[1] == "C" && h[3] == top && $2 == text { print h[4], h[5], h[6], h[7]; exit }')"
  [ -n "$found" ] || { echo "no button \"$2\" in the dialog" >&2; return 1; }
  read -r l t r b <<<"$found"
  click $(((l + r) / 2)) $(((t + b) / 2))
}
# Clicks into the first shown child of the class in the dialog.
dialog_field() { # hwnd class
  local found l t r b
  found="$(eye_dump | awk -F'\t' -v top="$1" -v cls="$2" '
    { split($1, h, " ") } h[1] == "C" && h[3] == top && $1 ~ (" " cls "$") { print h[4], h[5], h[6], h[7]; exit }')"
  [ -n "$found" ] || { echo "no $2 in the dialog" >&2; return 1; }
  read -r l t r b <<<"$found"
  click $(((l + r) / 2)) $(((t + b) / 2))
}

# The width button beside each pen shows the width the pen draws: of two
# pens whose lines differ by two pixels or more, the wider one has the
# thicker bar on its button; and pen 3's settings mark the width it draws.
# Measured on step2-strokes.png, where each pen drew a line from x 250 to
# 350 falling 20 to 30 pixels.
pen_widths_shown() {
  local pen drawn=() bar=() i j
  for pen in "1 135 dark" "2 240 red" "3 340 blue"; do
    set -- $pen
    drawn[$1]=$(ink_run "$LESSON_OUT/step2-strokes.png" 300 $(($2 - 30)) $(($2 + 30)) "$3")
    find_button "ペン$1の設定" 10 || return 1
    bar[$1]=$(ink_run "$LESSON_OUT/step2-strokes.png" "$BX" $((BY - 16)) $((BY + 16)) dark)
    echo "  pen $1 draws ${drawn[$1]} pixels wide; its width button's bar: ${bar[$1]} pixels"
  done
  for i in 1 2 3; do
    for j in 1 2 3; do
      if ((drawn[j] >= drawn[i] + 2 && bar[j] <= bar[i])); then
        lesson_fail "pen $j draws wider than pen $i, but its width button shows a bar no thicker (${bar[j]} <= ${bar[i]} pixels)"
      fi
    done
  done
  click_button "ペン3の設定" || return 1
  wait_window "#32770" "^ペンの設定$" 10 || return 1
  local dialog=$WIN id marked= widths=(1 2 3 4 5 10 15 20)
  # The width buttons are 1145 to 1152, for the widths in that order.
  for id in $("$LESSON_WINE" "$LESSON_BIN/lesson_eye.exe" checked "$dialog" </dev/null | tr -d '\r'); do
    if ((id >= 1145 && id <= 1152)); then marked=${widths[id - 1145]}; fi
  done
  shot step2-pen3-settings
  dialog_button "$dialog" "キャンセル" && window_gone "$dialog" 10 || return 1
  [ -n "$marked" ] || lesson_fail "pen 3's settings mark no width (step2-pen3-settings.png)"
  echo "  pen 3's settings mark the width $marked"
  # The step nearest to the drawn width, give or take the pixel that the
  # edges of a drawn line add or take.
  local d step near best found=
  for d in $((drawn[3] - 1)) "${drawn[3]}" $((drawn[3] + 1)); do
    near=; best=
    for step in "${widths[@]}"; do
      if [ -z "$best" ] || (((step - d) * (step - d) < best)); then best=$(((step - d) * (step - d))); near=$step; fi
    done
    [ "$near" = "$marked" ] && found=1
  done
  [ -n "$found" ] || lesson_fail "pen 3's settings mark the width $marked, but it draws ${drawn[3]} pixels wide"
}

# The factory backgrounds are listed from the all-users data folder of the
# lesson's prefix, which lies apart from the programs as a user's own does.
backgrounds_listed() {
  group_button "ファイル関連" "一覧から背景イメージを開く" || return 1
  wait_window "#32770" "^ファイルを開く$" 10 || return 1
  local dialog=$WIN texts deadline=$((SECONDS + 30))
  while :; do
    texts="$(eye_dump | awk -F'\t' -v top="$dialog" '{ split($1, h, " ") } h[1] == "C" && h[3] == top { print $2 }')"
    if grep -q "画像ファイルがありません" <<<"$texts"; then
      shot step2-backgrounds
      lesson_fail "the background list says 画像ファイルがありません (step2-backgrounds.png)"
    fi
    grep -qE '^- 1/[0-9]+ -$' <<<"$texts" && break
    if ((SECONDS >= deadline)); then
      shot step2-backgrounds
      lesson_fail "the background list shows no page of pictures (step2-backgrounds.png)"
    fi
    sleep 0.3
  done
  echo "  backgrounds listed: page $(grep -E '^- 1/[0-9]+ -$' <<<"$texts")"
  shot step2-backgrounds
  dialog_button "$dialog" "キャンセル" && window_gone "$dialog" 10 || return 1
  close_group
}

lesson_step1() {
  vx_start || return 1
  # The factory tool bar of the transparent sheet, in the screen's corner.
  local b
  for b in "マウス" "ペン1の設定" "消しゴム" "虫めがね" "白板" "終了" "ファイル関連" "Office関連" "設定関連"; do
    find_button "$b" 60 || lesson_fail "the factory tool bar has no \"$b\""
  done
  wait_window VextrumToolbarClass "" 60
  echo "  tool bar at $WIN_L,$WIN_T-$WIN_R,$WIN_B"
  ((WIN_T == 0 && WIN_R == 1280)) || lesson_fail "the tool bar is not at the top right corner"
  # Each group button shows a face of its own at the buttons' full size.
  local g n=0 l t r b above=
  for g in "ファイル関連" "Office関連" "設定関連"; do
    n=$((n + 1))
    read -r _ _ l t r b <<<"$(eye_find C - "$g" 1)"
    echo "  group button $g: $((r - l)) x $((b - t))"
    # A strip of the tool bar between two faces, so each reads as a button.
    if [ -n "$above" ] && ((t < above + 2)); then
      lesson_fail "the group button \"$g\" touches the one above it (no edge between them)"
    fi
    above=$b
    ((b - t >= 30)) || lesson_fail "the group button \"$g\" is only $((b - t)) pixels high"
    import -window root -crop "$((r - l))x$((b - t))+$l+$t" +repage "$LESSON_OUT/group$n.png"
    (($(convert "$LESSON_OUT/group$n.png" -format %k info:) >= 3)) ||
      lesson_fail "the group button \"$g\" shows no picture"
  done
  # Faces that tell the groups apart at a glance: any two differ in a fifth
  # of their pixels or more (one digit on a shared picture differs in about
  # a tenth).
  local area=$(((r - l) * (b - t))) pair d
  for pair in "1 2" "2 3" "1 3"; do
    set -- $pair
    d=$(pixels_differ "$LESSON_OUT/group$1.png" "$LESSON_OUT/group$2.png")
    echo "  group faces $1 and $2 differ in $d of $area pixels"
    ((d * 5 >= area)) || lesson_fail "the group buttons $1 and $2 show nearly the same face ($d of $area pixels differ)"
  done
  # A button's name comes up as its tip while the pointer rests on it.
  find_button "白板" || return 1
  xdotool mousemove $((BX - 3)) $((BY - 3)); sleep 0.1; xdotool mousemove "$BX" "$BY"
  wait_window tooltips_class32 "^白板$" 15 || lesson_fail "no tip \"白板\" came up over the whiteboard button"
  echo "  tip \"白板\" shown"
  click_button "白板"
  find_board || lesson_fail "the whiteboard did not show"
  echo "  whiteboard at $BOARD_L,$BOARD_T-$BOARD_R,$BOARD_B"
  find_button "ページ挿入" 10 || lesson_fail "the tool bar did not switch to the whiteboard's buttons"
  wait_page "1/1"
}

lesson_step2() {
  # One stroke with each of the three factory pens (the pen buttons, first
  # to third, whose tips are ペン1 to ペン3): black, red and blue.
  find_button "ペン" 20 1 && click "$BX" "$BY" || return 1
  snap step2-empty
  stroke 250 150 350 120 450 170 550 130 650 160
  find_button "ペン" 20 2 && click "$BX" "$BY" || return 1
  stroke 250 250 350 230 450 280 550 240 650 270
  find_button "ペン" 20 3 && click "$BX" "$BY" || return 1
  stroke 250 350 350 330 450 380 550 340 650 370
  snap step2-strokes
  expect_changed step2-empty step2-strokes 250 100 660 190 150 "stroke 1"
  expect_changed step2-empty step2-strokes 250 210 660 290 150 "stroke 2"
  expect_changed step2-empty step2-strokes 250 310 660 390 150 "stroke 3"
  local pen ink
  for pen in "1 150 dark" "2 250 red" "3 350 blue"; do
    set -- $pen
    ink=$(ink_pixels "$LESSON_OUT/step2-strokes.png" 250 $(($2 - 40)) 660 $(($2 + 40)) "$3")
    echo "  pen $1: $ink $3 pixels"
    ((ink >= 100)) || lesson_fail "pen $1 does not draw $3 ($ink pixels)"
  done
  pen_widths_shown || return 1

  # The figure tool on rectangles, chosen in the shape settings (which
  # start the figure tool with the shape).
  local dialog
  group_button "設定関連" "図形の設定" || return 1
  wait_window "#32770" "^図形の設定$" 10 || return 1
  dialog=$WIN
  dialog_button "$dialog" "四角" && dialog_button "$dialog" "OK" || return 1
  window_gone "$dialog" 10 || return 1
  drag 600 550 900 750
  close_group
  snap step2-figure
  expect_changed step2-strokes step2-figure 590 540 910 760 400 "rectangle"
  # A rectangle, not an ellipse or a line: its four corners are drawn.
  local corner
  for corner in "600 550" "900 550" "600 750" "900 750"; do
    set -- $corner
    expect_changed step2-strokes step2-figure $(($1 - 5)) $(($2 - 5)) $(($1 + 5)) $(($2 + 5)) 5 "corner $1,$2"
  done

  # A text typed into the text tool's dialog, placed where it is clicked.
  click_button "テキスト" || return 1
  wait_window "#32770" "^テキスト$" 10 || return 1
  dialog=$WIN
  dialog_field "$dialog" Edit || return 1
  xdotool type --delay 50 "Lesson one"
  sleep 0.3
  [ "$(child_text "$dialog" Edit)" = "Lesson one" ] || lesson_fail "the text field holds \"$(child_text "$dialog" Edit)\""
  dialog_button "$dialog" "OK" && window_gone "$dialog" 10 || return 1
  glide_and_click 0 0 "800 200" "850 230" "900 250"
  snap step2-text
  expect_changed step2-figure step2-text 840 220 960 280 100 "text"

  backgrounds_listed || return 1

  # A picture opened through the picture dialog; it lands at the page's
  # corner, selected. A click on the empty board deselects it.
  group_button "ファイル関連" "イメージファイルを開く" || return 1
  wait_window "#32770" "^ファイルを開く$" 10 || return 1
  dialog=$WIN
  dialog_field "$dialog" Edit || return 1
  paste_text 'C:\ProgramData\Korvanet\Vextrum\Picture\りんご.png' || lesson_fail "the path could not be put on the clipboard"
  shot step2-picture-dialog
  key Return
  window_gone "$dialog" 10 || return 1
  # The picture shows once the board is clicked (the selection tool is on).
  click 1000 900
  local red deadline=$((SECONDS + 10))
  while snap step2-picture && red=$(red_pixels "$LESSON_OUT/step2-picture.png" 100 110 60) && ((red < 1000)); do
    ((SECONDS < deadline)) || lesson_fail "the picture does not show at the page's corner ($red red pixels)"
    sleep 0.3
  done
  echo "  picture: $red red pixels"
  close_group
  board_shot step2-board
}

lesson_step3() {
  click_button "元に戻す" || return 1
  local red deadline=$((SECONDS + 10))
  while snap now && red=$(red_pixels "$LESSON_OUT/now.png" 100 110 60) && ((red > 50)); do
    ((SECONDS < deadline)) || lesson_fail "undo left the picture ($red red pixels)"
    sleep 0.3
  done
  echo "  undo took the picture away"
  shot step3-undone
  click_button "やり直し" || return 1
  wait_board_like step2-board 10 || lesson_fail "redo did not bring the picture back"
  echo "  redo brought it back"
}

lesson_step4() {
  board_shot page1-drawn
  # The next page after the last one is a new page. ("ページ挿入" asks
  # where to insert, in a dialog this build does not have yet.)
  click_button "ページ送り" || return 1
  wait_page "2/2" || return 1
  click_button "ペン" || return 1
  snap step4-new-page
  stroke 300 500 400 400 500 600 600 400 700 600 800 400
  snap step4-stroke
  expect_changed step4-new-page step4-stroke 290 390 810 610 300 "stroke on page 2"
  # Page 2 holds only its stroke: the first page's picture is not on it.
  (($(red_pixels "$LESSON_OUT/step4-stroke.png" 100 110 60) < 50)) || lesson_fail "page 2 shows page 1's picture"
  click_button "ページ戻し" || return 1
  wait_page "1/2" || return 1
  wait_board_like page1-drawn 10 || lesson_fail "page 1 did not come back as it was"
  # The pages as the program draws them from its page files (ink drawn
  # live differs from it in a few edge pixels): what step 6 compares with.
  board_settled page1
  click_button "ページ送り" && wait_page "2/2" || return 1
  board_settled page2
  snap step4-page2
  expect_changed step4-new-page step4-page2 290 390 810 610 300 "page 2 drawn again"
  click_button "ページ戻し" && wait_page "1/2" || return 1
  wait_board_like page1 10
}

# The Windows path of a file in the output folder.
win_path() { echo "Z:$(echo "$LESSON_OUT/$1" | tr / '\\')"; }
# A Japanese file name: typed through a paste (see paste_text).
LESSON_DOC="授業ノート.vtm"

lesson_step5() {
  group_button "ファイル関連" "Vextrumファイルで保存" || return 1
  wait_window "#32770" "^ファイルの保存$" 10 || return 1
  local dialog=$WIN
  # The name field comes with a name made from the date: replaced by the
  # document's whole path.
  dialog_field "$dialog" Edit || return 1
  key End shift+Home
  paste_text "$(win_path "$LESSON_DOC")" || lesson_fail "the name could not be put on the clipboard"
  [ "$(child_text "$dialog" Edit)" = "$(win_path "$LESSON_DOC")" ] ||
    lesson_fail "the name field holds \"$(child_text "$dialog" Edit)\""
  key Return
  window_gone "$dialog" 10 || return 1
  wait_for "$LESSON_OUT/$LESSON_DOC" 20 || lesson_fail "no document $LESSON_DOC written"
  close_group
  echo "  saved: $(stat -c %s "$LESSON_OUT/$LESSON_DOC") bytes in $LESSON_OUT/$LESSON_DOC"
  click_button "終了" || return 1
  wait_window "#32770" "^終了の確認$" 10 || return 1
  dialog_button "$WIN" "OK" || return 1
  vx_ended 30
}

lesson_step6() {
  vx_start "$(win_path "$LESSON_DOC")" || return 1
  on_whiteboard || lesson_fail "the document did not open on the whiteboard"
  wait_page "1/2" || return 1
  wait_board_like page1 10 || lesson_fail "page 1 of the document is not as it was drawn"
  click_button "ページ送り" || return 1
  wait_page "2/2" || return 1
  wait_board_like page2 10 || lesson_fail "page 2 of the document is not as it was drawn"
  click_button "ページ戻し" || return 1
  wait_page "1/2" || return 1
  wait_board_like page1 10 || return 1
  # The same document opened through the file menu, from its second page:
  # the label shows its first page of two at once.
  click_button "ページ送り" || return 1
  wait_page "2/2" || return 1
  group_button "ファイル関連" "Vextrumファイルを開く" || return 1
  wait_window "#32770" "^ファイルを開く$" 10 || return 1
  local dialog=$WIN
  dialog_field "$dialog" Edit || return 1
  paste_text "$(win_path "$LESSON_DOC")" || lesson_fail "the name could not be put on the clipboard"
  key Return
  window_gone "$dialog" 10 || return 1
  close_group
  wait_page "1/2" || lesson_fail "after the file menu's open the label reads \"$(page_label)\""
  wait_board_like page1 10
}

# The restore question of a start after an abnormal end; sets WIN.
restore_question() { # seconds
  local found deadline=$((SECONDS + $1))
  while :; do
    found="$(eye_find C Static "バックアップデータが存在します" 0)"
    if [ -n "$found" ]; then read -r _ WIN _ <<<"$found"; return 0; fi
    if ((SECONDS >= deadline)); then echo "no restore question" >&2; return 1; fi
    sleep 0.2
  done
}

lesson_step7() {
  click_button "ペン" || return 1
  snap step7-before
  stroke 300 850 400 800 500 900 600 800 700 900 800 820
  snap step7-stroke
  expect_changed step7-before step7-stroke 290 790 810 910 300 "stroke before the kill"
  # A page turn writes the page the user leaves into the work folder.
  click_button "ページ送り" && wait_page "2/2" || return 1
  click_button "ページ戻し" && wait_page "1/2" || return 1
  board_shot before-kill
  local n; n=$(pixels_differ "$LESSON_OUT/page1.png" "$LESSON_OUT/before-kill.png")
  ((n > 300)) || lesson_fail "the new stroke is not on page 1 after the page turns"
  # In the middle of the next stroke the process is ended from outside.
  xdotool mousemove 300 700; sleep 0.1; xdotool mousedown 1
  local x
  for x in 350 400 450 500; do xdotool mousemove "$x" 720; sleep 0.05; done
  echo "  ending Vextrum.exe ($LESSON_PID) from outside in the middle of a stroke"
  # (disowned first: the shell would report the kill as a fault of its own)
  disown "$LESSON_PID" 2>/dev/null
  kill -KILL "$LESSON_PID"
  xdotool mouseup 1
  vx_ended 20 || return 1
  wait_gone_toolbar || return 1
  shot step7-killed

  vx_launch
  restore_question 60 || lesson_fail "the next start did not ask to restore"
  shot step7-question
  dialog_button "$WIN" "OK" || return 1
  vx_wait_toolbar || return 1
  on_whiteboard || return 1
  wait_page "1/2" || return 1
  wait_board_like before-kill 10 || lesson_fail "the restored page is not the page before the kill"
}

# Waits until no tool bar of an ended program is left on the display.
wait_gone_toolbar() {
  local deadline=$((SECONDS + 20))
  while [ -n "$(eye_find T VextrumToolbarClass "" 0)" ]; do
    if ((SECONDS >= deadline)); then echo "the ended program's tool bar stays" >&2; return 1; fi
    sleep 0.2
  done
}

# ---- the run -------------------------------------------------------------

lesson_end() {
  local rc=$?
  if [ "$LESSON_STEP" != done ]; then
    shot "step$LESSON_STEP-failed"
    echo "lesson: step $LESSON_STEP failed; its screenshot: $LESSON_OUT/step$LESSON_STEP-failed.png" >&2
    echo "lesson: $LESSON_PASSED passed, 1 failed"
    rc=1
  else
    echo "lesson: $LESSON_PASSED passed, 0 failed"
  fi
  # A role call that no window answered is a fault even when every step
  # passed; methods a window still lacks are listed.
  if [ -f "$LESSON_LOG" ]; then
    tail -c +"$LESSON_LOG_FROM" "$LESSON_LOG" > "$LESSON_OUT/Vextrum.LOG"
    if grep -a "not built yet" "$LESSON_OUT/Vextrum.LOG" >&2; then :; fi
    if grep -a "missing link" "$LESSON_OUT/Vextrum.LOG" >&2; then
      echo "lesson: the program's error log names missing links (above)" >&2
      rc=1
    fi
  fi
  if [ -n "$LESSON_PID" ]; then kill -KILL "$LESSON_PID" 2>/dev/null; wait "$LESSON_PID" 2>/dev/null; fi
  if declare -F lesson_outputs_stop >/dev/null; then lesson_outputs_stop; fi
  rm -f "$LESSON_OUT/.a.png" "$LESSON_OUT/.b.png" "$LESSON_OUT/now.png"
  exit $rc
}
trap lesson_end EXIT

run_step() { # n title
  LESSON_STEP=$1
  local start=$SECONDS
  echo "step $1: $2"
  "lesson_step$1" || lesson_fail "step $1 did not finish"
  shot "step$1"
  echo "step $1 passed ($((SECONDS - start)) s)"
  LESSON_PASSED=$((LESSON_PASSED + 1))
}

# Steps 8 to 10, when they are there; their set-up (a PDF printer) comes
# before the first program starts.
if ((LESSON_LAST_STEP >= 8)) && [ -f "$here/lesson_outputs.sh" ]; then
  source "$here/lesson_outputs.sh"
  if declare -F lesson_outputs_start >/dev/null; then
    lesson_outputs_start || lesson_fail "the set-up of steps 8 to 10 failed"
  fi
fi

titles=("" "start; the whiteboard button" "pen strokes, a rectangle, a text and a picture" "undo and redo"
        "a new page with a stroke, back to page 1" "saved under a Japanese name, closed"
        "the document opened from the command line" "ended in the middle of a stroke, restored")
for n in 1 2 3 4 5 6 7; do
  if ((n <= LESSON_LAST_STEP)); then run_step $n "${titles[$n]}"; fi
done
for n in 8 9 10; do
  if ((n <= LESSON_LAST_STEP)) && declare -F "lesson_step$n" >/dev/null; then
    case $n in 8) t="print and PDF export" ;; 9) t="sticky notes" ;; *) t="screen recording" ;; esac
    run_step $n "$t"
  fi
done
LESSON_STEP=done
