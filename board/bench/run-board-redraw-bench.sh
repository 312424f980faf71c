#!/bin/bash
# The board redraw benchmark under Wine; arguments go to it (see
# BoardRedrawBench.cpp).
exec "$(dirname "${BASH_SOURCE[0]}")/../../model/bench/run-bench.sh" bench-board bench_board_redraw "$@"
