#!/bin/bash
# Reset on a full disk: the data folder on a small memory file system filled
# to the last byte, the real program on a virtual display, "Reset"
# double-clicked. The question "Resetovat databáze?" comes as on a disk with
# room; confirmed, the reset that cannot back up is told in Czech and
# nothing is lost (every state file as it was, no backup half made).
. "$(dirname "$0")/common.sh"
[ "$(id -u)" = 0 ] || { echo "needs root for a memory file system" >&2; exit 2; }
command -v Xvfb > /dev/null && command -v xdotool > /dev/null || { echo "needs Xvfb and xdotool" >&2; exit 2; }
disk="$SCRATCH/disk"
mkdir -p "$disk"
mount -t tmpfs -o size=256k tmpfs "$disk" || exit 2
# A display of its own: Xvfb picks a free number and tells it.
exec 3> "$SCRATCH/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 > /dev/null 2>&1 &
xvfb=$!
exec 3>&-
for attempt in $(seq 50); do [ -s "$SCRATCH/display" ] && break; sleep 0.1; done
display=:$(head -1 "$SCRATCH/display")
[ "$display" != ":" ] || exit 2
cleanup() {
    [ -n "$program" ] && kill "$program" 2> /dev/null
    kill "$xvfb" 2> /dev/null
    wait 2> /dev/null
    cd / && umount "$disk"
    rm -rf "$SCRATCH"
}
trap cleanup EXIT
make_day "$disk/den"
export DISPLAY=$display QT_QPA_PLATFORM=xcb
cd "$disk/den" || exit 2
# The results of the day written while there is room, so the start asks nothing.
"$GPZ" --config gp_zeva.dat --export data/vysledky > /dev/null 2>&1
( md5sum data/*.dat; ls data | grep -v gp_zeva.lock ) > "$SCRATCH/before"
# The disk filled up to the room of the program's lock: the day's results,
# written again after the start, no longer fit.
dd if=/dev/zero of="$disk/zaplneni" bs=4k > /dev/null 2>&1
rm -f "$disk/zaplneni"
dd if=/dev/zero of="$disk/zaplneni" bs=4k count=$(( $(df --output=avail -k "$disk" | tail -1) / 4 - 1 )) > /dev/null 2>&1
"$GPZ" --config gp_zeva.dat > "$SCRATCH/program.log" 2>&1 &
program=$!
# The main screen is the program's largest window; what it tells of the
# full disk may be up beside it.
window=""
for attempt in $(seq 30); do
    sleep 1
    for w in $(xdotool search --onlyvisible --name '^Grand Prix ZEVA$'); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ $((WIDTH * HEIGHT)) -gt 100000 ] && window=$w
    done
    [ -n "$window" ] && break
done
[ -n "$window" ] || verdict FAIL "the program showed no main screen: $(cat "$SCRATCH/program.log")"
dd if=/dev/zero of="$disk/zaplneni2" bs=1 > /dev/null 2>&1
sleep 2
# "Reset": at 0, 3160 twips (0, 210 px) in the window, 33 x 9 px.
xdotool mousemove --window "$window" 12 214 click --repeat 2 --delay 80 1
question=$(timeout 10 xdotool search --sync --onlyvisible --name '^RESET$' | head -1)
[ -n "$question" ] || verdict FAIL "no question after a double-click on Reset with the disk full"
# OK: the reset that cannot back up must say so.
xdotool windowfocus --sync "$question" key Left Return
sleep 3
told=$(xdotool search --onlyvisible --name "^RESET$" | head -1)
[ -n "$SHOTS" ] && xwd -root -display "$display" -out "$SHOTS/reset-told.xwd"
state=$( ( md5sum data/*.dat; ls data | grep -v gp_zeva.lock ) )
kill -0 "$program" 2> /dev/null || verdict FAIL "the program ended: $(cat "$SCRATCH/program.log")"
[ "$state" = "$(cat "$SCRATCH/before")" ] || verdict FAIL "the data folder changed: $(diff <(echo "$state") "$SCRATCH/before")"
[ -n "$told" ] && [ "$told" != "$question" ] || verdict FAIL "the reset that could not back up said nothing"
verdict OK "asked, told that the reset cannot back up, nothing lost"
