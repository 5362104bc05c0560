#!/bin/bash
# Two days whose configurations both name the relative data folder "data/":
# the season and the day's own reading (--export) take each day's data from
# beside its configuration, wherever they are started from.
. "$(dirname "$0")/common.sh"
make_day "$SCRATCH/a" data/
make_day "$SCRATCH/b" data/
rename_riders "$SCRATCH/b" Petr Karel
printf 'Sezóna\r\na/gp_zeva.dat;A\r\nb/gp_zeva.dat;B\r\n' > "$SCRATCH/sezona.txt"
fail=""
for from in "$SCRATCH/a" /; do
    (cd "$from" && "$GPZ" --season "$SCRATCH/sezona.txt") > "$SCRATCH/out" 2>&1 || { fail+=" --season from $from: $(cat "$SCRATCH/out")"; continue; }
    csv="$SCRATCH/vysledky-sezona/sezona.csv"
    # Karel rides only day B, Petr only day A: both in the season.
    grep -q 'Karel' "$csv" && grep -q 'Petr' "$csv" || fail+=" --season from $from read the wrong days ($(tr -d '\r' < "$csv" | tr '\n' '|'))"
done
(cd "$SCRATCH/a" && "$GPZ" --config "$SCRATCH/b/gp_zeva.dat" --export "$SCRATCH/export") > "$SCRATCH/out" 2>&1 \
    && grep -q Karel "$SCRATCH/export/poradi.csv" || fail+=" the day's own reading of B from A's folder: $(cat "$SCRATCH/out")"
[ -z "$fail" ] && verdict OK "each day read beside its configuration" || verdict FAIL "$fail"
