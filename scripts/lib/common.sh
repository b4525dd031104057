# Shared by the commands in scripts/, the test steps in tests/steps/ and the
# benchmark scripts in bench/: where the project is, the jobs of a build, the
# installation of the Debian packages a command needs, and the builds.

HULVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# The jobs of a build: the user's HULVANE_JOBS when set, else one per core.
HULVANE_JOBS=${HULVANE_JOBS:-$(nproc 2>/dev/null || echo 2)}
if ! [[ "$HULVANE_JOBS" =~ ^[1-9][0-9]*$ ]]; then
    echo "HULVANE_JOBS must be a positive number of jobs, not '$HULVANE_JOBS'" >&2
    exit 2
fi

# Packages the game needs to build and run.
HULVANE_PLAY_PACKAGES="g++ make cmake pkg-config libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev libpng-dev fonts-dejavu-core libgtest-dev libbenchmark-dev"
# What the test run needs on top: the fuzzer's compiler and runtime (the
# unversioned names follow the distribution's default clang: 14 on Debian 12,
# 19 on Debian 13), a real X server with a driver and a screenshot tool for the
# end-to-end test, SDL 2 under the sdl12-compat runs, a pseudo terminal
# (script) to type Ctrl-C into, sox to measure the game's sound, and a small
# window manager for the pause and full-screen test with a window beside the
# game's (xlogo), the window's size read back (xwininfo) and its class and
# icon (xprop). Each command a step runs is named by its own package,
# whatever else happens to bring it: readelf (binutils) and ldd tell which
# SDL 1.2 the programs load.
HULVANE_TEST_PACKAGES="$HULVANE_PLAY_PACKAGES clang libclang-rt-dev xvfb xdotool x11-apps x11-utils imagemagick procps bc libsdl2-2.0-0 bsdutils sox evilwm binutils libc-bin"
# The Debian package (scripts/package): CPack's dependency list needs
# dpkg-shlibdeps and file. Its test checks the install with the desktop
# entry's and AppStream's validators, the manual page with man and the
# package with lintian.
HULVANE_PACKAGE_PACKAGES="$HULVANE_PLAY_PACKAGES dpkg-dev file"
HULVANE_TEST_PACKAGES="$HULVANE_TEST_PACKAGES dpkg-dev file desktop-file-utils appstream man-db lintian"
# The demo test counts the frame clock's waits with strace.
HULVANE_TEST_PACKAGES="$HULVANE_TEST_PACKAGES strace"

# The step that runs the other Debian release in a root of its own: the tool
# that makes the root, the keys of both releases, git for the clone, and
# unshare, flock and mount to enter the root.
HULVANE_OTHER_RELEASE_PACKAGES="mmdebstrap debian-archive-keyring util-linux mount git"

# The browser build: the WebAssembly compiler with its own SDL 1.2, its
# optimiser's disassembler (binaryen) to find where a sleep can happen,
# fontTools' pyftsubset to cut the page's font down, opusenc and optipng to
# make the page's sounds and pictures smaller to download, and a server for
# the page. Its tests add Node.js and the browser they drive, npm for their
# driver (npm only where Node.js came without it) with the certificates to
# fetch it, the tools that compare the browser's frames with the native ones,
# and gzip to weigh the page.
HULVANE_WEB_PACKAGES="emscripten binaryen cmake make python3 fonts-dejavu-core fonttools opus-tools optipng"
HULVANE_WEB_TEST_PACKAGES="$HULVANE_WEB_PACKAGES nodejs chromium ca-certificates imagemagick bc gzip"
if ! command -v npm >/dev/null 2>&1; then
    HULVANE_WEB_TEST_PACKAGES="$HULVANE_WEB_TEST_PACKAGES npm"
fi

# hulvane_own_homes DIR: points the data, configuration and cache folders,
# the temporary folder and, with "home" as second argument, the home folder
# at fresh folders under DIR, so that whatever runs next reads and writes
# nothing of the user's (a game run from a test keeps its scores there).
hulvane_own_homes() {
    local dir=$1
    mkdir -p "$dir/data" "$dir/config" "$dir/cache" "$dir/tmp" || return 1
    # Reachable by the second user some tests run as when the run is root.
    chmod 755 "$dir"
    export XDG_DATA_HOME=$dir/data XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache TMPDIR=$dir/tmp
    if [ "${2:-}" = home ]; then
        mkdir -p "$dir/home" && export HOME=$dir/home
    fi
}

# Installs what is missing of the given packages: with apt-get as root,
# otherwise prints the one line to run and stops.
hulvane_ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:"
        echo "  sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
        apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

# hulvane_configure DIR ARGS...: configures a build directory with ARGS once;
# later calls leave its settings as they are.
hulvane_configure() {
    local dir=$1
    shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$HULVANE_ROOT" -B "$dir" "$@" || return 1
    fi
}

# hulvane_build DIR ARGS...: configures DIR once and builds all of it
# incrementally.
hulvane_build() {
    hulvane_configure "$@" && cmake --build "$1" -j "$HULVANE_JOBS"
}

# Configures the browser build once with emcmake and builds it incrementally:
# the page into build/web/, frame-dump's page into build/web-build/frame-dump/.
hulvane_web_build() {
    # Debian's emcc finds its JavaScript helpers there also when the machine's
    # Node.js is not Debian's.
    export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
    local dir=$HULVANE_ROOT/build/web-build
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        emcmake cmake -S "$HULVANE_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
            -DHULVANE_WEB_OUTPUT="$HULVANE_ROOT/build/web" || return 1
    fi
    cmake --build "$dir" -j "$HULVANE_JOBS"
}

# The browser tests' npm packages, as pinned by tests/web/package-lock.json.
hulvane_web_test_modules() {
    local dir=$HULVANE_ROOT/tests/web
    if [ ! -f "$dir/node_modules/.package-lock.json" ] ||
        [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
        (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error) || return 1
    fi
}
