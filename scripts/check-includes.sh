#!/bin/bash
# The model and core sit below the windows: no file of model/ or core/ (their
# tests/ and bench/ folders aside, which may include what they test) includes
# a header of board/, controller/, toolbar/ or dialogs/. The folders share one
# include path, so a header is matched by its file name as well as by a path
# that names one of those folders.
#
#   scripts/check-includes.sh [source root]     (default: this repository)
#
# Prints file:line for each wrong-way include and exits 1 when there is one.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
if [ ! -d "$root" ]; then
  echo "check-includes: no folder $root" >&2
  exit 2
fi

upper=(board controller toolbar dialogs)
lower=(model core)

# Header names of the upper folders, lower-cased (file names on the target
# system are case-blind), with the folder that holds each.
declare -A above=()
for d in "${upper[@]}"; do
  [ -d "$root/$d" ] || continue
  while IFS= read -r -d '' h; do
    name="${h##*/}"
    above["${name,,}"]="$d"
  done < <(find "$root/$d" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.inl' \) -print0)
done

upper_path_re="(^|/)($(IFS='|'; echo "${upper[*]}"))/"
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">]'

found=0
dirs=()
for d in "${lower[@]}"; do
  [ -d "$root/$d" ] && dirs+=("$root/$d")
done
if ((${#dirs[@]})); then
  # One grep over every file: file:line:text of each include line.
  while IFS= read -r hit; do
    f="${hit%%:*}"
    rest="${hit#*:}"
    n="${rest%%:*}"
    line="${rest#*:}"
    [[ "$line" =~ $include_re ]] || continue
    target="${BASH_REMATCH[1]}"
    name="${target##*/}"
    owner="${above[${name,,}]:-}"
    if [[ "$target" =~ $upper_path_re ]]; then
      owner="${BASH_REMATCH[2]}"
    fi
    if [ -n "$owner" ]; then
      echo "${f#"$root"/}:$n: includes \"$target\" of $owner/"
      found=1
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' --exclude-dir=tests --exclude-dir=bench "$include_re" \
             "${dirs[@]}" | sort -t: -k1,1 -k2,2n || true)
fi

if [ "$found" -ne 0 ]; then
  echo "model/ and core/ may not include headers of ${upper[*]}" >&2
  exit 1
fi
