#!/usr/bin/env bash
# The game's command line as a person uses it: --help and --version answer on
# standard output with status 0 and open no window; a wrong option gives the
# usage on standard error and status 2. Arguments: the game and the project
# root.
set -u
game=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Data, configuration, cache, home and temporary folders of the run's own.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
hulvane_own_homes "$work/homes" home
status=0
fail() { echo "FAIL: $*"; status=1; }
# No display: a window that opened by mistake fails instead of waiting.
run() { env -u DISPLAY SDL_VIDEODRIVER=nonexistent timeout 10 "$game" "$@" >"$work/out" 2>"$work/err"; }

run --version; code=$?
[ "$code" -eq 0 ] || fail "--version exited $code"
[ "$(cat "$work/out")" = "hulvane $(head -n 1 "$root/VERSION")" ] || fail "--version printed '$(cat "$work/out")'"
[ ! -s "$work/err" ] || fail "--version wrote to standard error"

run --help; code=$?
[ "$code" -eq 0 ] || fail "--help exited $code"
[ "$(head -n 1 "$work/out")" = "Usage: hulvane [OPTION]..." ] || fail "--help began '$(head -n 1 "$work/out")'"
grep -q '^Controls:$' "$work/out" || fail "--help lists no controls"
[ ! -s "$work/err" ] || fail "--help wrote to standard error"

for wrong in --bogus -x extra; do
    run "$wrong"; code=$?
    [ "$code" -eq 2 ] || fail "$wrong exited $code"
    [ ! -s "$work/out" ] || fail "$wrong wrote to standard output"
    grep -q "^hulvane: unknown option '$wrong'$" "$work/err" || fail "$wrong: '$(head -n 1 "$work/err")'"
    grep -q '^Usage: hulvane \[OPTION\]\.\.\.$' "$work/err" || fail "$wrong: no usage on standard error"
done
exit $status
