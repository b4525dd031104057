#!/usr/bin/env bash
# The frame-dump tool's writes: a full picture and one line per object on
# success; a picture or object lines that cannot be written end with a
# message and a non-zero status; demos and runs' links replay to their last
# frame. Arguments: the frame-dump program, the project root, where it runs
# (it reads the game's assets from data/), and the game, whose replay gives
# a run's link as a game offers it.
set -u
tool=$1
cd "$2" || exit 1
game=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Data, configuration, cache, home and temporary folders of the run's own.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
hulvane_own_homes "$work/homes" home
source "$(dirname "${BASH_SOURCE[0]}")/game-runs.sh"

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

# A demo's replay, which ends a game that scores, reads and writes nothing of
# the player's: an empty data home stays empty, one with a table keeps it
# byte for byte, and the picture is the same with either.
demo="$PWD/tests/data/demos/death-and-restart.demo"
mkdir -p "$work/home-with-table/hulvane" "$work/home-empty"
printf 'hulvane scores 1\n100 2026-12-21T22:15:03Z\n' >"$work/home-with-table/hulvane/scores"
cp "$work/home-with-table/hulvane/scores" "$work/table-before"
for home in home-with-table home-empty; do
    XDG_DATA_HOME="$work/$home" "$tool" --demo "$demo" "$work/$home.ppm" --no-sound >/dev/null 2>"$work/stderr" ||
        fail "--demo with $home failed: $(tail -1 "$work/stderr")"
done
cmp -s "$work/home-with-table.ppm" "$work/home-empty.ppm" || fail "the demo's picture depends on the player's table"
[ -z "$(ls -A "$work/home-empty")" ] || fail "--demo wrote into an empty data home: $(find "$work/home-empty")"
[ "$(ls -A "$work/home-with-table/hulvane")" = scores ] ||
    fail "--demo left files beside the table: $(ls -A "$work/home-with-table/hulvane")"
cmp -s "$work/home-with-table/hulvane/scores" "$work/table-before" || fail "--demo changed the player's table"

# A run's link draws as the demo it was made from. The link a game offers
# when it ends holds the frame in which it ended, whose 3D view is there to
# draw alone; a link on a field draws that field's games; and a link by
# rules this version does not know, or a damaged one, is refused.
link=$(cat tests/data/links/death-and-restart.link)
"$tool" --demo "$link" "$work/link.ppm" --no-sound >"$work/link-objects" 2>/dev/null || fail "--demo of a link failed"
"$tool" --demo "$demo" "$work/file.ppm" --no-sound >"$work/file-objects" 2>/dev/null || fail "--demo of the file failed"
cmp -s "$work/link.ppm" "$work/file.ppm" && cmp -s "$work/link-objects" "$work/file-objects" ||
    fail "the link draws another last frame than its demo file"
headless --timedemo "$demo" || fail "the game's replay of the demo failed"
ended=$(sed -n 's/^Share this run: //p' "$work/out" | head -n 1)
[ -n "$ended" ] || fail "the game's replay offered no link when its first game ended"
"$tool" --demo "$ended" "$work/ended.ppm" --view-only >"$work/ended-objects" 2>"$work/stderr" ||
    fail "the 3D view of a game's last frame: $(tail -n 1 "$work/stderr")"
grep -q ' Zombie ' "$work/ended-objects" || fail "the last frame of a game holds no zombie"
version=$(head -n 1 VERSION)
"$tool" --demo "$(relabel "$link" "$version" field)" "$work/field.ppm" --no-sound >"$work/field-objects" 2>/dev/null ||
    fail "--demo of a link on a field failed"
cmp -s "$work/field-objects" "$work/link-objects" &&
    fail "the second game of a run on a field drew as the plain run's, which goes on from the first game"
"$tool" --demo "$(relabel "$link" "$version" weekly)" "$work/shot.ppm" >/dev/null 2>"$work/stderr" &&
    fail "a link by unknown rules was drawn"
[ "$(tail -n 1 "$work/stderr")" = "frame-dump: this run is from another version of the game: it is played by the rules 'weekly', which this version does not know" ] ||
    fail "a link by unknown rules said '$(tail -n 1 "$work/stderr")'"
"$tool" --demo "${link%????}" "$work/shot.ppm" >/dev/null 2>"$work/stderr" && fail "a link cut short was drawn"
[ "$(tail -n 1 "$work/stderr")" = "frame-dump: the run in this link is damaged or cut short" ] ||
    fail "a link cut short said '$(tail -n 1 "$work/stderr")'"

"$tool" 1 10 /dev/full >/dev/null 2>"$work/stderr"; code=$?
[ "$code" -ne 0 ] || fail "picture to a full device exited 0"
grep -q "frame-dump: cannot write /dev/full" "$work/stderr" || fail "full picture said '$(tail -1 "$work/stderr")'"

"$tool" 1 10 "$work/shot.ppm" >/dev/full 2>"$work/stderr"; code=$?
[ "$code" -ne 0 ] || fail "object lines to a full device exited 0"
grep -q "frame-dump: cannot write the object lines" "$work/stderr" || fail "full object lines said '$(tail -1 "$work/stderr")'"

# The day's field (2027-01-01's seed): the same view of frame 200 each time,
# the first game of a plain run from the same seed (a field is the level as
# srand with its seed builds it), and another day's another field.
day=1798761600
"$tool" $day 200 "$work/day-a.ppm" --view-only --field >"$work/day-a" 2>/dev/null || fail "the day's field failed"
"$tool" $day 200 "$work/day-b.ppm" --field --view-only >"$work/day-b" 2>/dev/null || fail "the day's field again failed"
"$tool" $day 200 "$work/plain.ppm" --view-only >"$work/plain" 2>/dev/null || fail "the plain game on the day's seed failed"
"$tool" $((day + 86400)) 200 "$work/next.ppm" --view-only --field >"$work/next" 2>/dev/null || fail "the next day's field failed"
cmp -s "$work/day-a.ppm" "$work/day-b.ppm" && cmp -s "$work/day-a" "$work/day-b" || fail "the day's field differs between runs"
cmp -s "$work/day-a.ppm" "$work/plain.ppm" && cmp -s "$work/day-a" "$work/plain" ||
    fail "the day's field is not the first plain game's of the same seed"
cmp -s "$work/day-a.ppm" "$work/next.ppm" && fail "the next day has the same field"
"$tool" --demo x.demo "$work/shot.ppm" --field >/dev/null 2>&1 && fail "--field was taken with --demo"
exit $status
