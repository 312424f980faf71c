#!/bin/bash
# The page edit dialog benchmark under Wine; arguments go to it (see PageEditBench.cpp).
exec "$(dirname "${BASH_SOURCE[0]}")/../../model/bench/run-bench.sh" bench-page-edit bench_page_edit "$@"
