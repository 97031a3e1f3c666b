#!/bin/bash
# Two computers on a simulated local network, two network namespaces joined by a veth pair, each
# with its own system bus and Avahi daemon. One announces a game; the other finds it by name with its
# address and port, and sees it go when it is withdrawn. Skipped (77) where namespaces cannot be made.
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
on_joiner timeout 40 "$probe" browse "$name" 47652 >"$scratch/join.log" 2>&1 &
joiner=$!
on_host timeout 40 "$probe" advertise "$name" 47652 6000 >"$scratch/host.log" 2>&1
host_status=$?
status=0
wait "$joiner" || status=$?

echo "host:"; sed 's/^/  /' "$scratch/host.log"
echo "joiner:"; sed 's/^/  /' "$scratch/join.log"
[ "$host_status" -eq 0 ] && grep -qx advertised "$scratch/host.log" || { echo "FAIL: the host did not announce its game"; exit 1; }
grep -qx "found $name at $host_address" "$scratch/join.log" || { echo "FAIL: the joiner did not find the game at $host_address"; exit 1; }
[ "$status" -eq 0 ] && grep -qx gone "$scratch/join.log" || { echo "FAIL: the game stayed listed after it was withdrawn"; exit 1; }
echo PASS
