#!/bin/sh
# The long soak: a million frames of random input on every level, with the sanitizers watching.
# Usage: scripts/soak.sh [FRAMES]
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target brote-soak-san stage_data
cd build
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1 ./brote-soak-san --frames "${1:-1000000}"
