#!/usr/bin/env bash
# The installer under Wine: a silent install (/S) into Program Files with its
# Start-menu entry and its entry in the list of installed programs; the
# installed program's first start, which offers a new race in Documents and
# shows the main screen; a silent uninstall that removes the program and
# leaves every race folder in Documents as it was.
# Usage: check-installer.sh OUT VERSION
set -euo pipefail
out="$(cd "$1" && pwd)" version="$2"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
. "$repo/scripts/windows/wine-env.sh"
. "$repo/scripts/windows/wine-x.sh"
drive_c="$WINEPREFIX/drive_c"
installed="$drive_c/Program Files/Grand Prix ZEVA"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Grand Prix ZEVA.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\GrandPrixZEVA'
documents=$(ls -d "$drive_c"/users/*/Documents | grep -v '/Public/' | head -n1)
wineserver_wait() { "$(dirname "$wine_bin")/wineserver" -w; }
tree_sums() { (cd "$documents" && find . -type f -print0 | sort -z | xargs -0r md5sum); }

# No configuration anywhere: the first start of a new installation.
rm -f "$drive_c/gp_zeva.dat" "$WINEPREFIX"/drive_c/users/*/AppData/Local/gp_zeva/gp_zeva.dat
rm -rf "$documents/Grand Prix ZEVA" "$documents/Závod loni"
# A race folder of an earlier season, to be left alone.
mkdir -p "$documents/Závod loni"
cp -r "$repo/demo/." "$documents/Závod loni/"

win "$out/gp-zeva-$version-setup.exe" /S && ok "silent install ended with 0" || bad "silent install failed"
wineserver_wait
check "installed into Program Files" [ -e "$installed/gp_zeva.exe" ]
check "installed: the Windows platform plugin" [ -e "$installed/platforms/qwindows.dll" ]
check "installed: images" [ -e "$installed/images/konecne.jpg" ]
check "Start-menu entry \"Grand Prix ZEVA\"" [ -e "$shortcut" ]
check "listed among installed programs" bash -c "'$wine_bin' reg query '$key' /v DisplayName 2>/dev/null | grep -q 'Grand Prix ZEVA'"

# The installed program, started as its shortcut starts it (in its folder).
(cd "$installed" && exec "${wine_env[@]}" "$wine_bin" gp_zeva.exe >>"$out/check-installer.log" 2>&1) &
pid=$!
pids+=("$pid")
offer=$(window_of "$pid" '^Grand Prix ZEVA$' 120 || true)
if [ -n "$offer" ] && [ "$(size_of "$offer")" != 517x221 ]; then
    settle "$offer"
    shot "$offer" installed-offer
    ok "first start offers a new race"
    focus "$offer"
    keys shift+Tab space      # OK (Storno is the default)
else
    bad "first start offered no new race"
fi
main=""
for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --pid "$pid" --name '^Grand Prix ZEVA$' 2>/dev/null); do
        [ "$(size_of "$w")" = 517x221 ] && main=$w
    done
    [ -n "$main" ] && break
    sleep 0.3
done
if [ -n "$main" ]; then
    settle "$main"
    shot "$main" installed-main
    ok "the installed program shows its main screen"
else
    bad "the installed program shows no main screen"
fi
check "the new race in Documents\\Grand Prix ZEVA" [ -e "$documents/Grand Prix ZEVA/gp_zeva.dat" ]
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
wine_stop

before=$(tree_sums)
win 'C:\Program Files\Grand Prix ZEVA\uninstall.exe' /S && ok "silent uninstall ended with 0" || bad "silent uninstall failed"
wineserver_wait
check "uninstall removed the program" [ ! -e "$installed" ]
check "uninstall removed the Start-menu entry" [ ! -e "$shortcut" ]
check "uninstall removed the entry among installed programs" bash -c "! '$wine_bin' reg query '$key' >/dev/null 2>&1"
check "race folders in Documents untouched" [ "$before" = "$(tree_sums)" ]
check "race folders in Documents still there" [ -e "$documents/Grand Prix ZEVA/gp_zeva.dat" ] 

if [ "$failures" -gt 0 ]; then
    echo "the installer under Wine: $failures check(s) failed"
    exit 1
fi
echo "the installer under Wine: every check passed"
