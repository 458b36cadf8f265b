#!/bin/sh
# Installs the Debian 12 packages that the browser build and its test need, if any are missing: emscripten
# (with its own SDL 1.2 in JavaScript; no emscripten "ports", which would download code), Chromium to play
# the page headless, and Python's WebSocket client and imaging library for the test.
set -e
PACKAGES="emscripten chromium python3-websocket python3-pil"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" != 0 ]; then
    echo "The browser build needs these Debian packages. Install them as root with:"
    echo "  apt-get install -y$missing"
    exit 1
fi
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
