#!/bin/bash
# Packs the game as a Debian package, unpacks it into a scratch root, checks what the desktop reads
# from it, then starts the installed program on a virtual X display and ends it as a player does,
# with a click on EXIT, expecting exit status 0.
#   install_smoke.sh <build>/CPackConfig.cmake <application id>
set -euo pipefail

config=$1
app_id=$2
scratch=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    for pid in $game_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

. "$(dirname "$0")/packing.sh"

echo "== packing"
deb=$(pack_deb "$config" "$scratch/pack")
dpkg-deb --info "$deb"

[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "the package's section is not games"
depends=$(dpkg-deb --field "$deb" Depends)
for needed in fonts-liberation2 fonts-comic-neue libqt6widgets6 libc6; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

echo "== unpacking"
root="$scratch/root"
dpkg -x "$deb" "$root"
(cd "$root" && find . -type f | sort)
usr="$root/usr"
[ -x "$usr/games/tidewar" ] || fail "no usr/games/tidewar"

echo "== validating"
desktop-file-validate "$usr/share/applications/$app_id.desktop"
grep -Eq '^Categories=(.*;)?Game;' "$usr/share/applications/$app_id.desktop" ||
    fail "the desktop entry is not in the Game category"
appstreamcli validate --no-net --explain "$usr/share/metainfo/$app_id.metainfo.xml"
# The tree check also finds the desktop entry and icons that the metainfo points to.
appstreamcli validate-tree --no-net "$root"

echo "== running on a virtual display"
# Xvfb writes its display number to the pipe once it accepts clients.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
read -r -t 30 display <"$scratch/display" || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=":$display"
mkdir -m 700 "$scratch/runtime"

# The watchdog only bounds a hang; a run it has to end fails.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-system-libraries.supp:print_suppressions=0"
XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb timeout 60 "$usr/games/tidewar" &
game_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tidewar Game') ||
    fail "no Tidewar window appeared"
size=$(xwininfo -id "$window" | grep -E 'Width|Height' | tr -s ' \n' ' ')
[ "$size" = " Width: 1020 Height: 767 " ] || fail "the window's client area is$size"
# On X11 a dock matches the window to its desktop entry by the window's class.
wm_class=$(grep '^StartupWMClass=' "$usr/share/applications/$app_id.desktop" | cut -d= -f2)
xprop -id "$window" WM_CLASS | grep -qF ", \"$wm_class\"" ||
    fail "the window's class is not $wm_class: $(xprop -id "$window" WM_CLASS)"

# EXIT's button lies at (814, 709), 165 x 46, in the window.
xdotool mousemove --window "$window" 896 731 click 1
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "the installed game closed cleanly on EXIT"
