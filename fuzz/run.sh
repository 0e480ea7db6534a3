#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for [seconds] (default 60).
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
CXX=${CXX_FUZZ:-clang++}
mkdir -p "$OUT"

FLAGS=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -fno-omit-frame-pointer -I"$ROOT")

# Engine sources the persistence targets need, without the browser-only ones.
persistence_sources() {
    find "$ROOT/platform/persistence" -name '*.cpp' ! -name '*web*' ! -name '*emscripten*' | sort
}

build() {
    local name=$1; shift
    echo "fuzz: building $name"
    "$CXX" "${FLAGS[@]}" -o "$OUT/$name" "$@"
}

run() {
    local name=$1
    local seeds=${2:-$name}
    mkdir -p "$OUT/$name/corpus"
    echo "fuzz: running $name for ${SECONDS_PER_TARGET}s"
    (cd "$OUT/$name" && "$OUT/$name.bin" -max_total_time="$SECONDS_PER_TARGET" -max_len=8192 \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 corpus "$ROOT/fuzz/corpus/$seeds" \
        2>&1 | tee "$OUT/$name/last-run.log" | grep -E '^(#[0-9]+[[:space:]]+(DONE|INITED)|stat::|==[0-9]+==ERROR|SUMMARY)' || true)
    if ls "$OUT/$name"/crash-* "$OUT/$name"/leak-* "$OUT/$name"/timeout-* >/dev/null 2>&1; then
        echo "fuzz: $name FOUND PROBLEMS, see $OUT/$name" >&2
        return 1
    fi
}

status=0
if [[ -z "$ONLY" || "$ONLY" == save ]]; then
    build save_loader.bin "$ROOT/fuzz/save_loader_fuzz.cpp" "$ROOT/core/store_data_json.cpp" \
        "$ROOT/platform/log/log.cpp"
    run save_loader || status=1
fi
if [[ -z "$ONLY" || "$ONLY" == save-file ]]; then
    mapfile -t sources < <(persistence_sources)
    build save_file_loader.bin "$ROOT/fuzz/save_file_fuzz.cpp" "$ROOT/core/data_persister.cpp" \
        "$ROOT/core/store_data_json.cpp" "${sources[@]}" "$ROOT/platform/log/log.cpp" \
        -DTILERUN_VERSION='"0.0.0-fuzz"'
    run save_file_loader save_loader || status=1
fi
if [[ -z "$ONLY" || "$ONLY" == preferences ]]; then
    mapfile -t sources < <(persistence_sources)
    build preferences_loader.bin "$ROOT/fuzz/preferences_loader_fuzz.cpp" "${sources[@]}" \
        "$ROOT/platform/log/log.cpp"
    run preferences_loader || status=1
fi
exit $status
