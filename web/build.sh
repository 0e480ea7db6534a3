#!/usr/bin/env bash
# Builds the browser version into build/web/site: Box2D for the browser (cached), the `web`
# preset, then the page, its service worker and icons. Prints the sizes of what a player
# downloads and writes them to build/web/sizes.txt.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
JOBS=${JOBS:-$(nproc)}

for tool in emcc node cmake ninja; do
    if ! command -v "$tool" >/dev/null; then
        echo "web/build.sh: '$tool' is missing (./run installs it)" >&2
        exit 2
    fi
done

JOBS=$JOBS "$ROOT/web/box2d.sh" "$ROOT/build/web-deps"

cmake --preset web >"$ROOT/build/web-configure.log" 2>&1 || {
    cat "$ROOT/build/web-configure.log" >&2
    exit 1
}
cmake --build --preset web -j "$JOBS"

SITE=$ROOT/build/web/site
OUT=$ROOT/build/web/app
rm -rf "$SITE"
mkdir -p "$SITE/icons"
cp "$ROOT"/web/index.html "$ROOT"/web/style.css "$ROOT"/web/loader.js \
    "$ROOT"/web/manifest.webmanifest "$SITE/"
cp "$OUT/tilerun.js" "$OUT/tilerun.wasm" "$OUT/tilerun.data" "$SITE/"
node "$ROOT/web/tools/make_icons.js" "$SITE/icons"
# The service worker's cache is named after the build, so a new build replaces every file.
version=$(cd "$SITE" && find . -type f -print0 | sort -z | xargs -0 cat | sha256sum | cut -c1-16)
sed "s/__TILERUN_VERSION__/$version/" "$ROOT/web/sw.js" >"$SITE/sw.js"
# The loader shows progress against the files' real sizes: a host sending them compressed
# reports only the compressed length.
sizes=$(cd "$SITE" && printf '{"tilerun.wasm":%d,"tilerun.data":%d}' \
    "$(stat -c %s tilerun.wasm)" "$(stat -c %s tilerun.data)")
sed -i "s|/\*__TILERUN_SIZES__\*/{}|$sizes|" "$SITE/loader.js"
node "$ROOT/web/tools/precompress.js" "$SITE"

# What a player downloads: the file, or the copy a host sends to a browser that accepts it.
{
    printf '%-14s %10s %10s %10s\n' file bytes gzip brotli
    total=0
    total_gz=0
    total_br=0
    for file in tilerun.wasm tilerun.js tilerun.data index.html loader.js style.css sw.js; do
        raw=$(stat -c %s "$SITE/$file")
        gz=$raw
        br=$raw
        [ -f "$SITE/$file.gz" ] && gz=$(stat -c %s "$SITE/$file.gz")
        [ -f "$SITE/$file.br" ] && br=$(stat -c %s "$SITE/$file.br")
        total=$((total + raw))
        total_gz=$((total_gz + gz))
        total_br=$((total_br + br))
        printf '%-14s %10d %10d %10d\n' "$file" "$raw" "$gz" "$br"
    done
    printf '%-14s %10d %10d %10d\n' total "$total" "$total_gz" "$total_br"
} | tee "$ROOT/build/web/sizes.txt"
echo "web/build.sh: site in $SITE"
