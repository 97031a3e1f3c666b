#!/bin/bash
# Runs a command on one computer of the simulated network: inside the network namespace it is started
# in, with a /run of its own, its own system bus and its own Avahi daemon.
#   netns_node.sh HOST_NAME INTERFACE COMMAND...
set -eu
host_name=$1 interface=$2
shift 2
scratch=$(mktemp -d)
mount -t tmpfs tmpfs /run
mkdir -p /run/dbus /run/avahi-daemon
cat >"$scratch/avahi.conf" <<CONF
[server]
host-name=$host_name
use-ipv4=yes
use-ipv6=no
allow-interfaces=$interface
enable-dbus=yes
ratelimit-interval-usec=1000000
ratelimit-burst=1000
[publish]
publish-hinfo=no
publish-workstation=no
CONF
dbus-daemon --system --nofork --nopidfile &
bus=$!
for _ in $(seq 50); do
    [ -S /run/dbus/system_bus_socket ] && break
    sleep 0.1
done
avahi-daemon --no-drop-root --no-chroot --no-rlimits -f "$scratch/avahi.conf" >"$scratch/avahi.log" 2>&1 &
avahi=$!
trap 'kill $avahi $bus 2>/dev/null; wait; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do
    dbus-send --system --print-reply --dest=org.freedesktop.Avahi / \
        org.freedesktop.Avahi.Server.GetState >/dev/null 2>&1 && break
    sleep 0.1
done
"$@"
