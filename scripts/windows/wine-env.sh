# Sourced by the Windows scripts: a private Wine prefix under build-win/, the
# folders Windows programs built here find their DLLs in, and `win` to run one.
# Expects $repo (the checkout).
: "${GPZ_WIN_CACHE:=$HOME/.cache/gp-zeva/win}"
export GPZ_WIN_PREFIX="${GPZ_WIN_PREFIX:-$GPZ_WIN_CACHE/prefix}"
export WINEPREFIX="${GPZ_WINEPREFIX:-$repo/build-win/wine}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko download prompts, no menu entries on the host.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
wine_bin=/usr/lib/wine/wine64
command -v wine64 >/dev/null 2>&1 && wine_bin=$(command -v wine64)
. "$repo/scripts/windows/runtime-dirs.sh"
# WINEPATH takes Windows paths; Z: is the host's root.
winpath() { printf 'Z:%s' "${1//\//\\}"; }
WINEPATH="$(winpath "$GPZ_WIN_PREFIX/bin")"
for d in "${mingw_runtime_dirs[@]}"; do WINEPATH+=";$(winpath "$d")"; done
export WINEPATH
# As on a Czech Windows: Wine takes the code page of a program's 8-bit text
# (Windows-1250) from the locale it is started in.
wine_env=(env LC_ALL=cs_CZ.UTF-8 LANG=cs_CZ.UTF-8)
win() { "${wine_env[@]}" "$wine_bin" "$@"; }
# Creates the prefix once (a few seconds); later calls find it made.
wine_prefix_ready() {
    if [ ! -e "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        "${wine_env[@]}" "$wine_bin" wineboot --init >/dev/null 2>&1 || true
        # Windows' Arial, which the screens ask for, is Liberation Sans here
        # (the same widths), as on Linux.
        "${wine_env[@]}" "$wine_bin" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f \
            >/dev/null 2>&1 || true
        "$(dirname "$wine_bin")/wineserver" -w || true
    fi
    # Wine links Documents and the like to the host's home: folders of the
    # prefix's own instead, so that nothing is written outside it.
    local link
    for link in "$WINEPREFIX"/drive_c/users/*/{Desktop,Documents,Downloads,Music,Pictures,Videos}; do
        if [ -L "$link" ]; then
            rm "$link"
            mkdir -p "$link"
        fi
    done
}
# Wine's server up and the prefix settled before the tests start programs
# of their own in parallel: a first start in a busy moment can fail.
# The server kept running until wine_stop.
wine_warm_up() {
    "$(dirname "$wine_bin")/wineserver" -p 2>/dev/null || true
    "${wine_env[@]}" "$wine_bin" cmd /c exit >/dev/null 2>&1 || true
}
wine_stop() { "$(dirname "$wine_bin")/wineserver" -k 2>/dev/null || true; }
