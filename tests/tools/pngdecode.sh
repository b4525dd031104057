#!/usr/bin/env bash
# The pngdecode tool as a person uses it: size line and raw RGBA on success,
# "error N" and status 1 on a decoder error, usage and status 2 otherwise.
# Arguments: the pngdecode program and the project root.
set -u
tool=$1
corpus=$2/tests/data/pngsuite
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

line=$("$tool" "$corpus/basn6a08.png" "$out"); code=$?
[ "$code" -eq 0 ] || fail "valid file exited $code"
[ "$line" = "32 32" ] || fail "valid file printed '$line'"
[ "$(stat -c %s "$out")" -eq $((32 * 32 * 4)) ] || fail "RGBA file has $(stat -c %s "$out") bytes"

[ "$("$tool" "$corpus/basn6a08.png")" = "32 32" ] || fail "run without OUT"

line=$("$tool" "$corpus/xs1n0g01.png" "$out"); code=$?
[ "$code" -eq 1 ] || fail "broken signature exited $code"
[ "$line" = "error 28" ] || fail "broken signature printed '$line'"

line=$("$tool" /nonexistent/file.png); code=$?
[ "$code" -eq 1 ] && [ "$line" = "error 48" ] || fail "missing file gave '$line' ($code)"

"$tool" >/dev/null 2>&1; code=$?
[ "$code" -eq 2 ] || fail "no arguments exited $code"
exit $status
