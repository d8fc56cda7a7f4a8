#!/usr/bin/env bash
# Installs what is missing, builds the browser build and serves it on 127.0.0.1, printing
# the address (PORT=N picks the port; any free one otherwise). The site is the static
# folder build-web/site: any web server can host it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web/build.sh
exec node build-web/npm/serve.mjs build-web/site "${PORT:-8080}"
