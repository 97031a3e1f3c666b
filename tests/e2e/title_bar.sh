#!/bin/bash
# Maximises the game by the title bar, as a player may by chance, and checks that the window takes
# its new size at once, that the game runs on and that the next click lands where the player aimed:
# FLEET, clicked where it shows, paints the grids. Each try starts the game afresh, as the faults
# this catches showed in some tries only.
#   title_bar.sh <path to the release build of tidewar> <wayland or mutter> [tries, 6 unless given]
#       [the desktop's scale, 1 unless given]
#
# In each try Qt's maximise button maximises the window, FLEET is clicked, and the button restores
# the fitted size (under mutter at the same place). Under wayland (weston) the game is then started
# again and maximised by weston's binding Super+Shift+M before FLEET.
set -euo pipefail

readonly game=${1:?usage: title_bar.sh <path to tidewar> <wayland or mutter> [tries] [scale]}
readonly session=${2:?usage: title_bar.sh <path to tidewar> <wayland or mutter> [tries] [scale]}
readonly tries=${3:-6}
readonly desktop_scale=${4:-1}
case $session in
wayland) readonly screen_size=1280x1024 ;;
mutter) readonly screen_size=1920x1080 ;;
*) echo "the session is wayland or mutter, not $session" >&2 && exit 2 ;;
esac
readonly screen_width=${screen_size%x*} screen_height=${screen_size#*x}

# shellcheck source=desktop_session.sh
. "$(dirname "$0")/desktop_session.sh"

# Clicks FLEET where the game shows it now and waits for the grids it paints.
fleet_where_shown() {
    wait_for "the game to settle after $1" game_settled
    wait_for "the game to show its picture after $1" main_window_painted
    click "${fleet_button[@]}"
    wait_for "FLEET, clicked after $1, to paint the grids" pixel_is 69 74 "$gray"
    echo "ok: the game runs on after $1, and FLEET clicked where it shows paints the grids"
}

# Whether the game fills a window larger than its fitted one. Mutter gives a maximised window the
# whole output; the game is shown centred in it, as large as fits.
maximised() {
    if [ "$session" = wayland ]; then
        outer_width_is "$screen_width"
    else
        read_main_window && [ "$window_width" -gt "${fitted[2]}" ]
    fi
}

# Qt's maximise button, which restores a maximised window. Under mutter, where the title bar cannot
# be found beside a game shown larger than its window, a maximised window's title bar is the
# output's top edge.
click_maximise_button() {
    if [ "$session" = mutter ] && maximised; then
        click_screen $((output_width - 40)) 15
    else
        maximise_by_title_bar
    fi
}

# Whether the window is back at its fitted size and, where the desktop keeps it, its place: weston
# places a restored window where it chooses. Under mutter the game must show the grids that FLEET
# painted at their fitted places (the game is found in the screen by its bare wells, which FLEET's
# lines change).
restored() {
    if [ "$session" = wayland ]; then
        read_main_window && [ "$window_width $window_height" = "${fitted[*]:2:2}" ]
    else
        client_x=${fitted[0]} client_y=${fitted[1]} scale_num=${fitted[4]} scale_den=${fitted[5]}
        pixel_is 69 74 "$gray" && pixel_is 528 74 "$gray" && pixel_is 95 100 "$well"
    fi
}

end_game() {
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

start_session
for ((try = 1; try <= tries; try++)); do
    echo "== try $try of $tries"
    start_game
    # The first size seen is the fitted one: the view's factor is learnt from it in each try.
    scale_known=""
    read_main_window
    scale_known=yes
    fitted=("$window_x" "$window_y" "$window_width" "$window_height" "$scale_num" "$scale_den")
    click_maximise_button
    wait_for "the title bar's button to maximise the window at once" maximised
    fleet_where_shown "the title bar's maximise button"
    click_maximise_button
    wait_for "the title bar's button to restore the window to its fitted size" restored
    echo "ok: the title bar's button restored the window"
    end_game
    [ "$session" = wayland ] || continue
    start_game
    xdotool key super+shift+m
    wait_for "weston's binding Super+Shift+M to maximise the window at once" maximised
    fleet_where_shown "weston's binding Super+Shift+M"
    end_game
done
echo "PASS: $tries tries, in $SECONDS s"
