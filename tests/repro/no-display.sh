#!/bin/bash
# --export and --season with Qt's -platform xcb and no display end with the
# files written or a message and an exit code, not an abort.
. "$(dirname "$0")/common.sh"
make_day "$SCRATCH/den"
printf 'Sezóna\r\nden/gp_zeva.dat;Den\r\n' > "$SCRATCH/sezona.txt"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
fail=""
for mode in "--config $SCRATCH/den/gp_zeva.dat --export $SCRATCH/export" "--season $SCRATCH/sezona.txt"; do
    # shellcheck disable=SC2086
    "$GPZ" $mode -platform xcb > "$SCRATCH/out" 2>&1
    code=$?
    if [ $code -gt 1 ]; then
        fail+=" $mode: exit $code;"
    elif [ $code = 1 ] && ! [ -s "$SCRATCH/out" ]; then
        fail+=" $mode: exit 1 without a message;"
    fi
done
[ -z "$fail" ] && verdict OK "no abort without a display" || verdict FAIL "$fail"
