#!/bin/bash
# Printing into a PDF printer that Wine sees (scripts/pdf-printer.sh: a
# cups-pdf queue whose PDFs land in the build tree, cupsd started when none
# runs): runs the printer cases of the print test, reads their PDFs with
# poppler, removes the queue. Exits 77 (skipped) only where a PDF printer
# cannot be had here.
#   check_print_pdf.sh <test_controller_print.exe> <wine-run.sh> <work folder>
set -uo pipefail
tests="$1"; wine_run="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"; work="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../../scripts/pdf-printer.sh"

for tool in pdfinfo pdftoppm pdfimages python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing: run scripts/install-deps.sh" >&2; exit 77; }
done
rm -rf "$work"; mkdir -p "$work/pdf"
trap vx_pdf_printer_stop EXIT
vx_pdf_printer_start "$work/out" || { echo "SKIP: no PDF printer" >&2; exit 77; }

winpath() { echo "Z:$(echo "$1" | tr / '\\')"; }
failures=0
(cd "$(dirname "$tests")" &&
  VX_PRINT_OUT="$(winpath "$work/out")" VX_PRINT_PDF="$(winpath "$work/pdf")" \
    "$wine_run" "$(basename "$tests")" --gtest_filter="${VX_PRINT_FILTER:-PdfPrinter*}" </dev/null) ||
  failures=$((failures + 1))

# The PDFs the cases left, read by poppler.
python3 "$here/check_print_pdf.py" "$work/pdf" || failures=$((failures + 1))

if ((failures)); then
  echo "printing into the PDF printer: failures" >&2
  exit 1
fi
echo "printing into the PDF printer: every check passed"
