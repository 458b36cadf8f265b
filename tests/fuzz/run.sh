#!/bin/sh
# The readers' fuzz harnesses (the best scores, the progress, the settings with the writer that changes only
# some lines), built under the address and undefined-behaviour sanitizers and run a bounded number of
# inputs each: with libFuzzer where clang has it (scripts/install-deps.sh installs it), else with the
# deterministic driver beside them under g++. Only the readers' own files are compiled again; the rest
# comes from the game library already built.
#   run.sh build SOURCE_DIR BUILD_DIR          build the three into BUILD_DIR/fuzz (when out of date)
#   run.sh run SOURCE_DIR BUILD_DIR NAME RUNS  run one of them (scores, progress, settings)
set -e
what=$1 src=$2 build=$3
out=$build/fuzz
here=$src/tests/fuzz

# libFuzzer when clang links a fuzzer with the sanitizers here; the driver otherwise (or as FUZZ_ENGINE says:
# libfuzzer or driver, to try the other way).
engine() {
    if [ -n "${FUZZ_ENGINE:-}" ]; then
        echo "$FUZZ_ENGINE"
    elif command -v clang++ >/dev/null 2>&1 &&
        printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }\n' |
        clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o "$out/probe" 2>/dev/null; then
        echo libfuzzer
    else
        echo driver
    fi
}

reader_of() {
    case $1 in
        scores | progress) echo "$src/src/game/scores.cpp" ;;
        settings) echo "$src/src/platform/settings.cpp" ;;
    esac
}

if [ "$what" = build ]; then
    mkdir -p "$out"
    kind=$(engine)
    echo "fuzz harnesses: $kind"
    libs="sdl SDL_image SDL_mixer SDL_ttf libpng"
    pkg-config --exists x11 && libs="$libs x11"
    sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    if [ "$kind" = libfuzzer ]; then
        cxx=clang++ extra="" sanitize="$sanitize -fsanitize=fuzzer"
    else
        cxx=g++ extra="$here/driver.cpp"
    fi
    for name in scores progress settings; do
        harness=$here/fuzz_$name.cpp reader=$(reader_of $name) program=$out/fuzz-$name
        fresh=1
        for input in "$harness" "$reader" "$here/driver.cpp" "$build/libbrote_core.a" "$src/src/platform/platform.h" "$src/src/game/game.h"; do
            [ "$program" -nt "$input" ] || fresh=0
        done
        [ -f "$out/engine" ] && [ "$(cat "$out/engine")" = "$kind" ] || fresh=0
        [ $fresh = 1 ] && continue
        # shellcheck disable=SC2046,SC2086  # the flags are words
        $cxx -std=c++17 -g -O1 $sanitize -I"$src/src" -I"$build/generated" $(pkg-config --cflags $libs) \
            "$harness" "$reader" $extra "$build/libbrote_core.a" $(pkg-config --libs $libs) -ldl -o "$program"
    done
    echo "$kind" >"$out/engine"
    exit 0
fi

name=$4 runs=$5
program=$out/fuzz-$name
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if [ "$(cat "$out/engine")" = libfuzzer ]; then
    # A scratch corpus each run, from the seeds, so that the tree's seeds stay as they are.
    corpus=$out/corpus-$name
    rm -rf "$corpus"
    mkdir -p "$corpus"
    cp "$here/seeds/$name"/* "$corpus/"
    exec "$program" -runs="$runs" -seed=1 -max_len=4096 -print_final_stats=1 -artifact_prefix="$out/$name-" "$corpus"
else
    exec "$program" --runs "$runs" "$here/seeds/$name"/*
fi
