#!/bin/bash
# Two computers on a simulated local network, two network namespaces joined by a veth pair, each
# with its own system bus and Avahi daemon. One announces a game; the other finds it by name with its
# address and port, and sees it go when it is withdrawn. Skipped (77) where namespaces cannot be made.
#   discovery_netns.sh <path to discovery_probe>
set -u
readonly probe=${1:?usage: discovery_netns.sh <path to discovery_probe>}
readonly node="$(dirname "$0")/netns_node.sh"
readonly host_ns=tidewar-host-$$ join_ns=tidewar-join-$$ host_if=twh$$ join_if=twj$$

skip() {
    echo "SKIPPED: $*"
    exit 77
}
for tool in ip unshare dbus-daemon dbus-send avahi-daemon; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
ip netns add "$host_ns" 2>/dev/null || skip "network namespaces cannot be made here"
trap 'ip netns del "$host_ns" 2>/dev/null; ip netns del "$join_ns" 2>/dev/null' EXIT
ip netns add "$join_ns"
ip link add "$host_if" netns "$host_ns" type veth peer name "$join_if" netns "$join_ns"
ip -n "$host_ns" addr add 10.77.0.1/24 dev "$host_if"
ip -n "$join_ns" addr add 10.77.0.2/24 dev "$join_if"
for ns in "$host_ns" "$join_ns"; do
    ip -n "$ns" link set lo up
done
ip -n "$host_ns" link set "$host_if" up
ip -n "$join_ns" link set "$join_if" up

scratch=$(mktemp -d)
trap 'ip netns del "$host_ns" 2>/dev/null; ip netns del "$join_ns" 2>/dev/null; rm -rf "$scratch"' EXIT
# The friend's name as a player may have it: spaces and letters beyond ASCII.
readonly name="Åsa's game"
ip netns exec "$join_ns" unshare -m "$node" tidewar-join "$join_if" \
    timeout 40 "$probe" browse "$name" 47652 >"$scratch/join.log" 2>&1 &
joiner=$!
ip netns exec "$host_ns" unshare -m "$node" tidewar-host "$host_if" \
    timeout 40 "$probe" advertise "$name" 47652 6000 >"$scratch/host.log" 2>&1
host_status=$?
status=0
wait "$joiner" || status=$?

echo "host:"; sed 's/^/  /' "$scratch/host.log"
echo "joiner:"; sed 's/^/  /' "$scratch/join.log"
[ "$host_status" -eq 0 ] && grep -qx advertised "$scratch/host.log" || { echo "FAIL: the host did not announce its game"; exit 1; }
grep -qx "found $name at 10.77.0.1" "$scratch/join.log" || { echo "FAIL: the joiner did not find the game at 10.77.0.1"; exit 1; }
[ "$status" -eq 0 ] && grep -qx gone "$scratch/join.log" || { echo "FAIL: the game stayed listed after it was withdrawn"; exit 1; }
echo PASS
