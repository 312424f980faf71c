#!/bin/bash
# The periodic save's cost to the pen under Wine; arguments:
# [seconds per run] [picture extension] [replay interval ms].
exec "$(dirname "${BASH_SOURCE[0]}")/../../model/bench/run-bench.sh" bench-autosave bench_autosave "$@"
