#!/bin/bash
# Printing's benchmark under Wine, into a PDF printer of its own
# (scripts/pdf-printer.sh); arguments: [strokes per page] [rounds].
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../../scripts/pdf-printer.sh"
out="$here/../../build/dev-bench-print-x86_64/print-bench/out"
trap vx_pdf_printer_stop EXIT
vx_pdf_printer_start "$out" || echo "no PDF printer: the preview alone is measured" >&2
"$here/../../model/bench/run-bench.sh" bench-print bench_print "$@"
