#!/bin/sh
# Fails on a commit subject line longer than 72 characters in the commits after SINCE (default
# 0ae3bee, the last commit before subjects were checked), as scripts/hooks/commit-msg refuses them.
# Exits 77, which CTest reports as skipped, in a copy without git, where there are no commits to
# check; fails in a clone whose history lacks SINCE.
set -eu
cd "$(dirname "$0")/.."
since=${1:-0ae3bee}
if ! git rev-parse --git-dir >/dev/null 2>&1; then
    echo "check-subjects: not a git clone, so there are no commit subjects to check" >&2
    exit 77
fi
if ! git cat-file -e "$since^{commit}" 2>/dev/null; then
    echo "check-subjects: commit $since is not in this clone's history; fetch all of it (git fetch --unshallow)" >&2
    exit 1
fi
git log --format='%h %s' "$since..HEAD" | {
    long=0
    checked=0
    while IFS= read -r line; do
        subject=${line#* }
        length=$(printf '%s' "$subject" | LC_ALL=C.UTF-8 wc -m)
        checked=$((checked + 1))
        if [ "$length" -gt 72 ]; then
            echo "check-subjects: ${line%% *} has a subject of $length characters: $subject" >&2
            long=$((long + 1))
        fi
    done
    echo "check-subjects: $checked commits after $since, $long with a subject over 72 characters"
    [ "$long" -eq 0 ]
}
