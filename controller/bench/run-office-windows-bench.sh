#!/bin/bash
# The office window queries' benchmark under Wine; arguments: [calls] [fillers].
exec "$(dirname "${BASH_SOURCE[0]}")/../../model/bench/run-bench.sh" bench-office-windows bench_office_windows "$@"
