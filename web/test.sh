#!/usr/bin/env bash
# The browser test: Playwright (playwright-core from npm) drives the system's headless Chromium
# on a phone-shaped page served from localhost. Screenshots and figures go to
# build/web/test-output. Then the web build's frame cost is measured against the native
# release build, when one is there (./run test builds it first).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT/web"
SITE=${TILERUN_WEB_SITE:-$ROOT/build/web/site}
if [ ! -f "$SITE/index.html" ]; then
    echo "web/test.sh: no build in $SITE; run web/build.sh first" >&2
    exit 2
fi
for tool in node npm; do
    if ! command -v "$tool" >/dev/null; then
        echo "web/test.sh: '$tool' is missing (./run installs it)" >&2
        exit 2
    fi
done
if ! command -v chromium >/dev/null && ! command -v chromium-browser >/dev/null &&
    [ -z "${TILERUN_CHROMIUM:-}" ]; then
    echo "web/test.sh: no chromium on PATH (./run installs the Debian package)" >&2
    exit 2
fi

# Installs exactly what the lock file names, once per lock file.
stamp=node_modules/.tilerun-lock
lock_sum=$(sha256sum package-lock.json | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$lock_sum" ]; then
    npm ci --no-audit --no-fund --loglevel=error
    echo "$lock_sum" >"$stamp"
fi

mkdir -p "$ROOT/build/web/test-output"
# replay.test.js: the browser repeats the native build's seeded run tile for tile, pixel for pixel;
# tutorial.test.js: a new player touches through the prologue and the tutorial into the run;
# guided_menu.test.js: a first checkpoint by touch, then the menu's guided purchase by touch.
node --test --test-reporter=spec --test-timeout=120000 tests/browser.test.js tests/replay.test.js \
    tests/tutorial.test.js tests/guided_menu.test.js

NATIVE=${TILERUN_NATIVE:-$ROOT/build/release/app/tilerun}
if [ -x "$NATIVE" ]; then
    # A measurement, not a test: a machine too busy to measure does not fail the run.
    node tests/frame_cost.js "$NATIVE" || echo "web/test.sh: the frame cost could not be measured"
else
    echo "web/test.sh: no native release build at $NATIVE; frame cost not measured"
fi
