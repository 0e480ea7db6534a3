#!/usr/bin/env bash
# The sanitized build plays for a long while: any memory error, leak or undefined behaviour in
# 20,000 frames of careless autoplay (runs that end, game overs, saves, scene loads) fails it.
# Called by `./run test` with the native build folder; kept out of ctest, where one test of a
# few minutes would hold up every run of the suite.
set -euo pipefail
build=${1:?usage: soak.sh BUILD_DIR [FRAMES]}
frames=${2:-20000}
game="$build/app/tilerun"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start=$(date +%s)
status=0
"$game" --headless --autoplay=careless --frames "$frames" --seed 11 --start-scene Game \
    --data-dir "$work/data" --state-json "$work/state.json" >"$work/output.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -qE 'runtime error|AddressSanitizer|LeakSanitizer' "$work/output.txt"; then
    grep -E -A30 'runtime error|ERROR: (Address|Leak)Sanitizer' "$work/output.txt" | head -60 >&2 || tail -30 "$work/output.txt" >&2
    echo "soak: the sanitized run of $frames frames failed (exit code $status)" >&2
    exit 1
fi
if ! grep -q "\"frame\": $frames" "$work/state.json" || ! grep -q '"saveNotice": false' "$work/state.json"; then
    echo "soak: the run did not play all $frames frames with its saves working" >&2
    exit 1
fi
echo "soak: $frames sanitized frames of careless autoplay are clean ($(($(date +%s) - start)) s)"
