#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format (the repository's .clang-format)
# makes of it, and names the files. Fix with: clang-format -i <files>
set -euo pipefail
cd "$(dirname "$0")/.."
FORMAT=${CLANG_FORMAT:-clang-format}
if ! command -v "$FORMAT" >/dev/null; then
    echo "tools/check_format.sh: '$FORMAT' is missing (./run installs it)" >&2
    exit 2
fi
count=$(git ls-files -- '*.cpp' '*.h' | wc -l)
# clang-format names each file it would change in a "code should be clang-formatted" warning.
unformatted=$(git ls-files -z -- '*.cpp' '*.h' |
    xargs -0 -n 40 -P "${JOBS:-4}" "$FORMAT" --dry-run 2>&1 |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
    echo "tools/check_format.sh: not formatted with clang-format:" >&2
    printf '  %s\n' $unformatted >&2
    echo "fix with: $FORMAT -i" $unformatted >&2
    exit 1
fi
echo "tools/check_format.sh: $count C++ files formatted"
