#!/usr/bin/env bash
# Builds the browser build's static site into build-web/site: installs what is missing
# (scripts/setup.sh, scripts/web/setup.sh), makes the assets and the desktop program in
# build/, the libraries from Debian's sources once (build-web/deps), the program with
# Emscripten, and the site; installs the test client from npm into build-web/npm.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${JOBS:-$(nproc)}
scripts/setup.sh
scripts/web/setup.sh
export NODE_PATH=/usr/share/nodejs

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target quazzimo_assets quazzimo

JOBS=$jobs scripts/web/deps.sh build-web/deps
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUAZZIMO_ASSET_DIR="$PWD/build/assets" >/dev/null
cmake --build build-web -j "$jobs"

# The browser tests' client (puppeteer-core, pngjs), pinned by the lock file.
mkdir -p build-web/npm
cp scripts/web/package.json scripts/web/package-lock.json build-web/npm/
if ! cmp -s scripts/web/package-lock.json build-web/npm/.installed-lock 2>/dev/null; then
  (cd build-web/npm && npm ci --no-audit --no-fund --loglevel=error)
  cp scripts/web/package-lock.json build-web/npm/.installed-lock
fi
cp scripts/web/*.mjs build-web/npm/
