#!/bin/sh
# Builds Brote for the browser: a folder with the page, its loader and service worker, brote.js,
# brote.wasm, the music (musica/), the manifest and its icons, and packed .gz and .br copies of the text
# files, playable from any static web server. The text's glyphs are baked by a desktop build's SDL_ttf.
# Usage: sh scripts/build-web.sh [DESKTOP_BUILD_DIR [WEB_BUILD_DIR]]   (defaults: build, build-web)
set -e
cd "$(dirname "$0")/.."
desk=${1:-build}
web=${2:-build-web}
sh scripts/install-deps.sh
sh scripts/install-deps.sh --web
mkdir -p "$web"
[ -f "$desk/CMakeCache.txt" ] || cmake -S . -B "$desk" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$desk" -j"$(nproc)" --target baked_glyphs
# emcc runs its JavaScript tools with node; Debian's emscripten needs Debian's node modules found even
# where another node comes first on the PATH.
NODE_PATH=/usr/share/nodejs
export NODE_PATH
emcmake cmake -S . -B "$web" -DCMAKE_BUILD_TYPE=Release \
    -DBROTE_BAKED_GLYPHS="$(cd "$desk" && pwd)/generated/baked_glyphs.cpp" > "$web/configure.log" 2>&1 ||
    { cat "$web/configure.log"; exit 1; }
cmake --build "$web" -j"$(nproc)"
echo "build-web: the page is in $web/web/ (for example: python3 -m http.server -d $web/web, then open http://localhost:8000/)"
