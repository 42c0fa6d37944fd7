#!/bin/sh
# Installs the Debian 12 packages the trainer needs to build, run and test. Quick when all are
# present. Runs as root or through sudo.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

missing=""
for p in $(cat "$here/packages.txt") openbox; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get update -qq
# openbox without its recommends: the window manager alone, for the end-to-end tests.
plain=$(echo "$missing" | tr ' ' '\n' | grep -vx openbox | tr '\n' ' ')
if [ -n "$(echo "$plain" | tr -d ' ')" ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $plain
fi
if echo "$missing" | tr ' ' '\n' | grep -qx openbox; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends openbox
fi
