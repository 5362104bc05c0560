#!/bin/bash
# A stray sezona.txt two folders above a day, that is not a season of this
# day (another day's season, or not a season file at all), is no reason to
# tell the operator at start that the day's results cannot be saved: the
# program starts, writes every result file and asks nothing (run offscreen,
# it ends after its first paint; a message box would hold it).
. "$(dirname "$0")/common.sh"
mkdir -p "$SCRATCH/klub/2026"
make_day "$SCRATCH/klub/2026/den"
make_day "$SCRATCH/klub/jiny"
fail=""
printf 'Cizí sezóna\r\njiny/gp_zeva.dat\r\n' > "$SCRATCH/jina-sezona"
printf 'nákup: mléko\r\nbody: hodně\r\n' > "$SCRATCH/nakup"
head -c 300 /bin/sh > "$SCRATCH/program"
for stray in jina-sezona nakup program; do
    # Two folders above the day's configuration.
    cp "$SCRATCH/$stray" "$SCRATCH/klub/sezona.txt"
    rm -rf "$SCRATCH/klub/2026/den/data/vysledky"
    (cd "$SCRATCH/klub/2026/den" && GP_ZEVA_QUIT_AFTER_PAINT=1 timeout 60 "$GPZ" --config gp_zeva.dat) > "$SCRATCH/out" 2>&1
    code=$?
    [ $code = 0 ] || fail+=" with a stray file ($stray): exit $code (124: held by a message);"
    [ -f "$SCRATCH/klub/2026/den/data/vysledky/poradi.csv" ] || fail+=" results not written;"
done
[ -z "$fail" ] && verdict OK "a stray season file is passed over" || verdict FAIL "$fail"
