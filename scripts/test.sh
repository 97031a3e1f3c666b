#!/bin/sh
# Installs what is missing, builds the release program and the test configuration, and runs every
# test; the end-to-end test plays the release build on a virtual X screen.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
cmake --preset test
cmake --build --preset test
ctest --preset test
