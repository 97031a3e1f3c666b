#!/bin/bash
# Draws every built-in picture, at each of its scales, and every icon again with the picture tool,
# packs the finer backgrounds as the pictures target does, and compares them with the files in
# assets/, so that a change to the drawing cannot leave the committed pictures behind, and a picture
# the tool no longer draws, or draws anew, cannot go unnoticed.
#   pictures_current.sh <make_pictures> <rcc> <assets folder>
set -euo pipefail

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-system-libraries.supp:print_suppressions=0"
XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=offscreen "$1" "$scratch/drawn"
bash "$(dirname "$0")/../tools/pack_fine_pictures.sh" "$2" "$scratch/drawn"
diff -r "$scratch/drawn" "$3" || {
    echo "FAIL: the pictures in $3 are not what the tool draws; run cmake --build <build> --target pictures" >&2
    exit 1
}
echo "every picture in $3 is what the tool draws"
