#!/bin/bash
# The PDF exports' benchmark under Wine, then img2pdf (Debian package
# "img2pdf") joining the same 1920x1080 page pictures natively, the best of
# three, beside the export's own join. Arguments: [pages].
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
pages="${1:-100}"
tree="${VX_BENCH_TREE:-bench-pdf}" # a 64-bit tree of its own unless told
folder="$root/build/dev-$tree-x86_64/pdf-bench"
rm -rf "$folder"; mkdir -p "$folder"
"$root/model/bench/run-bench.sh" "$tree" bench_pdf_export "$pages" "Z:$(echo "$folder" | tr / '\\')"
command -v img2pdf >/dev/null || { echo "img2pdf is not installed (scripts/install-deps.sh)"; exit 1; }
best=""
for round in 1 2 3; do
  start=$(date +%s%N)
  img2pdf "$folder"/jpegs/*.jpg -o "$folder/img2pdf.pdf"
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "join of $pages pictures at 1920x1080 (img2pdf): $best ms (best of 3)"
