# Helpers of whatever drives the real game under X (the end-to-end steps in
# tests/steps/, scripts/record-demo, bench/play-cpu): a private X server,
# following the game's standard output, and screenshots compared with
# ImageMagick.

# e2e_start_xvfb [WxHxDEPTH]: starts Xvfb with a screen of that size (1024
# by 768 by 24 unless given) on a free display and exports DISPLAY. Sets
# E2E_XVFB_PID.
e2e_start_xvfb() {
    local displayFile
    displayFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$displayFile" 2>/dev/null &
    E2E_XVFB_PID=$!
    local waited=0
    while [ ! -s "$displayFile" ] && [ "$waited" -lt 100 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if [ ! -s "$displayFile" ]; then
        echo "Xvfb did not start"
        rm -f "$displayFile"
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$displayFile")"
    rm -f "$displayFile"
}

# e2e_wait_line LOG TEXT SECONDS [COUNT]: waits until LOG holds COUNT (default
# 1) lines containing TEXT.
e2e_wait_line() {
    local log=$1 text=$2 seconds=$3 count=${4:-1}
    local deadline=$((SECONDS + seconds))
    while [ "$SECONDS" -le "$deadline" ]; do
        if [ "$(grep -cF -- "$text" "$log")" -ge "$count" ]; then
            return 0
        fi
        sleep 0.05
    done
    echo "timed out after ${seconds}s waiting for: $text"
    return 1
}

# e2e_press KEY: a press held as long as a person holds one. The game reads
# its input once per frame, and a press and release within one frame cancel.
e2e_press() {
    xdotool keydown "$1"
    sleep 0.1
    xdotool keyup "$1"
}

# e2e_shot WINDOW FILE: a screenshot of the window.
e2e_shot() {
    import -window "$1" "$2"
}

# e2e_changed_pixels A B GEOMETRY: how many pixels of the region GEOMETRY
# (WxH+X+Y) differ by more than a little between two screenshots.
e2e_changed_pixels() {
    local first second
    first=$(mktemp --suffix=.png)
    second=$(mktemp --suffix=.png)
    convert "$1" -crop "$3" +repage "$first"
    convert "$2" -crop "$3" +repage "$second"
    compare -metric AE -fuzz 4% "$first" "$second" null: 2>&1 | awk '{printf "%d\n", $1}'
    rm -f "$first" "$second"
}

# e2e_count_pixels FILE TEST [GEOMETRY]: how many pixels of FILE (or of its
# region GEOMETRY, WxH+X+Y) pass TEST, an ImageMagick -fx expression of the
# channels (r, g, b from 0 to 1). ImageMagick 7 (Debian 13) run by its old
# name convert prints a line "list" before the count of an -fx; by its own
# name magick it prints the count alone.
e2e_count_pixels() {
    local tool=convert
    command -v magick >/dev/null && tool=magick
    "$tool" "$1" ${3:+-crop "$3" +repage} -fx "$2" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# e2e_white_pixels FILE GEOMETRY: how many pixels of the region GEOMETRY
# are white or nearly, as text drawn in white is.
e2e_white_pixels() {
    e2e_count_pixels "$1" 'r>0.78&&g>0.78&&b>0.78' "$2"
}
