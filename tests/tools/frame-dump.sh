#!/usr/bin/env bash
# The frame-dump tool's writes: a full picture and one line per object on
# success; a picture or object lines that cannot be written end with a
# message and a non-zero status. Arguments: the frame-dump program and the
# project root, where it runs (it reads the game's assets from data/).
set -u
tool=$1
cd "$2" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

"$tool" 1 10 "$work/shot.ppm" >"$work/objects" 2>/dev/null; code=$?
[ "$code" -eq 0 ] || fail "plain run exited $code"
[ "$(stat -c %s "$work/shot.ppm")" -eq $((15 + 800 * 600 * 3)) ] || fail "picture has $(stat -c %s "$work/shot.ppm") bytes"
[ "$(head -c 15 "$work/shot.ppm")" = "$(printf 'P6\n800 600\n255\n')" ] || fail "picture header is wrong"
[ "$(wc -l <"$work/objects")" -eq 29 ] || fail "$(wc -l <"$work/objects") object lines"

# The sounds change nothing: the same picture and objects without them, over
# enough frames for zombies to groan and strike.
"$tool" 2 300 "$work/sound.ppm" >"$work/sound-objects" 2>/dev/null || fail "run with sound failed"
"$tool" 2 300 "$work/silent.ppm" --no-sound >"$work/silent-objects" 2>/dev/null || fail "run with --no-sound failed"
cmp -s "$work/sound.ppm" "$work/silent.ppm" || fail "the picture differs without sound"
cmp -s "$work/sound-objects" "$work/silent-objects" || fail "the objects differ without sound"
"$tool" 2 1 "$work/shot.ppm" --bogus >/dev/null 2>&1 && fail "an unknown option was taken"

"$tool" 1 10 /dev/full >/dev/null 2>"$work/stderr"; code=$?
[ "$code" -ne 0 ] || fail "picture to a full device exited 0"
grep -q "frame-dump: cannot write /dev/full" "$work/stderr" || fail "full picture said '$(tail -1 "$work/stderr")'"

"$tool" 1 10 "$work/shot.ppm" >/dev/full 2>"$work/stderr"; code=$?
[ "$code" -ne 0 ] || fail "object lines to a full device exited 0"
grep -q "frame-dump: cannot write the object lines" "$work/stderr" || fail "full object lines said '$(tail -1 "$work/stderr")'"
exit $status
