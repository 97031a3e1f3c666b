#!/bin/bash
# Network play is a module that the program loads only for a network game: a game against the
# computer maps no Qt Network, a joining game maps the module found beside the program, and a program
# without its module says so and leaves with status 1. The joiner tries a closed loopback port, and
# no system bus is reachable, so nothing leaves this machine.
#   network_module.sh <path to tidewar>
set -u
readonly game=${1:?usage: network_module.sh <path to tidewar>}
scratch=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# start PROGRAM ARGUMENTS...: headless, in the background, its output in the scratch folder.
start() {
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$scratch/no-bus" QT_QPA_PLATFORM=offscreen "$@" >"$scratch/log" 2>&1 &
    pid=$!
}

# Whether the running program has a file matching PATTERN mapped.
maps() {
    grep -q -- "$1" "/proc/$pid/maps" 2>/dev/null
}

# Waits until the program has its platform plugin, its window being made, or has ended.
wait_for_window() {
    for _ in $(seq 200); do
        maps libqoffscreen && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
}

start "$game"
if wait_for_window; then
    sleep 1
    ! maps 'libQt6Network\|tidewar-network' || fail "a game against the computer loads network play"
else
    fail "the game against the computer did not start: $(cat "$scratch/log")"
fi
stop

start "$game" --join 127.0.0.1:1
if wait_for_window; then
    maps tidewar-network.so || fail "joining did not load the network module"
    maps libQt6Network || fail "joining did not load Qt Network"
else
    fail "the joining game did not start: $(cat "$scratch/log")"
fi
stop

cp "$game" "$scratch/tidewar"
status=0
DBUS_SYSTEM_BUS_ADDRESS="unix:path=$scratch/no-bus" QT_QPA_PLATFORM=offscreen timeout 60 \
    "$scratch/tidewar" --join 127.0.0.1:1 >"$scratch/log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "without its module the program left with $status, not 1"
grep -q "tidewar: network play is not available: neither .*tidewar-network.so nor .*tidewar-network.so exists" \
    "$scratch/log" || fail "without its module the program did not say why: $(cat "$scratch/log")"

[ "$failures" -eq 0 ] || exit 1
echo "network play loads only for a network game"
