#!/bin/bash
# Plays one whole game of the built program on a virtual X screen under a window manager, as a
# player does: FLEET, ten cells of the left grid, FIGHT, then shots at the right grid, cell after
# cell, until the player has won; then EXIT. On the way it checks the places and sizes of both
# windows and the colours that the game paints, read from the screen itself.
#   play_a_game.sh <path to the release build of tidewar>
#
# Every wait polls what shows on the screen every 50 ms and gives up after 10 s; none sleeps for a
# fixed time. On failure the last screen and the logs stay in the scratch folder that it names.
set -euo pipefail

readonly game=${1:?usage: play_a_game.sh <path to tidewar>}
readonly timeout_ms=10000

# The designed layout, in the main window's client coordinates unless said otherwise.
readonly outer_left=240 outer_top=70 client_width=1020 client_height=767
readonly result_left=560 result_top=283 result_width=275 result_height=140
readonly fleet_button=(341 731) fight_button=(526 732) exit_button=(896 732)
readonly left_centre_x=(96 148 202 254 308 360 414 466)
readonly right_centre_x=(554 608 660 714 766 820 872 926)
readonly centre_y=(100 154 206 260 312 366 418 472)
readonly columns=(A B C D E F G H)
readonly well="5 29 57" gray="128 128 128" yellow="255 255 0" lime="0 255 0"
readonly white="255 255 255" red="255 0 0" black="0 0 0"
# A shot mark's point: 9 pixels left of and above the cell's centre, it lies on a miss's white
# ring (radius 10 to 15) and on a hit's red stroke, and shows the cell's fill while unmarked.
readonly mark_offset=9
# A ship's fill point: 20 pixels left of the centre, outside every mark.
readonly fill_offset=20

[ -x "$game" ] || {
    echo "FAIL: no program at $game: build it with" \
        "'cmake --preset release && cmake --build --preset release'" >&2
    exit 1
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/play_a_game.XXXXXX")
xvfb_pid="" wm_pid="" game_pid=""
cleanup() {
    local status=$?
    for pid in $game_pid $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ "$status" -eq 0 ]; then
        rm -rf "$scratch"
    else
        echo "the logs and the last screen are kept in $scratch" >&2
    fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ] && import -window root "$scratch/screen.png" 2>/dev/null; then
        echo "the screen: $scratch/screen.png" >&2
    fi
    local log
    for log in "$scratch"/*.log; do
        if [ -s "$log" ]; then
            echo "--- ${log##*/}" >&2
            tail -n 20 "$log" >&2
        fi
    done
    exit 1
}

expect() {
    local what=$1 expected=$2 actual=$3
    [ "$expected" = "$actual" ] || fail "$what: expected $expected, got $actual"
    echo "ok: $what: $actual"
}

now_ms() {
    local microseconds=${EPOCHREALTIME//[!0-9]/}
    echo $((microseconds / 1000))
}

# Runs the command after WHAT every 50 ms until it succeeds; fails after 10 s, or at once if the
# game has ended meanwhile.
wait_for() {
    local what=$1
    shift
    local deadline=$(($(now_ms) + timeout_ms))
    until "$@"; do
        if [ -n "$game_pid" ] && ! game_running; then
            fail "the game ended while waiting for $what"
        fi
        [ "$(now_ms)" -lt "$deadline" ] || fail "waited $((timeout_ms / 1000)) s for $what in vain"
        sleep 0.05
    done
}

wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

game_ended() {
    ! game_running
}

game_running() {
    local stat
    stat=$(cat "/proc/$game_pid/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

# Xvfb keeps its screen in an XWD file (-fbdir), read here straight from memory: a header, a
# colour map, then rows of 32-bit pixels, least significant byte first, blue green red unused.
open_framebuffer() {
    framebuffer="$scratch/Xvfb_screen0"
    local header
    read -r -a header <<<"$(od -An -v -tu4 --endian=big -N 100 "$framebuffer" | tr -s ' \n' '  ')"
    local header_size=${header[0]} byte_order=${header[7]} bits_per_pixel=${header[11]}
    local red_mask=${header[14]} colour_map_entries=${header[19]}
    stride=${header[12]}
    if [ "$bits_per_pixel" != 32 ] || [ "$byte_order" != 0 ] || [ "$red_mask" != $((0xff0000)) ]; then
        fail "the screen file has a pixel layout this script does not read: $bits_per_pixel bits," \
            "byte order $byte_order, red mask $red_mask"
    fi
    pixels_start=$((header_size + colour_map_entries * 12))
}

# Sets row to the colours of COUNT screen pixels from (X, Y) rightwards, as "red green blue" each;
# or, given OFFSETS from X, of those pixels only.
read_screen_row() {
    local x=$1 y=$2 count=$3 bytes offset offsets
    shift 3
    offsets=("$@")
    read -r -a bytes <<<"$(od -An -v -tu1 -j $((pixels_start + y * stride + x * 4)) -N $((count * 4)) \
        "$framebuffer" | tr -s ' \n' '  ')"
    if [ ${#offsets[@]} -eq 0 ]; then
        for ((offset = 0; offset < count; offset++)); do
            offsets+=("$offset")
        done
    fi
    row=()
    for offset in "${offsets[@]}"; do
        row+=("${bytes[offset * 4 + 2]} ${bytes[offset * 4 + 1]} ${bytes[offset * 4]}")
    done
}

# The colour of a pixel of the main window's client area.
pixel() {
    read_screen_row $((client_x + $1)) $((client_y + $2)) 1
    echo "${row[0]}"
}

pixel_is() {
    [ "$(pixel "$1" "$2")" = "$3" ]
}

click() {
    xdotool mousemove $((client_x + $1)) $((client_y + $2)) click 1
}

# Sets window_x, window_y (the client area's top-left on the screen), window_width and
# window_height from the X server, and frame_left and frame_top from the window manager.
read_geometry() {
    local info extents
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    [[ $info =~ Absolute\ upper-left\ X:\ +(-?[0-9]+) ]] && window_x=${BASH_REMATCH[1]}
    [[ $info =~ Absolute\ upper-left\ Y:\ +(-?[0-9]+) ]] && window_y=${BASH_REMATCH[1]}
    [[ $info =~ Width:\ +([0-9]+) ]] && window_width=${BASH_REMATCH[1]}
    [[ $info =~ Height:\ +([0-9]+) ]] && window_height=${BASH_REMATCH[1]}
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) || return 1
    if [[ $extents =~ =\ ([0-9]+),\ ([0-9]+),\ ([0-9]+),\ ([0-9]+) ]]; then
        frame_left=${BASH_REMATCH[1]} frame_top=${BASH_REMATCH[3]}
    else
        frame_left=0 frame_top=0
    fi
}

visible_game_windows() {
    xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null || true
}

main_window_painted() {
    main_window=$(xdotool search --all --onlyvisible --pid "$game_pid" \
        --name '^Tidewar Game \(by Quennel\)$' 2>/dev/null | head -n 1)
    [ -n "$main_window" ] && read_geometry "$main_window" || return 1
    client_x=$window_x client_y=$window_y
    pixel_is 100 100 "$well"
}

result_window_shown() {
    local window
    for window in $(visible_game_windows); do
        if [ "$window" != "$main_window" ]; then
            result_window=$window
            return 0
        fi
    done
    return 1
}

result_window_hidden() {
    ! result_window_shown
}

# Cell names as the game shows them: the column's letter and 8 minus the row.
cell_name() {
    echo "${columns[$1]}$((8 - $2))"
}

# Sets marks to the number of cells of the left grid that show a shot mark.
count_left_marks() {
    local first=$((left_centre_x[0] - mark_offset)) offsets=() x y colour
    for x in "${left_centre_x[@]}"; do
        offsets+=($((x - left_centre_x[0])))
    done
    marks=0
    for y in "${centre_y[@]}"; do
        read_screen_row $((client_x + first)) $((client_y + y - mark_offset)) $((offsets[7] + 1)) \
            "${offsets[@]}"
        for colour in "${row[@]}"; do
            case $colour in
            "$white" | "$red") marks=$((marks + 1)) ;;
            esac
        done
    done
}

computer_has_fired() {
    count_left_marks
    [ "$marks" -eq "$1" ]
}

cells_filled() {
    local colour=$1 cell
    shift
    for cell in "$@"; do
        pixel_is $((left_centre_x[${cell%,*}] - fill_offset)) "${centre_y[${cell#*,}]}" "$colour" ||
            return 1
    done
}

# Enters one ship cell by cell ("column,row") and waits until it shows, filled in its colour.
place_ship() {
    local colour=$1 cell
    shift
    for cell in "$@"; do
        click "${left_centre_x[${cell%,*}]}" "${centre_y[${cell#*,}]}"
    done
    wait_for "a ship of $# clicks to show in $colour on $*" cells_filled "$colour" "$@"
    echo "ok: a ship of $# clicks shows filled in $colour"
}

right_cell_marked() {
    mark=$(pixel $((right_centre_x[$1] - mark_offset)) $((centre_y[$2] - mark_offset)))
    [ "$mark" = "$white" ] || [ "$mark" = "$red" ]
}

echo "== starting a virtual X screen, a window manager and the game"
# Xvfb writes its display number to the pipe once it accepts clients; it picks a free one.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -fbdir "$scratch" -nocursor -noreset -nolisten tcp \
    3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display <"$scratch/display" || fail "Xvfb did not start"
export DISPLAY=":$display"
open_framebuffer

# Openbox, with its built-in settings and its log in the scratch folder, frames the main window as
# a desktop does.
XDG_CONFIG_HOME="$scratch" XDG_CACHE_HOME="$scratch" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
wm_pid=$!
wait_for "the window manager" wm_running

mkdir -m 700 "$scratch/runtime"
XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb "$game" >"$scratch/game.log" 2>&1 &
game_pid=$!
wait_for "the main window to show its picture" main_window_painted
echo "display $DISPLAY, main window $main_window"

echo "== the main window"
expect "client size" "$client_width x $client_height" "$window_width x $window_height"
echo "frame: $frame_left pixels on the left, $frame_top on top"
expect "outer top-left (client top-left less the frame)" "$outer_left,$outer_top" \
    "$((window_x - frame_left)),$((window_y - frame_top))"
expect "visible windows of the game at start" "$main_window" "$(visible_game_windows | tr '\n' ' ' | xargs)"
expect "left grid's corner (69,74) before FLEET: the bare well" "$well" "$(pixel 69 74)"

echo "== FLEET"
click "${fleet_button[@]}"
wait_for "FLEET to paint the grids" pixel_is 69 74 "$gray"
expect "left grid's corner (69,74)" "$gray" "$(pixel 69 74)"
expect "right grid's corner (528,74)" "$gray" "$(pixel 528 74)"
expect "inside of the left grid's first cell (95,100)" "$well" "$(pixel 95 100)"

echo "== placing the fleet"
# Ships of 2, 2, 3 and 3 cells. The last cell is entered twice, which the game accepts, so the
# fleet covers nine cells: the computer, firing at random, can never reach the ten hits it needs
# to win, and the game can only end with the player's win.
place_ship "$yellow" 0,0 1,0
place_ship "$yellow" 0,2 1,2
place_ship "$lime" 0,4 1,4 2,4
place_ship "$lime" 0,6 1,6 1,6
expect "the repeated cell's right neighbour (2,6) stays empty" "$well" \
    "$(pixel $((left_centre_x[2] - fill_offset)) "${centre_y[6]}")"

echo "== FIGHT, then firing at every cell of the right grid in turn until the player wins"
click "${fight_button[@]}"
shots=0 hits=0 hit_cells=() miss_checked="" hit_checked=""
for row_index in "${!centre_y[@]}"; do
    for column in "${!right_centre_x[@]}"; do
        x=${right_centre_x[column]} y=${centre_y[row_index]}
        name=$(cell_name "$column" "$row_index")
        click "$x" "$y"
        shots=$((shots + 1))
        wait_for "a mark on $name after shot $shots" right_cell_marked "$column" "$row_index"
        if [ "$mark" = "$red" ]; then
            hits=$((hits + 1))
            hit_cells+=("$column,$row_index")
            echo "shot $shots at $name: hit $hits"
            if [ -z "$hit_checked" ]; then
                expect "a hit's centre ($x,$y)" "$red" "$(pixel "$x" "$y")"
                hit_checked=yes
            fi
        else
            echo "shot $shots at $name: miss"
            if [ -z "$miss_checked" ]; then
                expect "a miss's ring ($((x - 13)),$y)" "$white" "$(pixel $((x - 13)) "$y")"
                expect "inside a miss's ring ($x,$y)" "$well" "$(pixel "$x" "$y")"
                miss_checked=yes
            fi
        fi
        [ "$hits" -lt 10 ] || break 2
        wait_for "the computer's shot number $shots on the left grid" computer_has_fired "$shots"
    done
done
[ "$hits" -eq 10 ] || fail "64 shots hit $hits cells, not the computer's 10"

echo "== the result window"
wait_for "the result window after the tenth hit" result_window_shown
read_geometry "$result_window" || fail "the result window went away"
expect "result window's size" "$result_width x $result_height" "$window_width x $window_height"
expect "result window's frame" "0,0" "$frame_left,$frame_top"
expect "result window's top-left" "$result_left,$result_top" "$window_x,$window_y"
# The computer's fleet covers ten cells and the player's nine, so the only result that can show
# is the player's: "YOU WIN !!", yellow on the label's black at (40, 48).
read_screen_row $((window_x + 40)) $((window_y + 48 + 20)) 190
label_black=0 label_yellow=0
for colour in "${row[@]}"; do
    case $colour in
    "$black") label_black=$((label_black + 1)) ;;
    "$yellow") label_yellow=$((label_yellow + 1)) ;;
    esac
done
if [ "$label_black" -eq 0 ] || [ "$label_yellow" -eq 0 ]; then
    fail "the result window's label shows $label_yellow yellow and $label_black black pixels" \
        "across its text"
fi
echo "ok: the result window's label shows yellow text on black"

echo "== a click on the result window hides it"
# It lies over part of the right grid, which the checks below read.
xdotool mousemove $((window_x + 100)) $((window_y + 70)) click 1
wait_for "the result window to hide" result_window_hidden
echo "ok: the result window is hidden"
for cell in "${hit_cells[@]}"; do
    column=${cell%,*} row_index=${cell#*,}
    x=${right_centre_x[column]} y=${centre_y[row_index]}
    name=$(cell_name "$column" "$row_index")
    fill=$(pixel $((x - fill_offset)) "$y")
    [ "$fill" = "$yellow" ] || [ "$fill" = "$lime" ] ||
        fail "the revealed ship cell $name shows $fill, not a ship's colour"
    [ "$(pixel "$x" "$y")" = "$red" ] || fail "the revealed ship cell $name lost its cross"
done
echo "ok: the computer's ten ship cells show in ship colours under their red crosses"

echo "== EXIT"
click "${exit_button[@]}"
wait_for "the game to end after EXIT" game_ended
status=0
wait "$game_pid" || status=$?
game_pid=""
expect "the game's exit status" 0 "$status"
echo "PASS: a whole game won in $shots shots, in $SECONDS s"
