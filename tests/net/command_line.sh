#!/bin/bash
# Runs the built program with arguments that are answered on the terminal: help, the version and bad
# arguments. No display is reachable, so a window that opened by mistake would fail the run.
#   command_line.sh <path to tidewar>
set -u
readonly game=${1:?usage: command_line.sh <path to tidewar>}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run EXPECTED_STATUS ARGUMENTS...: stdout and stderr land in the scratch folder.
run() {
    local expected=$1 status=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$game" "$@" \
        >"$scratch/out" 2>"$scratch/err" || status=$?
    [ "$status" -eq "$expected" ] || fail "tidewar $* left with $status, not $expected: $(cat "$scratch/err")"
}

for arguments in "--fly" "--host --port 0" "--join 300.1.1.1" "--host --join box" "tidewar://a:5/b" "stray"; do
    # shellcheck disable=SC2086
    run 2 $arguments
    [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "tidewar $arguments: not one line on stderr: $(cat "$scratch/err")"
    grep -q '^tidewar: ' "$scratch/err" || fail "tidewar $arguments: the error does not name the program"
    [ -s "$scratch/out" ] && fail "tidewar $arguments: printed on stdout"
done

run 0 --help
grep -q -- '--join ADDRESS\[:PORT\]' "$scratch/out" || fail "--help does not show --join"
[ -s "$scratch/err" ] && fail "--help wrote to stderr"

run 0 --version
grep -Eqx 'tidewar [0-9]+\.[0-9]+\.[0-9]+' "$scratch/out" || fail "--version printed: $(cat "$scratch/out")"

[ "$failures" -eq 0 ] && echo "PASS"
[ "$failures" -eq 0 ]
