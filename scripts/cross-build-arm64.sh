#!/bin/sh
# Cross-builds the game for 64-bit ARM with Debian's cross compiler and the arm64 Qt development
# packages, installed beside the native ones through multiarch; proves that the build asks nothing
# of the compiler that only some processors accept. Needs root (or sudo) for apt-get.
#   scripts/cross-build-arm64.sh [build-dir]     (default build/cross-arm64)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/cross-arm64}

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
else
    as_root="sudo"
fi
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $as_root dpkg --add-architecture arm64
fi
$as_root apt-get update -qq
# moc, rcc and uic run on the build machine, so the native Qt stays; the arm64 one gives headers,
# libraries and CMake files for the target, as does Wayland's client library.
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    g++-aarch64-linux-gnu qt6-base-dev qt6-base-dev:arm64 qt6-base-private-dev:arm64 \
    libwayland-dev:arm64 libzstd-dev:arm64 pkg-config cmake ninja-build file

# pkg-config reads the target's files, not the build machine's.
PKG_CONFIG_LIBDIR=/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig \
    cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF \
    -DCMAKE_SYSTEM_NAME=Linux \
    -DCMAKE_SYSTEM_PROCESSOR=aarch64 \
    -DCMAKE_CXX_COMPILER=aarch64-linux-gnu-g++ \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/"$(dpkg-architecture -qDEB_BUILD_MULTIARCH)"/cmake
cmake --build "$build"

for program in "$build/tidewar" "$build/tools/make_pictures"; do
    description=$(file -b "$program")
    echo "$program: $description"
    case $description in
    *"ARM aarch64"*) ;;
    *) echo "FAIL: $program was not built for arm64" >&2 && exit 1 ;;
    esac
done
