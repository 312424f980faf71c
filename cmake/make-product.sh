#!/bin/bash
# Links the product's files from the build's bin/ folder into its own folder.
#   cmake/make-product.sh BIN PRODUCT RELATIVE-PATH...
# Hard links where the file system allows, copies elsewhere; files the
# program wrote into its folder at run time (its log, its settings) stay.
set -euo pipefail
bin="$1"; product="$2"; shift 2
mkdir -p "$product"
for rel in "$@"; do
  rel="${rel#./}"
  src="$bin/$rel"
  [ -e "$src" ] || { echo "make-product: $src is missing" >&2; exit 1; }
  # Runs after every build: a file still linked to its source is left as it
  # is, without a process started for it.
  [ "$src" -ef "$product/$rel" ] && continue
  mkdir -p "$(dirname "$product/$rel")"
  ln -f "$src" "$product/$rel" 2>/dev/null || cp -f "$src" "$product/$rel"
done
