#!/bin/bash
# The end of a test's session (cmake/test-session.sh), for a passed and for a
# failed test, while the test's Wine program goes on starting others: a copy
# that starts Wine programs one after another, and a shell that starts one
# more half a minute later. The end must leave no process of the test's Wine
# prefix, whenever it started, and close the runner's output pipe (ctest
# waits for that pipe to close). A failed test's kept prefix holds the
# registry as the program left it.
#
#   session-end-test.sh SOURCE BUILD LATE_STARTER
set -uo pipefail
root="$1"; build="$2"; exe="$3"
work="$(mktemp -d)"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# wait_for LIMIT COMMAND...: true as soon as COMMAND is, false once LIMIT
# seconds went by without.
wait_for() {
  local limit="$1"; shift
  local end=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

ended() { ! kill -0 "$1" 2>/dev/null; }

# The processes started with the prefix in their environment.
prefix_processes() {
  WINEPREFIX= grep -lzxF "WINEPREFIX=$1" /proc/[0-9]*/environ 2>/dev/null | sed 's|^/proc/||; s|/environ$||'
}

describe() {
  local p
  for p in "$@"; do echo "    $p $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)"; done
}

# run_session NAME CODE: one session whose program ends with exit code CODE.
run_session() {
  local name="$1" code="$2"
  local run="$build/test-runs/$name" fifo="$work/$name.pipe" out="$work/$name.out" reader status
  mkfifo "$fifo"
  # The runner: ctest reads the session's output until the pipe closes.
  cat "$fifo" >"$out" &
  reader=$!
  "$root/cmake/test-session.sh" "$build" "$name" "$root/cmake/wine-run.sh" "$exe" \
    start "$code" "$root/cmake/wine-run.sh" "$exe" >"$fifo" 2>&1
  status=$?
  [ "$status" -eq "$code" ] || fail "$name: the session ended with $status, not the program's $code"
  left_behind "$name" "$run/prefix" "outlived the session"
  if ! wait_for 60 ended "$reader"; then
    fail "$name: the runner's output pipe is still open after the session ended"
    kill "$reader" 2>/dev/null
  fi
  # Also none started since (the late one, had its shell been left).
  left_behind "$name" "$run/prefix" "started after the session ended"
  grep -q '^started' "$out" || { fail "$name: the program did not start its others:"; sed 's/^/    /' "$out"; }
}

# left_behind NAME PREFIX WHAT: fails for each process of the prefix (and
# ends it, so that this test leaves nothing either).
left_behind() {
  local left
  mapfile -t left < <(prefix_processes "$2")
  if ((${#left[@]})); then
    fail "$1: processes of the test's prefix $3:"
    describe "${left[@]}"
    kill -KILL "${left[@]}" 2>/dev/null
  fi
}

run_session test_session_end_passed 0
[ -d "$build/test-runs/test_session_end_passed/prefix" ] &&
  fail "test_session_end_passed: a passed test's prefix was kept"

run_session test_session_end_failed 1
kept="$build/test-runs/test_session_end_failed/prefix"
if [ ! -d "$kept" ]; then
  fail "test_session_end_failed: a failed test's prefix was not kept"
elif ! grep -q '"SessionEnd"="kept"' "$kept/user.reg"; then
  fail "test_session_end_failed: the kept prefix's registry lacks the value the program wrote"
fi

rm -rf "$work" "$build/test-runs/test_session_end_passed" "$build/test-runs/test_session_end_failed"
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the session's end left nothing, passed or failed"
