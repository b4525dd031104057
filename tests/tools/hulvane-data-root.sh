#!/usr/bin/env bash
# Where the game finds its data, as a person starts it: through a symbolic
# link from another folder it still finds the data of its build tree; a copy
# of it with no data beside it, or HULVANE_DATA_DIR naming a folder without
# data, says where it looked on standard error and exits 1 before any window
# opens. Arguments: the game and its build tree.
set -u
game=$1
build=$(cd "$2" && pwd -P)
work=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$work"' EXIT
# Data, configuration, cache, home and temporary folders of the run's own.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
hulvane_own_homes "$work/homes" home
status=0
fail() { echo "FAIL: $*"; status=1; }
# No display: a window that opened by mistake fails instead of waiting.
run() { env -u DISPLAY SDL_VIDEODRIVER=nonexistent timeout 10 "$@" >"$work/out" 2>"$work/err"; }
hint="(set HULVANE_DATA_DIR to the folder that holds data/)"

mkdir "$work/alone" "$work/elsewhere"
cp "$game" "$work/alone/hulvane"
(cd "$work/elsewhere" && run "$work/alone/hulvane"); code=$?
[ "$code" -eq 1 ] || fail "a game without data exited $code"
[ ! -s "$work/out" ] || fail "a game without data wrote to standard output"
expected="hulvane: cannot find the game's data in $work/share/games/hulvane or $work $hint"
[ "$(cat "$work/err")" = "$expected" ] || fail "without data: '$(cat "$work/err")', not '$expected'"

HULVANE_DATA_DIR="$work/elsewhere" run "$game"; code=$?
[ "$code" -eq 1 ] || fail "HULVANE_DATA_DIR without data exited $code"
expected="hulvane: cannot find the game's data in $work/elsewhere $hint"
[ "$(cat "$work/err")" = "$expected" ] || fail "HULVANE_DATA_DIR without data: '$(cat "$work/err")'"

# Started through a link from another folder, on the dummy video driver: the
# first logo is loaded from the build's data, so the data root was found.
ln -s "$game" "$work/alone/linked"
(cd "$work/elsewhere" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 3 "$work/alone/linked" >"$work/out" 2>"$work/err")
grep -q "Load image: $build/data/graphics/credits/pavroskLogo.png$" "$work/out" ||
    fail "the linked game did not load its build's first logo: $(grep 'Load image' "$work/out" | head -n 1)"
exit $status
