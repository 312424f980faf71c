#!/bin/bash
# A stroke copied in the running program is on the clipboard in the private
# format; a paste puts the copy beside the original; a block without head put
# on the clipboard by another program and announced with WM_ANN_NOTE_PASTE
# lands on the page where its records say. The probe drives it all through
# window messages and the clipboard and checks the page file.
#   clipboard_paste.sh <ClipboardProbe.exe> <wine-run.sh> <work folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/probe_run.sh" "$@"

start_probe
wait_probe
echo "strokes read back:"; cat "$work/strokes.txt"
echo "clipboard paste: ok"
