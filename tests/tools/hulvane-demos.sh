#!/usr/bin/env bash
# Demos as a person uses them, headless: every file that is not a demo this
# game replays ends the run before its first frame with one line on standard
# error and status 2; a demo that cannot be written stops the game from
# starting; --play replays paced and says when the demo ended (and when it
# was cut short); --timedemo prints its one line and never waits for a
# frame's deadline.
# Arguments: the game and the project root.
set -u
game=$(readlink -f "$1")
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Data, configuration, cache, home and temporary folders of the run's own.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
hulvane_own_homes "$work/homes" home
source "$(dirname "${BASH_SOURCE[0]}")/game-runs.sh"
cd "$root" || exit 1
demo=$root/tests/data/demos/death-and-restart.demo

header_bytes=$(head -n 4 "$demo" | wc -c)
version=$(head -n 1 "$root/VERSION")
header() { printf 'HULVANE DEMO\nformat %s\ngame %s\nseed 5\n' "${1:-1}" "${2:-$version}"; }
records() { tail -c +$((header_bytes + 1)) "$demo" | head -c $(($1 * 5)); }
# name, then the line for FILE: the table itself is the reader's unit test;
# here each kind of failure ends the real game the same way.
cases=(
    "missing|hulvane: cannot read the demo FILE: No such file or directory"
    "empty|hulvane: the demo FILE is empty"
    "picture|hulvane: FILE is not a demo"
    "header-cut|hulvane: the demo FILE ends inside its header"
    "format-2|hulvane: the demo FILE has format 2; this game reads format 1"
    "other-game|hulvane: the demo FILE was recorded by version 0.0.0-other; version $version cannot replay it"
    "record-cut|hulvane: the demo FILE ends inside record 4"
    "bad-keys|hulvane: record 2 of the demo FILE holds keys no input controller gives"
    "large|hulvane: the demo FILE is larger than 16 MiB, more than any demo holds"
)
: >"$work/empty"
cp "$root/docs/screenshot.png" "$work/picture"
header | head -c 30 >"$work/header-cut"
{ header 2; records 3; } >"$work/format-2"
{ header 1 0.0.0-other; records 3; } >"$work/other-game"
{ header; records 3; printf '\x01\x02'; } >"$work/record-cut"
{ header; records 1; printf '\x40\x00\x00\x00\x00'; } >"$work/bad-keys"
{ header; records 3; } >"$work/large"
truncate -s $((16 * 1024 * 1024 + 1)) "$work/large"
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    line=${entry#*|}
    line=${line/FILE/$work/$name}
    for option in --play --timedemo; do
        refuse "$option" "$work/$name"
        expect_refused $? "$option $name" "$line"
    done
done

# A demo's path means what it meant where the game was started, although
# the game then works from its data root: a relative path replays, and a
# recording lands there too (killed in the menu, it is still beside its name,
# where it plays as a demo cut short).
cp "$demo" "$work/copy.demo"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$game" --timedemo copy.demo) >"$work/out" 2>/dev/null
[[ "$(tail -n 1 "$work/out")" =~ ^[0-9]+\ frames\ in\  ]] || fail "--timedemo of a relative path ended '$(tail -n 1 "$work/out")'"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 2 "$game" --record relative.demo) >/dev/null 2>&1
recording=$(ls "$work"/relative.demo.recording-* 2>/dev/null | head -n 1)
[ "$(head -n 1 "$recording" 2>/dev/null)" = "HULVANE DEMO" ] || fail "--record of a relative path wrote no demo there"
[ ! -e "$work/relative.demo" ] || fail "a recording killed before its end was put in place"
headless --timedemo "$recording"
grep -q "was cut short" "$work/err" || fail "the recording of a killed game did not play cut short: $(cat "$work/err")"

# The demo to record cannot be written: one line, and no game.
refuse --record "$work/no/such/folder/run.demo"
expect_refused $? "an unwritable --record" \
    "hulvane: cannot write the demo $work/no/such/folder/run.demo: No such file or directory"
refuse --record "$work/a.demo" --play "$demo"; code=$?
[ "$code" -eq 2 ] || fail "--record with --play exited $code"
grep -q "^hulvane: option '--play' cannot go with another of --record, --play, --timedemo, --verify and --share$" "$work/err" ||
    fail "--record with --play said '$(head -n 1 "$work/err")'"

# The first 120 frames of the committed demo, without its end: two seconds
# of credits, paced, then the note that the demo was cut short.
{ head -c "$header_bytes" "$demo"; records 120; } >"$work/cut.demo"
start=$(date +%s%N)
headless --play "$work/cut.demo"; code=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$code" -eq 0 ] || fail "--play of a demo cut short exited $code"
[ "$(tail -n 1 "$work/out")" = "demo ended after 120 frames" ] || fail "--play ended with '$(tail -n 1 "$work/out")'"
[ "$(cat "$work/err")" = "hulvane: the demo $work/cut.demo was cut short: it stops after record 120 without its end" ] ||
    fail "--play of a demo cut short said '$(cat "$work/err")'"
[ "$elapsed_ms" -ge 1900 ] || fail "--play of 120 frames took ${elapsed_ms} ms: not paced"

# Unpaced, the same lines but for the last, and the addresses of the
# renderer that the image lines name; then the whole committed demo.
unaddressed() { head -n -1 "$1" | sed -E 's/0x[0-9a-f]+/ADDRESS/g'; }
cp "$work/out" "$work/paced.out"
headless --timedemo "$work/cut.demo"
[ "$(unaddressed "$work/out")" = "$(unaddressed "$work/paced.out")" ] || fail "--timedemo printed other lines than --play"
headless --timedemo "$demo"; code=$?
[ "$code" -eq 0 ] || fail "--timedemo exited $code"
[ ! -s "$work/err" ] || fail "--timedemo of the committed demo said '$(cat "$work/err")'"
# The replay's output is the recorded run's, line for line: the same world
# from the demo's seed, the same shots and kills at the same frames. Only
# the renderer's address, where the data root is and the timing differ.
replayed() { head -n -1 "$1" | sed -E 's/0x[0-9a-f]+/ADDRESS/g; s#[^ ]*/data/graphics/#DATA/graphics/#g'; }
replayed "$work/out" >"$work/replayed.out"
cmp -s "$work/replayed.out" "${demo%.demo}.out" ||
    fail "the replay's output differs from ${demo%.demo}.out: $(diff "${demo%.demo}.out" "$work/replayed.out" | head -n 4 | tr '\n' ' ')"
timing=$(tail -n 1 "$work/out")
echo "$timing"
[[ "$timing" =~ ^([0-9]+)\ frames\ in\ ([0-9]+\.[0-9]{2})\ s:\ ([0-9]+\.[0-9])\ frames\ per\ second$ ]] ||
    fail "--timedemo ended with '$timing'"
frames=${BASH_REMATCH[1]}
[ "$frames" -eq $((($(wc -c <"$demo") - header_bytes) / 5 - 1)) ] || fail "--timedemo counted $frames frames"
# Unpaced means that no frame waits for its deadline; how much faster that
# is depends on the machine and the build, which bench/timedemo measures.
deadline_sleeps() {
    (cd "$work" && ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        strace -f -e trace=clock_nanosleep -o "$work/sleeps" timeout 60 "$game" "$@") >/dev/null 2>&1
    grep -c 'TIMER_ABSTIME' "$work/sleeps"
}
unpaced_sleeps=$(deadline_sleeps --timedemo cut.demo)
paced_sleeps=$(deadline_sleeps --play cut.demo)
[ "$unpaced_sleeps" -eq 0 ] || fail "--timedemo waited for $unpaced_sleeps frame deadlines"
[ "$paced_sleeps" -gt 0 ] || fail "--play waited for no frame deadline"
grep -q "^zombie killed$" "$work/out" || fail "the committed demo hits no zombie"

# A replay is the demo's player's game, not the one of whoever watches it: a
# data home holding a table, and an empty one, are left as they were, with
# no lock or temporary file beside the table, after the committed demo (which
# ends a game that scores) is replayed timed and paced.
mkdir -p "$work/home-with-table/hulvane" "$work/home-empty"
printf 'hulvane scores 1\n100 2026-12-21T22:15:03Z\n' >"$work/home-with-table/hulvane/scores"
cp "$work/home-with-table/hulvane/scores" "$work/table-before"
for home in home-with-table home-empty; do
    XDG_DATA_HOME="$work/$home" headless --timedemo "$demo"; code=$?
    [ "$code" -eq 0 ] || fail "--timedemo with $home exited $code"
    [ ! -s "$work/err" ] || fail "--timedemo with $home said '$(cat "$work/err")'"
done
XDG_DATA_HOME="$work/home-empty" headless --play "$demo"; code=$?
[ "$code" -eq 0 ] || fail "--play exited $code"
[ -z "$(ls -A "$work/home-empty")" ] || fail "a replay wrote into an empty data home: $(find "$work/home-empty")"
[ "$(ls -A "$work/home-with-table/hulvane")" = scores ] ||
    fail "a replay left files beside the table: $(ls -A "$work/home-with-table/hulvane")"
cmp -s "$work/home-with-table/hulvane/scores" "$work/table-before" || fail "a replay changed the player's table"
[ "$(grep -c '^before start - exit$' "$work/out")" -eq 2 ] || fail "the committed demo does not restart once"
# Nor did the replays run with no data home of their own keep anything in it.
[ -z "$(find "$work/homes/data" -type f 2>/dev/null)" ] ||
    fail "the replays wrote into the run's own data home: $(find "$work/homes/data" -type f)"
exit $status
