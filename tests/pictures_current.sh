#!/bin/bash
# Draws every built-in picture, at each of its scales, and every icon again with the picture tool and
# compares them with the files in assets/, so that a change to the drawing cannot leave the committed
# pictures behind, and a picture the tool no longer draws, or draws anew, cannot go unnoticed.
#   pictures_current.sh <make_pictures> <assets folder>
set -euo pipefail

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-system-libraries.supp:print_suppressions=0"
XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=offscreen "$1" "$scratch/drawn"
diff -r "$scratch/drawn" "$2" || {
    echo "FAIL: the pictures in $2 are not what the tool draws; run make_pictures $2" >&2
    exit 1
}
echo "every picture in $2 is what the tool draws"
