#!/bin/sh
# Plays the game by real keys: brote-autoplay --window --keyboard presses them through the X test extension
# in a real window under Xvfb, keeping the scores as the game does, and must play exactly as the headless
# autoplayer: the same lines, score and passes, and the same game state at every pass (both recordings
# replayed by brote-replay). Its name entry is typed as a hand types it, each key held 100 to 300 ms, and
# opens with fire still held from the screen it closed, past the X server's key repeat delay: the name typed
# must be the name kept. The cases:
#   whole     the whole game, through the ending (some minutes: the window plays 30 passes a second)
#   given-up  level 1, then the game abandoned in play, through the game-over screen (about a minute)
# Usage: real_keys_test.sh BUILD_DIR CASE; exit status 77 (skipped) without Xvfb or the X test extension.
# Each case starts its own Xvfb on a display number of its own: cases and other programs may run beside it.
set -eu
build=$(readlink -f "$1")
case "$2" in
whole) args="" name=ZED reached=8 finished=yes ;;
given-up) args="--levels 1 --give-up" name=KEY reached=2 finished=no ;;
*) echo "real_keys_test.sh: no case '$2'" >&2; exit 2 ;;
esac
tmp="$build/real-keys/$2"
xvfb_pid=""

# Stop the display at the end, whatever happened.
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

command -v Xvfb >/dev/null || { echo "skipped: needs Xvfb (apt-get install -y xvfb)"; exit 77; }
cd "$build"
# Without a display the autoplayer stops at once, saying whether it could press real keys at all.
if env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./brote-autoplay --window --keyboard 2>&1 |
    grep -q "cannot press real keys"; then
    echo "skipped: brote-autoplay was built without the X test extension (libxtst-dev)"
    exit 77
fi
rm -rf "$tmp"
mkdir -p "$tmp/headless" "$tmp/keys"

# The headless run: the reference.
# shellcheck disable=SC2086  # args is a few words or none
XDG_DATA_HOME="$tmp/headless" XDG_CONFIG_HOME="$tmp/headless" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ./brote-autoplay $args --keep --name "$name" --record "$tmp/headless.brec" >"$tmp/headless.out" 2>&1 ||
    { cat "$tmp/headless.out"; fail "the headless run"; }

# The run by real keys, in a window on a display of its own (SDL_VIDEODRIVER as the suite sets it would keep
# the window from opening). No sound device: a sound server's client library draws from the rand() the
# zombies draw from, and the two runs would part.
# The numbers are high and spread by the process number, away from the low ones that desktops and other
# runs take first; Xvfb leaves at once from a number already in use, and the next is tried. A display that
# takes no connection (it happened on a loaded machine, the window not opening: "no display found") is
# left for the next number, three times at most.
start_xvfb() {
    for n in $(seq "$1" 7 $(($1 + 70))); do
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 100); do
            # Ready once it listens, and its own: the lock file names its process.
            [ -S "/tmp/.X11-unix/X$n" ] && [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb_pid" ] &&
                display=":$n" && return 0
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    done
    cat "$tmp/xvfb.log" >&2
    fail "Xvfb did not start"
}
first=$((200 + $$ % 500))
for attempt in 1 2 3; do
    start_xvfb $((first + 80 * attempt))
    echo "Xvfb on display $display"
    sleep 1
    start=$(date +%s)
    status=0
    # shellcheck disable=SC2086
    env -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$tmp/keys" \
        XDG_CONFIG_HOME="$tmp/keys" ./brote-autoplay $args --window --keyboard --keep --name "$name" \
        --record "$tmp/keys.brec" >"$tmp/keys.out" 2>"$tmp/keys.err" || status=$?
    grep -q "no display found" "$tmp/keys.err" || break
    cat "$tmp/keys.err" "$tmp/xvfb.log" >&2
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
done
echo "the run by real keys took $(($(date +%s) - start)) s"
grep -v '^ALSA' "$tmp/keys.err" >&2 || true
cat "$tmp/keys.out"
[ "$status" -eq 0 ] || fail "brote-autoplay --window --keyboard ended with status $status"

# The same levels, score and passes as the headless run.
diff "$tmp/headless.out" "$tmp/keys.out" >&2 || fail "the run by real keys went otherwise than the headless run"

# The same game state at every pass.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./brote-replay "$tmp/headless.brec" --every 1 >"$tmp/headless.hashes" 2>/dev/null ||
    fail "the headless recording does not replay"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./brote-replay "$tmp/keys.brec" --every 1 >"$tmp/keys.hashes" 2>/dev/null ||
    fail "the recording by real keys does not replay to its end: $(tail -n 1 "$tmp/keys.hashes")"
first=$(diff "$tmp/headless.hashes" "$tmp/keys.hashes" | grep '^>' | head -n 1) || true
[ -z "$first" ] || fail "the game state by real keys first differs at: ${first#> }"
echo "the same game state at all $(($(wc -l <"$tmp/keys.hashes") - 1)) passes"

# The name typed is the name kept, first, with the game's score.
score=$(sed -n 's/^total score \([0-9]*\) .*/\1/p' "$tmp/keys.out")
kept=$(XDG_DATA_HOME="$tmp/keys" ./brote --scores)
echo "$kept"
echo "$kept" | grep -q "^  1  $name  *$score  *$reached  *$finished " ||
    fail "the scores kept have no row '$name $score $reached $finished' first"
