#!/bin/bash
# The drawing benchmark under Wine; arguments go to it (see DrawingBench.cpp).
exec "$(dirname "${BASH_SOURCE[0]}")/run-bench.sh" bench-drawing bench_drawing "$@"
