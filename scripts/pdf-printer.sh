#!/bin/bash
# A PDF printer that Wine sees, for the print tests and benchmark: a CUPS
# queue of cups-pdf whose PDFs go to a folder of the caller. Source it, then
#   vx_pdf_printer_start FOLDER   sets VX_PRINT_QUEUE; answers 77 with a
#                                 reason on stderr where no PDF printer can be had
#   vx_pdf_printer_stop           removes the queue and stops the cupsd it started
# cupsd is started only when none runs, and stopped by its own process id.

vx_pdf_printer_start() {
  local out="$1" tool ppd
  vx_pdf_cupsd=""; vx_pdf_previous=""; VX_PRINT_QUEUE=""
  for tool in lpadmin lpstat; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh (cups)" >&2; return 77; }
  done
  [ -x /usr/sbin/cupsd ] || { echo "cupsd is missing: run scripts/install-deps.sh (cups)" >&2; return 77; }
  [ -e /usr/lib/cups/backend/cups-pdf ] ||
    { echo "the cups-pdf backend is missing: run scripts/install-deps.sh (printer-driver-cups-pdf)" >&2; return 77; }
  ppd="$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -1)"
  [ -n "$ppd" ] || { echo "no PPD file of cups-pdf" >&2; return 77; }
  [ -w /etc/cups ] || { echo "the CUPS configuration folder is not writable (the queue needs root)" >&2; return 77; }

  mkdir -p "$out" && chmod 0777 "$out"
  if ! vx_pdf_running; then
    /usr/sbin/cupsd -f >"$out/../cupsd.log" 2>&1 &
    vx_pdf_cupsd=$!
    for _ in $(seq 1 100); do vx_pdf_running && break; sleep 0.1; done
    vx_pdf_running || { echo "cupsd does not start here: $(tail -3 "$out/../cupsd.log")" >&2; vx_pdf_printer_stop; return 77; }
  fi
  vx_pdf_previous="$(LC_ALL=C lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')"
  VX_PRINT_QUEUE="vx_print_$$"
  printf 'Out %s\nLabel 1\n' "$out" >"/etc/cups/cups-pdf-$VX_PRINT_QUEUE.conf"
  if ! lpadmin -p "$VX_PRINT_QUEUE" -E -v "cups-pdf:/$VX_PRINT_QUEUE" -P "$ppd" >/dev/null 2>&1 ||
     ! lpadmin -d "$VX_PRINT_QUEUE"; then
    echo "lpadmin cannot add a cups-pdf queue as the default" >&2
    vx_pdf_printer_stop
    return 77
  fi
  export VX_PRINT_QUEUE
}

vx_pdf_running() {
  local state
  # Read in English: a Japanese locale in the environment translates it.
  state="$(LC_ALL=C lpstat -r 2>/dev/null)"
  [[ "$state" == *"is running"* && "$state" != *"not running"* ]]
}

vx_pdf_printer_stop() {
  if [ -n "${VX_PRINT_QUEUE:-}" ]; then
    lpadmin -x "$VX_PRINT_QUEUE" >/dev/null 2>&1
    rm -f "/etc/cups/cups-pdf-$VX_PRINT_QUEUE.conf"
  fi
  [ -n "${vx_pdf_previous:-}" ] && lpadmin -d "$vx_pdf_previous" >/dev/null 2>&1
  if [ -n "${vx_pdf_cupsd:-}" ]; then
    kill "$vx_pdf_cupsd" 2>/dev/null
    wait "$vx_pdf_cupsd" 2>/dev/null
  fi
  VX_PRINT_QUEUE=""; vx_pdf_cupsd=""; vx_pdf_previous=""
}
