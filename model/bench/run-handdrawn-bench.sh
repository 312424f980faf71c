#!/bin/bash
# The hand-drawn recognition benchmark under Wine; arguments: drawings per
# class, first seed, number of seeds (each class by its worst seed).
exec "$(dirname "${BASH_SOURCE[0]}")/run-bench.sh" bench-hand bench_handdrawn "$@"
