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

# Every benchmark program starts and runs one quick pass (their figures are taken by ./run bench).
for bench in "$build"/bench/*/bench_*; do
    [ -x "$bench" ] || continue
    case "$(basename "$bench")" in bench_app) continue ;; esac
    "$bench" --benchmark_min_time=0.001 --benchmark_repetitions=1 >/dev/null
done
echo "release check: benchmarks run"
