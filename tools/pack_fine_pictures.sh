#!/bin/bash
# Packs the finer backgrounds that make_pictures writes as bare pixels, a band of rows a file
# (FOLDER/*.rgb32), into one resource file, FOLDER/FinePictures.rcc, each band compressed with zstd on
# its own, and removes them.
#   pack_fine_pictures.sh <rcc> <folder>
set -euo pipefail

rcc=$1
cd "$2"
shopt -s nullglob
raw=(*.rgb32)
if [ ${#raw[@]} -eq 0 ]; then
    echo "pack_fine_pictures: no *.rgb32 in $2" >&2
    exit 1
fi
# The pack records each file's time: a fixed one keeps it the same on every run.
touch -d @0 "${raw[@]}"
{
    echo '<RCC><qresource prefix="/fine">'
    printf '<file>%s</file>\n' "${raw[@]}"
    echo '</qresource></RCC>'
} >FinePictures.qrc
# zstd needs the third format of the resource file.
"$rcc" --binary --format-version 3 --compress-algo zstd --compress 19 --threshold 0 FinePictures.qrc \
    -o FinePictures.rcc
rm FinePictures.qrc "${raw[@]}"
