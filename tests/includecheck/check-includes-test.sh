#!/bin/bash
# The include check on small source trees: a clean tree passes silently, and
# each kind of wrong-way include fails the check with its file and line.
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A tree with every folder and the includes that are allowed: core of
# itself and the system's headers, model of core, controls of core and
# model, tests and benchmarks of what they test, the window folders of
# anything.
clean() {
  local t="$1"
  mkdir -p "$t"/{model,core/sub,core/tests,core/res/gen,model/bench,controls,board,controller/tests,toolbar,dialogs}
  printf '#pragma once\n' > "$t/board/BoardWnd.h"
  printf '#pragma once\n' > "$t/controller/MainDlg.h"
  printf '#pragma once\n' > "$t/toolbar/TbDlg.h"
  printf '#pragma once\n' > "$t/dialogs/MsgDlg.h"
  printf '#pragma once\n#include <windows.h>\n#include "Settings.h"\n' > "$t/model/Page.h"
  printf '#include "Page.h"\n#include "Settings.h"\n' > "$t/model/Page.cpp"
  printf '#pragma once\n#include "Roles.h"\n' > "$t/core/Settings.h"
  printf '#pragma once\n' > "$t/core/Roles.h"
  printf '#include "../Settings.h"\n' > "$t/core/sub/Loader.cpp"
  printf '#include "Settings.h"\n#include "BoardWnd.h"\n#include "TbDlg.h"\n' > "$t/core/tests/SettingsTest.cpp"
  printf '#include "Page.h"\n' > "$t/core/res/gen/Pictures.cpp"
  printf '#include "MainDlg.h"\n' > "$t/model/bench/PageBench.cpp"
  printf '#pragma once\n#include "Settings.h"\n#include "Page.h"\n' > "$t/controls/Menu.h"
  printf '#include "Menu.h"\n' > "$t/controls/Menu.cpp"
  printf '#include "Settings.h"\n#include "MsgDlg.h"\n#include "Menu.h"\n' > "$t/controller/MainDlg.cpp"
  # A header of the including file's own folder is that folder's, even when
  # a folder above holds one of the same name.
  printf '#pragma once\n' > "$t/board/Tools.h"
  printf '#pragma once\n' > "$t/model/Tools.h"
  printf '#include "Tools.h"\n' >> "$t/model/Page.cpp"
  # A comment that names a header is no include.
  printf '// #include "BoardWnd.h" was here\n' >> "$t/model/Page.cpp"
}

clean "$work/clean"
out="$("$check" "$work/clean" 2>&1)"
rc=$?
[ "$rc" -eq 0 ] || fail "clean tree: exit $rc, output: $out"
[ -z "$out" ] || fail "clean tree printed: $out"

# file, text added to it, and the file:line the check must name.
cases=(
  "model/Page.cpp|#include \"BoardWnd.h\"|model/Page.cpp:5"
  "core/Settings.h|#include <MainDlg.h>|core/Settings.h:3"
  "core/sub/Loader.cpp|  #  include \"TbDlg.h\"|core/sub/Loader.cpp:2"
  "model/Page.h|#include \"../dialogs/MsgDlg.h\"|model/Page.h:4"
  "core/sub/Loader.cpp|#include \"../../board/Gone.h\"|core/sub/Loader.cpp:2"
  "model/Page.cpp|#include \"msgdlg.h\"|model/Page.cpp:5"
  "core/Settings.h|#include \"Page.h\"|core/Settings.h:3"
  "core/sub/Loader.cpp|#include \"Menu.h\"|core/sub/Loader.cpp:2"
  "controls/Menu.cpp|#include \"BoardWnd.h\"|controls/Menu.cpp:2"
  "controls/Menu.h|#include \"MainDlg.h\"|controls/Menu.h:4"
  "core/sub/Loader.cpp|#include \"Tools.h\"|core/sub/Loader.cpp:2"
)
i=0
for c in "${cases[@]}"; do
  IFS='|' read -r file text where <<<"$c"
  i=$((i + 1))
  t="$work/case$i"
  clean "$t"
  printf '%s\n' "$text" >> "$t/$file"
  out="$("$check" "$t" 2>&1)"
  rc=$?
  [ "$rc" -eq 1 ] || fail "$file + '$text': exit $rc"
  grep -qF "$where:" <<<"$out" || fail "$file + '$text': output does not name $where: $out"
  [ "$(grep -c ': includes ' <<<"$out")" -eq 1 ] || fail "$file + '$text': not exactly one finding: $out"
done

# Two wrong-way includes in two files: both named.
t="$work/two"
clean "$t"
printf '#include "BoardWnd.h"\n' >> "$t/model/Page.h"
printf '#include "MainDlg.h"\n' >> "$t/core/Settings.h"
out="$("$check" "$t" 2>&1)"
[ $? -eq 1 ] || fail "two findings: wrong exit"
grep -qF "model/Page.h:4:" <<<"$out" || fail "two findings: model/Page.h missing: $out"
grep -qF "core/Settings.h:3:" <<<"$out" || fail "two findings: core/Settings.h missing: $out"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "include check: all cases passed"
