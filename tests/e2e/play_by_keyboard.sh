#!/bin/bash
# Plays one whole game of the built program with the keyboard alone, as a player without a pointing
# device does: no pointer event is sent from start to end. Space on FLEET, which has the focus at
# start; Tab to the board, the fleet placed by arrows, Home and Space; Shift+Tab back to FIGHT and
# Space; Tab to the board again and one arrow and Space a shot, cell after cell, until the player
# has won; Escape closes the result window, and Shift+Tab from the board, where the focus returned,
# reaches EXIT. The board's focus mark shows on the cursor's cell, and leaves a cell the cursor
# left and the board when the focus leaves it.
#   play_by_keyboard.sh <path to the release build of tidewar>
#
# Openbox makes the game's windows active, as a desktop does, so that the keys reach them.
set -euo pipefail

readonly game=${1:?usage: play_by_keyboard.sh <path to tidewar>}
readonly session=x11
readonly screen_size=1280x1024
readonly screen_width=${screen_size%x*} screen_height=${screen_size#*x}
readonly desktop_scale=1

# shellcheck source=desktop_session.sh
. "$(dirname "$0")/desktop_session.sh"
# shellcheck source=board_on_screen.sh
. "$(dirname "$0")/board_on_screen.sh"

# The focus mark's bands lie 3 and 5 design pixels inside a cell's left edge, a cell's centre 26 or
# 27 pixels right of that edge: white, then black.
readonly mark_white_offset=23 mark_black_offset=21

key() {
    xdotool key --delay 20 "$@"
}

# Whether the cell ("column,row") of the grid whose centres are given shows the focus mark.
focus_mark_on() {
    local -n centres=$1
    local x=${centres[${2%,*}]} y=${centre_y[${2#*,}]}
    pixel_is $((x - mark_white_offset)) "$y" "$white" && pixel_is $((x - mark_black_offset)) "$y" "$black"
}

expect_focus_mark() {
    wait_for "the focus mark on $2" focus_mark_on "$1" "$2"
    echo "ok: the focus mark shows on ${columns[${2%,*}]}$((8 - ${2#*,}))"
}

no_focus_mark_on() {
    ! focus_mark_on "$@"
}

expect_no_focus_mark() {
    no_focus_mark_on "$1" "$2" || fail "the focus mark still shows on $2"
}

# Places one ship with Space on the cursor's cell and Right between its cells; a repeated cell is
# pressed twice. Waits until it shows, filled in its colour.
place_ship() {
    local colour=$1 cell previous=""
    shift
    for cell in "$@"; do
        [ -z "$previous" ] || [ "$cell" = "$previous" ] || key Right
        key space
        previous=$cell
    done
    wait_for "a ship of $# presses to show in $colour on $*" cells_filled 0 "$colour" "$@"
    echo "ok: a ship of $# presses shows filled in $colour"
}

echo "== starting a virtual X screen, openbox and the game"
start_session
start_game
echo "display $DISPLAY, main window $main_window"
wait_for "the whole window on the screen" window_on_screen
wait_for "openbox to make the game's window active" main_window_active
scale_known=yes
expect_pixel "left grid's corner (69,74) before FLEET: the bare well" "$well" 69 74

echo "== FLEET by Space, where the focus is at start"
key space
wait_for "FLEET to paint the grids" pixel_is 69 74 "$gray"
expect_no_focus_mark left_centre_x 0,0

echo "== to the board by Tab past FIGHT, RESTART and EXIT; the fleet by arrows and Space"
key Tab Tab Tab Tab
expect_focus_mark left_centre_x 0,0
# The same fleet as play_a_game.sh: nine cells, so that only the player can win.
place_ship "$yellow" 0,0 1,0
expect_focus_mark left_centre_x 1,0
key Down Down Home
expect_focus_mark left_centre_x 0,2
expect_no_focus_mark left_centre_x 1,0
place_ship "$yellow" 0,2 1,2
key Down Down Home
place_ship "$lime" 0,4 1,4 2,4
key End
expect_focus_mark left_centre_x 7,4
key Down Down Home
place_ship "$lime" 0,6 1,6 1,6
expect_pixel "the repeated cell's right neighbour (2,6) stays empty" "$well" \
    $((left_centre_x[2] - fill_offset)) "${centre_y[6]}"

echo "== Shift+Tab back to FIGHT, Space, then Tab to the board: the cursor on the right grid's A8"
key shift+Tab shift+Tab shift+Tab
wait_for "the focus mark to leave the board" no_focus_mark_on left_centre_x 1,6
key space
key Tab Tab Tab
expect_focus_mark right_centre_x 0,0
expect_no_focus_mark left_centre_x 1,6

echo "== firing: one key to the next cell and Space, until the player wins"
# The cursor is on the cell before: on the row's last cell before a row's first.
key_to_cell() {
    if [ "$1" -gt 0 ]; then
        key Right space
    elif [ "$2" -gt 0 ]; then
        key Down Home space
    else
        key space
    fi
}
fire_until_won key_to_cell true

echo "== the result window, closed by Escape"
wait_for "the result window after the tenth hit" result_window_shown
wait_for "openbox to make the result window active" test "$(xdotool getactivewindow)" = "$result_window"
echo "ok: the result window shows"
key Escape
wait_for "Escape to hide the result window" result_window_hidden
echo "ok: Escape hid the result window"
wait_for "the main window to become active again" main_window_active
expect_focus_mark right_centre_x "$column,$row_index"

echo "== EXIT by Shift+Tab from the board and Space"
key shift+Tab
wait_for "the focus mark to leave the board" no_focus_mark_on right_centre_x "$column,$row_index"
key space
wait_for "the game to end after EXIT" game_ended
status=0
wait "$game_pid" || status=$?
game_pid=""
expect "the game's exit status" 0 "$status"
echo "PASS: a whole game won in $shots shots by keys alone, in $SECONDS s"
