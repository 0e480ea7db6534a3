#!/usr/bin/env bash
# The sanitized build plays for a long while: any memory error, leak or undefined behaviour in
# 20,000 frames of autoplay fails it. Three launches share one data folder, so each starts from
# what the one before saved: the menu pressing Play into a run, a careless run that ends in a
# game over, and a start from the first scene with a played save. Called by `./run test` with the
# native build folder; kept out of ctest, where one case of minutes would hold up the suite.
set -euo pipefail
build=${1:?usage: soak.sh BUILD_DIR}
game="$build/app/tilerun"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {
    local name=$1 frames=$2
    shift 2
    local status=0
    "$game" --headless --frames "$frames" --seed 11 --data-dir "$work/data" \
        --state-json "$work/$name.json" "$@" >"$work/$name.txt" 2>&1 || status=$?
    if [ "$status" -ne 0 ] || grep -qE 'runtime error|AddressSanitizer|LeakSanitizer' "$work/$name.txt"; then
        grep -E -A30 'runtime error|ERROR: (Address|Leak)Sanitizer' "$work/$name.txt" | head -60 >&2 ||
            tail -30 "$work/$name.txt" >&2
        echo "soak: the sanitized $name run failed (exit code $status)" >&2
        exit 1
    fi
    if ! grep -q "\"frame\": $frames" "$work/$name.json" || ! grep -q '"saveNotice": false' "$work/$name.json"; then
        echo "soak: the $name run did not play all $frames frames with its saves working" >&2
        exit 1
    fi
}

start=$(date +%s)
play menu 8000 --autoplay --start-scene Menu
play careless 6000 --autoplay=careless --start-scene Game
play boot 6000 --autoplay
echo "soak: 20000 sanitized frames of autoplay are clean ($(($(date +%s) - start)) s)"
