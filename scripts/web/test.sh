#!/usr/bin/env bash
# The browser build's tests: builds it (scripts/web/build.sh), then plays it in Debian's
# Chromium, headless, through the DevTools protocol (build-web/npm/browser_test.mjs).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web/build.sh
cd build-web/npm
QUAZZIMO_WEB_SITE="$PWD/../site" QUAZZIMO_GAME="$PWD/../../build/host/quazzimo" \
  node --test --test-reporter=spec browser_test.mjs
