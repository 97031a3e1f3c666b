# A simulated local network of two computers: two network namespaces joined by a veth pair, the
# host at 10.77.0.1 and the joiner at 10.77.0.2. Run a command on one of them with on_host or
# on_joiner: it gets a private /run, its own system bus and its own Avahi daemon (netns_node.sh).
# Sourced; start_lan exits 77 with "SKIPPED: ..." where namespaces cannot be made, and the sourcing
# script calls end_lan when it ends.

readonly lan_node="$(dirname "${BASH_SOURCE[0]}")/netns_node.sh"
readonly host_ns=tidewar-host-$$ join_ns=tidewar-join-$$ host_if=twh$$ join_if=twj$$
readonly host_address=10.77.0.1 joiner_address=10.77.0.2

skip() {
    echo "SKIPPED: $*"
    exit 77
}

start_lan() {
    local tool ns
    for tool in ip unshare mount dbus-daemon dbus-send avahi-daemon; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    ip netns add "$host_ns" 2>/dev/null || skip "network namespaces cannot be made here"
    ip netns add "$join_ns"
    ip link add "$host_if" netns "$host_ns" type veth peer name "$join_if" netns "$join_ns"
    ip -n "$host_ns" addr add "$host_address/24" dev "$host_if"
    ip -n "$join_ns" addr add "$joiner_address/24" dev "$join_if"
    for ns in "$host_ns" "$join_ns"; do
        ip -n "$ns" link set lo up
    done
    ip -n "$host_ns" link set "$host_if" up
    ip -n "$join_ns" link set "$join_if" up
}

# Ends what still runs on the two computers; a namespace can go once nothing in it holds it.
end_lan() {
    local ns tries
    for ns in "$host_ns" "$join_ns"; do
        # shellcheck disable=SC2046
        kill $(ip netns pids "$ns" 2>/dev/null) 2>/dev/null || true
        for tries in $(seq 50); do
            ip netns del "$ns" 2>/dev/null || ! ip netns list | grep -qw "$ns" && break
            sleep 0.1
        done
    done
}

on_host() {
    ip netns exec "$host_ns" unshare -m "$lan_node" tidewar-host "$host_if" "$@"
}

on_joiner() {
    ip netns exec "$join_ns" unshare -m "$lan_node" tidewar-join "$join_if" "$@"
}
