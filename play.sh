#!/bin/sh
# Installs what playing needs, builds the game alone (no tests, no tools) and starts it from the build
# directory, where its font and music lie. Arguments go to the game: ./play.sh --help lists them.
set -e
cd "$(dirname "$0")"
sh scripts/install-deps.sh --play
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROTE_TESTS=OFF
cmake --build build -j"$(nproc)" --target brote stage_data
cd build && exec ./brote "$@"
