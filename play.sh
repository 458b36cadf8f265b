#!/bin/sh
# Installs what is missing, builds Brote and starts it from the build directory, where its font and music lie.
set -e
cd "$(dirname "$0")"
sh scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cd build && exec ./brote
