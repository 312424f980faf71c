#!/bin/bash
# Fuzzes the readers under Wine: damaged pages, documents, pictures and
# settings files made from the program's own valid ones. Findings (inputs
# that crash, hang, blow up memory or lose content) are saved to
# build/dev-fuzz-x86_64/bin/fuzz-findings/.
#   run-fuzz.sh [cases] [seed]     no cases or 0: about 5 minutes
exec "$(dirname "${BASH_SOURCE[0]}")/../bench/run-bench.sh" fuzz fuzz_readers "$@"
