#!/usr/bin/env bash
# Builds Box2D for the browser: Debian ships no WebAssembly build, so this fetches Box2D's Debian
# source package and compiles it with Emscripten. The result is cached under the given folder
# (default build/web-deps); a second run with the same package version does nothing.
#
#   web/box2d.sh [DEPS_DIR]      prints nothing but progress; exits non-zero on failure
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
DEPS=${1:-$ROOT/build/web-deps}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The version the machine's own package lists offer; matching it keeps the browser's physics the
# same as the desktop's.
version=$(dpkg-query -W -f='${Version}' libbox2d-dev 2>/dev/null || true)
if [ -z "$version" ]; then
    version=$(apt-cache policy libbox2d-dev | awk '/Candidate:/ {print $2}')
fi
PREFIX=$DEPS/box2d
STAMP=$PREFIX/.built-from
if [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "box2d ${version:-any}" ] &&
    [ -f "$PREFIX/lib/cmake/box2d/box2dConfig.cmake" ]; then
    exit 0
fi

APT=$DEPS/apt
rm -rf "$APT" "$DEPS/box2d-src" "$DEPS/box2d-build" "$PREFIX"
mkdir -p "$APT/sources.list.d" "$APT/lists/partial" "$APT/cache/archives/partial" "$DEPS/box2d-src"
: >"$APT/sources.list"

# A source entry derived from the machine's own Debian entry: the first "deb" entry that
# carries the main archive, with its type changed. Both the one-line and the deb822 forms count.
derive_source_entry() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        # The first stanza whose Types has "deb", printed again as deb-src.
        if awk 'BEGIN { RS = ""; FS = "\n" }
            {
                isdeb = 0
                for (i = 1; i <= NF; i++) if ($i ~ /^Types:/ && $i ~ /(^|[ \t])deb([ \t]|$)/) isdeb = 1
                if (!isdeb) next
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^Types:/) print "Types: deb-src"
                    else if ($i !~ /^#/) print $i
                }
                found = 1
                exit
            }
            END { exit found ? 0 : 1 }' "$file" >"$APT/sources.list.d/box2d-src.sources"; then
            return 0
        fi
    done
    rm -f "$APT/sources.list.d/box2d-src.sources"
    local line
    line=$(grep -hE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
        2>/dev/null | head -n 1 || true)
    if [ -n "$line" ]; then
        echo "$line" | sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' >"$APT/sources.list"
        return 0
    fi
    return 1
}
if ! derive_source_entry; then
    echo "box2d: no Debian package entry found in /etc/apt to derive a source entry from" >&2
    exit 1
fi

apt_private=(-o "Dir::Etc::SourceList=$APT/sources.list"
    -o "Dir::Etc::SourceParts=$APT/sources.list.d"
    -o "Dir::State::Lists=$APT/lists"
    -o "Dir::Cache=$APT/cache"
    -o "Debug::NoLocking=true")
if [ "$(id -u)" -ne 0 ]; then apt_private+=(-o "APT::Sandbox::User=$(id -un)"); fi

echo "box2d: fetching the Debian source package ${version:+(version $version)}"
apt-get -q "${apt_private[@]}" update >"$APT/update.log" 2>&1 || {
    cat "$APT/update.log" >&2
    exit 1
}
# The installed version first; if the archive has moved on, whatever version it has now.
fetch_source() {
    (cd "$DEPS/box2d-src" && apt-get -q "${apt_private[@]}" source "$1" >>"$APT/source.log" 2>&1)
}
if ! fetch_source "box2d${version:+=$version}" && ! fetch_source box2d; then
    cat "$APT/source.log" >&2
    exit 1
fi
src=$(find "$DEPS/box2d-src" -mindepth 1 -maxdepth 1 -type d -name 'box2d-*' | head -n 1)
if [ -z "$src" ] || [ ! -f "$src/CMakeLists.txt" ]; then
    echo "box2d: the source package did not unpack as expected" >&2
    exit 1
fi

echo "box2d: compiling $(basename "$src") with Emscripten"
emcmake cmake -S "$src" -B "$DEPS/box2d-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_DOCS=OFF \
    >"$DEPS/box2d-configure.log" 2>&1 || {
    cat "$DEPS/box2d-configure.log" >&2
    exit 1
}
cmake --build "$DEPS/box2d-build" -j "${JOBS:-$(nproc)}" >"$DEPS/box2d-build.log" 2>&1 || {
    tail -n 40 "$DEPS/box2d-build.log" >&2
    exit 1
}
cmake --install "$DEPS/box2d-build" >/dev/null
echo "box2d ${version:-any}" >"$STAMP"
echo "box2d: installed into $PREFIX"
