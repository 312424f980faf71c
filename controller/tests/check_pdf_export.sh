#!/bin/bash
# The PDFs of the figure export and the picture export, read by a real PDF
# reader (poppler): pages and page size, document information, the text of a
# text figure, one picture per page of the asked size, 256 pages at most; and
# the PDF that command 396 wrote in the running Vextrum.exe.
# The test programs test_controller_pdf and test_controller_pdf_program
# leave them in the folder given (ctest runs them first).
#   check_pdf_export.sh <folder>
set -euo pipefail
work="$1"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_line() { # text, pattern
  grep -qE "$2" <<<"$1" || fail "expected /$2/ in:
$1"
}
for f in figures.pdf pictures.pdf long.pdf program.pdf; do
  [ -f "$work/$f" ] || { echo "no $f written" >&2; exit 1; }
done

# Figures: one page per board page but the empty last one, the drawing
# area's size, the document information, the text figure's text on page 1.
info="$(pdfinfo "$work/figures.pdf" 2>"$work/pdfinfo.err")"
[ -s "$work/pdfinfo.err" ] && fail "pdfinfo complained: $(cat "$work/pdfinfo.err")"
expect_line "$info" '^Pages: +2$'
expect_line "$info" '^Page size: +640 x 480 pts'
expect_line "$info" '^Title: +Vextrumﾌﾟﾛ$'
expect_line "$info" '^Creator: +Vextrum$'
page1="$(pdftotext -f 1 -l 1 "$work/figures.pdf" - 2>/dev/null)"
expect_line "$page1" 'Vextrum PDF export'
page2="$(pdftotext -f 2 -l 2 "$work/figures.pdf" - 2>/dev/null)"
grep -q '[^[:space:]]' <<<"$page2" && fail "page 2 holds text: $page2"

# Pictures: one image per page, each the asked 320 x 240.
info="$(pdfinfo "$work/pictures.pdf" 2>/dev/null)"
expect_line "$info" '^Pages: +3$'
images="$(pdfimages -list "$work/pictures.pdf" 2>/dev/null | awk 'NR > 2')"
[ "$(wc -l <<<"$images")" -eq 3 ] || fail "expected 3 images, got:
$images"
for page in 1 2 3; do
  expect_line "$images" "^ +$page +[0-9]+ +image +320 +240 "
done

# A document beyond 256 pages: its first 256.
expect_line "$(pdfinfo "$work/long.pdf" 2>/dev/null)" '^Pages: +256$'

# The running program's PDF: one page of the board's size, read without
# complaint by both readers.
info="$(pdfinfo "$work/program.pdf" 2>"$work/program.err")" || fail "pdfinfo cannot read program.pdf"
[ -s "$work/program.err" ] && fail "pdfinfo complained: $(cat "$work/program.err")"
expect_line "$info" '^Pages: +1$'
expect_line "$info" '^Creator: +Vextrum$'
pdftotext "$work/program.pdf" - >/dev/null 2>"$work/program-text.err" || fail "pdftotext cannot read program.pdf"
[ -s "$work/program-text.err" ] && fail "pdftotext complained: $(cat "$work/program-text.err")"

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "PDF export: every check passed"
