#!/bin/bash
# The folders stand in floors, each including only what stands below it:
#   core/      the base: nothing of model/, controls/ or the window folders
#              (the role contracts, Roles.h and I*.h, live in core/ itself);
#   model/     nothing of board/, controller/, toolbar/ or dialogs/;
#   controls/  nothing of board/, controller/, toolbar/ or dialogs/.
# Their tests/, bench/ and fuzz/ folders may include what they test, and
# core/res/ (the program's resources and the build tool that draws its
# pictures, some from the model's shapes) is no code of the program.
#
# The folders share one include path, so a header named by its file name is
# the one the compiler finds: first in the including file's own folder, then
# in the include path's order (framework, core, controls, model, board,
# controller, toolbar, dialogs). A path that names a folder counts as that
# folder's.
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

order=(framework core controls model board controller toolbar dialogs)
declare -A forbidden=(
  [core]="model controls board controller toolbar dialogs"
  [model]="board controller toolbar dialogs"
  [controls]="board controller toolbar dialogs"
)

# Header names, lower-cased (file names on the target system are case-blind),
# with the first folder in include order that holds each; and each folder's
# own names.
declare -A owner=() own=()
for d in "${order[@]}"; do
  [ -d "$root/$d" ] || continue
  while IFS= read -r -d '' h; do
    name="${h##*/}"
    name="${name,,}"
    [ -n "${owner[$name]:-}" ] || owner["$name"]="$d"
    own["$d/$name"]=1
  done < <(find "$root/$d" \( -name tests -o -name bench -o -name fuzz -o -name res \) -prune -o -type f \
             \( -name '*.h' -o -name '*.hpp' -o -name '*.inl' \) -print0)
done

folder_re="(^|/)($(IFS='|'; echo "${order[*]}"))/"
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">]'

found=0
for d in "${!forbidden[@]}"; do
  [ -d "$root/$d" ] || continue
  bad=" ${forbidden[$d]} "
  # One grep over the folder: file:line:text of each include line.
  while IFS= read -r hit; do
    f="${hit%%:*}"
    rest="${hit#*:}"
    n="${rest%%:*}"
    line="${rest#*:}"
    [[ "$line" =~ $include_re ]] || continue
    target="${BASH_REMATCH[1]}"
    name="${target##*/}"
    name="${name,,}"
    if [[ "$target" =~ $folder_re ]]; then
      from="${BASH_REMATCH[2]}"
    elif [[ "$target" != */* && -n "${own[$d/$name]:-}" ]]; then
      from="$d"
    else
      from="${owner[$name]:-}"
    fi
    if [ -n "$from" ] && [[ "$bad" == *" $from "* ]]; then
      echo "${f#"$root"/}:$n: includes \"$target\" of $from/"
      found=1
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' --exclude-dir=tests --exclude-dir=bench --exclude-dir=fuzz \
             --exclude-dir=res "$include_re" "$root/$d" | sort -t: -k1,1 -k2,2n || true)
done

if [ "$found" -ne 0 ]; then
  for d in core model controls; do
    echo "$d/ may not include headers of: ${forbidden[$d]}" >&2
  done
  exit 1
fi
