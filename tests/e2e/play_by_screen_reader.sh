#!/bin/bash
# Plays one whole game of the built program as a screen reader's user does, through the
# accessibility bus alone (play_by_screen_reader.py): on a virtual X screen, in a D-Bus session of
# its own with the accessibility bus started in it, and the program told that an assistive
# technology is there (QT_LINUX_ACCESSIBILITY_ALWAYS_ON).
#   play_by_screen_reader.sh <path to the release build of tidewar>
# Run without arguments inside that session (by itself), it starts the bus, the game and the player.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --in-session ]; then
    game=$2 scratch=$3
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/bus.log" 2>&1 &
    bus_pid=$!
    for _ in $(seq 200); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && break
        sleep 0.05
    done
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$game" >"$scratch/game.log" 2>&1 &
    game_pid=$!
    status=0
    /usr/bin/python3 "$here/play_by_screen_reader.py" || status=$?
    if [ "$status" -eq 0 ]; then
        # EXIT was pressed through its action: the game ends by itself.
        for _ in $(seq 200); do
            kill -0 "$game_pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -0 "$game_pid" 2>/dev/null && echo "FAIL: the game did not end after EXIT" >&2 && status=1
    fi
    kill "$game_pid" "$bus_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    exit "$status"
fi

readonly game=${1:?usage: play_by_screen_reader.sh <path to tidewar>}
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
dbus-run-session -- "$0" --in-session "$game" "$scratch"
