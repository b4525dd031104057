#!/usr/bin/env bash
# Hostile files, full disks and closed pipes, as a person meets them with the
# real game, headless: outside text reaches the terminal escaped; a recording
# that fills the disk leaves a demo that plays, never an empty file or one
# cut inside a record; a file that is not a demo is never replaced; a reader
# gone from standard output does not kill the game; a data folder missing a
# piece is refused before any window, and a picture that stops loading while
# the game runs keeps the last one that loaded.
# Arguments: the game, the project root and the build's data root.
set -u
game=$(readlink -f "$1")
root=$2
data_root=$3
work=$(mktemp -d)
mounted=""
cleanup() {
    [ -n "$mounted" ] && umount "$mounted"
    rm -rf "$work"
}
trap cleanup EXIT
# Data, configuration, cache, home and temporary folders of the run's own.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
hulvane_own_homes "$work/homes" home
source "$(dirname "${BASH_SOURCE[0]}")/game-runs.sh"
cd "$root" || exit 1
demo=$root/tests/data/demos/death-and-restart.demo
version=$(head -n 1 "$root/VERSION")
header_bytes=$(head -n 4 "$demo" | wc -c)
has_control_bytes() { LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$1"; }

# 1. A demo whose game line holds terminal commands (a new title, a clear
# screen), a path with a line feed, an option with an escape: each one line,
# spelled out.
printf 'HULVANE DEMO\nformat 1\ngame \033]0;owned\007\033[2J\nseed 5\n' >"$work/escapes.demo"
refuse --play "$work/escapes.demo"
[ "$(cat "$work/err")" = "hulvane: the demo $work/escapes.demo was recorded by version \\x1b]0;owned\\x07\\x1b[2J; version $version cannot replay it" ] ||
    fail "the demo's game line reached the terminal as '$(cat -v "$work/err")'"
refuse --play "$work/d"$'\n'
[ "$(cat "$work/err")" = "hulvane: cannot read the demo $work/d\\x0a: No such file or directory" ] ||
    fail "a path with a line feed was shown as '$(cat -v "$work/err")'"
refuse $'--\033[2J'
[ "$(head -n 1 "$work/err")" = "hulvane: unknown option '--\\x1b[2J'" ] || fail "an option was echoed as '$(head -n 1 "$work/err" | cat -v)'"
for file in "$work/err"; do has_control_bytes "$file" && fail "a control byte reached standard error"; done

# 2, 10. The disk fills during a recording over a longer demo: one line, and
# the demo put in place holds the header and every whole record, then plays
# as a demo cut short. First with a file-size limit, which any machine has
# (the game takes it as a full disk), then on a real full disk where this
# machine lets a small one be mounted.
record_until_full() {
    local target=$1 expect_reason=$2
    local frames size
    grep -q "^hulvane: cannot write the demo $target: $expect_reason; recording stopped after [0-9]* frames$" "$work/err" ||
        { fail "a full disk during --record said '$(cat "$work/err")'"; return; }
    frames=$(sed -E 's/.*after ([0-9]+) frames$/\1/' "$work/err")
    size=$(stat -c %s "$target")
    [ "$size" -eq $((header_bytes + frames * 5)) ] || fail "the demo left by a full disk holds $size bytes for $frames frames"
    [ -z "$(ls "$target".recording-* 2>/dev/null)" ] || fail "a full disk left the recording beside the demo"
    headless --timedemo "$target"
    [ "$?" -eq 0 ] && grep -q "^hulvane: the demo $target was cut short: it stops after record $frames without its end$" "$work/err" ||
        fail "the demo left by a full disk does not play: $(cat "$work/err")"
}
# Records until the recording stops, then ends the game, which plays on.
record_until_stopped() {
    "$@" &
    local pid=$!
    for _ in $(seq 1 600); do grep -q 'recording stopped' "$work/err" && break; sleep 0.05; done
    kill "$pid"
    wait "$pid"
}
cp "$demo" "$work/limited.demo"
record_until_stopped sh -c 'ulimit -f 1 && exec "$@"' - env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" \
    --record "$work/limited.demo" >"$work/out" 2>"$work/err"
record_until_full "$work/limited.demo" "File too large"
mkdir "$work/small"
if mount -t tmpfs -o size=4k tmpfs "$work/small" 2>/dev/null; then
    mounted=$work/small
    record_until_stopped env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --record "$work/small/run.demo" \
        >"$work/out" 2>"$work/err"
    record_until_full "$work/small/run.demo" "No space left on device"
    # 3. Onto a disk already full: one line, status 2, and nothing left.
    rm -f "$work/small/run.demo"
    head -c 8192 /dev/zero >"$work/small/filler" 2>/dev/null
    refuse --record "$work/small/run.demo"; code=$?
    [ "$code" -eq 2 ] || fail "--record onto a full disk exited $code"
    [ "$(cat "$work/err")" = "hulvane: cannot write the demo $work/small/run.demo: No space left on device" ] ||
        fail "--record onto a full disk said '$(cat "$work/err")'"
    [ "$(ls "$work/small")" = filler ] || fail "--record onto a full disk left $(ls "$work/small" | tr '\n' ' ')"
    umount "$work/small" && mounted=""
else
    echo "no tmpfs can be mounted here: the full disk is the file-size limit alone"
fi
# Standard error to a pipe: a file would get no room for the line either.
(ulimit -f 0 && exec env -u DISPLAY SDL_VIDEODRIVER=nonexistent "$game" --record "$work/zero.demo" 2>&1 >/dev/null) |
    cat >"$work/err"
code=${PIPESTATUS[0]}
[ "$code" -eq 2 ] || fail "--record with no room at all exited $code"
[ "$(cat "$work/err")" = "hulvane: cannot write the demo $work/zero.demo: File too large" ] ||
    fail "--record with no room at all said '$(cat "$work/err")'"
[ -z "$(ls "$work" | grep '^zero\.demo')" ] || fail "--record with no room at all left $(ls "$work" | grep zero)"

# A recording whose game cannot start (no data) leaves nothing either.
HULVANE_DATA_DIR="$work/no-data" refuse --record "$work/no-game.demo"; code=$?
[ "$code" -eq 1 ] || fail "--record without data exited $code"
[ -z "$(ls "$work" | grep '^no-game\.demo')" ] || fail "--record without data left $(ls "$work" | grep no-game)"

# 4. A file that is not a demo is never replaced; an old demo outlives a
# recording that was killed before its end.
cp "$root/docs/screenshot.png" "$work/picture.png"
refuse --record "$work/picture.png"; code=$?
[ "$code" -eq 2 ] || fail "--record over a picture exited $code"
[ "$(cat "$work/err")" = "hulvane: $work/picture.png is not a demo; it is not replaced" ] ||
    fail "--record over a picture said '$(cat "$work/err")'"
cmp -s "$root/docs/screenshot.png" "$work/picture.png" || fail "--record changed a picture"
cp "$demo" "$work/old.demo"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 2 "$game" --record "$work/old.demo" >/dev/null 2>&1
cmp -s "$demo" "$work/old.demo" || fail "a recording killed before its end changed the old demo"

# 7. Standard output into a pipe whose reader has gone: the game plays on to
# its end, status 0, without a word.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$game" --timedemo "$demo" 2>"$work/err" | head -n 1 >/dev/null
code=${PIPESTATUS[0]}
[ "$code" -eq 0 ] || fail "a closed standard output ended the game with status $code"
[ ! -s "$work/err" ] || fail "a closed standard output made the game say '$(cat "$work/err")'"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$game" --timedemo "$demo" >/dev/full 2>"$work/err"
code=$?
[ "$code" -eq 0 ] || fail "a full standard output ended the game with status $code"

# 8, 9. The data folder: every piece is checked before any window; a picture
# broken from the start keeps its fatal line and status; one that stops
# loading while the game runs keeps its last picture, said once.
copy_data() { rm -rf "$work/data-root" && mkdir "$work/data-root" && cp -r "$data_root/data" "$work/data-root/"; }
for piece in graphics/textures/maps/greenhill/grass.png graphics/gameover/gameover.png sounds/groan.wav; do
    copy_data
    rm "$work/data-root/data/$piece"
    HULVANE_DATA_DIR="$work/data-root" refuse; code=$?
    [ "$code" -eq 1 ] || fail "a data folder without $piece exited $code"
    [ "$(cat "$work/err")" = "hulvane: cannot read the game's data file $work/data-root/data/$piece: No such file or directory" ] ||
        fail "a data folder without $piece said '$(cat "$work/err")'"
done
copy_data
texture=$work/data-root/data/graphics/textures/maps/greenhill/grass.png
head -c 100 "$data_root/data/graphics/textures/maps/greenhill/grass.png" >"$texture"
HULVANE_DATA_DIR="$work/data-root" headless --timedemo "$demo"; code=$?
[ "$code" -eq 134 ] || fail "a texture broken from the start exited $code"
[ "$(tail -n 1 "$work/out")" = "cannot load image: data/graphics/textures/maps/greenhill/grass.png" ] ||
    fail "a texture broken from the start ended with '$(tail -n 1 "$work/out")'"
grep -q "^hulvane: cannot load image data/graphics/textures/maps/greenhill/grass.png: not a PNG image that decodes (error [0-9]*)$" "$work/err" ||
    fail "a texture broken from the start did not say why: $(cat "$work/err")"
copy_data
font=$work/data-root/data/fonts/$(ls "$data_root/data/fonts" | head -n 1)
head -c 100 "$data_root/data/fonts/$(basename "$font")" >"$font"
HULVANE_DATA_DIR="$work/data-root" headless --timedemo "$demo"; code=$?
[ "$code" -eq 134 ] || fail "a font broken from the start exited $code"
[ "$(tail -n 1 "$work/out")" = "Text Renderer initialization error - font not loaded" ] ||
    fail "a font broken from the start ended with '$(tail -n 1 "$work/out")'"
grep -q "^hulvane: cannot load the font ./data/fonts/$(basename "$font"): ." "$work/err" ||
    fail "a font broken from the start did not say why: $(cat "$work/err")"
copy_data
menu=$work/data-root/data/graphics/menu/mainMenu.png
head -c 300 "$data_root/data/graphics/menu/mainMenu.png" >"$menu"
{ head -c "$header_bytes" "$demo"; tail -c +$((header_bytes + 1)) "$demo" | head -c $((400 * 5)); } >"$work/first-400.demo"
(
    HULVANE_DATA_DIR="$work/data-root" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$game" --play "$work/first-400.demo" >"$work/out" 2>"$work/err" &
    pid=$!
    # The map's textures load with the first frame of play, right after the
    # sprites: well after that they have loaded at least once.
    for _ in $(seq 1 200); do grep -q '^sprite loaded: ' "$work/out" && break; sleep 0.05; done
    sleep 0.5
    head -c 100 "$data_root/data/graphics/textures/maps/greenhill/grass.png" >"$texture"
    wait "$pid"
); code=$?
[ "$code" -eq 0 ] || fail "a texture broken while playing ended the game with status $code: $(tail -n 1 "$work/out")"
[ "$(grep -c '^hulvane: cannot load image data/graphics/textures/maps/greenhill/grass.png: not a PNG image that decodes (error [0-9]*); the last picture that loaded stays$' "$work/err")" -eq 1 ] ||
    fail "a texture broken while playing was not told once: $(cat "$work/err")"
[ "$(grep -c "^hulvane: cannot load image $work/data-root/data/graphics/menu/mainMenu.png: " "$work/err")" -eq 1 ] ||
    fail "a broken menu picture was not named once: $(cat "$work/err")"
exit $status
