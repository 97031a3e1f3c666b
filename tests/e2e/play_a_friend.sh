#!/bin/bash
# Two players on one virtual X screen play a whole game over the network, by clicks: one hosts, the
# other joins by 127.0.0.1, the host accepts, both enter the same fleet and press FIGHT, and they
# fire in turn, the host first, until the host has hit all ten cells of the joiner's fleet. Then the
# host's right grid shows ten hits, the joiner's right grid shows the host's fleet revealed, both
# show their result windows, and when the host leaves by EXIT the joiner's game goes on running.
#   play_a_friend.sh <path to the release build of tidewar> [loopback|lan]
# With lan the two play on a simulated local network (tests/net/simulated_lan.sh), each computer
# with its own Avahi daemon: the joiner is given no address, finds the host's game by the host's
# name in its list of games on the network and joins it from there. Skipped (77) where network
# namespaces cannot be made.
set -euo pipefail

readonly game=${1:?usage: play_a_friend.sh <path to tidewar> [loopback|lan]} network=${2:-loopback}
case $network in
loopback) ;;
lan)
    # shellcheck source=../net/simulated_lan.sh
    . "$(dirname "$0")/../net/simulated_lan.sh"
    start_lan
    ;;
*) echo "the network is loopback or lan, not $network" >&2 && exit 2 ;;
esac
readonly screen_size=2200x900 screen_width=2200 screen_height=900 session=x11 desktop_scale=1

# shellcheck source=desktop_session.sh
. "$(dirname "$0")/desktop_session.sh"

host_pid="" decoy_pid="" joiner_pid=""
# Ends both sides, then the session with the status the script ends with. Under set -e a failed
# status would end the handler at once, so it runs without.
end_all() {
    local status=$? pid
    set +e
    for pid in $host_pid $decoy_pid $joiner_pid; do
        kill "$pid" 2>/dev/null
    done
    [ "$network" = loopback ] || end_lan
    (exit $status)
    cleanup
}
trap end_all EXIT

readonly ships=("0,0 0,1" "2,0 2,1" "4,0 4,1 4,2" "6,0 6,1 6,2")
readonly ship_colours=("$yellow" "$yellow" "$lime" "$lime")
read -r -a fleet <<<"${ships[*]}"
# The joiner fires down column B and then at D8, missing every time.
readonly joiner_shots=(1,0 1,1 1,2 1,3 1,4 1,5 1,6 1,7 3,0)

# Starts one side's program, given how to run a command on its computer, and waits for its main
# window, which it then moves to X on the screen.
start_side() {
    local log=$1 x=$2 computer=$3
    shift 3
    QT_QPA_PLATFORM=xcb $computer "$game" "$@" >"$scratch/$log.log" 2>&1 &
    game_pid=""
    wait_for "the $log's program to start" found_game $!
    wait_for "the $log's main window" main_window_painted
    xdotool windowmove "$main_window" "$x" 0
    wait_for "the $log's window to move" window_at "$x"
}

# Finds the game in process PID or below it: on the simulated network, the commands that set its
# computer up start it.
found_game() {
    local child
    if [ "$(cat "/proc/$1/comm" 2>/dev/null)" = "${game##*/}" ]; then
        game_pid=$1
        return 0
    fi
    for child in $(pgrep -P "$1"); do
        found_game "$child" && return 0
    done
    return 1
}

window_at() {
    read_main_window && [ "$client_x" -ge "$1" ] && [ "$client_x" -lt $(($1 + 40)) ]
}

# Makes SIDE's game the one that clicks and reads of the screen go to.
as() {
    game_pid=${1}_pid game_pid=${!game_pid}
    main_window=${1}_window main_window=${!main_window}
    read_main_window || fail "the $1's main window is gone"
}

connection_window() {
    xdotool search --all --onlyvisible --pid "$game_pid" --name '^Tidewar: (host|join) a game$' 2>/dev/null | head -n 1
}

# Presses Accept by its key while the host's connection window asks; the window then hides.
accepted() {
    local window
    window=$(connection_window)
    [ -n "$window" ] || return 0
    xdotool windowactivate --sync "$window" key alt+a 2>/dev/null || true
    sleep 0.2
    [ -z "$(connection_window)" ]
}

# Ships 1 and 2 of two cells, 3 and 4 of three; a ship shows filled once its last cell is in.
place_fleet() {
    local ship cells
    click "${fleet_button[@]}"
    for ship in 0 1 2 3; do
        read -r -a cells <<<"${ships[ship]}"
        for cell in "${cells[@]}"; do
            click "${left_centre_x[${cell%,*}]}" "${centre_y[${cell#*,}]}"
        done
        wait_for "the $1's ship $((ship + 1)) on ${cells[*]}" cells_filled "${ship_colours[ship]}" "${cells[@]}"
    done
}

cells_filled() {
    local colour=$1 cell
    shift
    for cell in "$@"; do
        pixel_is $((left_centre_x[${cell%,*}] - fill_offset)) "${centre_y[${cell#*,}]}" "$colour" || return 1
    done
}

cell_name() {
    echo "${columns[$1]}$((8 - $2))"
}

right_cell_shows() {
    local x=$((right_centre_x[$1] - mark_offset)) y=$((centre_y[$2] - mark_offset)) colour
    colour=$(pixel "$x" "$y")
    for expected in "${@:3}"; do
        [ "$colour" = "$expected" ] && return 0
    done
    return 1
}

# Clicks a cell of the right grid until its mark shows: a click before the turn comes fires nothing.
shot_marked() {
    click "${right_centre_x[$1]}" "${centre_y[$2]}"
    local tries
    for tries in 1 2 3 4 5; do
        right_cell_shows "$1" "$2" "$white" "$red" && return 0
        sleep 0.1
    done
    return 1
}

fire() {
    local side=$1 cell=$2
    as "$side"
    wait_for "the $side's shot at $(cell_name "${cell%,*}" "${cell#*,}")" shot_marked "${cell%,*}" "${cell#*,}"
}

# The players on the simulated network, named as their accounts name their users: the host, and a
# second host on the same computer, whose game the joiner also lists.
readonly host_name="Asa Berg" decoy_name="Bo Lind"

# Writes a copy of the accounts file that gives this user the full name NAME, to FILE.
account_named() {
    awk -F: -v OFS=: -v uid="$(id -u)" -v name="$1" '$3 == uid { $5 = name } 1' /etc/passwd >"$2"
}

# Runs COMMAND... with the accounts file FILE, in a mount namespace that is this one's own.
readonly with_accounts='mount --bind "$0" /etc/passwd && exec "$@"'

host_computer() {
    account_named "$host_name" "$scratch/host.passwd"
    on_host bash -c "$with_accounts" "$scratch/host.passwd" "$@"
}

joiner_computer() {
    on_joiner "$@"
}

# The decoy runs without a screen, inside the host's namespaces, so that it shares the host
# computer's network, system bus and Avahi daemon.
start_decoy() {
    account_named "$decoy_name" "$scratch/decoy.passwd"
    QT_QPA_PLATFORM=offscreen nsenter --target "$host_pid" --mount --net --wd="$PWD" unshare -m \
        bash -c "$with_accounts" "$scratch/decoy.passwd" "$game" --host --port $((port + 1)) \
        >"$scratch/decoy.log" 2>&1 &
    game_pid=""
    wait_for "the decoy's program to start" found_game $!
    decoy_pid=$game_pid
}

# Whether the joiner's Avahi daemon knows the game of the player NAME, so that the joiner's list
# shows it.
joiner_finds() {
    nsenter --target "$joiner_pid" --mount --net dbus-send --system --print-reply --reply-timeout=1000 \
        --dest=org.freedesktop.Avahi / org.freedesktop.Avahi.Server.ResolveService int32:-1 int32:0 \
        string:"$1" string:_tidewar._tcp string:local int32:0 uint32:0 >/dev/null 2>&1
}

# Picks the host's game in the joiner's list by typing the host's name and joins it by Enter. The
# list may still lack it, so it tries again while the joiner has no connection: once it joins, the
# window's list no longer takes keys, and a space would press Cancel.
joined_by_name() {
    if [ -z "$(ip netns exec "$join_ns" ss -Htn state connected)" ]; then
        xdotool windowactivate --sync "$(connection_window)" key alt+g type "$host_name"
        xdotool key Return
        sleep 0.5
    fi
    ip netns exec "$host_ns" ss -Htn state established "( sport = :$port )" | grep -qwF "$joiner_address"
}

port=$((20000 + RANDOM % 20000))
if [ "$network" = loopback ]; then
    host_computer="" joiner_computer="" join=(--join "127.0.0.1:$port")
else
    host_computer=host_computer joiner_computer=joiner_computer join=(--join)
fi

start_session
start_side host 0 "$host_computer" --host --port "$port"
host_pid=$game_pid host_window=$main_window
[ "$network" = loopback ] || start_decoy
start_side joiner 1100 "$joiner_computer" "${join[@]}"
joiner_pid=$game_pid joiner_window=$main_window
if [ "$network" = lan ]; then
    as joiner
    # Both games listed, the joiner cannot get the host's by taking the only one there is.
    for name in "$host_name" "$decoy_name"; do
        wait_for "the joiner to find $name's game" joiner_finds "$name"
    done
    wait_for "the joiner to join $host_name's game from its list" joined_by_name
    echo "ok: the joiner found $host_name's game in its list by name and joined it"
fi

as host
wait_for "the host to accept the joiner" accepted
as joiner
wait_for "the joiner's connection window to hide" test -z "$(connection_window)"
echo "ok: the host accepted the joiner"

for side in host joiner; do
    as "$side"
    place_fleet "$side"
done
for side in host joiner; do
    as "$side"
    click "${fight_button[@]}"
done
echo "ok: both fleets placed, FIGHT pressed"

for i in "${!fleet[@]}"; do
    fire host "${fleet[i]}"
    [ "$i" -ge "${#joiner_shots[@]}" ] || fire joiner "${joiner_shots[i]}"
done

as host
for cell in "${fleet[@]}"; do
    wait_for "the host's hit at $(cell_name "${cell%,*}" "${cell#*,}")" right_cell_shows "${cell%,*}" "${cell#*,}" "$red"
done
wait_for "the host's result window" result_window_shown
echo "ok: the host hit all ten cells and sees its result"

as joiner
for ship in 0 1 2 3; do
    read -r -a cells <<<"${ships[ship]}"
    for cell in "${cells[@]}"; do
        wait_for "the host's revealed ship $((ship + 1)) at $(cell_name "${cell%,*}" "${cell#*,}")" pixel_is \
            $((right_centre_x[${cell%,*}] - fill_offset)) "${centre_y[${cell#*,}]}" "${ship_colours[ship]}"
    done
done
wait_for "the joiner's result window" result_window_shown
echo "ok: the joiner sees the host's fleet revealed and its result"

as host
result_window_shown
xdotool windowraise "$result_window" mousemove --window "$result_window" 100 70 click 1
wait_for "the host's result window to hide" result_window_hidden
click "${exit_button[@]}"
wait_for "the host to end" game_ended
as joiner
sleep 1
game_running || fail "the joiner's game ended when the host left"
echo "ok: the host left and the joiner's game goes on"
