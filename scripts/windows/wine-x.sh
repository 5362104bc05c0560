# Sourced by the checks under Wine: an Xvfb display of their own (stopped at
# the end with every program started through pids, and Wine), the windows of
# a Wine process found by title, clicks at designed pixels, screenshots.
# Expects wine-env.sh sourced and $out (the Windows build folder) set.
wine_prefix_ready
shots="$out/screenshots"
mkdir -p "$shots"
failures=0
ok() { echo "  ok   $*"; }
bad() { echo "  FAIL $*"; failures=$((failures + 1)); }
check() { local what="$1"; shift; if "$@"; then ok "$what"; else bad "$what"; fi; }

# --- The X server and the programs started here, stopped at the end ----------
pids=()
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display"
cleanup() {
    local p
    for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
    wine_stop
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.2; done

# --- Helpers -----------------------------------------------------------------
# The newest visible window of a process whose title matches; waits for it.
# Wine marks its windows with the process id (_NET_WM_PID); a window of that
# title found without it is taken at the end, with a note, unless the fourth
# argument is "strict".
window_of() {
    local pid="$1" name="$2" seconds="${3:-60}" strict="${4:-}" wid any="" i
    for ((i = 0; i < seconds * 5; i++)); do
        wid=$(xdotool search --onlyvisible --pid "$pid" --name "$name" 2>/dev/null | tail -n1 || true)
        [ -n "$wid" ] && { echo "$wid"; return 0; }
        [ "$strict" = strict ] || any=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | tail -n1 || true)
        sleep 0.2
    done
    if [ -n "$any" ]; then
        echo "  (note: window \"$name\" found by its title alone)" >&2
        echo "$any"
        return 0
    fi
    return 1
}
# The window of a process whose title matches once it has its designed size
# (Wine maps a window before it takes its size; on a busy machine, seconds
# before).
window_sized() {
    local pid="$1" name="$2" size="$3" seconds="${4:-60}" w i
    for ((i = 0; i < seconds * 4; i++)); do
        for w in $(xdotool search --onlyvisible --pid "$pid" --name "$name" 2>/dev/null); do
            [ "$(size_of "$w")" = "$size" ] && { echo "$w"; return 0; }
        done
        sleep 0.25
    done
    return 1
}
# Gives a window the keyboard (there is no window manager on the display).
focus() { xdotool windowraise "$1" windowfocus "$1" 2>/dev/null || true; sleep 0.3; }
# Clicks at x,y of a window's client area (the designed pixels).
click_at() {
    local wid="$1" x="$2" y="$3" X=0 Y=0 WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null)"
    xdotool mousemove --sync $((X + x)) $((Y + y)) click 1
}
size_of() {
    local X Y WIDTH= HEIGHT= SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)"
    echo "${WIDTH}x${HEIGHT}"
}
# Raised first: without a window manager, xwd copies what is on the screen
# where the window is.
shot() {
    xdotool windowraise "$1" 2>/dev/null || true
    sleep 0.3
    xwd -silent -id "$1" 2>/dev/null | xwdtopnm 2>/dev/null | pnmtopng > "$shots/$2.png" ||
        echo "  (no screenshot $2: the window is gone)"
}
# Waits until a window looks the same for a second (an animation has ended).
settle() {
    local wid="$1" last="" now i
    for ((i = 0; i < 120; i++)); do
        now=$(xwd -silent -id "$wid" 2>/dev/null | md5sum) || return 0
        [ "$now" = "$last" ] && return 0
        last="$now"
        sleep 1
    done
}
keys() { xdotool key --delay 120 "$@"; }
