#!/bin/sh
# Packs the built game as a .deb, checks it as a distribution would (lintian, desktop-file-validate,
# appstreamcli: any error or warning fails), unpacks it into a scratch root and starts the installed launcher
# headless: the game must run from its data directory with the font open and show the same menu as the
# build-tree game, on every SDL 1.2 runtime installed (scripts/runtimes.sh), each named as brote-runtime reports it.
# Usage: deb_install_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$(readlink -f "$1")
src=$(readlink -f "$2")
tmp=$(mktemp -d /tmp/brote-deb.XXXXXX)
game_pid=""
ref_pid=""

# Stop whichever game is still running and remove the scratch tree.
cleanup() {
    for p in $game_pid $ref_pid; do kill "$p" 2>/dev/null || true; done
    sleep 0.5
    for p in $game_pid $ref_pid; do kill -9 "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# 1. Pack. cpack installs the build tree into its own staging folder under $tmp.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(ls "$tmp"/pkg/brote_*.deb)
echo "package: $(basename "$deb") ($(stat -c %s "$deb") bytes)"

# 2. The package names the SDL 1.2 runtime and libpng as dependencies.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Each is a pattern over the names Debian's releases give the library: Debian 13 renamed libpng16-16 to
# libpng16-16t64 in the move to 64-bit time.
for lib in libsdl1.2debian libsdl-image1.2 libsdl-mixer1.2 libsdl-ttf2.0-0 'libpng16-16\(t64\)\?'; do
    echo "$depends" | tr ',' '\n' | grep -q "^ *$lib\( \|\$\)" || fail "Depends lacks $lib"
done
# Either runtime satisfies the SDL 1.2 dependency: Debian 12's libsdl1.2-compat-shim, which puts sdl12-compat
# in the classic library's place, provides libsdl1.2debian (= 1.2.15-1), and from Debian 13 on
# libsdl1.2debian is sdl12-compat itself. SDL_image, SDL_mixer and SDL_ttf depend on libsdl1.2debian too.
sdl_dep=$(echo "$depends" | tr ',' '\n' | grep "^ *libsdl1.2debian\b" | sed 's/^ *//')
case "$sdl_dep" in
*"("*)
    op=$(echo "$sdl_dep" | sed 's/.*(\([<>=]*\) *\([^)]*\)).*/\1/')
    ver=$(echo "$sdl_dep" | sed 's/.*(\([<>=]*\) *\([^)]*\)).*/\2/')
    case "$op" in ">=") op=ge ;; "<=") op=le ;; "=") op=eq ;; ">>") op=gt ;; "<<") op=lt ;; esac
    dpkg --compare-versions 1.2.15-1 "$op" "$ver" || fail "libsdl1.2-compat-shim (libsdl1.2debian 1.2.15-1) does not satisfy $sdl_dep"
    ;;
esac
echo "the SDL 1.2 dependency, $sdl_dep, is met by the classic library and by sdl12-compat"

# 3. Its files lie where a Debian desktop looks for them.
dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/contents"
for f in ./usr/games/brote ./usr/libexec/brote/brote ./usr/share/games/brote/gothic.ttf ./usr/share/games/brote/musica/ \
         ./usr/share/applications/brote.desktop ./usr/share/icons/hicolor/64x64/apps/brote.png \
         ./usr/share/icons/hicolor/128x128/apps/brote.png ./usr/share/metainfo/org.example.brote.metainfo.xml \
         ./usr/share/man/man6/brote.6.gz ./usr/share/doc/brote/copyright ./usr/share/doc/brote/changelog.gz; do
    grep -qx "$f" "$tmp/contents" || fail "package lacks $f"
done
dpkg -x "$deb" "$tmp/root"
grep -qx 'Exec=brote' "$tmp/root/usr/share/applications/brote.desktop" || fail "desktop entry does not start brote"
grep -qx 'Icon=brote' "$tmp/root/usr/share/applications/brote.desktop" || fail "desktop entry has no brote icon"

# 3b. What a distribution runs on a package: lintian on the .deb, and the validators of the desktop entry
# and the AppStream metadata. Any error or warning they report fails the test (lintian's notes do not).
lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log"; fail "lintian reports errors or warnings"; }
grep -q '^[EW]: ' "$tmp/lintian.log" && { cat "$tmp/lintian.log"; fail "lintian reports errors or warnings"; }
echo "lintian: no errors or warnings"
desktop-file-validate "$tmp/root/usr/share/applications/brote.desktop" >"$tmp/desktop.log" 2>&1 \
    || { cat "$tmp/desktop.log"; fail "desktop-file-validate rejects the desktop entry"; }
[ ! -s "$tmp/desktop.log" ] || { cat "$tmp/desktop.log"; fail "desktop-file-validate has remarks on the desktop entry"; }
appstreamcli validate --no-net --pedantic "$tmp/root/usr/share/metainfo/org.example.brote.metainfo.xml" >"$tmp/appstream.log" 2>&1 \
    || { cat "$tmp/appstream.log"; fail "appstreamcli rejects the metainfo file"; }
grep -q '^[EWIP]: ' "$tmp/appstream.log" && { cat "$tmp/appstream.log"; fail "appstreamcli has remarks on the metainfo file"; }
echo "desktop-file-validate and appstreamcli validate: no remarks"

# 4. A small preload library saves the first frame the game shows (its SDL_Flip) as a BMP.
cat >"$tmp/shot.c" <<'EOF'
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
static int flips;
int SDL_Flip(SDL_Surface *s)
{
    static int (*real_flip)(SDL_Surface *);
    const char *path = getenv("BROTE_SHOT");
    if (!real_flip)
        real_flip = (int (*)(SDL_Surface *))dlsym(RTLD_NEXT, "SDL_Flip");
    if (path && flips++ == 0) {
        char part[4096];
        snprintf(part, sizeof part, "%s.part", path);
        if (SDL_SaveBMP(s, part) == 0)
            rename(part, path);
    }
    return real_flip(s);
}
EOF
# shellcheck disable=SC2046
cc -shared -fPIC -o "$tmp/shot.so" "$tmp/shot.c" $(pkg-config --cflags sdl) -ldl || fail "cannot build the frame grabber"

# The SDL libraries a process maps (SDL 1.2, and SDL2 and SDL3 where they lie under it), one path a line.
sdl_libraries() {
    grep -o '/[^ ]*lib\(SDL-1\.2\|SDL2-2\.0\|SDL3\)\.so[.0-9]*$' "/proc/$1/maps" | sort -u
}

tested="|"

# Wait up to 20 s for a file to appear; 0 when it did.
wait_for() {
    i=0
    while [ ! -s "$1" ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i + 1)); done
    [ -s "$1" ]
}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The games read their settings from a scratch folder, never from the home of whoever runs the test.
export XDG_CONFIG_HOME="$tmp/config"

# The installed launcher passes the command line on: the version, and a refusal of a wrong option.
version=$("$tmp/root/usr/games/brote" --version) || fail "brote --version failed"
[ "$version" = "brote $(dpkg-deb -f "$deb" Version)" ] || fail "brote --version says '$version'"
status=0
"$tmp/root/usr/games/brote" --no-such-option 2>"$tmp/bad.log" || status=$?
[ "$status" = 2 ] && [ "$(wc -l <"$tmp/bad.log")" = 1 ] || { cat "$tmp/bad.log"; fail "a wrong option gave status $status"; }
echo "launcher: '$version'; a wrong option: status 2, '$(cat "$tmp/bad.log")'"

# 5. On each runtime (RUNTIME: its name, as brote-runtime reports it; LIBS: its library path, or empty for the
# system's own libSDL-1.2), the reference, the game from the build tree started where play.sh starts it, and
# the installed game, through its launcher, from an unrelated working directory.
play_both() {
    runtime=$1
    libs=$2
    (cd "$build" && LD_LIBRARY_PATH="$libs" LD_PRELOAD="$tmp/shot.so" BROTE_SHOT="$tmp/ref-$runtime.bmp" \
        exec ./brote >"$tmp/ref.log" 2>&1) &
    ref_pid=$!
    (cd / && LD_LIBRARY_PATH="$libs" LD_PRELOAD="$tmp/shot.so" BROTE_SHOT="$tmp/installed-$runtime.bmp" \
        exec "$tmp/root/usr/games/brote" >"$tmp/game.log" 2>&1) &
    game_pid=$!

    wait_for "$tmp/ref-$runtime.bmp" || { cat "$tmp/ref.log"; fail "$runtime: the build-tree game showed no frame"; }
    wait_for "$tmp/installed-$runtime.bmp" || { cat "$tmp/game.log"; fail "$runtime: the installed game showed no frame"; }
    sleep 2

    # The menu waits for input for ever: the game must still be running, as the installed binary, in the
    # data directory, with the font open, and on this runtime's SDL.
    kill -0 "$game_pid" 2>/dev/null || { cat "$tmp/game.log"; fail "$runtime: the installed game ended on its own"; }
    [ "$(readlink "/proc/$game_pid/exe")" = "$tmp/root/usr/libexec/brote/brote" ] || fail "the launcher started $(readlink "/proc/$game_pid/exe")"
    [ "$(readlink "/proc/$game_pid/cwd")" = "$tmp/root/usr/share/games/brote" ] || fail "the game runs in $(readlink "/proc/$game_pid/cwd")"
    ls -l "/proc/$game_pid/fd" | grep -q "$tmp/root/usr/share/games/brote/gothic.ttf" || fail "$runtime: the game has not opened its font"
    # The SDL libraries it maps are the build-tree game's on this runtime, down to SDL3 where it lies under.
    sdl=$(sdl_libraries "$game_pid")
    [ -n "$sdl" ] && [ "$sdl" = "$(sdl_libraries "$ref_pid")" ] ||
        fail "$runtime: the installed game runs on '$sdl', the build-tree game on '$(sdl_libraries "$ref_pid")'"
    [ ! -s "$tmp/game.log" ] || { cat "$tmp/game.log"; fail "$runtime: the installed game printed errors"; }

    # Its first frame is the menu the build-tree game shows, and not a blank screen.
    cmp -s "$tmp/ref-$runtime.bmp" "$tmp/installed-$runtime.bmp" ||
        fail "$runtime: the installed game's first frame differs from the build-tree game's"
    distinct=$(od -An -v -tx1 -j54 "$tmp/installed-$runtime.bmp" | tr -s ' ' '\n' | sort -u | wc -l)
    [ "$distinct" -gt 16 ] || fail "$runtime: the first frame is nearly blank ($distinct distinct byte values)"
    echo "$runtime: the installed game reached the menu on $(echo $sdl): pid $game_pid," \
        "$(stat -c %s "$tmp/installed-$runtime.bmp")-byte first frame, $distinct distinct byte values"
    kill "$game_pid" "$ref_pid"
    wait "$game_pid" "$ref_pid" 2>/dev/null || true
    game_pid=""
    ref_pid=""
}

. "$src/scripts/runtimes.sh"
first=""
for word in $(runtime_paths); do
    libs=$(runtime_env "$word")
    name=$(env LD_LIBRARY_PATH="$libs" "$build/brote-runtime") || fail "brote-runtime did not start on '$libs'"
    case "$tested" in *"|$name|"*) continue ;; esac
    tested="$tested|$name|"
    play_both "$name" "$libs"
    [ -n "$first" ] || first=$name
done
mkdir -p "$build/screenshots" && cp "$tmp/installed-$first.bmp" "$build/screenshots/installed_menu.bmp"
exit 0
