#!/bin/bash
# Over the running Vextrum.exe on the whiteboard: the pointer over the board is
# the current pen's; a question of the program (the recognising pen's cross
# drawn over ink asks whether to clear everything) comes up above the board,
# which takes no input meanwhile, and after its Cancel button is clicked the
# board is on top and takes input again.
#   dialog_cursor.sh <DialogCursorProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/probe_run.sh" "$@"

start_probe hovered clicked dialog

wait_for "$work/ready" 90
read -r left top right bottom <"$work/ready"
cx=$(((left + right) / 2)); cy=$(((top + bottom) / 2))
# The pointer first rests away from the board, then moves over it.
xdotool mousemove "$((cx - 40))" "$((cy - 40))"; sleep 0.3
xdotool mousemove "$cx" "$cy"; sleep 0.8
python3 "$here/pointer_image.py" "$work/pointer.pam" >"$work/pointer.txt"
convert "$work/pointer.pam" "$work/pointer.png" 2>/dev/null && echo "pointer over the board: $work/pointer.png"

drag() { # x0 y0 x1 y1 in board coordinates, in ten steps
  xdotool mousemove $((left + $1)) $((top + $2)); sleep 0.1
  xdotool mousedown 1
  for i in $(seq 1 10); do
    sleep 0.03
    xdotool mousemove $((left + $1 + ($3 - $1) * i / 10)) $((top + $2 + ($4 - $2) * i / 10))
  done
  sleep 0.1; xdotool mouseup 1
}
w=$((right - left)); h=$((bottom - top))
# Ink with the pen, then the cross with the recognising pen over most of the board.
drag $((w / 3)) $((h / 2)) $((w * 2 / 3)) $((h / 2))
touch "$work/hovered"
wait_for "$work/recognising" 30
drag $((w / 5)) $((h / 5)) $((w * 4 / 5)) $((h * 4 / 5))
drag $((w * 4 / 5)) $((h / 5)) $((w / 5)) $((h * 4 / 5))

check_pointer() {
# The same shape (at most 2 % of its pixels differ) and hot spot as the
# pen's pointer in the program's resources.
awk 'NR == FNR { if (FNR == 1) { ex = $1; ey = $2 } else e[FNR] = $0; next }
     FNR == 1 { if ($1 != ex || $2 != ey) { print "hot spot " $1 "," $2 ", expected " ex "," ey > "/dev/stderr"; bad = 1 }
                if ($3 != 32 || $4 != 32) { print "pointer of " $3 "x" $4 > "/dev/stderr"; bad = 1 }; next }
     { for (i = 1; i <= 32; i++) { if (substr($0, i, 1) != substr(e[FNR], i, 1)) diff++; if (substr(e[FNR], i, 1) == "1") set++ } }
     END { print "pointer pixels that differ: " diff + 0 " of 1024 (the pen pointer covers " set + 0 ")"
           if (bad || set < 20 || diff > 20) exit 1 }' "$work/expected.txt" "$work/pointer.txt"
}

check_pointer
wait_for "$work/dialog" 60
sleep 0.3; read -r bx by <"$work/dialog"
import -window root "$work/dialog-over-board.png" 2>/dev/null && echo "dialog over the board: $work/dialog-over-board.png"
xdotool mousemove "$bx" "$by"; sleep 0.3
xdotool click 1
sleep 0.5
touch "$work/clicked"
import -window root "$work/after-dialog.png" 2>/dev/null && echo "after the dialog: $work/after-dialog.png"
wait_probe
echo "dialog and pointer over the board: ok"
