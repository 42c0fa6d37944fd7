#!/bin/sh
# Installs what is missing, builds, and runs the whole test suite (unit, GUI, sound libraries and
# the end-to-end tests under Xvfb). Exits non-zero on any failure.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
