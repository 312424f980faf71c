#!/bin/bash
# The pen latency benchmark under Wine; arguments: [strokes] [points per stroke].
exec "$(dirname "${BASH_SOURCE[0]}")/../../model/bench/run-bench.sh" bench-pen bench_pen_path "$@"
