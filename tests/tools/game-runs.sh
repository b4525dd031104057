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

# The run text of LINK with another game version and variant (a length
# byte, then the bytes, each), the rest as it was: a run from another
# version, or by other rules, as a stored link would bring it.
relabel() {
    python3 -c '
import base64, sys
text = sys.argv[1].split("#run=")[1]
raw = bytearray(base64.urlsafe_b64decode(text + "=" * (-len(text) % 4)))
n = raw[3]
version, variant = sys.argv[2].encode(), sys.argv[3].encode()
rest = raw[4 + n + 1 + raw[4 + n]:]
raw = raw[:3] + bytes([len(version)]) + version + bytes([len(variant)]) + variant + rest
print("run=" + base64.urlsafe_b64encode(bytes(raw)).decode().rstrip("="))' "$@"
}
