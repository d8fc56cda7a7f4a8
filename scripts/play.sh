#!/usr/bin/env bash
# Sets up, builds and runs the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quazzimo quazzimo_assets
exec build/host/quazzimo "$@"
