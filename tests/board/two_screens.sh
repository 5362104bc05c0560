#!/bin/sh
# Runs a test program on two screens side by side: one 3840x1080 Xvfb screen
# split into two RandR monitors of 1920x1080, which Qt's xcb platform takes
# for two screens. Xvfb runs on a free display and is always stopped.
set -u
test_program="$1"
shift

fifo_dir=$(mktemp -d)
trap 'rm -rf "$fifo_dir"' EXIT
display_file="$fifo_dir/display"

Xvfb -displayfd 3 -screen 0 3840x1080x24 -nolisten tcp -noreset 3>"$display_file" 2>"$fifo_dir/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$fifo_dir"' EXIT INT TERM

# Xvfb writes its display number once it accepts clients.
tries=0
while [ ! -s "$display_file" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$fifo_dir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$display_file")"
export DISPLAY

xrandr --setmonitor BOARD-LEFT 1920/508x1080/286+0+0 screen >/dev/null || exit 1
xrandr --setmonitor BOARD-RIGHT 1920/508x1080/286+1920+0 none >/dev/null || exit 1

QT_QPA_PLATFORM=xcb "$test_program" "$@"
