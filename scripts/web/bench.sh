#!/usr/bin/env bash
# Timed runs of the browser build in headless Chromium (scripts/web/bench.mjs): first and
# repeat visits, what is downloaded, and the heaviest screens' frames next to a blank one.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web/build.sh
cd build-web/npm
node bench.mjs "$PWD/../site"
