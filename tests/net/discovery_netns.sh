#!/bin/bash
# Two computers on a simulated local network, two network namespaces joined by a veth pair, each
# with its own system bus and Avahi daemon. One announces a game; the other finds it by name with its
# address and port, and sees it go when it is withdrawn. Then both announce a game under the same
# name, and both games are listed, one under the next name Avahi proposes. Skipped (77) where
# namespaces cannot be made.
#   discovery_netns.sh <path to discovery_probe>
set -u
readonly probe=${1:?usage: discovery_netns.sh <path to discovery_probe>}

# shellcheck source=simulated_lan.sh
. "$(dirname "$0")/simulated_lan.sh"
start_lan
scratch=$(mktemp -d)
trap 'end_lan; rm -rf "$scratch"' EXIT
# The friend's name as a player may have it: spaces and letters beyond ASCII.
readonly name="Åsa's game"

show() {
    local log
    for log in "$@"; do
        echo "$log:"
        sed 's/^/  /' "$scratch/$log.log"
    done
}

on_joiner timeout 40 "$probe" browse "$name" 47652 >"$scratch/join.log" 2>&1 &
joiner=$!
on_host timeout 40 "$probe" advertise "$name" 47652 6000 >"$scratch/host.log" 2>&1
host_status=$?
status=0
wait "$joiner" || status=$?
show host join
[ "$host_status" -eq 0 ] && grep -qx "advertised $name" "$scratch/host.log" || { echo "FAIL: the host did not announce its game"; exit 1; }
grep -qx "found $name at $host_address" "$scratch/join.log" || { echo "FAIL: the joiner did not find the game at $host_address"; exit 1; }
[ "$status" -eq 0 ] && grep -qx gone "$scratch/join.log" || { echo "FAIL: the game stayed listed after it was withdrawn"; exit 1; }

# The same name on both computers; the joiner's computer also lists the games it sees.
on_joiner timeout 40 bash -c '"$0" advertise "$1" 47653 8000 >"$2/second.log" 2>&1 & "$0" list 2 >"$2/list.log" 2>&1; s=$?; wait; exit $s' \
    "$probe" "$name" "$scratch" &
joiner=$!
on_host timeout 40 "$probe" advertise "$name" 47653 8000 >"$scratch/first.log" 2>&1
status=0
wait "$joiner" || status=$?
show first second list
advertised=$(for log in first second; do sed -n 's/^advertised //p' "$scratch/$log.log" | tail -n 1; done | sort)
listed=$(sed -n 's/^listed //p' "$scratch/list.log")
[ "$status" -eq 0 ] && [ "$(wc -l <<<"$listed")" -eq 2 ] || { echo "FAIL: the joiner did not list two games"; exit 1; }
[ "$advertised" = "$listed" ] || { echo "FAIL: the games listed are not those announced"; exit 1; }
grep -qxF "$name" <<<"$listed" && [ "$(sort -u <<<"$listed" | wc -l)" -eq 2 ] ||
    { echo "FAIL: the two games are not listed under $name and another name"; exit 1; }
echo PASS
