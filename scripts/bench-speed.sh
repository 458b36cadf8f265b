#!/bin/sh
# The game's speed assist against the clock: the autoplayer clears level 1 headless and records it; the
# recording is replayed with the frame waits of the game (brote-replay --real-time) at full speed and at
# each speed asked for (default 50), printing the wall time, its ratio to full speed's against the
# expected 100 / speed, and whether the state hashes are the same. Where Xvfb is installed the autoplayer
# then clears level 1 in a window with brote.conf's game_speed at each speed, as the game reads it.
# Usage: sh scripts/bench-speed.sh [SPEED ...]. Figures only: nothing fails.
set -eu
cd "$(dirname "$0")/.."
SPEEDS=${*:-50}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target brote-replay brote-autoplay stage_data >/dev/null
cd build
tmp=$(mktemp -d /tmp/brote-speed.XXXXXX)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
./brote-autoplay --levels 1 --record "$tmp/level1.brec" >/dev/null
# Seconds (to the millisecond) a command takes, its output kept in a file.
timed() {
    out=$1
    shift
    start=$(date +%s%N)
    "$@" >"$out" 2>&1 || true
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000000 ))"
}
full=$(timed "$tmp/hash-100" ./brote-replay "$tmp/level1.brec" --real-time --speed 100)
echo "replay of level 1 at 100 %: $(awk "BEGIN{printf \"%.3f\", $full/1000}") s, $(tail -1 "$tmp/hash-100")"
for s in $SPEEDS; do
    t=$(timed "$tmp/hash-$s" ./brote-replay "$tmp/level1.brec" --real-time --speed "$s")
    same=no
    cmp -s "$tmp/hash-100" "$tmp/hash-$s" && same=yes
    echo "replay of level 1 at $s %: $(awk "BEGIN{printf \"%.3f\", $t/1000}") s, ratio $(awk "BEGIN{printf \"%.3f\", $t/$full}")" \
         "(expected $(awk "BEGIN{printf \"%.3f\", 100/$s}")), off by $(awk "BEGIN{e=100/$s; printf \"%.1f\", 100*($t/$full-e)/e}") %," \
         "state hashes the same: $same"
done
if command -v Xvfb >/dev/null; then
    Xvfb :97 -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 1
    for s in 100 $SPEEDS; do
        mkdir -p "$tmp/conf-$s/brote"
        printf 'game_speed = %s\n' "$s" >"$tmp/conf-$s/brote/brote.conf"
        t=$(timed "$tmp/window-$s" env DISPLAY=:97 SDL_VIDEODRIVER=x11 XDG_CONFIG_HOME="$tmp/conf-$s" \
            ./brote-autoplay --window --levels 1)
        echo "autoplayer in a window, brote.conf game_speed = $s: $(awk "BEGIN{printf \"%.3f\", $t/1000}") s," \
             "$(grep '^level 1 ' "$tmp/window-$s" || echo 'level 1 not cleared')"
    done
fi
