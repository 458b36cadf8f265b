#!/bin/sh
# Performance figures of the recorded play-through (tests/data/playthrough.brec), in instructions counted by
# callgrind, so two runs on a busy machine compare exactly:
#   frames   work of one play frame per level kind, mean / 99th percentile / worst (the wait and the
#            present left out), and heap allocations per frame and the heap peak (brote-bench_frames)
#   whole    the whole replay per frame: start-up, level changes and the headless present included
#   sets     loading each resource set (instructions, and CPU milliseconds)
# The steps below run on each SDL 1.2 runtime installed (scripts/runtimes.sh), side by side in the same run:
# the system's libSDL-1.2 (the classic library on Debian 12, sdl12-compat over SDL2 on Debian 13), sdl12-compat
# over SDL2 beside it (Debian 12's libsdl1.2-compat), and sdl12-compat over sdl2-compat over SDL3 (Debian 13's
# libsdl2-compat). Each is shown by a short label (classic, compat, sdl3) and named in full at the start, as
# brote-runtime reports it; the first one is the one the others are measured against:
#   present  one desktop present at the scale and depth of an Xvfb display (DEPTH, default 24, 1280x1024):
#            of a picture that changed at every pixel, and of one that did not change
#   window   the autoplayer clearing level 1 in an Xvfb window at four times the size: CPU in % of a core
#            while it plays, and the wall time against the first runtime's (the frame waits are fixed,
#            so a present that costs shows as a longer level); then the same CPU headless. The runtimes
#            take turns ROUNDS times (default 2 here, 3 for headless); the least of each figure counts
#   headless CPU of the autoplayer's whole game headless, and each runtime's against the first one's
#   idle     CPU of the game waiting in its main menu in an Xvfb window, over 10 seconds
#   same     whether the runtimes show the same: the replay's state and screen hashes against
#            tests/data, and the window itself captured (xwd) at one pass of the replay on each runtime,
#            compared pixel for pixel (the captures are kept in build/screenshots/window-*.png)
#   versus   this build against another one (its build folder, given after the word), side by side: the
#            autoplayer clearing level 1 in an Xvfb window at four times the size, the two builds taking
#            turns ROUNDS times (default 3) on each runtime; each one's least share of a core, and the ratio
#            of this build's to the other's. Before and after a change to the real-time path (input, pads,
#            the present, the waits): build the other tree in a folder of its own (git worktree add), then
#            sh scripts/bench-frames.sh versus ../other/build
# Usage: sh scripts/bench-frames.sh [frames|whole|sets|present|window|headless|idle|same ...]   (no argument:
# all of them but versus), or sh scripts/bench-frames.sh versus BUILD_FOLDER. Needs valgrind; the window
# steps need Xvfb and xwd (apt-get install -y valgrind xvfb x11-apps). Figures only: nothing fails.
set -eu
cd "$(dirname "$0")/.."
DEPTH=${DEPTH:-24}
STEPS=${*:-frames whole sets present window headless idle same}
if [ "${1:-}" = versus ]; then
    [ -x "${2:-}/brote-autoplay" ] || { echo "versus needs another build folder holding brote-autoplay"; exit 2; }
    AGAINST=$(cd "$2" && pwd)
    export AGAINST
    STEPS=versus
fi
command -v valgrind >/dev/null || { echo "needs valgrind: apt-get install -y valgrind"; exit 1; }
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target brote brote-bench_frames brote-replay brote-autoplay brote-runtime stage_data >/dev/null
cd build
. ../scripts/runtimes.sh
# RUNTIMES: the labels of the runtimes here, in order; RTPATH_<label>: its LD_LIBRARY_PATH.
RUNTIMES=""
for word in $(runtime_paths); do
    path=$(runtime_env "$word")
    name=$(env LD_LIBRARY_PATH="$path" ./brote-runtime) || continue
    case "$name" in
    classic*) label=classic ;;
    *SDL3*) label=sdl3 ;;
    *) label=compat ;;
    esac
    case " $RUNTIMES " in *" $label "*) continue ;; esac
    RUNTIMES="${RUNTIMES:+$RUNTIMES }$label"
    eval "RTPATH_$label=\$path"
    export "RTPATH_$label"
    echo "runtime $label: $name${path:+ (LD_LIBRARY_PATH=$path)}"
done
BASE=${RUNTIMES%% *}
export RUNTIMES BASE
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

# The library path of one runtime, as an assignment for env. A program started in the background through
# env is the process $! names.
runtime_path() {
    eval "echo LD_LIBRARY_PATH=\$RTPATH_$1"
}

# Run a command on one runtime.
on_runtime() {
    path=$(runtime_path "$1")
    shift
    env "$path" "$@"
}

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
        for runtime in $RUNTIMES; do
            echo "  -- $runtime"
            on_runtime $runtime ./brote-bench_frames --present 20 | sed 's/^/  /'
            # Every thread: the present of some runtimes hands work to threads of their own.
            on_runtime $runtime valgrind --tool=callgrind --dump-line=no --combine-dumps=yes \
                --callgrind-out-file="$tmp/present.cg" ./brote-bench_frames --present 20 >"$tmp/present.cg.log" 2>&1
            awk '/^desc: Trigger: Client Request:/ { split($0, w, " "); l = w[6] } /^summary:/ && l != "" { s[l] += $2 } /^summary:/ { l = "" }
                 END { for (k in s) printf "  %.0f instructions per present (%s)\n", s[k] / 20, k == "whole" ? "every pixel changed" : "none changed" }' "$tmp/present.cg" | sort -r
        done
        ;;
    window)
        echo "== brote-autoplay --levels 1 in an Xvfb 1280x1024x$DEPTH window at four times the size, and headless"
        start_xvfb "$DEPTH" || continue
        /usr/bin/python3 - <<'EOF'
import os, resource, subprocess, time
# CPU and wall seconds of one run; a run that fails (a display that refused a connection at start-up,
# say) is run again, up to three times.
def run(runtime, args):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", LD_LIBRARY_PATH=os.environ["RTPATH_" + runtime])
    for attempt in range(3):
        before, t0 = resource.getrusage(resource.RUSAGE_CHILDREN), time.monotonic()
        done = subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall, after = time.monotonic() - t0, resource.getrusage(resource.RUSAGE_CHILDREN)
        if done.returncode == 0:
            return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime), wall
        print("  (%s on %s failed with status %d; again)" % (" ".join(args), runtime, done.returncode))
    raise SystemExit("  no complete run")
# The runtimes take turns, ROUNDS times; each one's least wall time and least CPU count, since a busy
# machine only ever adds to them.
runtimes, least = os.environ["RUNTIMES"].split(), {}
for _ in range(int(os.environ.get("ROUNDS", "2"))):
    for runtime in runtimes:
        cpu, wall = run(runtime, ["./brote-autoplay", "--levels", "1", "--window"])
        headless, _ = run(runtime, ["./brote-autoplay", "--levels", "1"])
        print("  (%-7s window %5.1f s wall, %5.2f s CPU; headless %.2f s CPU)" % (runtime, wall, cpu, headless))
        was = least.get(runtime, (cpu, wall, headless))
        least[runtime] = (min(cpu, was[0]), min(wall, was[1]), min(headless, was[2]))
for runtime in runtimes:
    cpu, wall, headless = least[runtime]
    base = os.environ["BASE"]
    print("  %-7s window %5.1f s wall (%+5.1f %% against %s), %5.2f s CPU = %4.1f %% of a core; headless %.2f s CPU"
          % (runtime, wall, (wall / least[base][1] - 1) * 100, base, cpu, cpu / wall * 100, headless))
EOF
        ;;
    headless)
        echo "== CPU of brote-autoplay's whole game headless (the least of ${ROUNDS:-3} runs on each runtime, in turn)"
        /usr/bin/python3 - <<'EOF'
import os, resource, subprocess
runtimes = os.environ["RUNTIMES"].split()
least = {}
for _ in range(int(os.environ.get("ROUNDS", "3"))):
    for runtime in runtimes:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", LD_LIBRARY_PATH=os.environ["RTPATH_" + runtime])
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        done = subprocess.run(["./brote-autoplay"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        if done.returncode != 0:
            print("  (a run on %s failed with status %d)" % (runtime, done.returncode))
            continue
        cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        least[runtime] = min(cpu, least.get(runtime, cpu))
for runtime in runtimes:
    base = os.environ["BASE"]
    if runtime in least and base in least:
        print("  %-7s %.2f s CPU, %.2f times %s's" % (runtime, least[runtime], least[runtime] / least[base], base))
EOF
        ;;
    idle)
        echo "== CPU of the game waiting in its main menu, Xvfb 1280x1024x$DEPTH window"
        start_xvfb "$DEPTH" || continue
        for runtime in $RUNTIMES; do
            # A game that could not open the display at once is started again, up to three times.
            for _ in 1 2 3; do
                env XDG_CONFIG_HOME="$tmp" XDG_DATA_HOME="$tmp" "$(runtime_path $runtime)" ./brote &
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
            awk -v r="$runtime" -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" \
                'BEGIN { printf "  %-7s %.1f %% of a core\n", r, (b - a) / hz / 10 * 100 }'
        done
        ;;
    same)
        echo "== the same game and the same pictures on each runtime"
        for runtime in $RUNTIMES; do
            on_runtime $runtime ./brote-replay $recording --every 500 >"$tmp/hashes.$runtime" 2>/dev/null || true
            on_runtime $runtime ./brote-replay $recording --every 500 --screens >"$tmp/screens.$runtime" 2>/dev/null || true
            cmp -s "$tmp/hashes.$runtime" ../tests/data/playthrough.hashes && h=equal || h=DIFFERENT
            cmp -s "$tmp/screens.$runtime" ../tests/data/playthrough.screens && v=equal || v=DIFFERENT
            echo "  $runtime: state hashes $h to tests/data, screen hashes $v"
        done
        start_xvfb "$DEPTH" || continue
        command -v xwd >/dev/null || { echo "  (no window captures: needs xwd: apt-get install -y x11-apps)"; continue; }
        pass=${HOLD_PASS:-700}
        mkdir -p screenshots
        for runtime in $RUNTIMES; do
            # Both at the display's corner, where sdl12-compat would otherwise centre its window.
            env SDL_VIDEO_WINDOW_POS=0,0 "$(runtime_path $runtime)" ./brote-bench_frames --hold "$pass" $recording \
                >"$tmp/hold.$runtime" 2>&1 &
            holder=$!
            for _ in $(seq 600); do
                grep -q holding "$tmp/hold.$runtime" && break
                kill -0 $holder 2>/dev/null || break
                sleep 0.1
            done
            sleep 0.5   # a runtime that hands the picture to the display a moment later has done so
            # The whole display, cut to the window where X says it lies: xwd of the window alone reads
            # a window placed away from the display's corner at the wrong place.
            for _ in $(seq 20); do
                xwininfo -name Brote 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                    /Width:/ { w = $NF } /Height:/ { h = $NF } END { if (h) print x, y, w, h }' >"$tmp/where.$runtime"
                [ -s "$tmp/where.$runtime" ] && break
                sleep 0.1
            done
            xwd -root -silent >"$tmp/window.$runtime.xwd" 2>/dev/null || true
            kill $holder 2>/dev/null || true
            wait $holder 2>/dev/null || true
        done
        HOLD_PASS=$pass /usr/bin/python3 - "$tmp" <<'EOF'
import os, struct, sys
from PIL import Image
# An XWD file's pixels as an RGB picture: its header, the window's name, the colour map, then the rows.
def read_xwd(path):
    data = open(path, "rb").read()
    h = struct.unpack(">25I", data[:100])
    if h[11] not in (24, 32):
        raise ValueError("%d bits per pixel" % h[11])
    size, width, height, order, bpp, line = h[0], h[4], h[5], h[7], h[11], h[12]
    masks, ncolors = h[14:17], h[19]
    rows, step, shifts = data[size + 12 * ncolors:], bpp // 8, [(m & -m).bit_length() - 1 for m in masks]
    endian = "little" if order == 0 else "big"
    img = Image.new("RGB", (width, height))
    img.putdata([tuple((v & m) >> s for m, s in zip(masks, shifts))
                 for y in range(height)
                 for v in (int.from_bytes(rows[y * line + x * step:y * line + x * step + step], endian) for x in range(width))])
    return img
tmp, shots = sys.argv[1], {}
for runtime in os.environ["RUNTIMES"].split():
    path = os.path.join(tmp, "window.%s.xwd" % runtime)
    hold = (open(os.path.join(tmp, "hold.%s" % runtime)).read().splitlines() or [""])[0]   # not its ending
    if not os.path.exists(path) or os.path.getsize(path) == 0:
        print("  %s: no window captured (%s)" % (runtime, hold or "the replay did not hold"))
        continue
    try:
        x, y, w, h = (int(v) for v in open(os.path.join(tmp, "where.%s" % runtime)).read().split())
        shots[runtime] = read_xwd(path).crop((x, y, x + w, y + h))
    except (ValueError, struct.error) as e:
        print("  %s: the capture cannot be read (%s)" % (runtime, e))
        continue
    shots[runtime].save("screenshots/window-%s.png" % runtime)
    print("  %s: %s; its %dx%d window is build/screenshots/window-%s.png"
          % (runtime, hold, shots[runtime].width, shots[runtime].height, runtime))
base = os.environ["BASE"]
for runtime in shots:
    if runtime == base or base not in shots:
        continue
    a, b = shots[base], shots[runtime]
    if a.size != b.size:
        print("  the windows differ in size: %s %s against %s %s" % (base, a.size, runtime, b.size))
    else:
        differ = sum(1 for p, q in zip(a.getdata(), b.getdata()) if p != q)
        print("  the window at pass %s: %d of %d pixels differ between %s and %s"
              % (os.environ["HOLD_PASS"], differ, a.width * a.height, base, runtime))
EOF
        ;;
    versus)
        echo "== brote-autoplay --window --levels 1, Xvfb 1280x1024x$DEPTH: this build against $AGAINST, in turns"
        start_xvfb "$DEPTH" || continue
        /usr/bin/python3 -u - <<'EOF'
import os, resource, subprocess, time
# The share of a core of one window run of the build in folder `where` on one runtime: CPU over wall time. A
# run that fails (a display that refused a connection at start-up, say) is run again, up to three times.
def share(where, runtime):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", LD_LIBRARY_PATH=os.environ["RTPATH_" + runtime])
    for attempt in range(3):
        before, t0 = resource.getrusage(resource.RUSAGE_CHILDREN), time.monotonic()
        done = subprocess.run(["./brote-autoplay", "--levels", "1", "--window"], cwd=where, env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall, after = time.monotonic() - t0, resource.getrusage(resource.RUSAGE_CHILDREN)
        if done.returncode == 0:
            return ((after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)) / wall * 100
        print("  (%s on %s failed with status %d; again)" % (where, runtime, done.returncode))
    raise SystemExit("  no complete run")
# Each round plays both builds, the one that went second last time first, so neither always meets the
# machine in the same state; each build's least share counts, since a busy machine only ever adds to it.
builds = {"this": os.getcwd(), "other": os.environ["AGAINST"]}
for runtime in os.environ["RUNTIMES"].split():
    least = {}
    for r in range(int(os.environ.get("ROUNDS", "3"))):
        for name in (("this", "other") if r % 2 == 0 else ("other", "this")):
            s = share(builds[name], runtime)
            print("  (%-7s %-5s %5.2f %% of a core)" % (runtime, name, s))
            least[name] = min(s, least.get(name, s))
    print("  %-7s this %5.2f %%, other %5.2f %% of a core: %.3f times the other's"
          % (runtime, least["this"], least["other"], least["this"] / least["other"]))
EOF
        ;;
    *)
        echo "unknown step $step (frames, whole, sets, present, window, headless, idle, same, versus)"
        exit 2
        ;;
    esac
done
