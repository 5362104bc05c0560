#!/usr/bin/env bash
# The real program from the portable zip under Wine, on the windows platform
# under Xvfb, unpacked into a folder whose path has spaces and Czech letters.
# Drives it with xdotool as an operator would: the draw, a heat counted with
# the keys 1-0 and confirmed, a kill in the middle of a heat and the recovery
# offered at the next start, a second copy on the same folder, then --export
# and --new-race. Screenshots go to OUT/screenshots/.
# Usage: check-program.sh OUT VERSION
set -euo pipefail
out="$(cd "$1" && pwd)" version="$2"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
. "$repo/scripts/windows/wine-env.sh"
drive_c="$WINEPREFIX/drive_c"
place="$drive_c/users/Public/Závod Hořice"      # C:\Users\Public\Závod Hořice\
place_win='C:\Users\Public\Závod Hořice'
data="$place/data"

. "$repo/scripts/windows/wine-x.sh"
started=
start_program() {  # in the folder of the zip, with the default configuration; sets started
    (cd "$place" && exec "${wine_env[@]}" "$wine_bin" gp_zeva.exe "$@" >>"$out/check-program.log" 2>&1) &
    started=$!
    pids+=("$started")
}
file_within() { local f="$1" i; for ((i = 0; i < 100; i++)); do [ -e "$f" ] && return 0; sleep 0.2; done; return 1; }
# Windows text: every line ends in CR LF, the Czech letters in Windows-1250.
windows_text() {
    local f="$1" lines crlf
    [ -s "$f" ] || return 1
    lines=$(wc -l < "$f")
    crlf=$(LC_ALL=C grep -c $'\r$' "$f" || true)
    [ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] && [ "$(tail -c1 "$f" | od -An -tx1 | tr -d ' ')" = 0a ] &&
        iconv -f CP1250 -t UTF-8 "$f" >/dev/null
}
same_names() {  # the start list holds exactly the registered drivers
    diff <(tr -d '\r' < "$1" | sort) <(tr -d '\r' < "$2" | sort) >/dev/null
}

# --- The program unpacked, a race of 20 riders, the usual configuration -----
rm -rf "$place" "$drive_c/gp_zeva.dat"
rm -f "$WINEPREFIX"/drive_c/users/*/AppData/Local/gp_zeva/gp_zeva.dat
mkdir -p "$place"
: > "$out/check-program.log"
unzip -q "$out/gp-zeva-$version-win64.zip" -d "$place"
mkdir -p "$data"
cp "$repo"/demo/data/*.dat "$data/"
{
    iconv -f CP1250 -t UTF-8 "$repo/demo/data/drivers.dat" | tr -d '\r'
    printf '%s\n' "Eliška Žáková" "Bořivoj Říha" "Přemysl Ďurica" "Ludmila Šťastná" \
        "Čeněk Úlehla" "Hynek Kůrka" "Dobroslav Těšínský" "Ivo Ňuňa"
} | sed 's/$/\r/' | iconv -f UTF-8 -t CP1250 > "$data/drivers.dat"
# c:\gp_zeva.dat written as on Windows: CR LF, Windows-1250, the data folder
# with backslashes and a trailing one.
printf '5\r\n%s\\data\\\r\n1\r\n' "$place_win" | iconv -f UTF-8 -t CP1250 > "$drive_c/gp_zeva.dat"

echo "program: C:\\Users\\Public\\Závod Hořice\\gp_zeva.exe, configuration c:\\gp_zeva.dat"
start_program; pid=$started
main=$(window_of "$pid" '^Grand Prix ZEVA$' 120) || { bad "the main screen did not appear"; exit 1; }
settle "$main"
check "main screen shown, 517x221" [ "$(size_of "$main")" = 517x221 ]
shot "$main" main
check "lock file in the data folder" [ -e "$data/gp_zeva.lock" ]

# The draw: the draw button, LOSOVÁNÍ, then Potvrdit.
click_at "$main" 222 163
draw=$(window_sized "$pid" 'Losov' 595x467 60) || { bad "the draw screen did not open"; exit 1; }
settle "$draw"
click_at "$draw" 296 190
sleep 1
settle "$draw"
shot "$draw" draw
click_at "$draw" 296 227
check "the draw wrote roster.dat" file_within "$data/roster.dat"
check "roster.dat: Windows-1250, CR LF" windows_text "$data/roster.dat"
check "roster.dat: the 20 registered drivers" same_names "$data/roster.dat" "$data/drivers.dat"
check "table.dat: Windows-1250, CR LF" windows_text "$data/table.dat"
check "Czech letters kept as Windows-1250 bytes" env LC_ALL=C grep -q $'\xf8' "$data/roster.dat"
sleep 1

# Heat 1 (ten riders): START with the mouse, five laps each by the keys 1-9, 0.
# The draw screen gone first, the main screen on top.
for _ in $(seq 120); do xdotool search --onlyvisible --pid "$pid" --name 'Losov' >/dev/null 2>&1 || break; sleep 0.25; done
focus "$main"
click_at "$main" 56 80
heat=$(window_sized "$pid" '^J.zda 1\.' 796x526 60) || { bad "the heat screen did not open"; exit 1; }
settle "$heat"
click_at "$heat" 559 475
sleep 0.5
focus "$heat"
for lap in 1 2 3 4 5; do
    keys 1 2 3 4 5 6 7 8 9 0
    [ "$lap" = 3 ] && shot "$heat" heat
done
sleep 1
check "the heat kept its presses in jizda1.run" [ -e "$data/jizda1.run" ]
shot "$heat" heat-finished
click_at "$heat" 559 475
results=$(window_sized "$pid" 'sledky 1\. j' 458x340 60) && ok "heat results shown" || bad "heat results not shown"
check "jizda1.dat written" file_within "$data/jizda1.dat"
check "jizda1.dat: Windows-1250, CR LF" windows_text "$data/jizda1.dat"
check "jizda1.dat: ten riders" [ "$(wc -l < "$data/jizda1.dat")" -ge 10 ]
check "jizda1.run removed" [ ! -e "$data/jizda1.run" ]
if [ -n "${results:-}" ]; then
    settle "$results"
    shot "$results" results
    click_at "$results" 232 323
fi
sleep 1

# Heat 2 killed in the middle; the next start offers to recover it.
focus "$main"
click_at "$main" 56 121
heat=$(window_sized "$pid" '^J.zda 2\.' 796x526 60) || { bad "heat 2 did not open"; exit 1; }
settle "$heat"
click_at "$heat" 559 475
sleep 0.5
focus "$heat"
keys 1 2 3 4 5 6 7 8 9 0 1 2 3
sleep 1
check "heat 2 in progress kept in jizda2.run" [ -e "$data/jizda2.run" ]
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
wine_stop
start_program; pid=$started
# The question's title is "Jízda 2", the heat screen's "Jízda 2.".
offer=$(window_of "$pid" '^J.zda 2$' 60 || true)
if [ -n "$offer" ]; then
    ok "the restart asks about the unfinished heat"
    shot "$offer" recovery
    focus "$offer"
    keys Return               # OK, the default: recover
    heat=$(window_sized "$pid" '^J.zda 2\.' 796x526 30) && ok "heat 2 recovered" || bad "heat 2 not recovered"
    [ -n "${heat:-}" ] && { settle "$heat"; shot "$heat" heat-recovered; }
    check "the recovered heat goes on in jizda2.run, nothing set aside" \
        bash -c "[ -e '$data/jizda2.run' ] && [ ! -e '$data/jizda2.run.bak' ]"
else
    bad "no recovery offered after the kill"
fi

# A second copy on the same folder says the race is running, and ends.
start_program; second=$started
box=$(window_of "$second" '^Grand Prix ZEVA$' 60 strict) && ok "the second copy shows a message" || bad "the second copy shows nothing"
if [ -n "${box:-}" ]; then
    settle "$box"
    shot "$box" second-copy
    focus "$box"
    keys Return
fi
for _ in $(seq 50); do kill -0 "$second" 2>/dev/null || break; sleep 0.2; done
check "the second copy ended" bash -c "! kill -0 $second 2>/dev/null"
check "the first copy still runs" kill -0 "$pid"
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
wine_stop

# --export and --new-race, to folders with Czech letters.
export_dir="$place/Výsledky dne"
rm -rf "$export_dir"
(cd "$place" && "${wine_env[@]}" "$wine_bin" gp_zeva.exe --export "$place_win\\Výsledky dne" >>"$out/check-program.log" 2>&1) &&
    ok "--export ended with 0" || bad "--export failed"
for f in vysledky.pdf vysledky.html poradi.csv startovni-listina.csv jizda1.csv; do
    check "--export wrote $f" [ -s "$export_dir/$f" ]
done
check "vysledky.pdf is a PDF" bash -c "head -c4 '$export_dir/vysledky.pdf' | grep -q '%PDF'"
check "poradi.csv: BOM and CR LF" bash -c "head -c3 '$export_dir/poradi.csv' | od -An -tx1 | grep -q 'ef bb bf' && LC_ALL=C grep -q \$'\\r\$' '$export_dir/poradi.csv'"
new_race="$place/Nový závod"
rm -rf "$new_race"
(cd "$place" && "${wine_env[@]}" "$wine_bin" gp_zeva.exe --new-race "$place_win\\Nový závod" >>"$out/check-program.log" 2>&1) &&
    ok "--new-race ended with 0" || bad "--new-race failed"
for f in gp_zeva.dat data/drivers.dat data/20.dat images/konecne.jpg; do
    check "--new-race made $f" [ -e "$new_race/$f" ]
done
check "--new-race: its configuration in Windows text" windows_text "$new_race/gp_zeva.dat"
echo "  new race's configuration: $(iconv -f CP1250 -t UTF-8 "$new_race/gp_zeva.dat" 2>/dev/null | tr -d '\r' | tr '\n' '|')"

# The phone page and its QR code on the board: --board --web PORT; the QR
# code in a screenshot of the board read back, and its address answered.
. "$repo/scripts/windows/features.sh"
read_features "$out"
same_text() { [ -n "$1" ] && [ "$1" = "$2" ]; }
if [ "$with_web" = ON ]; then
    : > "$out/check-program-web.log"
    (cd "$place" && exec "${wine_env[@]}" "$wine_bin" gp_zeva.exe --board --web 18080 >>"$out/check-program-web.log" 2>&1) &
    pid=$!
    pids+=("$pid")
    board=$(window_of "$pid" 'tabule$' 120) && ok "the board shown" || bad "the board not shown"
    # What the program prints is Windows-1250 here.
    web_log() { iconv -f CP1250 -t UTF-8 "$out/check-program-web.log" 2>/dev/null | tr -d '\r'; }
    for _ in $(seq 100); do web_log | grep -q '^Stránka pro diváky: ' && break; sleep 0.3; done
    printed=$(web_log | sed -n 's/^Stránka pro diváky: //p' | head -n1)
    check "the page's address printed" [ -n "$printed" ]
    echo "  page address printed: $printed"
    if [ -n "${board:-}" ]; then
        settle "$board"
        shot "$board" board-page
    fi
    page_at="$printed"
    if [ "$with_qr" = ON ] && [ -s "$shots/board-page.png" ]; then
        read_back=$(zbarimg --raw -q "$shots/board-page.png" 2>/dev/null | head -n1 || true)
        echo "  QR code on the board reads: $read_back"
        check "the board's QR code reads back as the page's address" same_text "$read_back" "$printed"
        [ -n "$read_back" ] && page_at="$read_back"
    elif [ "$with_qr" = OFF ]; then
        echo "  (this build has no QR code: the page's address only)"
    fi
    if [ -n "$page_at" ]; then
        check "the page answers at that address" bash -c "curl -sf --max-time 20 '$page_at' | grep -qi '<html'"
        check "its stav.json answers" bash -c "curl -sf --max-time 20 '${page_at%/}/stav.json' | head -c1 | grep -q '{'"
        check "the page is not kept by the phone (no-store)" bash -c \
            "curl -sf --max-time 20 -D - -o /dev/null '$page_at' | grep -qi '^Cache-Control: no-store'"
    fi
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    wine_stop
fi

# Started from a console (cmd.exe in a terminal of its own), the program's
# text is seen there, its Czech letters whole; sent to a file, it goes there.
console_run() {  # ARGUMENTS: cmd /c ARGUMENTS in the zip's folder; prints the console's text, returns the exit code
    local status=0 cmdline
    # Each argument apart: Wine quotes one with spaces for cmd.exe.
    cmdline=$(printf '%q ' "${wine_env[@]}" "$wine_bin" cmd /c "$@")
    (cd "$place" && script -qec "$cmdline" /dev/null) > "$out/console.raw" 2>/dev/null </dev/null || status=$?
    # The terminal's codes out: a cursor moved right is that many spaces.
    perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\e\][^\a]*\a//g; s/\r//g' "$out/console.raw"
    return "$status"
}
shows() { grep -qF -- "$2" <<< "$1"; }
lacks() { ! shows "$@"; }
text=$(console_run gp_zeva.exe --version) && ok "--version in a console ended with 0" || bad "--version in a console failed"
check "--version seen in the console" shows "$text" "gp_zeva $version"
text=$(console_run gp_zeva.exe --help) || true
check "--help seen in the console, Czech letters whole" shows "$text" "Použití: gp_zeva [VOLBY]"
check "--help lists --new-race" shows "$text" "--new-race"
rm -rf "$place/Druhý závod"
text=$(console_run gp_zeva.exe --new-race 'C:\Users\Public\Závod Hořice\Druhý závod') || true
check "--new-race's message seen in the console" shows "$text" "Nový závod je připraven ve složce C:\Users\Public\Závod Hořice\Druhý závod."
echo "  its first line there: $(head -n1 <<< "$text")"
text=$(console_run gp_zeva.exe --config 'C:\nikde\gp_zeva.dat' --export 'C:\nikde\vysledky') &&
    bad "--export without its configuration ended with 0" || ok "--export without its configuration ended with an error"
check "--export's error seen in the console" shows "$text" "C:\nikde\gp_zeva.dat"
text=$(console_run gp_zeva.exe --season 'C:\nikde\sezona.txt') &&
    bad "--season without its file ended with 0" || ok "--season without its file ended with an error"
check "--season's error seen in the console" shows "$text" "sezona.txt"
check "--season's error: no stray characters" lacks "$text" $'\xc2\x84'
echo "  --season's error there: $(head -n1 <<< "$text")"
rm -f "$place/verze.txt"
text=$(console_run gp_zeva.exe --version '>' verze.txt) || true
check "--version sent to a file: in the file" bash -c "tr -d '\r' < '$place/verze.txt' | grep -qxF 'gp_zeva $version'"
check "--version sent to a file: not in the console" lacks "$text" "gp_zeva $version"

echo "screenshots: $(cd "$shots" && ls | tr '\n' ' ')"
if [ "$failures" -gt 0 ]; then
    echo "the program under Wine: $failures check(s) failed (log: $out/check-program.log)"
    exit 1
fi
echo "the program under Wine: every check passed"
