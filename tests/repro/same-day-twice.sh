#!/bin/bash
# The same day named twice in a season (through a symbolic link, or by a
# second configuration of the same data folder) is refused with a message
# naming both lines, not counted twice.
. "$(dirname "$0")/common.sh"
make_day "$SCRATCH/a"
ln -s a "$SCRATCH/odkaz"
cp "$SCRATCH/a/gp_zeva.dat" "$SCRATCH/a/druha.dat"
fail=""
for second in odkaz/gp_zeva.dat a/druha.dat; do
    printf 'Sezóna\r\na/gp_zeva.dat;A\r\n%s;A znovu\r\n' "$second" > "$SCRATCH/sezona.txt"
    rm -rf "$SCRATCH/vysledky-sezona"
    if "$GPZ" --season "$SCRATCH/sezona.txt" > "$SCRATCH/out" 2>&1; then
        fail+=" $second: counted twice (exit 0);"
    elif ! grep -q 'řádek 3' "$SCRATCH/out" || ! grep -q 'řádku 2' "$SCRATCH/out"; then
        fail+=" $second: refused without naming both lines: $(cat "$SCRATCH/out");"
    fi
done
[ -z "$fail" ] && verdict OK "the same day twice is refused naming lines 2 and 3" || verdict FAIL "$fail"
