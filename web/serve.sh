#!/usr/bin/env bash
# Serves the browser build (made by web/build.sh) on localhost and prints its address.
#   web/serve.sh [PORT]     default 8080; 0 picks a free port
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SITE=${TILERUN_WEB_SITE:-$ROOT/build/web/site}
if [ ! -f "$SITE/index.html" ]; then
    echo "serve: no build in $SITE; run web/build.sh first" >&2
    exit 2
fi
exec node "$ROOT/web/tools/server.js" "$SITE" "${1:-8080}"
