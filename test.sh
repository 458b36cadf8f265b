#!/bin/sh
# Installs what is missing, builds Brote with its tests and runs every test headless, once on each SDL 1.2
# runtime the system has: the system's own libSDL-1.2 (the classic library on Debian 12, sdl12-compat over
# SDL2 on Debian 13), sdl12-compat from its own folder where it sits beside the classic library (Debian 12's
# libsdl1.2-compat), and sdl12-compat over sdl2-compat over SDL3 where libsdl2-compat is installed. Each pass
# is headed with the runtime it really runs on, as the loaded libraries report it (brote-runtime); a library
# path that gives a runtime already tested is not run twice. The browser's test, the package test and the
# whole game by real keys run in the first pass only: the page has its own SDL, the package test starts the
# installed game on every runtime itself, and the game by real keys plays for minutes in real time.
set -e
cd "$(dirname "$0")"
sh scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROTE_TESTS=ON
cmake --build build -j"$(nproc)"
cd build
. ../scripts/runtimes.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
summary=""
seen="|"
pass=0
for word in $(runtime_paths); do
    path=$(runtime_env "$word")
    name=$(env LD_LIBRARY_PATH="$path" ./brote-runtime) || { status=1; summary="$summary
==== $path: brote-runtime did not start"; continue; }
    case "$seen" in *"|$name|"*) continue ;; esac
    seen="$seen$name|"
    pass=$((pass + 1))
    echo "==== the suite on $name${path:+ (LD_LIBRARY_PATH=$path)}"
    only_once=""
    [ $pass -eq 1 ] || only_once="-E ^(web_browser|deb_install|real_keys)\$"
    result=0
    # shellcheck disable=SC2086  # only_once is two words or none
    LD_LIBRARY_PATH="$path" ctest --output-on-failure --no-tests=error -j"$(nproc)" $only_once || result=$?
    log=Testing/Temporary/LastTestsFailed-pass$pass.log
    if [ $result -eq 0 ]; then
        summary="$summary
==== $name: passed"
    else
        status=1
        cp Testing/Temporary/LastTestsFailed.log "$log" 2>/dev/null || true
        summary="$summary
==== $name: FAILED ($log)"
    fi
done
echo "$summary"
exit $status
