#!/bin/bash
# Two players on one virtual X screen play a whole game over the network, by clicks: one hosts, the
# other joins by 127.0.0.1, the host accepts, both enter the same fleet and press FIGHT, and they
# fire in turn, the host first, until the host has hit all ten cells of the joiner's fleet. Then the
# host's right grid shows ten hits, the joiner's right grid shows the host's fleet revealed, both
# show their result windows, and when the host leaves by EXIT the joiner's game goes on running.
#   play_a_friend.sh <path to the release build of tidewar>
set -euo pipefail

readonly game=${1:?usage: play_a_friend.sh <path to tidewar>}
readonly screen_size=2200x900 screen_width=2200 screen_height=900 session=x11 desktop_scale=1

# shellcheck source=desktop_session.sh
. "$(dirname "$0")/desktop_session.sh"

host_pid="" joiner_pid=""
trap 'status=$?; for pid in $host_pid $joiner_pid; do kill "$pid" 2>/dev/null || true; done; (exit $status); cleanup' EXIT

readonly ships=("0,0 0,1" "2,0 2,1" "4,0 4,1 4,2" "6,0 6,1 6,2")
readonly ship_colours=("$yellow" "$yellow" "$lime" "$lime")
read -r -a fleet <<<"${ships[*]}"
# The joiner fires down column B and then at D8, missing every time.
readonly joiner_shots=(1,0 1,1 1,2 1,3 1,4 1,5 1,6 1,7 3,0)

# Starts one side's program and waits for its main window, which it then moves to X on the screen.
start_side() {
    local log=$1 x=$2
    shift 2
    QT_QPA_PLATFORM=xcb "$game" "$@" >"$scratch/$log.log" 2>&1 &
    game_pid=$!
    wait_for "the $log's main window" main_window_painted
    xdotool windowmove "$main_window" "$x" 0
    wait_for "the $log's window to move" window_at "$x"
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

start_session
port=$((20000 + RANDOM % 20000))
start_side host 0 --host --port "$port"
host_pid=$game_pid host_window=$main_window
start_side joiner 1100 --join "127.0.0.1:$port"
joiner_pid=$game_pid joiner_window=$main_window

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
