#!/bin/bash
# Mutation testing: applies each single-line change of a table to the game's sources in turn,
# builds the test preset incrementally and runs the quick suite (`ctest -LE slow`). A change that
# every test lets through is a survivor: either a test is missing, or the change alters nothing a
# player could see (an equivalent mutant; say why in the table's comment).
#   scripts/mutants.sh [TABLE]        the table defaults to scripts/mutants.tsv
#   MUTANTS_ONLY=REGEX scripts/mutants.sh    only the rows whose text matches REGEX
#   scripts/mutants.sh --check [TABLE]        only checks that every row still quotes its file: CTest
#                                             runs this as mutants_table
# A table row is three tab-separated fields: a file, one of its lines as it stands (without the
# leading blanks; it must occur exactly once) and the line that replaces it. Lines starting with
# '#' are comments. The sources are restored after each row and on every way out. It takes a few
# minutes a row on two cores; it is not part of CI.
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

# A row whose line has changed or moved would otherwise be reported as "not run" only at the end of
# an hour's run.
check_table() {
    local faults=0 file original mutant matches
    while IFS=$'\t' read -r file original mutant; do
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

if $check_only; then
    check_table && echo "every row of $table quotes one line of its file"
    exit
fi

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

# A mutant needs only one failing test, so the suite stops at the first. The table's own check
# would fail on every mutant, as the mutated line is no longer the one quoted.
quick_suite() { # log
    ctest --preset test -LE slow -E '^mutants_table$' -j2 --timeout 300 --stop-on-failure >"$1" 2>&1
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

rows=0 killed=0 survivors=() broken=()
while IFS=$'\t' read -r file original mutant <&3; do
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
        survivors+=("$name")
        echo "SURVIVED  $name"
    else
        killed=$((killed + 1))
        echo "killed    $name  by $(failed_tests "$work/suite.log")"
    fi
    restore
done 3<"$table"

echo "restoring the build..." >&2
cmake --build --preset test >/dev/null 2>&1 || true
echo
echo "$rows mutants: $killed killed, ${#survivors[@]} survived, ${#broken[@]} not run"
for row in "${survivors[@]}"; do echo "  survived: $row"; done
for row in "${broken[@]}"; do echo "  not run:  $row"; done
