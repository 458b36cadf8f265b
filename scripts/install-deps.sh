#!/bin/sh
# Installs the Debian 12 packages that building, playing and testing Brote need, if any are missing.
set -e
PACKAGES="build-essential cmake pkg-config libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev libfreetype-dev libpng-dev libgtest-dev"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" != 0 ]; then
    echo "Brote needs these Debian packages. Install them as root with:"
    echo "  apt-get install -y$missing"
    exit 1
fi
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
