#!/bin/bash
# The tool-bar designer benchmark under Wine; arguments go to it (see DesignerBench.cpp).
exec "$(dirname "${BASH_SOURCE[0]}")/../../model/bench/run-bench.sh" bench-designer bench_designer "$@"
