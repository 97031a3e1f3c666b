#!/bin/bash
# Plays one whole game of the built program as a screen reader's user does: on a virtual X screen,
# in a D-Bus session of its own with the accessibility bus started in it, and the program told that
# an assistive technology is there (QT_LINUX_ACCESSIBILITY_ALWAYS_ON). With "actions", the default,
# every press is an accessible action (play_by_screen_reader.py); with "keys", every press is a key
# sent to the game under a window manager, and what the game tells the bus after each is checked
# (hear_a_keyboard_game.py).
#   play_by_screen_reader.sh <path to the release build of tidewar> [actions or keys]
# Run with --in-session inside that session (by itself), it starts the bus, the game and the player.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --in-session ]; then
    game=$2 scratch=$3 presses=$4
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/bus.log" 2>&1 &
    bus_pid=$!
    for _ in $(seq 200); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && break
        sleep 0.05
    done
    wm_pid=""
    player=$here/play_by_screen_reader.py
    if [ "$presses" = keys ]; then
        # Openbox, with its built-in settings, makes the game's windows active, so that keys reach them.
        XDG_CONFIG_HOME="$scratch" XDG_CACHE_HOME="$scratch" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
        wm_pid=$!
        for _ in $(seq 200); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            sleep 0.05
        done
        player=$here/hear_a_keyboard_game.py
    fi
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$game" >"$scratch/game.log" 2>&1 &
    game_pid=$!
    status=0
    /usr/bin/python3 "$player" || status=$?
    if [ "$status" -eq 0 ]; then
        # EXIT was pressed, by its action or by keys: the game ends by itself.
        for _ in $(seq 200); do
            kill -0 "$game_pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -0 "$game_pid" 2>/dev/null && echo "FAIL: the game did not end after EXIT" >&2 && status=1
    fi
    kill "$game_pid" $wm_pid "$bus_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    exit "$status"
fi

readonly game=${1:?usage: play_by_screen_reader.sh <path to tidewar> [actions or keys]}
readonly presses=${2:-actions}
case $presses in
actions | keys) ;;
*) echo "the presses are actions or keys, not $presses" >&2 && exit 2 ;;
esac
[ -x "$game" ] || {
    echo "FAIL: no program at $game: build it with" \
        "'cmake --preset release && cmake --build --preset release'" >&2
    exit 1
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/play_by_screen_reader.XXXXXX")
xvfb_pid=""
cleanup() {
    local status=$?
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    if [ "$status" -eq 0 ]; then
        rm -rf "$scratch"
    else
        for log in "$scratch"/*.log; do
            [ -s "$log" ] && echo "--- ${log##*/}" >&2 && tail -n 20 "$log" >&2
        done
        echo "the logs are kept in $scratch" >&2
    fi
}
trap cleanup EXIT

# Xvfb writes its display number to the pipe once it accepts clients; it picks a free one.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display <"$scratch/display" || {
    echo "FAIL: Xvfb did not start" >&2
    exit 1
}
export DISPLAY=":$display"
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"
dbus-run-session -- "$0" --in-session "$game" "$scratch" "$presses"
