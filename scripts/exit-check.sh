#!/bin/sh
# Ends the game, its tools and the test program N times in each way out, on each SDL 1.2 runtime that is
# installed (scripts/runtimes.sh: the classic library, sdl12-compat over SDL2, and over SDL3), and counts the runs
# that died instead (a signal other than the one sent, or a status other than the expected one). A check
# to run by hand after a change to the ways out; the WaysOut test covers each way once.
# Usage: sh scripts/exit-check.sh [BUILD_DIR] [N]     (default: build, 100)
set -u
build=$(readlink -f "${1:-build}")
scripts=$(cd "$(dirname "$0")" && pwd)
n=${2:-100}
. "$scripts/runtimes.sh"
tmp=$(mktemp -d /tmp/brote-exits.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$tmp/config"
cd "$build" || exit 2

# One run of a way out; prints its exit status as the shell sees it (128 + N: ended by signal N).
way() {
    case "$1" in
    menu-exit) ./brote-show exit >/dev/null 2>&1 ;;
    window-closed) LD_PRELOAD="$build/libexit_watch.so" BROTE_CLOSE_WINDOW=1 ./brote-show menu >/dev/null 2>&1 ;;
    refused-recording) ./brote-replay /dev/null >/dev/null 2>&1 ;;
    bad-option-after-start) env -u DISPLAY ./brote-autoplay --window --keyboard >/dev/null 2>&1 ;;
    tool-end-in-run) ./brote-shots "$tmp" shot:menu >/dev/null 2>&1 ;;
    test-program) ./brote_tests --gtest_filter=StartUp.HeadlessStartOpensEverything >/dev/null 2>&1 ;;
    stop-signal)
        ./brote-show menu >"$tmp/out" 2>/dev/null &
        pid=$!
        i=0
        while ! grep -q "waiting in menu" "$tmp/out" 2>/dev/null && [ $i -lt 600 ]; do sleep 0.05; i=$((i + 1)); done
        kill -TERM $pid
        wait $pid 2>/dev/null
        ;;
    esac
    echo $?
}

# What each way out must end with: its exit status, or 128 + the signal sent.
expected() {
    case "$1" in
    refused-recording | bad-option-after-start) echo 2 ;;
    stop-signal) echo 143 ;;
    *) echo 0 ;;
    esac
}

bad=0
tested="|"
for word in $(runtime_paths); do
    export LD_LIBRARY_PATH="$(runtime_env "$word")"
    runtime=$(./brote-runtime) || continue
    case "$tested" in *"|$runtime|"*) continue ;; esac
    tested="$tested$runtime|"
    echo "== $runtime"
    for w in menu-exit window-closed stop-signal refused-recording bad-option-after-start tool-end-in-run test-program; do
        want=$(expected $w)
        died=0
        wrong=0
        k=0
        while [ $k -lt "$n" ]; do
            got=$(way $w)
            if [ "$got" != "$want" ]; then
                if [ "$got" -gt 128 ]; then died=$((died + 1)); else wrong=$((wrong + 1)); fi
            fi
            k=$((k + 1))
        done
        printf '  %-24s %d runs: %d died, %d other statuses\n' "$w" "$n" "$died" "$wrong"
        bad=$((bad + died + wrong))
    done
done
[ $bad -eq 0 ]
