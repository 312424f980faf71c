#!/bin/bash
# The page-file benchmark under Wine; arguments go to it (see PageFileBench.cpp).
exec "$(dirname "${BASH_SOURCE[0]}")/run-bench.sh" bench-pages bench_pagefiles "$@"
