#!/bin/bash
# The main dialog's benchmark under Wine; arguments: [strokes] [turns] [starts].
exec "$(dirname "${BASH_SOURCE[0]}")/../../model/bench/run-bench.sh" bench-main-dialog bench_main_dialog "$@"
