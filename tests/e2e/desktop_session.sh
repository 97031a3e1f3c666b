# The desktop sessions that the end-to-end runs play in, and how they read the game from the screen.
# Sourced by a script that has set game, screen_size, screen_width, screen_height, session
# (x11, wayland, mutter, kwin, mutter-xwayland or kwin-xwayland) and desktop_scale (1 or 1.5).
#
# Under wayland the game runs natively in weston, nested in a virtual X screen, and weston's own
# report of its windows (weston-debug scene-graph) gives their places. Under mutter and kwin, each
# nested in the virtual X screen, the game runs natively on Wayland or, with -xwayland, through the
# compositor's Xwayland; nothing there tells a script where windows are, so find_on_screen.py finds
# the game's windows in the screen by their pictures. Under x11, openbox frames the windows.
#
# Every wait polls what shows on the screen every 50 ms and gives up after 10 s; none sleeps for a
# fixed time. On failure the last screen and the logs stay in the scratch folder that it names.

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
# Generous, as the other tests may run beside this one; a wait ends as soon as its condition holds.
readonly timeout_ms=30000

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

scratch=$(mktemp -d "${TMPDIR:-/tmp}/$(basename "$0" .sh).XXXXXX")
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


# Whether the screen has stayed the same since the last look and shows the desktop: mutter draws a
# background, kwin leaves it black. What it shows is kept as the screen without the game.
desktop_drawn() {
    cp "$framebuffer" "$scratch/screen_now"
    if cmp -s "$scratch/screen_now" "$scratch/empty_screen"; then
        # The kept copy is looked at, not the live screen, which may have changed since.
        [ "$desktop" = kwin ] || [ "$(empty_pixel $((output_width / 2)) $((output_height / 2)))" != "0 0 0" ]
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


# Starts a virtual X screen and in it the session's window manager or compositor.
start_session() {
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
        # Weston's pointer starts in its top-left corner, over its panel's terminal launcher, and
        # follows the X pointer's moves from where it first sees one: a move into the corner lines
        # the two up.
        xdotool mousemove 5 5 sleep 0.2 mousemove 0 0 sleep 0.2
    elif [ -n "$desktop" ]; then
        start_desktop
        # The same for mutter, which loses the first click on a window where it has seen no move.
        xdotool mousemove 5 5 sleep 0.2 mousemove 0 0 sleep 0.2
    else
        # Openbox, with its built-in settings and its log in the scratch folder, frames the main
        # window as a desktop does.
        XDG_CONFIG_HOME="$scratch" XDG_CACHE_HOME="$scratch" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
        wm_pid=$!
        wait_for "the window manager" wm_running
    fi
}

# Starts the game in the session and waits until its main window shows its picture.
start_game() {
    if [ "$session" = wayland ] || { [ -n "$desktop" ] && [ "$session" = "$desktop" ]; }; then
        WAYLAND_DISPLAY=$wayland_socket QT_QPA_PLATFORM=wayland "$game" >"$scratch/game.log" 2>&1 &
    elif [ -n "$desktop" ]; then
        DISPLAY=$xwayland_display XAUTHORITY=$xwayland_authority QT_QPA_PLATFORM=xcb "$game" \
            >"$scratch/game.log" 2>&1 &
    else
        QT_QPA_PLATFORM=xcb "$game" >"$scratch/game.log" 2>&1 &
    fi
    game_pid=$!
    wait_for "the main window to show its picture" main_window_painted
}
