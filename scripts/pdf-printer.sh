#!/bin/bash
# A PDF printer that Wine sees, for the print tests and benchmark: a CUPS
# queue of cups-pdf whose PDFs go to a folder of the caller. Source it, then
#   vx_pdf_printer_start FOLDER   sets VX_PRINT_QUEUE; answers 77 with a
#                                 reason on stderr where no PDF printer can be had
#   vx_pdf_printer_stop           removes the queue and stops the cupsd it started
# cupsd is started only when none runs, and stopped by its own process id.

vx_pdf_printer_start() {
  local out="$1" tool ppd
  vx_pdf_cupsd=""; vx_pdf_previous=""; VX_PRINT_QUEUE=""; vx_pdf_lock=""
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
  # One user of the printer at a time: the queue becomes the system's default
  # printer, and cupsd is stopped by whoever started it, so a lesson and the
  # print test started side by side would take each other's pages or printer.
  # The second waits for the first. The lock is a folder holding its owner's
  # process id (a lock on an open file would be inherited by the Wine
  # processes the owner starts, and outlive it); an owner that died without
  # stopping leaves a lock the next caller takes over.
  local lock="${TMPDIR:-/tmp}/vx-pdf-printer.lock" owner limit=$((SECONDS + ${VX_PDF_PRINTER_WAIT:-900}))
  until mkdir "$lock" 2>/dev/null; do
    owner="$(cat "$lock/pid" 2>/dev/null)"
    if [ -n "$owner" ] && ! kill -0 "$owner" 2>/dev/null; then
      rm -rf "$lock"
      continue
    fi
    if ((SECONDS >= limit)); then
      echo "another run (process ${owner:-unknown}) kept the PDF printer for ${VX_PDF_PRINTER_WAIT:-900} s" >&2
      return 77
    fi
    sleep 0.2
  done
  echo $$ >"$lock/pid"
  vx_pdf_lock="$lock"
  # Queues of runs that were killed before they could remove them.
  local queue
  for queue in $(LC_ALL=C lpstat -p 2>/dev/null | sed -n 's/^printer \(vx_print_[0-9]*\) .*/\1/p'); do
    kill -0 "${queue#vx_print_}" 2>/dev/null && continue
    lpadmin -x "$queue" >/dev/null 2>&1
    rm -f "/etc/cups/cups-pdf-$queue.conf"
  done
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
  if [ -n "${vx_pdf_lock:-}" ]; then
    rm -rf "$vx_pdf_lock"
    vx_pdf_lock=""
  fi
}
