#!/bin/bash
# The sticky-note program's memo read benchmark under Wine; argument: [rounds].
exec "$(dirname "${BASH_SOURCE[0]}")/../../model/bench/run-bench.sh" bench-memo bench_memo_read "$@"
