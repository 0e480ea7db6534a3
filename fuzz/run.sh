#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan, the `fuzz` CMake preset, linking the
# game's own libraries) and runs each for [seconds] (default 60).
#   fuzz/run.sh 600          ten minutes per target
#   fuzz/run.sh 30 save      only the save-record reader (also: save-file, preferences)
# Findings (crash-*, leak-*, timeout-*) land in build/fuzz/<target>/; the corpus grows there too,
# seeded from fuzz/corpus/<target>/ which stays as checked in.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
SECONDS_PER_TARGET=${1:-60}
ONLY=${2:-}
OUT="$ROOT/build/fuzz"
JOBS=${JOBS:-$(nproc)}
mkdir -p "$OUT"

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is not installed; the fuzz targets need it" >&2
    exit 2
fi

# name in this script, CMake target, seed corpus folder
TARGETS=(
    "save fuzz_save_loader save_loader"
    "save-file fuzz_save_file save_loader"
    "preferences fuzz_preferences_loader preferences_loader"
)

selected=()
for entry in "${TARGETS[@]}"; do
    read -r name target seeds <<<"$entry"
    if [[ -z "$ONLY" || "$ONLY" == "$name" ]]; then selected+=("$entry"); fi
done
if [ ${#selected[@]} -eq 0 ]; then
    echo "fuzz: unknown target '$ONLY' (known: save, save-file, preferences)" >&2
    exit 2
fi

echo "fuzz: building"
cmake --preset fuzz >/dev/null
build_targets=()
for entry in "${selected[@]}"; do
    read -r name target seeds <<<"$entry"
    build_targets+=("$target")
done
cmake --build "$ROOT/build/fuzz-build" -j "$JOBS" --target "${build_targets[@]}" >"$OUT/build.log" 2>&1 || {
    tail -30 "$OUT/build.log" >&2
    echo "fuzz: the build failed (full log: $OUT/build.log)" >&2
    exit 1
}

run() {
    local name=$1 binary=$2 seeds=$3
    local work="$OUT/$name"
    mkdir -p "$work/corpus"
    echo "fuzz: running $name for ${SECONDS_PER_TARGET}s"
    # Deep nesting needs long inputs: 8 KiB holds 4,000 levels.
    (cd "$work" && "$binary" -max_total_time="$SECONDS_PER_TARGET" -max_len=8192 \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 corpus "$ROOT/fuzz/corpus/$seeds" \
        2>&1 | tee "$work/last-run.log" | grep -E '^(#[0-9]+[[:space:]]+(DONE|INITED)|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)' || true)
    if ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* >/dev/null 2>&1; then
        echo "fuzz: $name FOUND PROBLEMS, see $work" >&2
        return 1
    fi
    if ! grep -q 'Done [0-9]* runs' "$work/last-run.log"; then
        tail -20 "$work/last-run.log" >&2
        echo "fuzz: $name did not finish its run, see $work/last-run.log" >&2
        return 1
    fi
}

status=0
for entry in "${selected[@]}"; do
    read -r name target seeds <<<"$entry"
    run "$name" "$ROOT/build/fuzz-build/fuzz/$target" "$seeds" || status=1
done
exit $status
