# The SDL 1.2 runtimes installed here, as library paths, for test.sh, the benchmarks and the package test
# to source. `runtime_paths` prints one word per runtime: "-" for the system's own libSDL-1.2 (no
# LD_LIBRARY_PATH), then the folder of sdl12-compat where it sits beside the classic library (Debian 12's
# libsdl1.2-compat), then sdl12-compat over sdl2-compat over SDL3 where libsdl2-compat is installed (Debian
# 13 and later). `runtime_env WORD` turns one word into the LD_LIBRARY_PATH to run with (empty for "-").
# Two words may name one runtime (Debian 13's system library is sdl12-compat too): brote-runtime tells.
MULTIARCH=$(gcc -print-multiarch 2>/dev/null || dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x86_64-linux-gnu)
SDL12_COMPAT_DIR=${SDL12_COMPAT_DIR:-/usr/lib/$MULTIARCH/sdl12-compat}
SDL2_COMPAT_DIR=${SDL2_COMPAT_DIR:-/usr/lib/$MULTIARCH/sdl2-compat}

runtime_paths() {
    echo -
    [ -e "$SDL12_COMPAT_DIR/libSDL-1.2.so.0" ] && echo "$SDL12_COMPAT_DIR"
    if [ -e "$SDL2_COMPAT_DIR/libSDL2-2.0.so.0" ]; then
        if [ -e "$SDL12_COMPAT_DIR/libSDL-1.2.so.0" ]; then
            echo "$SDL12_COMPAT_DIR:$SDL2_COMPAT_DIR"
        else
            echo "$SDL2_COMPAT_DIR"
        fi
    fi
    return 0
}

runtime_env() {
    [ "$1" = - ] || echo "$1"
}
