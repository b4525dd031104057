#!/usr/bin/env bash
# The pngdecode tool as a person uses it: size line and raw RGBA on success,
# "error N: REASON" and status 1 on a decoder error, usage and status 2 otherwise;
# hostile inputs (a compression bomb, huge sparse files, a FIFO) and failing
# writes. Arguments: the pngdecode program and the project root.
set -u
tool=$1
corpus=$2/tests/data/pngsuite
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Data, configuration, cache, home and temporary folders of the run's own.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
hulvane_own_homes "$work/homes" home
out=$work/out.rgba
status=0
fail() { echo "FAIL: $*"; status=1; }
# Nothing here may block: a tool that waits on a FIFO is stopped and fails.
run() { timeout 30 "$tool" "$@"; }

line=$(run "$corpus/basn6a08.png" "$out"); code=$?
[ "$code" -eq 0 ] || fail "valid file exited $code"
[ "$line" = "32 32" ] || fail "valid file printed '$line'"
[ "$(stat -c %s "$out")" -eq $((32 * 32 * 4)) ] || fail "RGBA file has $(stat -c %s "$out") bytes"

[ "$(run "$corpus/basn6a08.png")" = "32 32" ] || fail "run without OUT"

line=$(run "$corpus/xs1n0g01.png" "$out"); code=$?
[ "$code" -eq 1 ] || fail "broken signature exited $code"
[ "$line" = "error 28: not the PNG signature" ] || fail "broken signature printed '$line'"

line=$(run /nonexistent/file.png); code=$?
[ "$code" -eq 1 ] && [ "$line" = "error 48: no input bytes" ] || fail "missing file gave '$line' ($code)"

run >/dev/null 2>&1; code=$?
[ "$code" -eq 2 ] || fail "no arguments exited $code"

# A FIFO with no writer, and a directory, read as a missing file.
mkfifo "$work/fifo.png"
line=$(run "$work/fifo.png"); code=$?
[ "$code" -eq 1 ] && [ "$line" = "error 48: no input bytes" ] || fail "FIFO gave '$line' ($code)"
line=$(run "$work"); code=$?
[ "$code" -eq 1 ] && [ "$line" = "error 48: no input bytes" ] || fail "directory gave '$line' ($code)"

# Sparse files of 2 and 5 GiB are refused from their size, unread, with the
# decoder's code for too much input and a line saying why.
for size in 2G 5G; do
    truncate -s "$size" "$work/huge.png"
    line=$(run "$work/huge.png" 2>"$work/stderr"); code=$?
    [ "$code" -eq 1 ] && [ "$line" = "error 96: more input bytes than the decoder accepts" ] || fail "$size file gave '$line' ($code)"
    grep -q "larger than" "$work/stderr" || fail "$size file said '$(cat "$work/stderr")'"
done
rm -f "$work/huge.png"

# A 1 by 1 RGBA image whose zlib stream holds over 1 GiB of zeros in 1 MB,
# then a block of the reserved type: the decoder stops at the image's 5 bytes
# and never meets the broken block, which would be error 20. The stream's
# DEFLATE block gives a length of 258 at distance 1 two 1-bit codes, so every
# zero byte of it is four copies of 258 zeros.
zeros=$(( (1 << 30) / 1032 + 1 ))
be32() { printf "\\x$(printf %02x $(( $1 >> 24 & 255 )))\\x$(printf %02x $(( $1 >> 16 & 255 )))"; \
         printf "\\x$(printf %02x $(( $1 >> 8 & 255 )))\\x$(printf %02x $(( $1 & 255 )))"; }
{
    printf '\x89PNG\r\n\x1a\n'
    printf '\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00\x00\x00\x00\x00'
    be32 $((zeros + 17))
    printf 'IDAT\x78\x01\xec\xe0\x81\x00\x00\x00\x00\x80\x20\xec\x4f\xbd\x48\x05'
    head -c "$zeros" /dev/zero
    printf '\x1f\x00\x00\x00\x00'
    printf '\x00\x00\x00\x00IEND\x00\x00\x00\x00'
} >"$work/bomb.png"
line=$(run "$work/bomb.png" "$out"); code=$?
[ "$code" -eq 0 ] && [ "$line" = "1 1" ] || fail "bomb gave '$line' ($code)"
[ "$(od -An -tx1 "$out" | tr -d ' \n')" = "00000000" ] || fail "bomb pixel is $(od -An -tx1 "$out" | head -1)"

# A write that fails is an error with a message, on standard output and OUT.
run "$corpus/basn6a08.png" >/dev/full 2>"$work/stderr"; code=$?
[ "$code" -eq 1 ] || fail "size line to a full device exited $code"
grep -q "cannot write" "$work/stderr" || fail "full standard output said '$(cat "$work/stderr")'"
run "$corpus/xs1n0g01.png" >/dev/full 2>"$work/stderr"; code=$?
[ "$code" -eq 1 ] && grep -q "cannot write" "$work/stderr" || fail "error line to a full device gave $code"
line=$(run "$corpus/basn6a08.png" /dev/full 2>"$work/stderr"); code=$?
[ "$code" -eq 1 ] || fail "RGBA to a full device exited $code"
grep -q "cannot write /dev/full" "$work/stderr" || fail "full OUT said '$(cat "$work/stderr")'"
exit $status
