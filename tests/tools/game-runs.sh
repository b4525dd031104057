# Sourced by the tools tests that run the game: each sets $game and its
# folder $work first. A run's output goes to $work/out and $work/err; a
# failed check prints one line and leaves the test's status at 1.
status=0
fail() { echo "FAIL: $*"; status=1; }

# No display: what must be refused is refused before the window opens.
refuse() { env -u DISPLAY SDL_VIDEODRIVER=nonexistent timeout 10 "$game" "$@" >"$work/out" 2>"$work/err"; }
headless() { SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$game" "$@" >"$work/out" 2>"$work/err"; }

# The run that ended with status CODE was the game refusing WHAT before its
# first frame: status 2, nothing on standard output, and LINE alone on
# standard error.
expect_refused() {
    local code=$1 what=$2 line=$3
    [ "$code" -eq 2 ] || fail "$what exited $code"
    [ ! -s "$work/out" ] || fail "$what wrote to standard output: $(head -c 200 "$work/out")"
    [ "$(cat "$work/err")" = "$line" ] || fail "$what said '$(cat "$work/err")'"
}
