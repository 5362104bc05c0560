#!/usr/bin/env bash
# Runs one Windows program under Wine with the project's Wine prefix and DLL
# folders: CTest's emulator for the Windows build's tests.
# Wine hands no QT_* variable of the host to a Windows program (so that the
# host's Qt settings do not leak into Windows programs): those set here, the
# tests' QT_QPA_PLATFORM=offscreen among them, are set again by cmd.exe in
# front of the program. A test's log is written to a file and printed from
# there: what a Windows console program writes to its standard output does not
# reach a pipe through Wine. The command line goes through cmd.exe unquoted:
# paths and arguments without spaces only (the build folder and test names).
repo="$(cd "$(dirname "$0")/../.." && pwd)"
. "$repo/scripts/windows/wine-env.sh"
program="$1"
shift
args=("$@")
log=""
case "$(basename "$program")" in
    tst_*.exe)
        log=$(mktemp /tmp/gpz-test-XXXXXX.txt)
        args+=(-o "$(winpath "$log"),txt")
        ;;
esac
line=""
while IFS= read -r -d '' var; do
    [[ "$var" == QT_* ]] && line+="set $var&& "
done < <(env -0)
case "$program" in
    /*) line+="$(winpath "$program")" ;;
    *) line+="${program//\//\\}" ;;
esac
for a in "${args[@]}"; do line+=" $a"; done
"${wine_env[@]}" "$wine_bin" cmd /c "$line"
status=$?
if [ -n "$log" ]; then
    cat "$log"
    rm -f "$log"
fi
exit "$status"
