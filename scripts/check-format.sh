#!/bin/sh
# Fails on any C or C++ file of the repository that clang-format, with the repository's
# .clang-format, would change: the files git tracks, or in a copy without git every such file
# outside the build folder.
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "check-format: clang-format is missing; scripts/install-deps.sh installs it" >&2
    exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run --Werror
else
    find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 |
        xargs -0 clang-format --dry-run --Werror
fi || {
    echo "check-format: the files above are not formatted; run clang-format -i on them" >&2
    exit 1
}
