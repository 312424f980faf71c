#!/bin/bash
# The magnifier of the running Vextrum.exe follows the real mouse over the
# whiteboard and shows the line under it twice as thick; zoom-in by a dragged
# rectangle brings up the zoom label in the board's lower right.
#   magnifier.sh <MagnifierProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/probe_run.sh" "$@"

# Pixels of a column (x, y0..y0+h-1) of a screenshot that are not the
# background colour bg (hex, as txt: writes it).
ink_rows() { # file x y0 h bg
  convert "$1" -crop "1x$4+$2+$3" -depth 8 txt:- | awk -v bg="$5" 'NR > 1 && $3 != bg { n++ } END { print n + 0 }'
}
pixel() { # file x y: the hex colour
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | awk 'NR == 2 { print $3 }'
}
drag() { # x0 y0 x1 y1 in board pixels
  xdotool mousemove $((left + $1)) $((top + $2)); sleep 0.2
  xdotool mousedown 1
  for i in 1 2 3 4; do
    sleep 0.05
    xdotool mousemove $((left + $1 + ($3 - $1) * i / 4)) $((top + $2 + ($4 - $2) * i / 4))
  done
  sleep 0.2
  xdotool mouseup 1
}

start_probe drawn held released zoomed after

wait_for "$work/ready" 90
read -r left top <"$work/ready"
sleep 0.5
# A red line of 6 px along board row 300.
drag 200 300 600 300
sleep 0.5
import -window root "$work/line.png" 2>/dev/null
touch "$work/drawn"

wait_for "$work/glass-ready" 30
sleep 0.3
xdotool mousemove $((left + 400)) $((top + 300)); sleep 0.2
xdotool mousedown 1; sleep 0.1
xdotool mousemove $((left + 410)) $((top + 300)); sleep 0.1
xdotool mousemove $((left + 420)) $((top + 300)); sleep 0.5
touch "$work/held"
wait_for "$work/measured" 30
import -window root "$work/magnifier.png" 2>/dev/null && echo "screenshot of the magnifier: $work/magnifier.png"
xdotool mouseup 1
sleep 0.3
touch "$work/released"

read -r gl gt gr gb shown <"$work/glass"
[ "$shown" = 1 ] || { echo "no glass window was shown" >&2; exit 1; }
[ $((gr - gl)) = 200 ] && [ $((gb - gt)) = 100 ] || { echo "the glass is $((gr - gl)) x $((gb - gt))" >&2; exit 1; }
cx=$((left + 420)); cy=$((top + 300))
[ $((gl + 100)) = $cx ] && [ $((gt + 50)) = $cy ] || { echo "the glass at $gl,$gt is not centred on $cx,$cy" >&2; exit 1; }
# The background from a spot nothing covers (the system tray window of the
# sticky-note program's icon lies at the top left, the tool bar at the right).
bg=$(pixel "$work/line.png" $((left + 20)) $((top + 600)))
# The line's thickness on the board (left of the glass) and in the glass,
# whose frame rows at the top and bottom are left out.
board_rows=$(ink_rows "$work/magnifier.png" $((left + 250)) $((top + 250)) 100 "$bg")
glass_rows=$(ink_rows "$work/magnifier.png" $((gl + 60)) $((gt + 5)) 90 "$bg")
echo "line: $board_rows rows on the board, $glass_rows in the glass"
[ "$board_rows" -ge 4 ] || { echo "the line is not on the board" >&2; exit 1; }
[ $((glass_rows - 2 * board_rows)) -le 2 ] && [ $((2 * board_rows - glass_rows)) -le 2 ] ||
  { echo "the glass does not show the line twice as thick" >&2; exit 1; }

wait_for "$work/zoom-ready" 30
import -window root "$work/before-zoom.png" 2>/dev/null
drag 300 200 700 500
sleep 0.8
import -window root "$work/zoomed.png" 2>/dev/null && echo "screenshot after zoom-in: $work/zoomed.png"
touch "$work/zoomed" "$work/after"
wait_probe
cat "$work/result.txt"
grep -q '^hidden 1' "$work/result.txt" || { echo "the glass stayed after the release" >&2; exit 1; }

# The lower right quarter of the board held nothing before; the label shows
# there now.
bw=$(identify -format '%w' "$work/zoomed.png"); bh=$(identify -format '%h' "$work/zoomed.png")
qw=$(((bw - left) / 2)); qh=$(((bh - top) / 2))
for shot in before-zoom zoomed; do
  convert "$work/$shot.png" -crop "${qw}x${qh}+$((left + qw))+$((top + qh))" +repage "$work/$shot-quarter.png"
done
changed=$(compare -metric AE "$work/before-zoom-quarter.png" "$work/zoomed-quarter.png" null: 2>&1 || true)
echo "zoom label: $changed pixels changed in the lower right"
[ "${changed%%.*}" -gt 20 ] || { echo "no zoom label after zoom-in" >&2; exit 1; }
echo "magnifier and zoom-in: ok"
