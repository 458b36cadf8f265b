#!/bin/sh
# Installs what is missing, builds Brote with its tests and runs every test headless: on the classic SDL 1.2
# library, then again on sdl12-compat (the SDL 1.2 over SDL2 that newer distributions ship) when it is
# installed. The browser's test runs once, in the first pass: it plays the page, which has its own SDL.
set -e
cd "$(dirname "$0")"
sh scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROTE_TESTS=ON
cmake --build build -j"$(nproc)"
cd build
COMPAT=/usr/lib/x86_64-linux-gnu/sdl12-compat
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
echo "==== the suite on the classic SDL 1.2 library"
classic=0
ctest --output-on-failure -j"$(nproc)" || classic=$?
[ $classic -eq 0 ] || cp Testing/Temporary/LastTestsFailed.log Testing/Temporary/LastTestsFailed-classic.log
if [ ! -e "$COMPAT/libSDL-1.2.so.0" ]; then
    echo "==== sdl12-compat is not installed ($COMPAT): the suite ran on the classic library only"
    exit $classic
fi
# The package test starts the installed game on both runtimes itself.
echo "==== the suite on sdl12-compat (LD_LIBRARY_PATH=$COMPAT)"
compat=0
LD_LIBRARY_PATH=$COMPAT ctest --output-on-failure -j"$(nproc)" -E '^(web_browser|deb_install)$' || compat=$?
[ $compat -eq 0 ] || cp Testing/Temporary/LastTestsFailed.log Testing/Temporary/LastTestsFailed-sdl12-compat.log
echo "==== classic SDL 1.2: $([ $classic -eq 0 ] && echo passed || echo 'FAILED (Testing/Temporary/LastTestsFailed-classic.log)')"
echo "==== sdl12-compat:    $([ $compat -eq 0 ] && echo passed || echo 'FAILED (Testing/Temporary/LastTestsFailed-sdl12-compat.log)')"
[ $classic -eq 0 ] && [ $compat -eq 0 ]
