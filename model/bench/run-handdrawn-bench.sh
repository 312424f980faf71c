#!/bin/bash
# The hand-drawn recognition benchmark under Wine; arguments: drawings per
# class, seed.
exec "$(dirname "${BASH_SOURCE[0]}")/run-bench.sh" bench-hand bench_handdrawn "$@"
