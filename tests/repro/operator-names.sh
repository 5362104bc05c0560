#!/bin/bash
# Messages name what the operator knows: --export into a read-only folder
# names that folder, not the program's hidden staging folder; --season that
# cannot make vysledky-sezona says why; a season file refused for a control
# character names the character and where it is.
. "$(dirname "$0")/common.sh"
[ "$(id -u)" = 0 ] || { echo "needs root for a read-only mount" >&2; exit 2; }
make_day "$SCRATCH/den"
mkdir -p "$SCRATCH/ro"
mount -t tmpfs -o size=1m,ro tmpfs "$SCRATCH/ro" || exit 2
trap 'umount "$SCRATCH/ro"; rm -rf "$SCRATCH"' EXIT
fail=""
"$GPZ" --config "$SCRATCH/den/gp_zeva.dat" --export "$SCRATCH/ro" > "$SCRATCH/out" 2>&1
grep -q '\.gpz~' "$SCRATCH/out" && fail+=" --export names the staging folder: $(cat "$SCRATCH/out");"
grep -q "$SCRATCH/ro\b" "$SCRATCH/out" || fail+=" --export does not name the folder: $(cat "$SCRATCH/out");"

# A season file in a read-only folder: vysledky-sezona cannot be made there.
umount "$SCRATCH/ro"
mount -t tmpfs -o size=1m tmpfs "$SCRATCH/ro"
make_day "$SCRATCH/ro/den"
printf 'Sezóna\r\nden/gp_zeva.dat;Den\r\n' > "$SCRATCH/ro/sezona.txt"
mount -o remount,ro "$SCRATCH/ro"
"$GPZ" --season "$SCRATCH/ro/sezona.txt" > "$SCRATCH/out" 2>&1
grep -q 'jen pro čtení' "$SCRATCH/out" || fail+=" --season does not say why: $(cat "$SCRATCH/out");"

printf 'Sezóna\r\nden/gp_zeva.dat;D\x01en\r\n' > "$SCRATCH/sezona.txt"
"$GPZ" --season "$SCRATCH/sezona.txt" > "$SCRATCH/out" 2>&1
grep -q 'U+0001' "$SCRATCH/out" && grep -q '18\. místě' "$SCRATCH/out" || fail+=" the control character is not named: $(cat "$SCRATCH/out");"
[ -z "$fail" ] && verdict OK "the messages name the folder, the reason and the character" || verdict FAIL "$fail"
