#!/usr/bin/env bash
# Sets up, builds Release and runs every benchmark and timed run of the game, printing one
# table of figures against their targets at the end. Window runs happen under Xvfb with
# SDL's software renderer. JOBS limits the build's jobs (default: every core). Extra
# arguments go to the benchmark program, for instance
#   scripts/bench.sh --no-launches --benchmark_filter=BM_Draw
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUAZZIMO_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j "${JOBS:-$(nproc)}"
xvfb-run -a -s "-screen 0 2048x1536x24" build-bench/bench/quazzimo_bench "$@"
