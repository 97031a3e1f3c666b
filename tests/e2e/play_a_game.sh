#!/bin/bash
# Plays one whole game of the built program on a virtual X screen under a window manager, as a
# player does: FLEET, ten cells of the left grid, FIGHT, then shots at the right grid, cell after
# cell, until the player has won; then EXIT. On the way it checks the places and sizes of both
# windows and the colours that the game paints, read from the screen itself.
#   play_a_game.sh <path to the release build of tidewar> [screen size, 1280x1024 unless given]
#                  [x11, the default; wayland; mutter, kwin, mutter-xwayland or kwin-xwayland]
#                  [the desktop's scale under mutter and kwin: 1, the default, or 1.5]
#
# Under wayland the game runs natively in weston, nested in the virtual X screen, and weston's own
# report of its windows (weston-debug scene-graph) gives their places. Before the game the window
# is maximised by its title bar's button and restored, then maximised by weston's key binding, and
# the whole game is played in the maximised window. The result window must show in front of the
# main window at its designed offset from the main window's outer top-left corner.
#
# On a screen too small for the designed window the game is shown scaled down: then every click
# goes where the design pixel is shown, and a colour counts as shown where one of the screen pixels
# around that place comes close to it, since the smooth scaling blends neighbouring pixels.
#
# Under mutter and kwin, each nested in the virtual X screen, the game runs natively on Wayland or,
# with -xwayland, through the compositor's Xwayland. Nothing there tells a script where windows
# are, so find_on_screen.py finds the game's windows in the screen by their pictures. The window
# must start whole on the screen, title bar included, and keep its fixed size, or fill the window
# it is given, when the desktop's key binding and a double-click on the title bar ask to maximise
# it. On Wayland the result window must lie over its designed point of the picture.
#
# Every wait polls what shows on the screen every 50 ms and gives up after 10 s; none sleeps for a
# fixed time. On failure the last screen and the logs stay in the scratch folder that it names.
set -euo pipefail

readonly game=${1:?usage: play_a_game.sh <path to tidewar> [WIDTHxHEIGHT]}
readonly screen_size=${2:-1280x1024}
readonly screen_width=${screen_size%x*} screen_height=${screen_size#*x}
readonly session=${3:-x11}
readonly desktop_scale=${4:-1}
case $session in
x11 | wayland) desktop="" ;;
mutter | kwin | mutter-xwayland | kwin-xwayland) desktop=${session%-xwayland} ;;
*) echo "the session is x11, wayland, mutter, kwin, mutter-xwayland or kwin-xwayland, not $session" >&2 && exit 2 ;;
esac
case $desktop_scale in
1 | 1.5) ;;
*) echo "the desktop's scale is 1 or 1.5, not $desktop_scale" >&2 && exit 2 ;;
esac
# Screen pixels to a logical pixel of the desktop: kwin scales its output up to the X window;
# mutter nested in it draws logical pixels one to one, into the top-left of the screen.
if [ "$desktop" = kwin ]; then
    readonly shown_per_logical=$desktop_scale
else
    readonly shown_per_logical=1
fi
readonly output_width=$(awk "BEGIN { print int(${screen_size%x*} * $shown_per_logical / $desktop_scale) }")
readonly output_height=$(awk "BEGIN { print int(${screen_size#*x} * $shown_per_logical / $desktop_scale) }")
readonly timeout_ms=10000

# The designed layout, in the main window's client coordinates unless said otherwise.
readonly outer_left=240 outer_top=70 client_width=1020 client_height=767
readonly result_left=560 result_top=283 result_width=275 result_height=140
readonly title_panel=(134 731) fleet_button=(341 731) fight_button=(526 732) exit_button=(896 732)
readonly left_centre_x=(96 148 202 254 308 360 414 466)
readonly right_centre_x=(554 608 660 714 766 820 872 926)
readonly centre_y=(100 154 206 260 312 366 418 472)
readonly columns=(A B C D E F G H)
readonly well="5 29 57" gray="128 128 128" yellow="255 255 0" lime="0 255 0"
readonly white="255 255 255" red="255 0 0" black="0 0 0"
# The steel at the picture's top-left corner, shown around the game in a larger window.
readonly steel="53 58 71"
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
xvfb_pid="" wm_pid="" game_pid="" main_window="" scale_known=""
readonly finder="$(dirname "$0")/find_on_screen.py"

# Ends a process and, first, every process it started.
end_tree() {
    local child
    for child in $(pgrep -P "$1" 2>/dev/null); do
        end_tree "$child"
    done
    kill "$1" 2>/dev/null || true
}

cleanup() {
    local status=$?
    for pid in $game_pid $wm_pid $xvfb_pid; do
        [ "$pid" != "$wm_pid" ] || end_tree "$pid"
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

# The view's factor as the fraction scale_num / scale_den: 1 as designed, otherwise taken from the
# client width, which is the designed width times the factor, rounded down.
scale_num=1 scale_den=1

# The screen pixel of the client area that shows design pixel X (or Y): the one under its centre.
shown() {
    echo $((((2 * $1 + 1) * scale_num) / (2 * scale_den)))
}

# The colour of a pixel of the main window's client area, at design coordinates.
pixel() {
    read_screen_row $((client_x + $(shown "$1"))) $((client_y + $(shown "$2"))) 1
    echo "${row[0]}"
}

scaled() {
    [ "$scale_num" -ne "$scale_den" ]
}

# Whether colours A and B differ by at most LIMIT in each channel.
within() { # limit a b
    local -a a b
    read -r -a a <<<"$2"
    read -r -a b <<<"$3"
    local i difference
    for i in 0 1 2; do
        difference=$((a[i] - b[i]))
        [ "${difference#-}" -le "$1" ] || return 1
    done
}

# Whether colour ACTUAL is EXPECTED: exactly as designed; scaled, within 64 in each channel.
colour_is() {
    if scaled; then
        within 64 "$1" "$2"
    else
        [ "$1" = "$2" ]
    fi
}

# Whether design pixel (X, Y) shows COLOUR; scaled, at that place or one screen pixel around it.
pixel_is() {
    scaled || {
        [ "$(pixel "$1" "$2")" = "$3" ]
        return
    }
    local x y dy colour
    x=$(shown "$1") y=$(shown "$2")
    for dy in -1 0 1; do
        read_screen_row $((client_x + x - 1)) $((client_y + y + dy)) 3
        for colour in "${row[@]}"; do
            colour_is "$colour" "$3" && return 0
        done
    done
    return 1
}

# A nested compositor draws its pointer into the screen and moves it away a moment after the click,
# so a pixel gets two seconds to show what is expected.
expect_pixel() {
    local what=$1 expected=$2 tries=0
    until pixel_is "$3" "$4" "$expected"; do
        tries=$((tries + 1))
        [ "$tries" -lt 20 ] || fail "$what: expected $expected, got $(pixel "$3" "$4")"
        sleep 0.1
    done
    echo "ok: $what: $expected"
}

# Weston draws its pointer into the screen, so under wayland the pointer leaves after each click.
click() {
    click_screen $((client_x + $(shown "$1"))) $((client_y + $(shown "$2")))
}

click_screen() {
    xdotool mousemove "$1" "$2" click 1
    if [ "$session" != x11 ]; then
        xdotool mousemove $((screen_width - 1)) $((screen_height - 1))
    fi
}

# Sets window_x, window_y (the client area's top-left on the screen), window_width and
# window_height from the X server, and the frame's widths from the window manager.
read_geometry() {
    [ "$session" = wayland ] && {
        read_view "$1"
        return
    }
    [ -n "$desktop" ] && {
        find_window "$1"
        return
    }
    local info extents
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    [[ $info =~ Absolute\ upper-left\ X:\ +(-?[0-9]+) ]] && window_x=${BASH_REMATCH[1]}
    [[ $info =~ Absolute\ upper-left\ Y:\ +(-?[0-9]+) ]] && window_y=${BASH_REMATCH[1]}
    [[ $info =~ Width:\ +([0-9]+) ]] && window_width=${BASH_REMATCH[1]}
    [[ $info =~ Height:\ +([0-9]+) ]] && window_height=${BASH_REMATCH[1]}
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) || return 1
    if [[ $extents =~ =\ ([0-9]+),\ ([0-9]+),\ ([0-9]+),\ ([0-9]+) ]]; then
        frame_left=${BASH_REMATCH[1]} frame_right=${BASH_REMATCH[2]}
        frame_top=${BASH_REMATCH[3]} frame_bottom=${BASH_REMATCH[4]}
    else
        frame_left=0 frame_right=0 frame_top=0 frame_bottom=0
    fi
}

# Qt draws the maximise button in the title bar of its own frame, 40 pixels left of the outer right
# edge and 15 below the top; it restores the window too.
maximise_by_title_bar() {
    read_main_window || fail "the main window went away"
    click_screen $((window_x + window_width + frame_right - 40)) $((window_y - frame_top + 15))
}

outer_width_is() {
    read_main_window && [ $((frame_left + window_width + frame_right)) -eq "$1" ]
}

# Whether the main window, frame included, lies wholly on the screen.
window_on_screen() {
    read_main_window || return 1
    [ $((window_x - frame_left)) -ge 0 ] && [ $((window_y - frame_top)) -ge 0 ] &&
        [ $((window_x + window_width + frame_right)) -le "$screen_width" ] &&
        [ $((window_y + window_height + frame_bottom)) -le "$screen_height" ]
}

# Like read_geometry, for a window found in the screen: "main" gives the client area and the height
# of the title bar above it (the frame's other sides count as none), "result" the result window.
find_window() {
    local numbers
    if [ "$1" = result ]; then
        read -r -a numbers <<<"$(python3 "$finder" "$framebuffer" result \
            "$(awk "BEGIN { print $scale_num / $scale_den }")")"
        [ ${#numbers[@]} -eq 2 ] || return 1
        window_x=${numbers[0]} window_y=${numbers[1]}
        window_width=$(((result_width * scale_num) / scale_den))
        window_height=$(((result_height * scale_num) / scale_den))
        frame_top=0
    else
        read -r -a numbers <<<"$(python3 "$finder" "$framebuffer" game "$scratch/empty_screen")"
        [ ${#numbers[@]} -eq 5 ] || return 1
        window_x=${numbers[0]} window_y=${numbers[1]} window_width=${numbers[2]} window_height=${numbers[3]}
        frame_top=${numbers[4]}
    fi
    frame_left=0 frame_right=0 frame_bottom=0
}

# Whether the game, found in the screen, lies whole on the desktop's output with a title bar of at
# least 28 logical pixels above it (the desktops here draw 30 to 37): one that the screen's top
# edge cuts shows less.
found_window_on_screen() {
    read_main_window || return 1
    [ "$frame_top" -ge "$(awk "BEGIN { print int(28 * $shown_per_logical) }")" ] &&
        [ $((window_y - frame_top)) -ge 0 ] && [ "$window_x" -ge 0 ] &&
        [ $((window_x + window_width)) -le "$output_width" ] &&
        [ $((window_y + window_height)) -le "$output_height" ]
}

# Whether two looks at the game, 50 ms or more apart, found it in the same place and size: a
# desktop has finished what it does to the window.
game_settled() {
    local before="$window_x $window_y $window_width $window_height"
    read_main_window && [ "$before" = "$window_x $window_y $window_width $window_height" ]
}

# The colour of screen pixel (X, Y) in the screen without the game, and in the screen now.
empty_pixel() {
    od -An -v -tu1 -j $((pixels_start + $2 * stride + $1 * 4)) -N 3 "$scratch/empty_screen" |
        awk '{ print $3, $2, $1 }'
}

screen_pixel() {
    read_screen_row "$1" "$2" 1
    echo "${row[0]}"
}

# After a request to maximise: the window keeps its fitted size, with the desktop beside it, or the
# desktop made it larger and the game is shown centred in it, as large as fits, whole on the
# output, with the steel of the picture's edge beside it.
kept_or_filled() {
    local what=$1 width=$2 height=$3 beside_x beside_y
    wait_for "the game to settle after $what" game_settled
    wait_for "the game to show its picture after $what" main_window_painted
    beside_x=$((window_x + window_width + 8)) beside_y=$((window_y + window_height / 2))
    if [ "$window_width" -eq "$width" ] && [ "$window_height" -eq "$height" ]; then
        [ "$beside_x" -ge "$output_width" ] ||
            # A compositor may dither its background afresh when it draws it again.
            within 8 "$(screen_pixel "$beside_x" "$beside_y")" "$(empty_pixel "$beside_x" "$beside_y")" ||
            fail "$what: the game keeps its size, but the window beside it shows" \
                "$(screen_pixel "$beside_x" "$beside_y")"
        echo "ok: $what: the window keeps its size, ${width} x ${height}"
    elif [ "$window_width" -ge "$width" ] && [ $((window_x + window_width)) -le "$output_width" ] &&
        [ $((window_y + window_height)) -le "$output_height" ]; then
        [ "$beside_x" -ge "$output_width" ] || colour_is "$(screen_pixel "$beside_x" "$beside_y")" "$steel" ||
            fail "$what: beside the game the window shows $(screen_pixel "$beside_x" "$beside_y")"
        echo "ok: $what: the game fills the larger window, shown ${window_width} x ${window_height}"
    else
        fail "$what: the game shows ${window_width} x ${window_height} at $window_x,$window_y"
    fi
}

main_window_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$main_window" ]
}

visible_game_windows() {
    if [ "$session" = wayland ]; then
        game_views
    elif [ -n "$desktop" ]; then
        find_window main && echo main
        find_window result && echo result
    else
        xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null || true
    fi
}

scene_graph() {
    WAYLAND_DISPLAY=$wayland_socket weston-debug scene-graph 2>/dev/null
}

# The roles of the game's windows in weston, the frontmost first: toplevel for the main window,
# popup for the result window.
game_views() {
    scene_graph | sed -n "s/^\tView .*(role xdg_\([a-z]*\), PID $game_pid,.*/\1/p"
}

# Like read_geometry, for the game's weston view of ROLE: its outer rectangle is the view's, its
# client area the view's opaque part.
read_view() {
    local numbers
    read -r -a numbers <<<"$(scene_graph | awk -v view="(role xdg_$1, PID $game_pid," '
        /^\tView / { inside = index($0, view) > 0; next }
        inside && /position:|opaque:/ { gsub(/->/, " "); gsub(/[^-0-9]+/, " "); printf "%s ", $0 }')"
    [ ${#numbers[@]} -ge 4 ] || return 1
    [ ${#numbers[@]} -ge 8 ] || numbers+=("${numbers[@]}")
    window_x=${numbers[4]} window_y=${numbers[5]}
    window_width=$((numbers[6] - numbers[4])) window_height=$((numbers[7] - numbers[5]))
    frame_left=$((numbers[4] - numbers[0])) frame_top=$((numbers[5] - numbers[1]))
    frame_right=$((numbers[2] - numbers[6])) frame_bottom=$((numbers[3] - numbers[7]))
}

# Reads the main window's place and size, and from its first size the view's factor. A compositor
# that makes the window smaller than that makes the game fill as much of it as fits.
read_main_window() {
    read_geometry "$main_window" || return 1
    client_x=$window_x client_y=$window_y
    if [ -z "$scale_known" ]; then
        fitted_width=$window_width fitted_height=$window_height
        if [ "$window_width" -ne "$client_width" ]; then
            fitted_num=$((2 * window_width + 1)) fitted_den=$((2 * client_width))
        else
            fitted_num=1 fitted_den=1
        fi
    fi
    scale_num=$fitted_num scale_den=$fitted_den
    if [ -n "$desktop" ]; then
        # What is found is the design as shown, whatever the window's size.
        if [ "$window_width" -eq "$client_width" ]; then
            scale_num=1 scale_den=1
        else
            scale_num=$((2 * window_width + 1)) scale_den=$((2 * client_width))
        fi
        return 0
    elif [ "$window_width" -eq "$fitted_width" ] && [ "$window_height" -eq "$fitted_height" ]; then
        return 0
    fi
    # Another size than the fitted one shows the game centred, as large as fits.
    local shown_width=$window_width shown_height=$window_height
    if ((window_width * client_height < window_height * client_width)); then
        shown_height=$((client_height * window_width / client_width))
        scale_num=$((2 * window_width + 1)) scale_den=$((2 * client_width))
    else
        shown_width=$((client_width * window_height / client_height))
        scale_num=$((2 * window_height + 1)) scale_den=$((2 * client_height))
    fi
    client_x=$((window_x + (window_width - shown_width) / 2))
    client_y=$((window_y + (window_height - shown_height) / 2))
}

# Whether the game, frame included, lies wholly on the screen.
game_on_screen() {
    read_main_window || return 1
    [ $((window_x - frame_left)) -ge 0 ] && [ $((window_y - frame_top)) -ge 0 ] &&
        [ $((client_x + (client_width * scale_num) / scale_den)) -le "$screen_width" ] &&
        [ $((client_y + (client_height * scale_num) / scale_den)) -le "$screen_height" ]
}

main_window_painted() {
    if [ "$session" = wayland ]; then
        main_window=toplevel
    elif [ -n "$desktop" ]; then
        main_window=main
    else
        main_window=$(xdotool search --all --onlyvisible --pid "$game_pid" \
            --name '^Tidewar Game \(by Quennel\)$' 2>/dev/null | head -n 1)
    fi
    [ -n "$main_window" ] && read_main_window || return 1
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

# Sets marks to the number of cells of the left grid that show a shot mark, at the mark's point or
# one screen pixel around it: scaled, a red stroke over a ship's fill blends with it at its edges.
count_left_marks() {
    local first offsets=() x y dy i cell_marks
    first=$(($(shown $((left_centre_x[0] - mark_offset))) - 1))
    for x in "${left_centre_x[@]}"; do
        x=$(($(shown $((x - mark_offset))) - first))
        offsets+=($((x - 1)) "$x" $((x + 1)))
    done
    marks=0
    for y in "${centre_y[@]}"; do
        cell_marks=(0 0 0 0 0 0 0 0)
        for dy in -1 0 1; do
            read_screen_row $((client_x + first)) $((client_y + $(shown $((y - mark_offset))) + dy)) \
                $((offsets[23] + 1)) "${offsets[@]}"
            for i in "${!row[@]}"; do
                if colour_is "${row[i]}" "$white" || colour_is "${row[i]}" "$red"; then
                    cell_marks[i / 3]=1
                fi
            done
        done
        for i in "${cell_marks[@]}"; do
            marks=$((marks + i))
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

# Sets mark to the colour of the mark on a cell of the right grid, white or red. The tenth hit
# shows the result window, which may lie over the cell: then the mark is a hit.
right_cell_marked_or_won() {
    right_cell_marked "$@" && return 0
    result_window_shown && mark=$red
}

right_cell_marked() {
    local x=$((right_centre_x[$1] - mark_offset)) y=$((centre_y[$2] - mark_offset))
    for mark in "$white" "$red"; do
        pixel_is "$x" "$y" "$mark" && return 0
    done
    return 1
}

# Whether the screen has stayed the same since the last look and shows the desktop: mutter draws a
# background, kwin leaves it black. What it shows is kept as the screen without the game.
desktop_drawn() {
    local centre
    cp "$framebuffer" "$scratch/screen_now"
    if cmp -s "$scratch/screen_now" "$scratch/empty_screen"; then
        read_screen_row $((output_width / 2)) $((output_height / 2)) 1
        [ "$desktop" = kwin ] || [ "${row[0]}" != "0 0 0" ]
        return
    fi
    mv "$scratch/screen_now" "$scratch/empty_screen"
    return 1
}

# The Xwayland that the compositor started: its display and the file that authorises clients.
find_xwayland() {
    local compositor=$1 arguments
    arguments=$(ps -o args= --ppid "$compositor" | grep -m 1 Xwayland) || return 1
    xwayland_display=$(awk '{ print $2 }' <<<"$arguments")
    xwayland_authority=$(sed -n 's/.* -auth \([^ ]*\).*/\1/p' <<<"$arguments")
}

# Starts mutter or kwin nested in the virtual X screen, each on a session bus of its own, and
# waits until it shows the desktop.
start_desktop() {
    wayland_socket=tidewar-e2e
    # gsettings writes mutter's settings below the scratch folder.
    export HOME=$scratch XDG_CONFIG_HOME=$scratch/config
    if [ "$desktop" = mutter ]; then
        MUTTER_DEBUG_DUMMY_MODE_SPECS=$screen_size MUTTER_DEBUG_DUMMY_MONITOR_SCALES=$desktop_scale \
            dbus-run-session -- bash -c '
                [ "$1" = 1 ] || gsettings set org.gnome.mutter experimental-features "[\"scale-monitor-framebuffer\"]"
                exec mutter --nested --wayland --wayland-display="$2"' - "$desktop_scale" "$wayland_socket" \
            >"$scratch/mutter.log" 2>&1 &
    else
        # Debian's kwin_wayland carries a file capability that this kind of machine refuses; a
        # plain copy runs. It draws in software.
        cp /usr/bin/kwin_wayland "$scratch/kwin_wayland"
        dbus-run-session -- "$scratch/kwin_wayland" --x11-display "$DISPLAY" --socket "$wayland_socket" \
            --width "$(awk "BEGIN { print int($screen_width / $desktop_scale) }")" \
            --height "$(awk "BEGIN { print int($screen_height / $desktop_scale) }")" \
            --scale "$desktop_scale" --xwayland --no-lockscreen >"$scratch/kwin.log" 2>&1 &
    fi
    wm_pid=$!
    wait_for "$desktop" test -S "$XDG_RUNTIME_DIR/$wayland_socket"
    touch "$scratch/empty_screen"
    wait_for "$desktop to show the desktop" desktop_drawn
    if [ "$session" != "$desktop" ]; then
        local compositor
        compositor=$(pgrep -P "$wm_pid" -x "$([ "$desktop" = mutter ] && echo mutter || echo kwin_wayland)")
        wait_for "${desktop}'s Xwayland" find_xwayland "$compositor"
    fi
}

echo "== starting a virtual X screen, a window manager or compositor, and the game"
# Xvfb writes its display number to the pipe once it accepts clients; it picks a free one.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 "${screen_size}x24" -fbdir "$scratch" -nocursor -noreset -nolisten tcp \
    3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display <"$scratch/display" || fail "Xvfb did not start"
export DISPLAY=":$display"
open_framebuffer

mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"
if [ "$session" = wayland ]; then
    # Weston with its desktop shell draws into one X window as large as the screen, and answers
    # weston-debug (--debug). The game reaches it by the socket in its runtime folder.
    wayland_socket=tidewar-e2e
    weston --backend=x11-backend.so --use-pixman --width="$screen_width" --height="$screen_height" \
        --socket="$wayland_socket" --idle-time=0 --debug --no-config >"$scratch/weston.log" 2>&1 &
    wm_pid=$!
    wait_for "weston" test -S "$XDG_RUNTIME_DIR/$wayland_socket"
    # Weston's pointer starts in its top-left corner, over its panel's terminal launcher, and follows
    # the X pointer's moves from where it first sees one: a move into the corner lines the two up.
    xdotool mousemove 5 5 sleep 0.2 mousemove 0 0 sleep 0.2
    WAYLAND_DISPLAY=$wayland_socket QT_QPA_PLATFORM=wayland "$game" >"$scratch/game.log" 2>&1 &
elif [ -n "$desktop" ]; then
    start_desktop
    if [ "$session" = "$desktop" ]; then
        WAYLAND_DISPLAY=$wayland_socket QT_QPA_PLATFORM=wayland "$game" >"$scratch/game.log" 2>&1 &
    else
        DISPLAY=$xwayland_display XAUTHORITY=$xwayland_authority QT_QPA_PLATFORM=xcb "$game" \
            >"$scratch/game.log" 2>&1 &
    fi
else
    # Openbox, with its built-in settings and its log in the scratch folder, frames the main window
    # as a desktop does.
    XDG_CONFIG_HOME="$scratch" XDG_CACHE_HOME="$scratch" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    wm_pid=$!
    wait_for "the window manager" wm_running
    QT_QPA_PLATFORM=xcb "$game" >"$scratch/game.log" 2>&1 &
fi
game_pid=$!
wait_for "the main window to show its picture" main_window_painted
echo "display $DISPLAY, main window $main_window"

echo "== the main window"
if [ "$session" = wayland ]; then
    # Weston places a window below its panel, which a client cannot know of: on a small screen the
    # game may not lie wholly on it until it is maximised.
    read_main_window
elif [ -n "$desktop" ]; then
    wait_for "the whole window, title bar included, on ${desktop}'s output" found_window_on_screen
else
    wait_for "the whole window on the ${screen_size} screen" window_on_screen
fi
scale_known=yes
echo "frame: $frame_left pixels on the left, $frame_top on top"
if scaled; then
    echo "ok: shown scaled to $window_width x $window_height, its outer top-left at" \
        "$((window_x - frame_left)),$((window_y - frame_top))"
else
    expect "client size" "$client_width x $client_height" "$window_width x $window_height"
    # A Wayland compositor places windows where it chooses, and so does a nested desktop.
    [ "$session" != x11 ] ||
        expect "outer top-left (client top-left less the frame)" "$outer_left,$outer_top" \
            "$((window_x - frame_left)),$((window_y - frame_top))"
fi
expect "visible windows of the game at start" "$main_window" "$(visible_game_windows | tr '\n' ' ' | xargs)"
expect_pixel "left grid's corner (69,74) before FLEET: the bare well" "$well" 69 74

if [ "$session" = wayland ]; then
    echo "== maximising, by the title bar and by weston"
    normal_width=$((frame_left + window_width + frame_right))
    maximise_by_title_bar
    # The window asks for a fixed size, so Qt keeps it until weston gives the maximised size again,
    # which weston does when the window is next clicked.
    click "${title_panel[@]}"
    wait_for "the title bar's button to maximise the window" outer_width_is "$screen_width"
    wait_for "the maximised window to show its picture" main_window_painted
    echo "ok: the title bar's button maximised the window and the game runs on"
    maximise_by_title_bar
    wait_for "the title bar's button to restore the window" outer_width_is "$normal_width"
    echo "ok: the title bar's button restored the window"
    xdotool key super+shift+m
    click "${title_panel[@]}"
    wait_for "weston's binding Super+Shift+M to maximise the window" outer_width_is "$screen_width"
    wait_for "the maximised window to show its picture" main_window_painted
    wait_for "the whole game on the screen" game_on_screen
    echo "ok: weston's binding maximised the window; the game, wholly on the screen, is played in it"
fi

if [ -n "$desktop" ]; then
    echo "== asking $desktop to maximise the window, by its key binding and by the title bar"
    fitted=("$window_width" "$window_height")
    if [ "$desktop" = mutter ]; then
        maximise_key=super+Up
    else
        maximise_key=super+Prior
    fi
    xdotool key "$maximise_key"
    kept_or_filled "the key binding $maximise_key" "${fitted[@]}"
    if [ "$window_width" -ne "${fitted[0]}" ]; then
        xdotool key "$maximise_key"
        wait_for "the key binding to restore the window" game_settled
    fi
    title_y=$((window_y - frame_top / 2))
    xdotool mousemove $((window_x + window_width / 2)) "$title_y" click --repeat 2 --delay 80 1
    xdotool mousemove $((screen_width - 1)) $((screen_height - 1))
    kept_or_filled "a double-click on the title bar" "${fitted[@]}"
    [ "$window_width" -eq "${fitted[0]}" ] || fail "the title bar's double-click maximised a fixed-size window"
fi

echo "== FLEET"
click "${fleet_button[@]}"
wait_for "FLEET to paint the grids" pixel_is 69 74 "$gray"
expect_pixel "left grid's corner (69,74)" "$gray" 69 74
expect_pixel "right grid's corner (528,74)" "$gray" 528 74
expect_pixel "inside of the left grid's first cell (95,100)" "$well" 95 100

echo "== placing the fleet"
# Ships of 2, 2, 3 and 3 cells. The last cell is entered twice, which the game accepts, so the
# fleet covers nine cells: the computer, firing at random, can never reach the ten hits it needs
# to win, and the game can only end with the player's win.
place_ship "$yellow" 0,0 1,0
place_ship "$yellow" 0,2 1,2
place_ship "$lime" 0,4 1,4 2,4
place_ship "$lime" 0,6 1,6 1,6
expect_pixel "the repeated cell's right neighbour (2,6) stays empty" "$well" \
    $((left_centre_x[2] - fill_offset)) "${centre_y[6]}"

echo "== FIGHT, then firing at every cell of the right grid in turn until the player wins"
click "${fight_button[@]}"
shots=0 hits=0 hit_cells=() miss_checked="" hit_checked=""
for row_index in "${!centre_y[@]}"; do
    for column in "${!right_centre_x[@]}"; do
        x=${right_centre_x[column]} y=${centre_y[row_index]}
        name=$(cell_name "$column" "$row_index")
        click "$x" "$y"
        shots=$((shots + 1))
        wait_for "a mark on $name after shot $shots" right_cell_marked_or_won "$column" "$row_index"
        if [ "$mark" = "$red" ]; then
            hits=$((hits + 1))
            hit_cells+=("$column,$row_index")
            echo "shot $shots at $name: hit $hits"
            if [ -z "$hit_checked" ]; then
                expect_pixel "a hit's centre ($x,$y)" "$red" "$x" "$y"
                hit_checked=yes
            fi
        else
            echo "shot $shots at $name: miss"
            if [ -z "$miss_checked" ]; then
                expect_pixel "a miss's ring ($((x - 13)),$y)" "$white" $((x - 13)) "$y"
                expect_pixel "inside a miss's ring ($x,$y)" "$well" "$x" "$y"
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
# Scaled, its size is the designed size times the factor, rounded down, which the factor read from
# the main window's width may overshoot by one.
expected_width=$(((result_width * scale_num) / scale_den)) expected_height=$(((result_height * scale_num) / scale_den))
if [ "$window_width" -eq $((expected_width - 1)) ] && [ "$window_height" -ge $((expected_height - 1)) ]; then
    expected_width=$window_width
fi
if [ "$window_height" -eq $((expected_height - 1)) ]; then
    expected_height=$window_height
fi
if [ -z "$desktop" ]; then
    expect "result window's size" "$expected_width x $expected_height" "$window_width x $window_height"
    expect "result window's frame" "0,0" "$frame_left,$frame_top"
fi
if [ "$session" = wayland ] || { [ -n "$desktop" ] && [ "$session" = "$desktop" ]; }; then
    # In front of the main window, over the designed point of its picture: (560, 283) less the
    # client origin (243, 100) that the design's frame gives, scaled; to two pixels, as under
    # mutter and kwin the result window is found by its label.
    [ "$session" != wayland ] ||
        expect "the game's windows, the frontmost first" "popup toplevel" "$(game_views | xargs)"
    result_x=$window_x result_y=$window_y
    read_main_window
    offset_x=$((result_x - client_x)) offset_y=$((result_y - client_y))
    designed_x=$(shown 317) designed_y=$(shown 183)
    for difference in $((offset_x - designed_x)) $((offset_y - designed_y)); do
        [ "${difference#-}" -le 2 ] || fail "the result window lies at $offset_x,$offset_y from the" \
            "main window's client area, not $designed_x,$designed_y"
    done
    echo "ok: result window's offset from the main window's client area: $offset_x,$offset_y"
    read_geometry "$result_window"
elif [ -n "$desktop" ]; then
    # Through Xwayland as on X11: at its designed screen position.
    for difference in $((window_x - $(awk "BEGIN { print int($result_left * $shown_per_logical) }"))) \
        $((window_y - $(awk "BEGIN { print int($result_top * $shown_per_logical) }"))); do
        [ "${difference#-}" -le 2 ] || fail "the result window lies at $window_x,$window_y on the screen," \
            "not at the designed $result_left,$result_top"
    done
    echo "ok: result window at its designed place on the screen: $window_x,$window_y"
else
    expect "result window's top-left" "$result_left,$result_top" "$window_x,$window_y"
fi
# The computer's fleet covers ten cells and the player's nine, so the only result that can show
# is the player's: "YOU WIN !!", yellow on the label's black at (40, 48).
read_screen_row $((window_x + $(shown 40))) $((window_y + $(shown 68))) "$(shown 190)"
label_black=0 label_yellow=0
for colour in "${row[@]}"; do
    if colour_is "$colour" "$black"; then
        label_black=$((label_black + 1))
    elif colour_is "$colour" "$yellow"; then
        label_yellow=$((label_yellow + 1))
    fi
done
if [ "$label_black" -eq 0 ] || [ "$label_yellow" -eq 0 ]; then
    fail "the result window's label shows $label_yellow yellow and $label_black black pixels" \
        "across its text"
fi
echo "ok: the result window's label shows yellow text on black"

echo "== the main window stays usable"
if [ -n "$desktop" ] && [ "$session" != "$desktop" ]; then
    # Through Xwayland the activated main window covers the result window, as designed, and there
    # is no window manager to ask to raise it again; the press is left out.
    echo "skipped under Xwayland: a press on the main window"
else
    # A press on the title panel reaches the picture and hits no cell; the result window stays shown.
    result_geometry=("$window_x" "$window_y")
    read_main_window
    click "${title_panel[@]}"
    [ "$session" != x11 ] || wait_for "the main window to become active" main_window_active
    result_window_shown || fail "a press on the main window hid the result window"
    echo "ok: the result window stays shown after a press on the main window"
    window_x=${result_geometry[0]} window_y=${result_geometry[1]}
fi
# Under X11 the activated main window may cover it, as designed; the player brings it back.
[ "$session" != x11 ] || xdotool windowraise "$result_window"

echo "== a click on the result window hides it"
# It lies over part of the right grid, which the checks below read.
click_screen $((window_x + $(shown 100))) $((window_y + $(shown 70)))
wait_for "the result window to hide" result_window_hidden
echo "ok: the result window is hidden"
for cell in "${hit_cells[@]}"; do
    column=${cell%,*} row_index=${cell#*,}
    x=${right_centre_x[column]} y=${centre_y[row_index]}
    name=$(cell_name "$column" "$row_index")
    pixel_is $((x - fill_offset)) "$y" "$yellow" || pixel_is $((x - fill_offset)) "$y" "$lime" ||
        fail "the revealed ship cell $name shows $(pixel $((x - fill_offset)) "$y"), not a ship's colour"
    pixel_is "$x" "$y" "$red" || fail "the revealed ship cell $name lost its cross"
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
