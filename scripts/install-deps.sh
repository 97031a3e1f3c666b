#!/bin/sh
# Installs the Debian packages that building, testing and playing need, where they are missing.
set -eu

packages="g++ cmake ninja-build qt6-base-dev fonts-liberation2 fonts-comic-neue
    desktop-file-utils appstream dpkg-dev file xvfb xdotool x11-utils openbox imagemagick
    lintian man-db weston qt6-wayland libmagickcore-6.q16-6-extra mutter kwin-wayland
    kwin-style-breeze xwayland dbus-daemon dbus-bin libglib2.0-bin gsettings-desktop-schemas python3
    qt6-base-private-dev at-spi2-core python3-pyatspi clang-format libwayland-dev libzstd-dev pkg-config
    avahi-daemon iproute2"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
else
    as_root="sudo"
fi
echo "Installing:$missing"
$as_root apt-get update -qq
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
