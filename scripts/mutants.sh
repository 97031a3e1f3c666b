#!/bin/bash
# Mutation testing: applies each single-line change of a table to the game's sources in turn,
# builds the test preset incrementally and runs the quick suite (`ctest -LE slow`, but for the one
# test that needs the release preset). A change that every test lets through is a survivor: either
# a test is missing, or the change alters nothing a player could see (an equivalent mutant: its row
# says why).
#   scripts/mutants.sh [TABLE]        the table defaults to scripts/mutants.tsv
#   MUTANTS_ONLY=REGEX scripts/mutants.sh    only the rows whose text matches REGEX
#   scripts/mutants.sh --check [TABLE]        only checks that every row still quotes its file
# A table row is three or four tab-separated fields: a file, one of its lines as it stands (without
# the leading blanks; it must occur exactly once), the line that replaces it and, for an equivalent
# mutant, why no player could tell the difference. Lines starting with '#' are comments. The table
# is checked first: a row whose line has changed or moved stops the run before anything is built.
# The sources are restored after each row and on every way out. It takes about a minute a row on
# two cores; it is not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
check_only=false
if [ "${1:-}" = --check ]; then
    check_only=true
    shift
fi
table=${1:-scripts/mutants.tsv}
only=${MUTANTS_ONLY:-}

occurrences() { # file line
    [ -f "$1" ] || { echo 0; return; }
    awk -v line="$2" '{ sub(/^[ \t]+/, "") } $0 == line { n++ } END { print n + 0 }' "$1"
}

check_table() {
    local faults=0 file original mutant reason matches
    while IFS=$'\t' read -r file original mutant reason; do
        [[ -z "$file" || "$file" == \#* ]] && continue
        matches=$(occurrences "$file" "$original")
        if [ "$matches" != 1 ]; then
            echo "$table: '$original' occurs $matches times in $file" >&2
            faults=$((faults + 1))
        elif [ -z "$mutant" ] || [ "$mutant" = "$original" ]; then
            echo "$table: the row for '$original' in $file changes nothing" >&2
            faults=$((faults + 1))
        fi
    done <"$table"
    [ "$faults" = 0 ]
}

check_table || { echo "update the rows above to the code they quote" >&2; exit 2; }
echo "every row of $table quotes one line of its file" >&2
$check_only && exit

if [ -n "$(git status --porcelain -- game board vcl ui)" ]; then
    echo "game/, board/, vcl/ or ui/ has uncommitted changes; commit or stash them first" >&2
    exit 2
fi

work=$(mktemp -d)
current=""
restore() {
    if [ -n "$current" ]; then
        cp "$work/original" "$current"
        current=""
    fi
}
cleanup() {
    restore
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A mutant needs only one failing test, so the suite stops at the first. The tests that killed the
# row before, which mostly changes the same code, run first on their own; then the tests that took
# under ten seconds on the run before, and only then the dear ones (the screen at HiDPI scales).
# allocations_in_play runs a program of the release preset, which a mutant does not reach.
likely=""
dear=""
quick_suite() { # log
    if [ -n "$likely" ] && ! ctest --preset test -R "$likely" -j2 --timeout 300 >"$1" 2>&1; then
        return 1
    fi
    ctest --preset test -LE slow -E "^(allocations_in_play$dear)\$" -j2 --timeout 300 --stop-on-failure \
        >"$1" 2>&1 || return 1
    [ -z "$dear" ] || ctest --preset test -LE slow -R "^(${dear#|})\$" -j2 --timeout 300 --stop-on-failure \
        >"$1" 2>&1
}
failed_tests() { # log
    sed -n 's/^[[:space:]]*[0-9][0-9]* - \([^ ]*\) .*/\1/p' "$1" | sort -u | tr '\n' ' '
}
# After a first whole build, only the test programs that the quick suite runs are built again.
build() { # log
    cmake --build --preset test --target $targets >"$1" 2>&1
}

echo "building the unchanged sources and running the quick suite once..." >&2
cmake --preset test >/dev/null
targets=$(ctest --preset test -N -LE slow --show-only=json-v1 | python3 -c '
import json, os, sys
names = {os.path.basename(test["command"][0]) for test in json.load(sys.stdin)["tests"] if "command" in test}
print(" ".join(sorted(name for name in names if name.startswith("tst_"))))')
cmake --build --preset test >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 2; }
if ! quick_suite "$work/suite.log"; then
    echo "the quick suite fails before any change: $(failed_tests "$work/suite.log")" >&2
    exit 2
fi
dear=$(awk '$3 >= 10 { printf "|%s", $1 }' build/test/Testing/Temporary/CTestCostData.txt)

rows=0 killed=0 survivors=() equivalents=() broken=()
while IFS=$'\t' read -r file original mutant reason <&3; do
    [[ -z "$file" || "$file" == \#* ]] && continue
    [[ -n "$only" && ! "$file $original" =~ $only ]] && continue
    rows=$((rows + 1))
    name="$file: $original  ->  $mutant"
    matches=$(occurrences "$file" "$original")
    if [ "$matches" != 1 ]; then
        broken+=("$name (the line occurs $matches times)")
        continue
    fi
    cp "$file" "$work/original"
    current=$file
    ORIGINAL=$original MUTANT=$mutant python3 - "$file" <<'EOF'
import os, sys
path = sys.argv[1]
lines = open(path).read().split('\n')
for i, line in enumerate(lines):
    if line.strip() == os.environ['ORIGINAL']:
        indent = line[: len(line) - len(line.lstrip())]
        lines[i] = indent + os.environ['MUTANT']
open(path, 'w').write('\n'.join(lines))
EOF
    if ! build "$work/build.log"; then
        broken+=("$name (does not build)")
    elif quick_suite "$work/suite.log"; then
        if [ -n "$reason" ]; then
            equivalents+=("$name ($reason)")
            echo "equivalent $name"
        else
            survivors+=("$name")
            echo "SURVIVED  $name"
        fi
    else
        killed=$((killed + 1))
        echo "killed    $name  by $(failed_tests "$work/suite.log")"
        likely="^($(failed_tests "$work/suite.log" | sed 's/ $//; s/ /|/g'))\$"
        # A row called equivalent that a test kills has a reason that no longer holds.
        [ -z "$reason" ] || echo "  (its row calls it equivalent: drop the reason)"
    fi
    restore
done 3<"$table"

echo "restoring the build..." >&2
cmake --build --preset test >/dev/null 2>&1 || true
echo
echo "$rows mutants: $killed killed, ${#equivalents[@]} equivalent, ${#survivors[@]} survived, ${#broken[@]} not run"
for row in "${equivalents[@]}"; do echo "  equivalent: $row"; done
for row in "${survivors[@]}"; do echo "  survived: $row"; done
for row in "${broken[@]}"; do echo "  not run:  $row"; done
