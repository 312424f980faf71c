#!/bin/bash
# The page jump strip benchmark under Wine; arguments go to it (see JumpStripBench.cpp).
exec "$(dirname "${BASH_SOURCE[0]}")/../../model/bench/run-bench.sh" bench-jump-strip bench_jump_strip "$@"
