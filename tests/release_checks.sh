#!/usr/bin/env bash
# Checks that only an optimised build can show: the same seed gives the same run, byte for byte,
# and the benchmarks still start. Called by `./run test` with the release build folder.
set -euo pipefail
build=${1:?usage: release_checks.sh BUILD_DIR}
game="$build/app/tilerun"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_once() {
    local name=$1
    shift
    "$game" --headless --seed 7 --frames 600 --data-dir "$work/$name-data" \
        --state-json "$work/$name.json" --screenshot "$work/$name.png" "$@" >/dev/null
}

for scene in $("$game" --list-scenes); do
    run_once "$scene-a" --start-scene "$scene"
    run_once "$scene-b" --start-scene "$scene"
    # Launch stamps carry the wall clock; everything else must be identical.
    for run in a b; do grep -v 'LaunchDate"' "$work/$scene-$run.json" >"$work/$scene-$run.cmp"; done
    if ! cmp -s "$work/$scene-a.cmp" "$work/$scene-b.cmp" || ! cmp -s "$work/$scene-a.png" "$work/$scene-b.png"; then
        echo "release check: two runs of $scene with seed 7 differ" >&2
        diff "$work/$scene-a.cmp" "$work/$scene-b.cmp" >&2 || true
        exit 1
    fi
    echo "release check: $scene repeats exactly under one seed"
done

# An installed copy is a folder that runs from anywhere, on the assets beside it.
cmake --install "$build" --prefix "$work/install" >/dev/null
mv "$work/install/tilerun" "$work/moved"
(cd / && "$work/moved/tilerun" --headless --autoplay --frames 300 --start-scene Game \
    --data-dir "$work/installed-data" --state-json "$work/installed.json" >/dev/null)
grep -q '"scene": "Game"' "$work/installed.json"
echo '{"items":' >"$work/moved/assets/items/items.json"
if (cd / && "$work/moved/tilerun" --headless --frames 5 --data-dir "$work/installed-data" \
        2>"$work/installed.err" >/dev/null); then
    echo "release check: the installed copy did not read its own (broken) assets" >&2
    exit 1
fi
grep -q "^tilerun: $work/moved/assets/items/items.json: " "$work/installed.err"
echo "release check: the installed copy runs from another folder on its own assets"

# Every benchmark program starts and runs one quick pass (their figures are taken by ./run bench).
for bench in "$build"/bench/*/bench_*; do
    [ -x "$bench" ] || continue
    case "$(basename "$bench")" in bench_app) continue ;; esac
    "$bench" --benchmark_min_time=0.001 --benchmark_repetitions=1 >/dev/null
done
echo "release check: benchmarks run"
