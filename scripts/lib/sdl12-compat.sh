# The second SDL 1.2 the tests run on: sdl12-compat, the SDL 1.2 interface
# over SDL 2, which newer distributions ship as their only SDL 1.2. It
# conflicts with the classic library as an installed package, so its library
# is unpacked into the build folder and put first on the library path of the
# runs that use it; SDL 2 itself is an ordinary package (HULVANE_TEST_PACKAGES).
# Needs common.sh.

HULVANE_SDL12_COMPAT_ROOT="$HULVANE_ROOT/build/sdl12-compat"

# Prints the folder that holds sdl12-compat's libSDL-1.2.so.0, fetching and
# unpacking the package the first time.
hulvane_sdl12_compat_libdir() {
    local library
    library=$(find "$HULVANE_SDL12_COMPAT_ROOT/root" -name libSDL-1.2.so.0 2>/dev/null | head -n 1)
    if [ -z "$library" ]; then
        rm -rf "$HULVANE_SDL12_COMPAT_ROOT"
        mkdir -p "$HULVANE_SDL12_COMPAT_ROOT"
        # apt-get download needs no root; a machine whose package lists are
        # missing or stale gets them first when it can.
        if ! (cd "$HULVANE_SDL12_COMPAT_ROOT" && apt-get download libsdl1.2-compat) >&2; then
            [ "$(id -u)" -eq 0 ] && apt-get update >&2 &&
                (cd "$HULVANE_SDL12_COMPAT_ROOT" && apt-get download libsdl1.2-compat) >&2 || return 1
        fi
        dpkg-deb -x "$HULVANE_SDL12_COMPAT_ROOT"/libsdl1.2-compat_*.deb "$HULVANE_SDL12_COMPAT_ROOT/root" || return 1
        library=$(find "$HULVANE_SDL12_COMPAT_ROOT/root" -name libSDL-1.2.so.0 | head -n 1)
    fi
    if [ -z "$library" ]; then
        echo "the libsdl1.2-compat package holds no libSDL-1.2.so.0" >&2
        return 1
    fi
    dirname "$library"
}

# hulvane_sdl12_system_libdir PROGRAM: prints the folder of the
# libSDL-1.2.so.0 that PROGRAM loads without a library path of ours.
hulvane_sdl12_system_libdir() {
    local library
    library=$(ldd "$1" | awk '$1 == "libSDL-1.2.so.0" { print $3 }')
    [ -n "$library" ] && dirname "$library"
}

# hulvane_sdl12_compat_check LIBDIR FRAME_DUMP PROGRAM...: LIBDIR's
# libSDL-1.2.so.0 is sdl12-compat, with LIBDIR first on the library path
# FRAME_DUMP and every PROGRAM that links SDL 1.2 resolve libSDL-1.2.so.0 to
# it, and FRAME_DUMP, drawing a frame, runs on that library over SDL 2. Says
# what is wrong and fails otherwise.
hulvane_sdl12_compat_check() {
    local libdir=$1
    shift
    local program resolved
    # SDL 2 in the process proves nothing: Debian 12's SDL_mixer 1.2 brings
    # it along with its MOD and MIDI libraries, beside the classic SDL 1.2.
    # sdl12-compat reads settings of its own, named SDL12COMPAT_*, of which
    # the classic library has no word.
    if ! grep -qF SDL12COMPAT_ "$libdir/libSDL-1.2.so.0"; then
        echo "sdl12-compat: $libdir/libSDL-1.2.so.0 is not sdl12-compat"
        return 1
    fi
    for program in "$@"; do
        [ "$program" = "$1" ] || readelf -d "$program" | grep -qF '[libSDL-1.2.so.0]' || continue
        resolved=$(LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" ldd "$program" |
            awk '$1 == "libSDL-1.2.so.0" { print $3 }')
        if [ "$(readlink -f "$resolved")" != "$(readlink -f "$libdir/libSDL-1.2.so.0")" ]; then
            echo "sdl12-compat: $program loads libSDL-1.2.so.0 from '$resolved', not from $libdir"
            return 1
        fi
    done
    # sdl12-compat opens SDL 2 itself at run time, so ldd cannot show it.
    local out
    out=$(mktemp -d)
    (cd "$HULVANE_ROOT" && LD_DEBUG=libs LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
        ASAN_OPTIONS=detect_leaks=0 "$1" 1 1 "$out/frame.ppm" >/dev/null 2>"$out/libs.log")
    if ! grep -qF "calling init: $libdir/libSDL-1.2.so.0" "$out/libs.log" ||
        ! grep -qE 'calling init: .*/libSDL2-2\.0\.so\.0$' "$out/libs.log"; then
        echo "sdl12-compat: $1 did not run on $libdir/libSDL-1.2.so.0 over SDL 2; the SDL libraries it loaded:"
        grep -E 'calling init: .*libSDL' "$out/libs.log"
        rm -rf "$out"
        return 1
    fi
    echo "sdl12-compat: $(basename "$1") runs on $libdir/libSDL-1.2.so.0 over" \
        "$(grep -oE 'calling init: .*/libSDL2-2\.0\.so\.0$' "$out/libs.log" | head -n 1 | sed 's/^calling init: //')"
    rm -rf "$out"
}
