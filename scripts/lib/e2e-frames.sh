# Helpers of the end-to-end step that compare frames the game drew with
# reference pictures, region by region, with ImageMagick.

# e2e_centred_rectangle IMAGE: the rectangle (WxH+X+Y) where the game draws
# IMAGE centred on its 800 by 600 canvas, one pixel left of and above the
# centre.
e2e_centred_rectangle() {
    local width height
    read -r width height < <(identify -format '%w %h\n' "$1")
    echo "${width}x${height}+$((400 - width / 2 - 1))+$((300 - height / 2 - 1))"
}

# e2e_changed_pixels_outside A B GEOMETRY...: how many pixels differ at all
# between two pictures outside the regions GEOMETRY (WxH+X+Y).
e2e_changed_pixels_outside() {
    local first=$1 second=$2
    shift 2
    local mask=() geometry width height x y
    for geometry in "$@"; do
        IFS='x+' read -r width height x y <<<"$geometry"
        mask+=(-draw "rectangle $x,$y $((x + width - 1)),$((y + height - 1))")
    done
    local maskedFirst maskedSecond
    maskedFirst=$(mktemp --suffix=.png)
    maskedSecond=$(mktemp --suffix=.png)
    convert "$first" -fill black "${mask[@]}" "$maskedFirst"
    convert "$second" -fill black "${mask[@]}" "$maskedSecond"
    compare -metric AE "$maskedFirst" "$maskedSecond" null: 2>&1
    rm -f "$maskedFirst" "$maskedSecond"
}

# e2e_largest_difference A B GEOMETRY: the largest difference of one colour
# channel (0 to 255) between two pictures in the region GEOMETRY.
e2e_largest_difference() {
    convert "$1" "$2" -compose difference -composite -crop "$3" +repage \
        -separate -evaluate-sequence max -format '%[fx:round(255 * maxima)]' info:
}
