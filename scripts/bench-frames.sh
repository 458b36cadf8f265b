#!/bin/sh
# Performance figures of the recorded play-through (tests/data/playthrough.brec), in instructions counted by
# callgrind, so two runs on a busy machine compare exactly:
#   frames   work of one play frame per level kind, mean / 99th percentile / worst (the wait and the
#            present left out), and heap allocations per frame and the heap peak (brote-bench_frames)
#   whole    the whole replay per frame: start-up, level changes and the headless present included
#   sets     loading each resource set (instructions, and CPU milliseconds)
#   present  one desktop present at the scale and depth of an Xvfb display (DEPTH, default 24, 1280x1024):
#            of a picture that changed at every pixel, and of one that did not change
#   window   CPU of the autoplayer clearing level 1 in an Xvfb window against the same run headless; then
#            both without a sound device, leaving out the mixer's thread, which plays music in real time
#            in the window (about 33 s) and only briefly headless
#   idle     CPU of the game waiting in its main menu in an Xvfb window, over 10 seconds
# Usage: sh scripts/bench-frames.sh [frames|whole|sets|present|window|idle ...]   (no argument: all of them)
# Needs valgrind; present and window need Xvfb (apt-get install -y valgrind xvfb). Figures only: nothing fails.
set -eu
cd "$(dirname "$0")/.."
DEPTH=${DEPTH:-24}
STEPS=${*:-frames whole sets present window idle}
command -v valgrind >/dev/null || { echo "needs valgrind: apt-get install -y valgrind"; exit 1; }
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target brote brote-bench_frames brote-replay brote-autoplay stage_data >/dev/null
cd build
tmp=$(mktemp -d /tmp/brote-bench.XXXXXX)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
recording=../tests/data/playthrough.brec
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER   # the replays choose the dummy driver themselves; the window steps need the real one

# Callgrind on the main thread only: the mixer's thread runs at its own pace, not the game's.
callgrind() {
    out=$1
    shift
    valgrind --tool=callgrind --separate-threads=yes --dump-line=no --combine-dumps=yes \
        --callgrind-out-file="$out" "$@" >"$out.log" 2>&1
}

# The costs of the main thread's dumps, one "label<TAB>instructions" line each.
dumps() {
    awk '/^thread:/ { t = $2 } /^desc: Trigger: Client Request:/ { sub(/^desc: Trigger: Client Request: /, ""); l = $0 }
         /^summary:/ { if (t == 1 && l != "") print l "\t" $2; l = "" }' "$1"
}

# Start a private Xvfb display at the given depth, once; DISPLAY points at it when it is ready.
start_xvfb() {
    [ -n "$xvfb_pid" ] && return 0
    command -v Xvfb >/dev/null || { echo "  (skipped: needs Xvfb: apt-get install -y xvfb)"; return 1; }
    Xvfb -displayfd 1 -screen 0 "1280x1024x$1" -nolisten tcp >"$tmp/display" 2>"$tmp/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$tmp/display" ] && break
        sleep 0.1
    done
    [ -s "$tmp/display" ] || { echo "  (skipped: Xvfb did not start)"; return 1; }
    export DISPLAY=:$(cat "$tmp/display")
}

for step in $STEPS; do
    case $step in
    frames)
        echo "== play frames (instructions without the wait and the present; allocations)"
        ./brote-bench_frames $recording | sed 's/^/  /'
        callgrind "$tmp/frames.cg" '--toggle-collect=present_screen*' --collect-atstart=yes \
            ./brote-bench_frames $recording
        dumps "$tmp/frames.cg" | /usr/bin/python3 -c '
import sys
kinds = {}
for line in sys.stdin:
    label, ir = line.rstrip("\n").split("\t")
    words = label.split()
    kind = " ".join(words[words.index("kind") + 1:words.index("allocs") - 1])
    if words[-3] == "play":
        kinds.setdefault(kind, []).append(int(ir))
        kinds.setdefault("all kinds", []).append(int(ir))
def p99(v):
    s = sorted(v)
    return s[min(len(s) - 1, (99 * len(s) + 99) // 100 - 1)]
print("  %-9s %6s %12s %12s %12s" % ("kind", "frames", "mean", "99th pct", "worst"))
for k in ("on foot", "driving", "boss", "all kinds"):
    v = kinds.get(k, [])
    if v:
        print("  %-9s %6d %12.0f %12d %12d" % (k, len(v), sum(v) / len(v), p99(v), max(v)))
'
        ;;
    whole)
        echo "== whole replay (start-up, level changes and the headless present included)"
        callgrind "$tmp/whole.cg" ./brote-replay $recording
        passes=$(sed -n 's/^end frames \([0-9]*\) .*/\1/p' "$tmp/whole.cg.log")
        total=$(awk '/^thread:/ { t = $2 } /^summary:/ && t == 1 { s += $2 } END { print s }' "$tmp/whole.cg")
        awk -v t="$total" -v p="$passes" 'BEGIN { printf "  %.0f instructions over %d passes: %.0f per pass\n", t, p, t / p }'
        ;;
    sets)
        echo "== set loads (instructions: mean of 5 loads under callgrind; CPU ms: 20 loads natively)"
        ./brote-bench_frames --sets 20 | sed 's/^/  /'
        callgrind "$tmp/sets.cg" ./brote-bench_frames --sets 5
        dumps "$tmp/sets.cg" | awk -F'\t' '{ n[$1]++; s[$1] += $2 } END { for (k in n) printf "  %-14s %12.0f instructions\n", k, s[k] / n[k] }' | sort
        ;;
    present)
        echo "== desktop present, Xvfb 1280x1024x$DEPTH"
        start_xvfb "$DEPTH" || continue
        ./brote-bench_frames --present 20 | sed 's/^/  /'
        callgrind "$tmp/present.cg" ./brote-bench_frames --present 20
        dumps "$tmp/present.cg" | awk -F'\t' '{ split($1, w, " "); printf "  %.0f instructions per present (%s)\n", $2 / 20, w[2] == "whole" ? "every pixel changed" : "none changed" }'
        ;;
    window)
        echo "== CPU of brote-autoplay --levels 1: in an Xvfb 1280x1024x$DEPTH window against headless"
        start_xvfb "$DEPTH" || continue
        /usr/bin/python3 - <<'EOF'
import os, resource, subprocess
# A run that fails (a display that refused a connection at start-up, say) is run again, up to three times.
def cpu(args, env):
    for attempt in range(3):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        done = subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        if done.returncode == 0:
            return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        print("  (%s failed with status %d; again)" % (" ".join(args), done.returncode))
    raise SystemExit("  no complete run")
for sound, driver in (("", "dummy"), (", no sound device", "none")):
    env = dict(os.environ, SDL_AUDIODRIVER=driver)
    headless = cpu(["./brote-autoplay", "--levels", "1"], env)
    window = cpu(["./brote-autoplay", "--levels", "1", "--window"], env)
    print("  headless %.2f s CPU, window %.2f s CPU: %.1f times%s" % (headless, window, window / headless, sound))
EOF
        ;;
    idle)
        echo "== CPU of the game waiting in its main menu, Xvfb 1280x1024x$DEPTH window"
        start_xvfb "$DEPTH" || continue
        # A game that could not open the display at once is started again, up to three times.
        for _ in 1 2 3; do
            ./brote &
            game=$!
            sleep 3
            kill -0 $game 2>/dev/null && break
            echo "  (the game did not start; again)"
        done
        t0=$(awk '{ print $14 + $15 }' /proc/$game/stat)
        sleep 10
        t1=$(awk '{ print $14 + $15 }' /proc/$game/stat)
        kill $game
        wait $game 2>/dev/null || true
        awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "  %.1f %% of a core\n", (b - a) / hz / 10 * 100 }'
        ;;
    *)
        echo "unknown step $step (frames, whole, sets, present, window, idle)"
        exit 2
        ;;
    esac
done
