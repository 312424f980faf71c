#!/bin/bash
# The PDFs written through VextrumPdf.dll and Quenmar.dll are read by a real
# PDF reader (poppler): page count and size, document information, the text
# of text elements, the colours of drawn figures, one picture per page with
# the JPEG data unchanged.
#   check_pdf_samples.sh <standin_pdf_samples.exe> <wine-run.sh> <work folder>
set -euo pipefail
samples="$1"; wine_run="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
winwork="Z:$(echo "$work" | tr / '\\')"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

(cd "$(dirname "$samples")" && "$wine_run" "$samples" "$winwork" </dev/null) || fail "the sample writer reported errors"
[ -f "$work/figures.pdf" ] && [ -f "$work/pictures.pdf" ] || { echo "no PDFs written" >&2; exit 1; }

expect_line() { # text, pattern
  grep -qE "$2" <<<"$1" || fail "expected /$2/ in:
$1"
}

# Figures: a reader finds no syntax error (it would quietly repair a broken
# cross-reference table, so any complaint counts).
info="$(pdfinfo "$work/figures.pdf" 2>"$work/pdfinfo.err")"
[ -s "$work/pdfinfo.err" ] && fail "pdfinfo complained: $(cat "$work/pdfinfo.err")"
expect_line "$info" '^Pages: +2$'
expect_line "$info" '^Page size: +640 x 480 pts'
expect_line "$info" '^Title: +Vextrumﾌﾟﾛ$'
expect_line "$info" '^Subject: +2\.0$'
expect_line "$info" '^Creator: +Vextrum$'

page1="$(pdftotext -f 1 -l 1 "$work/figures.pdf" - 2>/dev/null)"
expect_line "$page1" 'Vextrum PDF sample'
expect_line "$page1" '日本語のテキスト'
page2="$(pdftotext -f 2 -l 2 "$work/figures.pdf" - 2>/dev/null)"
expect_line "$page2" 'Second page'
grep -q 'Vextrum PDF sample' <<<"$page2" && fail "page 1 text on page 2"

# Colours at 72 dpi: one pixel per PDF unit, y counted from the top.
pdftoppm -r 72 -f 1 -l 1 -png "$work/figures.pdf" "$work/page" 2>/dev/null
png="$(ls "$work"/page*.png | head -1)"
pixel() { # x y -> "r g b"
  convert "$png" -format "%[fx:int(255*p{$1,$2}.r+0.5)] %[fx:int(255*p{$1,$2}.g+0.5)] %[fx:int(255*p{$1,$2}.b+0.5)]\n" info:
}
expect_color() { # x y r g b what
  local r g b
  read -r r g b <<<"$(pixel "$1" "$2")"
  local d=0 have want
  for have_want in "$r:$3" "$g:$4" "$b:$5"; do
    have=${have_want%%:*}; want=${have_want##*:}
    d=$((d > (have - want) * (have - want) ? d : (have - want) * (have - want)))
  done
  # Edges are blended by the renderer: allow a little either way.
  [ "$d" -le $((24 * 24)) ] || fail "$6 at ($1,$2): rgb($r,$g,$b), expected about rgb($3,$4,$5)"
}
expect_color 120 90 255 0 0 "inside of the filled rectangle"
expect_color 40 90 0 0 255 "outline of the filled rectangle"
expect_color 120 230 255 255 255 "inside of the outlined rectangle"
expect_color 479 90 0 128 0 "outline of the ellipse"
expect_color 400 90 255 255 255 "inside of the ellipse"
expect_color 400 280 255 255 0 "inside of the filled ellipse"
expect_color 170 330 0 200 200 "the line"
expect_color 600 450 255 255 255 "empty page area"

# Pictures: one page per JPEG, the page the picture's size, the data unchanged.
info="$(pdfinfo -f 1 -l 3 "$work/pictures.pdf" 2>"$work/pdfinfo2.err")"
[ -s "$work/pdfinfo2.err" ] && fail "pdfinfo complained: $(cat "$work/pdfinfo2.err")"
expect_line "$info" '^Pages: +3$'
expect_line "$info" '^Page +1 size: +320 x 240 pts'
expect_line "$info" '^Page +2 size: +200 x 300 pts'
expect_line "$info" '^Page +3 size: +640 x 480 pts'
list="$(pdfimages -list "$work/pictures.pdf")"
[ "$(tail -n +3 <<<"$list" | wc -l)" -eq 3 ] || fail "expected 3 images:
$list"
expect_line "$list" "^ +1 +0 +image +320 +240 +rgb +3 +8 +jpeg "
expect_line "$list" "^ +2 +1 +image +200 +300 +rgb +3 +8 +jpeg "
expect_line "$list" "^ +3 +2 +image +640 +480 +rgb +3 +8 +jpeg "
pdfimages -j "$work/pictures.pdf" "$work/img"
for i in 0 1 2; do
  cmp -s "$work/img-00$i.jpg" "$work/000$((i + 1)).jpg" || fail "picture $((i + 1)) was not embedded unchanged"
done

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed" >&2; exit 1; fi
echo "PDF samples: ok"
