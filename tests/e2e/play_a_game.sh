#!/bin/bash
# Plays one whole game of the built program on a virtual X screen under a window manager, as a
# player does: FLEET, ten cells of the left grid, FIGHT, then shots at the right grid, cell after
# cell, until the player has won; then EXIT. On the way it checks the places and sizes of both
# windows and the colours that the game paints, read from the screen itself.
#   play_a_game.sh <path to the release build of tidewar> [screen size, 1280x1024 unless given]
#                  [x11, the default; wayland; mutter, kwin, mutter-xwayland or kwin-xwayland]
#                  [the desktop's scale under mutter and kwin: 1, the default, or 1.5]
#
# Under wayland (weston) the window is first maximised by its title bar's button, at once, and
# restored, then maximised by weston's key binding, and the whole game is played in the maximised
# window. The result window must show in front of the main window at its designed offset from the
# main window's outer top-left corner.
#
# On a screen too small for the designed window the game is shown scaled down: then every click
# goes where the design pixel is shown, and a colour counts as shown where one of the screen pixels
# around that place comes close to it, since the smooth scaling blends neighbouring pixels.
#
# Under mutter and kwin the window must start whole on the screen, title bar included, and keep its
# fixed size, or fill the window it is given, when the desktop's key binding and a double-click on
# the title bar ask to maximise it. On Wayland the result window must lie over its designed point
# of the picture. desktop_session.sh starts each session and reads the game from the screen.
set -euo pipefail

readonly game=${1:?usage: play_a_game.sh <path to tidewar> [WIDTHxHEIGHT]}
readonly screen_size=${2:-1280x1024}
readonly screen_width=${screen_size%x*} screen_height=${screen_size#*x}
readonly session=${3:-x11}
readonly desktop_scale=${4:-1}

# shellcheck source=desktop_session.sh
. "$(dirname "$0")/desktop_session.sh"
# shellcheck source=board_on_screen.sh
. "$(dirname "$0")/board_on_screen.sh"

# Enters one ship cell by cell ("column,row") and waits until it shows, filled in its colour.
place_ship() {
    local colour=$1 cell
    shift
    for cell in "$@"; do
        click "${left_centre_x[${cell%,*}]}" "${centre_y[${cell#*,}]}"
    done
    wait_for "a ship of $# clicks to show in $colour on $*" cells_filled "$fill_offset" "$colour" "$@"
    echo "ok: a ship of $# clicks shows filled in $colour"
}

echo "== starting a virtual X screen, a window manager or compositor, and the game"
start_session
start_game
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
    wait_for "the title bar's button to maximise the window" outer_width_is "$screen_width"
    wait_for "the maximised window to show its picture" main_window_painted
    echo "ok: the title bar's button maximised the window and the game runs on"
    maximise_by_title_bar
    wait_for "the title bar's button to restore the window" outer_width_is "$normal_width"
    echo "ok: the title bar's button restored the window"
    xdotool key super+shift+m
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
miss_checked="" hit_checked=""
# The first hit and the first miss are looked at closely.
look_at_mark() {
    local x=${right_centre_x[$1]} y=${centre_y[$2]}
    if [ "$mark" = "$red" ] && [ -z "$hit_checked" ]; then
        expect_pixel "a hit's centre ($x,$y)" "$red" "$x" "$y"
        hit_checked=yes
    elif [ "$mark" = "$white" ] && [ -z "$miss_checked" ]; then
        expect_pixel "a miss's ring ($((x - 13)),$y)" "$white" $((x - 13)) "$y"
        expect_pixel "inside a miss's ring ($x,$y)" "$well" "$x" "$y"
        miss_checked=yes
    fi
}
click_right_cell() {
    click "${right_centre_x[$1]}" "${centre_y[$2]}"
}
fire_until_won click_right_cell look_at_mark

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

if [ "$session" = wayland ] && [ "$screen_size" = 1280x720 ]; then
    # There the result window is a popup, which takes no keyboard focus: Escape is pressed in the
    # main window, as a keyboard player does.
    echo "== Escape hides the result window"
    xdotool key Escape
else
    echo "== a click on the result window hides it"
    # It lies over part of the right grid, which the checks below read.
    click_screen $((window_x + $(shown 100))) $((window_y + $(shown 70)))
fi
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
