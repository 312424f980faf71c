#!/bin/bash
# The paste benchmark under Wine; arguments are block sizes in MB (see
# PasteBench.cpp).
exec "$(dirname "${BASH_SOURCE[0]}")/../../model/bench/run-bench.sh" bench-paste bench_board_paste "$@"
