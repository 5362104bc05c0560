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
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 > /dev/null 2>&1 &
xvfb=$!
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
"$GPZ" --config gp_zeva.dat > "$SCRATCH/program.log" 2>&1 &
program=$!
# What the program says of the full disk at start (the day's results cannot
# be written) is read and confirmed, as the operator does; the main screen
# is the largest window of the program.
window=""
for attempt in $(seq 30); do
    sleep 1
    windows=$(xdotool search --onlyvisible --name '^Grand Prix ZEVA$')
    largest=""; area=0
    for w in $windows; do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ $((WIDTH * HEIGHT)) -gt $area ] && { area=$((WIDTH * HEIGHT)); largest=$w; }
    done
    for w in $windows; do
        [ "$w" = "$largest" ] && [ $area -gt 100000 ] && continue
        [ -n "$SHOWWINDOWS" ] && xwd -root -display "$display" -out /tmp/hardshots/start.xwd
        xdotool windowfocus --sync "$w" key Return
    done
    [ -n "$SHOWWINDOWS" ] && echo "attempt $attempt: $windows area $area"
    [ $area -gt 100000 ] && [ "$(echo "$windows" | wc -w)" = 1 ] && { window=$largest; break; }
done
[ -n "$window" ] || verdict FAIL "the program showed no main screen: $(cat "$SCRATCH/program.log")"
# The disk filled to its last byte while the program runs.
sleep 2
dd if=/dev/zero of="$disk/zaplneni" bs=4k > /dev/null 2>&1
dd if=/dev/zero of="$disk/zaplneni2" bs=1 > /dev/null 2>&1
sleep 1
sleep 1
[ -n "$SHOWWINDOWS" ] && xwd -root -display "$display" -out /tmp/hardshots/full.xwd
[ -n "$SHOWWINDOWS" ] && for w in $(xdotool search --onlyvisible --name "."); do echo "window: $(xdotool getwindowname $w) $(xdotool getwindowgeometry $w | tr "\n" " ")"; done
# "Reset": at 0, 3160 twips (0, 210 px) in the window, 33 x 9 px.
xdotool mousemove --window "$window" 12 214 click --repeat 2 --delay 80 1
question=$(timeout 10 xdotool search --sync --onlyvisible --name '^RESET$' | head -1)
[ -n "$question" ] || verdict FAIL "no question after a double-click on Reset with the disk full"
# OK: the reset that cannot back up must say so.
xdotool windowfocus --sync "$question" key Left Return
sleep 2
told=$(xdotool search --onlyvisible --name "^RESET$" | head -1)
[ -n "$SHOWWINDOWS" ] && xwd -root -display "$display" -out /tmp/hardshots/told.xwd
state=$( ( md5sum data/*.dat; ls data | grep -v gp_zeva.lock ) )
kill -0 "$program" 2> /dev/null || verdict FAIL "the program ended: $(cat "$SCRATCH/program.log")"
[ "$state" = "$(cat "$SCRATCH/before")" ] || verdict FAIL "the data folder changed: $(diff <(echo "$state") "$SCRATCH/before")"
[ -n "$told" ] || verdict FAIL "the reset that could not back up said nothing"
verdict OK "asked, told that the reset cannot back up, nothing lost"
