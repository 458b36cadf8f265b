#!/bin/sh
# Installs the Debian packages (Debian 12 or 13) that Brote needs, if any are missing.
# Usage: install-deps.sh [--play | --web]
#   --play   only what building and playing the game needs (play.sh's quick first start)
#   --web    only what the browser build and its test need (scripts/build-web.sh, the web_browser test)
#   (none)   everything the project's own tools need: the tests, the package checks, the autoplayer's
#            real key presses, the picture and sound generators, the memory check and the README pictures
set -e

# Building and playing the game (Python reads the Tiled maps during the build).
PLAY="build-essential cmake pkg-config python3 libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev libfreetype-dev libpng-dev"
# The test suite and the package test (lintian, desktop-file-validate, appstreamcli), and sdl12-compat, the
# SDL 1.2 of newer distributions (over SDL2), installed beside the classic library: the suite runs on both.
TEST="libgtest-dev dpkg-dev lintian desktop-file-utils appstream libsdl1.2-compat"
# Where the release has it (Debian 13 on), sdl2-compat, the SDL2 over SDL3 that puts the third runtime under
# sdl12-compat: the suite runs on it too. Debian 12 has no such package, and goes without. And clang with
# its runtime libraries (libclang-rt-dev: libFuzzer and the sanitizers), which the kept files' readers are
# fuzzed with (tests/fuzz); without them the fuzz tests use their own driver under g++.
WHERE_KNOWN="libsdl2-compat clang libclang-rt-dev"
# The tools: the X test extension for `brote-autoplay --window --keyboard` and a virtual X server to run it
# in, the generators' Python libraries and the music's Ogg encoder and decoder, sox to listen-check the
# sounds, valgrind for scripts/memcheck.sh, xwd (x11-apps) for the window captures of scripts/bench-frames.sh,
# optipng for the README pictures.
TOOLS="libx11-dev libxtst-dev xvfb xauth x11-apps python3-numpy python3-pil vorbis-tools sox valgrind optipng"
# The browser build: emscripten (with its own SDL 1.2 in JavaScript; no emscripten "ports", which would
# download code), zopfli and brotli for the page's packed copies, oggenc (vorbis-tools) for its sounds,
# Chromium to play the page headless, and Python's WebSocket client and imaging library.
WEB="emscripten zopfli brotli vorbis-tools chromium python3-websocket python3-pil"

WHAT="Brote"
case "${1:-}" in
    --play) PACKAGES="$PLAY" ;;
    --web) PACKAGES="$WEB"; WHAT="The browser build" ;;
    "") PACKAGES="$PLAY $TEST $TOOLS" ;;
    *) echo "usage: $0 [--play | --web]" >&2; exit 2 ;;
esac

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}
# 1 when the release's package lists know the package (after an update, or from the lists already there).
known() {
    apt-cache show "$1" >/dev/null 2>&1
}

missing=""
for p in $PACKAGES; do
    installed "$p" || missing="$missing $p"
done
optional=""
if [ -z "${1:-}" ]; then
    for p in $WHERE_KNOWN; do
        installed "$p" || optional="$optional $p"
    done
fi
# A package the release's lists already know is missing; one they do not know is looked for again only
# when an update runs anyway.
for p in $optional; do
    known "$p" && missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" != 0 ]; then
    echo "$WHAT needs these Debian packages. Install them as root with:"
    echo "  apt-get install -y$missing"
    exit 1
fi
# Another apt run on the machine holds the lock for a while: wait for it rather than fail.
apt-get -o DPkg::Lock::Timeout=600 update
for p in $optional; do
    case " $missing " in *" $p "*) ;; *) known "$p" && missing="$missing $p" ;; esac
done
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y $missing
