#!/bin/bash
# The thumbnail grid benchmark under Wine; arguments go to it (see ThumbnailBench.cpp).
exec "$(dirname "${BASH_SOURCE[0]}")/../../model/bench/run-bench.sh" bench-thumbs bench_thumbnails "$@"
