#!/bin/bash
# The gallery panel benchmark under Wine; arguments go to it (see GalleryBench.cpp).
exec "$(dirname "${BASH_SOURCE[0]}")/../../model/bench/run-bench.sh" bench-gallery bench_gallery "$@"
