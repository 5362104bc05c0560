#!/bin/bash
# A season read while the day stores heat 6 over and over (the program's
# way: a plan, the files renamed into place, the plan removed) takes the day
# whole: before heat 6 (not decided yet) or after it, never heat 6's result
# with the score table from before it (Tomáš Černý second, which the day
# never had: he ends fourth).
. "$(dirname "$0")/common.sh"
# Such days (DAYS, one by default), each storing heat 6 over and over; a
# torn read is rare (the window is short): RUNS seasons are read.
days=${DAYS:-1}
printf 'Sezóna\r\n' > "$SCRATCH/sezona.txt"
for d in $(seq "$days"); do
    make_day "$SCRATCH/den$d"
    printf 'den%s/gp_zeva.dat;Den %s\r\n' "$d" "$d" >> "$SCRATCH/sezona.txt"
done
python3 - "$SCRATCH" "$days" > "$SCRATCH/writer.log" 2>&1 <<'PY' &
import os, sys, time
folders = [os.path.join(sys.argv[1], "den%d" % d, "data") for d in range(1, int(sys.argv[2]) + 1)]
final = open(os.path.join(folders[0], "table.dat"), "rb").read()
heat6 = open(os.path.join(folders[0], "jizda6.dat"), "rb").read()
lines = final.split(b"\r\n")
# Before heat 6: Jiří 17 points from two heats, Petr 17 from two.
lines[1:7] = [b"17", b"2", b"1", b"2", b"0", b"0"]
lines[22:28] = [b"17", b"2", b"2", b"1", b"0", b"0"]
before = b"\r\n".join(lines)
def put(data, name, content):
    staged = os.path.join(data, name + ".gpz~novy")
    with open(staged, "wb") as f:
        f.write(content)
    return staged
end = time.time() + 300
while time.time() < end:
    for stored in (False, True):
        for data in folders:
            plan = os.path.join(data, "zapis.plan")
            staged = [("jizda6.dat", put(data, "jizda6.dat", heat6))] if stored else []
            staged.append(("table.dat", put(data, "table.dat", final if stored else before)))
            open(plan, "wb").write(b"PLAN\r\n")
            for name, path in staged:
                os.replace(path, os.path.join(data, name))
            if not stored:
                os.unlink(os.path.join(data, "jizda6.dat"))
            os.unlink(plan)
        time.sleep(0.001)
PY
writer=$!
sleep 0.5
runs=${RUNS:-400}; torn=0; read=0
for i in $(seq "$runs"); do
    rm -f "$SCRATCH/vysledky-sezona/sezona.csv"
    "$GPZ" --season "$SCRATCH/sezona.txt" > /dev/null 2>&1 || continue
    read=$((read + 1))
    # Tomáš Černý's places, one a day: 2 on a day he never was second.
    row=$(tr -d '\r' < "$SCRATCH/vysledky-sezona/sezona.csv" | grep 'Tom' | cut -d';' -f4-)
    [[ ";$row;" == *";2;"* ]] && torn=$((torn + 1))
done
kill "$writer"; wait "$writer" 2>/dev/null
echo "$read of $runs seasons written, $torn torn"
[ "$torn" = 0 ] && [ "$read" -gt 0 ] && verdict OK "no torn read" || verdict FAIL "$torn of $read seasons held standings the day never had"
