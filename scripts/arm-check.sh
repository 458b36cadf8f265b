#!/bin/sh
# Cross-builds Brote for 32-bit ARM (Debian armhf), plays level 1 with the autoplayer under qemu-arm-static,
# and checks that the ARM game reaches the same states and shows the same pictures as the x86 game (state
# and screen hashes printed by brote-replay).
# Usage: sh scripts/arm-check.sh [--clean]     (--clean: build the ARM tree from scratch, for a full build time)
# Environment: LEVELS (levels to play, default 1), EVERY (hash every N passes, default 100),
#              BUILD_DIR (x86 build, default build), ARM_BUILD_DIR (default build-arm).
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
LEVELS=${LEVELS:-1}
EVERY=${EVERY:-100}
BUILD_DIR=${BUILD_DIR:-build}
ARM_BUILD_DIR=${ARM_BUILD_DIR:-build-arm}
TRIPLE=arm-linux-gnueabihf
CROSS_PACKAGES="g++-$TRIPLE qemu-user-static libsdl1.2debian:armhf libsdl-image1.2:armhf libsdl-mixer1.2:armhf libsdl-ttf2.0-0:armhf libpng16-16:armhf"

say() { echo "arm-check: $*"; }
fail() { echo "arm-check: FAIL: $*" >&2; exit 1; }
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }

# ---- what building and running need: the host build's packages, the cross compiler, qemu, the armhf runtime
sh scripts/install-deps.sh
missing=""
for p in $CROSS_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" != 0 ]; then
        echo "The ARM check needs these Debian packages. Install them as root with:"
        dpkg --print-foreign-architectures | grep -qx armhf || echo "  dpkg --add-architecture armhf && apt-get update"
        echo "  apt-get install -y --no-install-recommends$missing"
        exit 1
    fi
    dpkg --print-foreign-architectures | grep -qx armhf || dpkg --add-architecture armhf
    apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi

# A fingerprint of everything the builds read, to tell whether both builds saw the same sources.
sources_sum() {
    find CMakeLists.txt cmake src tools assets -type f ! -name '*.pyc' | LC_ALL=C sort | xargs cat | cksum
}
sources_before=$(sources_sum)

# ---- the cross build
[ "${1:-}" = "--clean" ] && rm -rf "$ARM_BUILD_DIR"
start=$(now)
cmake -S . -B "$ARM_BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-armhf.cmake" -DBROTE_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ARM_BUILD_DIR" -j"$(nproc)"
build_time=$(since "$start")
say "cross build of $(ls "$ARM_BUILD_DIR" | grep -c '^brote') programs in $ARM_BUILD_DIR: $build_time s"
for prog in "$ARM_BUILD_DIR"/brote "$ARM_BUILD_DIR"/brote-*; do
    $TRIPLE-readelf -h "$prog" | grep -q 'Machine: *ARM$' || fail "$prog is not an ARM program"
done

# The run below starts the ARM programs with the armhf loader and libraries that multiarch put in /.
# (qemu's -L or a QEMU_LD_PREFIX at the cross compiler's tree would mix its libc with the runtime's.)
unset QEMU_LD_PREFIX
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# ---- the same game on ARM and on x86
if [ ! -f tools/autoplay.cpp ] || [ ! -f tools/replay.cpp ]; then
    say "no autoplayer or replay tool in tools/ yet: cross build checked, play and hash comparison skipped"
    exit 0
fi
cmake -S . -B "$BUILD_DIR" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target brote-autoplay brote-replay stage_data
[ "$(sources_sum)" = "$sources_before" ] || fail "the sources changed while the two builds ran: run the check again"
tmp=$(mktemp -d /tmp/brote-arm.XXXXXX)
trap 'rm -rf "$tmp"' EXIT

# The autoplayer reads the font from its working directory, like the game: run it in its build tree.
start=$(now)
(cd "$ARM_BUILD_DIR" && qemu-arm-static ./brote-autoplay --levels "$LEVELS" --record "$tmp/arm.rec") \
    >"$tmp/arm.txt" 2>"$tmp/arm.err" || { cat "$tmp/arm.txt" "$tmp/arm.err"; fail "the autoplayer did not clear $LEVELS level(s) on ARM"; }
qemu_time=$(since "$start")
(cd "$BUILD_DIR" && ./brote-autoplay --levels "$LEVELS" --record "$tmp/x86.rec") \
    >"$tmp/x86.txt" 2>"$tmp/x86.err" || { cat "$tmp/x86.txt" "$tmp/x86.err"; fail "the autoplayer did not clear $LEVELS level(s) on x86"; }
frames=$(sed -n 's/^total score [0-9-]* frames \([0-9]*\).*/\1/p' "$tmp/arm.txt")
sed 's/^/  ARM: /' "$tmp/arm.txt"
sed 's/^/  x86: /' "$tmp/x86.txt"
say "ARM autoplayer under qemu-arm-static: $frames frames in $qemu_time s"

# Each recording replayed on its own machine, and the x86 recording replayed on ARM: same input, same states.
(cd "$BUILD_DIR" && ./brote-replay "$tmp/x86.rec" --every "$EVERY") >"$tmp/x86.hash"
(cd "$ARM_BUILD_DIR" && qemu-arm-static ./brote-replay "$tmp/arm.rec" --every "$EVERY") >"$tmp/arm.hash"
(cd "$ARM_BUILD_DIR" && qemu-arm-static ./brote-replay "$tmp/x86.rec" --every "$EVERY") >"$tmp/cross.hash"
lines=$(grep -c hash "$tmp/x86.hash" || true)
[ "$lines" -gt 0 ] || fail "brote-replay printed no hash lines"
if cmp -s "$tmp/arm.rec" "$tmp/x86.rec"; then same_input="identical"; else same_input="different"; fi
diff "$tmp/x86.hash" "$tmp/arm.hash" >/dev/null || { diff "$tmp/x86.hash" "$tmp/arm.hash" | head; fail "ARM run's state hashes differ from the x86 run's"; }
diff "$tmp/x86.hash" "$tmp/cross.hash" >/dev/null || { diff "$tmp/x86.hash" "$tmp/cross.hash" | head; fail "the x86 recording replayed on ARM reaches other states"; }
say "state hashes every $EVERY passes: $lines lines, ARM = x86 (last: $(tail -n 1 "$tmp/arm.hash")); recordings $same_input"

# The pictures too: the running hash of every screen the x86 recording shows, on both machines.
(cd "$BUILD_DIR" && ./brote-replay "$tmp/x86.rec" --every "$EVERY" --screens) >"$tmp/x86.screens"
(cd "$ARM_BUILD_DIR" && qemu-arm-static ./brote-replay "$tmp/x86.rec" --every "$EVERY" --screens) >"$tmp/cross.screens"
diff "$tmp/x86.screens" "$tmp/cross.screens" >/dev/null || { diff "$tmp/x86.screens" "$tmp/cross.screens" | head; fail "the x86 recording shows other pictures on ARM"; }
say "screen hashes every $EVERY passes: ARM = x86 (last: $(tail -n 1 "$tmp/cross.screens"))"
say "PASS"
