#!/bin/sh
# Installs what is missing, builds, and starts the trainer from its run folder.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "$root/build/dist/TAV2008"
