#!/usr/bin/env bash
# Runs as links, as a person uses them: --share prints the committed demo's
# link (the committed link's fragment, whatever page the build names);
# --verify replays the demo, its link and the link's fragment to the same one
# line and keeps no score; --play replays a link; and a link of another
# version, or text that is no run, ends the game before its first frame with
# one line and status 2.
# Arguments: the game and the project root.
set -u
game=$(readlink -f "$1")
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/game-runs.sh"
cd "$root" || exit 1
demo=$root/tests/data/demos/death-and-restart.demo
committed=$(cat "$root/tests/data/links/death-and-restart.link")
version=$(head -n 1 "$root/VERSION")
# Its own data and config homes: nothing here may touch the player's scores.
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"
run() { env -u DISPLAY SDL_VIDEODRIVER=nonexistent SDL_AUDIODRIVER=dummy timeout 60 "$game" "$@" >"$work/out" 2>"$work/err"; }

run --share "$demo"; code=$?
[ "$code" -eq 0 ] || fail "--share exited $code: $(cat "$work/err")"
link=$(cat "$work/out")
[ "$(wc -l <"$work/out")" -eq 1 ] || fail "--share printed $(wc -l <"$work/out") lines"
[[ "$link" =~ ^https://[^/#]+/[^#]*#run=[A-Za-z0-9_-]+$ ]] || fail "--share printed '$link'"
[ "#${link#*#}" = "#${committed#*#}" ] || fail "--share gave another run text than the committed link's"
echo "link of the committed demo: ${#link} characters"

# No window and no display needed: --verify sets its own video driver.
expected="seed 1798760787 frames 1317 score 200"
for what in "$demo" "$link" "#${link#*#}" "${link#*#}"; do
    run --verify "$what"; code=$?
    [ "$code" -eq 0 ] || fail "--verify ${what:0:40} exited $code: $(cat "$work/err")"
    [ "$(cat "$work/out")" = "$expected" ] || fail "--verify ${what:0:40} printed '$(head -c 200 "$work/out")'"
    [ ! -s "$work/err" ] || fail "--verify ${what:0:40} said '$(cat "$work/err")'"
done
[ -z "$(find "$work/data" "$work/home" -type f 2>/dev/null)" ] || fail "--verify wrote $(find "$work/data" "$work/home" -type f)"

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$game" --play "$link" >"$work/out" 2>"$work/err"; code=$?
[ "$code" -eq 0 ] || fail "--play of the link exited $code"
[ "$(tail -n 1 "$work/out")" = "demo ended after 1317 frames" ] || fail "--play of the link ended '$(tail -n 1 "$work/out")'"
[ "$(grep -c '^zombie killed$' "$work/out")" -eq 2 ] || fail "--play of the link hit another number of zombies"
# A link's replay says whose field it is, first, and how the run ended.
[ "$(head -n 1 "$work/out")" = "A run on the game of seed 1798760787" ] || fail "--play of the link began '$(head -n 1 "$work/out")'"
grep -qx "the run ended: seed 1798760787 frames 1317 score 200" "$work/out" || fail "--play of the link did not say how the run ended"

# The committed link's run, changed: recorded by another version, or played
# by other rules (its version byte's length, then the variant's).
other=$(relabel "$link" 0.0.0-other "")
weekly=$(relabel "$link" "$version" weekly)

# The same input on the day's field replays alike every time, and not as
# the plain run does (whose later games go on from where the first left).
daily=$(relabel "$link" "$version" daily)
run --verify "$daily"; code=$?
[ "$code" -eq 0 ] || fail "--verify of a run of the day's field exited $code: $(cat "$work/err")"
daily_line=$(cat "$work/out")
[[ "$daily_line" =~ ^seed\ 1798760787\ frames\ 1317\ score\ [0-9]+$ ]] || fail "--verify of the day's field printed '$daily_line'"
run --verify "$daily"
[ "$(cat "$work/out")" = "$daily_line" ] || fail "the day's field replayed to '$(cat "$work/out")', then '$daily_line'"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$game" --timedemo "$daily" >"$work/out" 2>"$work/err" ||
    fail "--timedemo of the day's field failed"
grep -q "^Share this run: https://[^#]*#${daily}$" "$work/out" &&
    fail "the replayed day's field shared the whole run at its first game over"
[ "$(grep -c '^Share this run: https://[^#]*#run=' "$work/out")" -eq 1 ] || fail "the day's field offered no link at game over"

cases=(
    "$other|hulvane: this run is from another version of the game: version 0.0.0-other recorded it, and this is version $version"
    "$weekly|hulvane: this run is from another version of the game: it is played by the rules 'weekly', which this version does not know"
    "https://hulvane.example/play/|hulvane: this is not a link to a run of the game: it has no #run= part"
    "run=QUJD|hulvane: this is not a link to a run of the game"
    "${link:0:200}|hulvane: the run in this link is damaged or cut short"
)
for entry in "${cases[@]}"; do
    what=${entry%%|*}
    line=${entry#*|}
    for option in --play --verify --share; do
        run "$option" "$what"
        expect_refused $? "$option ${what:0:40}" "$line"
    done
done
run --verify "$work/none.demo"; code=$?
[ "$code" -eq 2 ] && [ "$(cat "$work/err")" = "hulvane: cannot read the demo $work/none.demo: No such file or directory" ] ||
    fail "--verify of a missing file exited $code and said '$(cat "$work/err")'"
exit $status
