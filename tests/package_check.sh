#!/bin/bash
# Checks the release build's Debian package as a distribution would: lintian finds no error or
# warning, the AppStream metadata draws no remark, every icon has its exact size, the manual page
# renders, and the program sits stripped of compiler notes in /usr/games. Then installs the build
# to a prefix of its own and checks that the menu entry starts the program installed there.
#   package_check.sh <release build>/CPackConfig.cmake <application id>
set -euo pipefail

config=$1
app_id=$2
build=$(dirname "$config")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

. "$(dirname "$0")/packing.sh"

echo "== packing the release build"
deb=$(pack_deb "$config" "$scratch/pack")
[ "$(dpkg-deb --field "$deb" Recommends)" = "qt6-wayland, avahi-daemon" ] ||
    fail "the package does not recommend qt6-wayland and avahi-daemon"

echo "== lintian"
tags=$(lintian --pedantic --info --fail-on error,warning "$deb" 2>&1) || {
    echo "$tags"
    fail "lintian reports errors or warnings"
}
grep -v 'running with root privileges' <<<"$tags" || true

root="$scratch/root"
dpkg -x "$deb" "$root"
usr="$root/usr"

echo "== AppStream"
remarks=$(appstreamcli validate --pedantic --no-net "$usr/share/metainfo/$app_id.metainfo.xml" 2>&1) ||
    fail "the metadata is invalid: $remarks"
# Remarks of any level (error, warning, info, pedantic) start a line with their letter.
! grep -E '^[EWIPX]: ' <<<"$remarks" || fail "the metadata draws remarks"

echo "== icons"
for size in 16 22 24 32 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon: $(file -b "$icon")"
done
svg="$usr/share/icons/hicolor/scalable/apps/$app_id.svg"
[ "$(identify -format '%m %w x %h' "$svg")" = "SVG 256 x 256" ] || fail "$svg: $(identify "$svg" 2>&1)"
# The window's own icon, built into the program, keeps its 32 x 32 pixels in 16 colours.
window_icon="$(dirname "$0")/../assets/AppIcon.png"
read -r width height colours <<<"$(identify -format '%w %h %k' "$window_icon")"
[ "$width x $height" = "32 x 32" ] && [ "$colours" -le 16 ] ||
    fail "the window icon is $width x $height in $colours colours, not 32 x 32 in 16"

echo "== manual page"
page="$usr/share/man/man6/tidewar.6.gz"
text=$(MANWIDTH=80 man --warnings -l "$page" 2>"$scratch/man.log") || fail "man cannot show $page"
[ ! -s "$scratch/man.log" ] || fail "man warns: $(cat "$scratch/man.log")"
for heading in NAME SYNOPSIS DESCRIPTION 'HOW TO PLAY' 'PLAYING A FRIEND' BUTTONS KEYS OPTIONS FILES \
    'EXIT STATUS'; do
    grep -qx "$heading" <<<"$text" || fail "the manual page has no section $heading"
done
grep -q 'tidewar - sea battle against the computer or a friend' <<<"$text" || fail "the manual page's NAME line is wrong"

echo "== the program"
program="$usr/games/tidewar"
[ -x "$program" ] || fail "no usr/games/tidewar"
! readelf -SW "$program" | grep -qF ' .comment ' || fail "the packed program keeps its .comment section"
entry="$usr/share/applications/$app_id.desktop"
grep -qx "Exec=/usr/games/tidewar %u" "$entry" || fail "the menu entry does not start /usr/games/tidewar"
# The launcher's actions, and invitation links opened by the game.
for action in "--host" "--join"; do
    grep -qx "Exec=/usr/games/tidewar $action" "$entry" || fail "the menu entry has no action $action"
done
grep -qx "MimeType=x-scheme-handler/tidewar;" "$entry" || fail "the menu entry does not open tidewar:// links"
[ -f "$usr/lib/games/tidewar/tidewar-network.so" ] || fail "no network play module in usr/lib/games/tidewar"
bash "$(dirname "$0")/net/network_module.sh" "$program" || fail "the packed program does not find its network play"

echo "== installing to a prefix of one's own"
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/games/tidewar" ] || fail "cmake --install put no program in $prefix/games"
bash "$(dirname "$0")/net/network_module.sh" "$prefix/games/tidewar" ||
    fail "the program installed in $prefix does not find its network play"
grep -qx "Exec=$prefix/games/tidewar %u" "$prefix/share/applications/$app_id.desktop" ||
    fail "the installed menu entry does not start $prefix/games/tidewar"
echo "the package and the installed files pass"
