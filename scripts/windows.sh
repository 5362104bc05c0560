#!/usr/bin/env bash
# The Windows program, made and tested on this Debian machine (as root):
#   build-win/gp-zeva-VERSION-win64.zip   the portable program
#   build-win/gp-zeva-VERSION-setup.exe   its installer
# Installs what it needs (apt-get), takes Qt for Windows ready-made from
# ../shared/windows-qt/ or builds it once from Debian's sources, with
# libqrencode, into ~/.cache/gp-zeva/win (scripts/windows/build-qt.sh), builds
# the program and its tests with the same CMake project
# (cmake/mingw-w64-x86_64.cmake), packs them, then runs under Wine the core's
# tests, the program, the rest of the tests and the installer.
#   --no-tests   build and pack only
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
run_tests=1
[ "${1:-}" = "--no-tests" ] && run_tests=0
out="$repo/build-win"
# Each step's time, listed at the end (also after a failure).
step_name="" step_start=$(date +%s) run_start=$(date +%s)
times=()
minutes() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }
end_step() {
    [ -n "$step_name" ] && times+=("$(printf '%-44s %s' "$step_name" "$(minutes $(($(date +%s) - step_start)))")")
    step_name=""
}
step() {
    end_step
    step_name="$*" step_start=$(date +%s)
    printf '\n== %s (%s)\n' "$*" "$(date +%H:%M:%S)"
}
finish() {
    local status=$?
    end_step
    printf '\n== times of this run\n'
    printf '  %s\n' "${times[@]}" "$(printf '%-44s %s' "whole run" "$(minutes $(($(date +%s) - run_start)))")"
    if [ "$(type -t wine_stop)" = function ]; then wine_stop; fi
    exit "$status"
}
trap finish EXIT
trap 'exit 143' TERM INT
# GPZ_WIN_DEADLINE (seconds since 1970), set by .ci/run: a check under Wine
# that would end after it is left out, said so, in the order below (the core
# tests and the program first).
fits() {  # MINUTES WHAT
    [ -n "${GPZ_WIN_DEADLINE:-}" ] || return 0
    local left=$((GPZ_WIN_DEADLINE - $(date +%s)))
    [ $(($1 * 60)) -le "$left" ] && return 0
    echo "== LEFT OUT for CI's time: $2 (takes about $1 min here, $((left / 60)) min left)"
    left_out+=("$2")
    return 1
}
left_out=()

# --- Debian packages ---------------------------------------------------------
step "Debian packages"
export DEBIAN_FRONTEND=noninteractive
apt_get() { apt-get -o DPkg::Lock::Timeout=600 "$@"; }
# Qt's and libqrencode's sources come from deb-src lines of the same archive.
has_sources() { apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:'; }
if ! has_sources; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed -i 's/^Types: deb$/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources
    fi
    if [ -f /etc/apt/sources.list ]; then
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | while read -r line; do
            grep -qxF "$line" /etc/apt/sources.list || echo "$line" >> /etc/apt/sources.list
        done
    fi
    apt_get update -qq
    has_sources || { echo "no deb-src line could be added for Qt's sources" >&2; exit 1; }
fi
# The host build's packages (Qt for the picture renderer, Xvfb), then the
# cross compiler, Wine, NSIS and what drives and photographs the program.
bash scripts/setup.sh --deps-only
packages=(g++-mingw-w64-x86-64-posix wine64 nsis zip unzip dpkg-dev ninja-build cmake ccache
          xvfb xauth xdotool x11-apps netpbm locales)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Wine runs the programs as on a Czech Windows (code page 1250), which it takes
# from the host's cs_CZ.UTF-8 locale: made once when it is missing.
if ! locale -a 2>/dev/null | grep -qix 'cs_CZ.utf8'; then
    localedef -i cs_CZ -f UTF-8 cs_CZ.UTF-8
fi

# --- Qt for Windows (once) ---------------------------------------------------
step "Qt 6.4.2 for Windows"
export GPZ_WIN_CACHE="${GPZ_WIN_CACHE:-$HOME/.cache/gp-zeva/win}"
export GPZ_WIN_JOBS="${GPZ_WIN_JOBS:-$(nproc)}"
# Qt ready-made by this same build-qt.sh (beside the checkout, with its
# SHA-256) saves building it: unpacked into the cache when the cache has no
# qtbase yet. Qt's CMake files find their prefix from where they lie, so the
# cache may be anywhere.
ready_made="${GPZ_WIN_QT_READY:-$repo/../shared/windows-qt}/qt-6.4.2-qtbase-x86_64-w64-mingw32.tar.xz"
if [ ! -e "$GPZ_WIN_CACHE/stamps/qtbase" ] && [ -f "$ready_made" ]; then
    if (cd "$(dirname "$ready_made")" && sha256sum --quiet --strict -c "$(basename "$ready_made").sha256"); then
        echo "unpacking the ready-made $(basename "$ready_made") into $GPZ_WIN_CACHE"
        mkdir -p "$GPZ_WIN_CACHE"
        tar -C "$GPZ_WIN_CACHE" -xJf "$ready_made"
        [ -e "$GPZ_WIN_CACHE/stamps/qtbase" ] && [ -e "$GPZ_WIN_CACHE/prefix/lib/cmake/Qt6/Qt6Config.cmake" ] ||
            { echo "$ready_made holds no qtbase of build-qt.sh" >&2; exit 1; }
    else
        echo "$ready_made does not match its SHA-256: Qt is built here instead" >&2
    fi
fi
bash scripts/windows/build-qt.sh
prefix="$GPZ_WIN_CACHE/prefix"
# Boost's headers (Beast, for the phone page's requests) for the cross build:
# a folder holding only boost/, never the host's /usr/include, whose C library
# headers would shadow MinGW's.
boost_dir="$GPZ_WIN_CACHE/boost-include"
if [ -d /usr/include/boost ]; then
    mkdir -p "$boost_dir"
    ln -sfn /usr/include/boost "$boost_dir/boost"
fi
# The phone page needs Qt Network and Boost's headers (Beast reads its
# requests); the QR code, libqrencode.
want_web=OFF
[ -e "$boost_dir/boost/beast/http/parser.hpp" ] && want_web=ON
want_qr=OFF
[ -e "$prefix/lib/pkgconfig/libqrencode.pc" ] && want_qr=ON
want_svg=OFF
[ -e "$prefix/lib/cmake/Qt6Svg" ] && want_svg=ON

# --- The program and its tests -----------------------------------------------
export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$repo" CCACHE_NOHASHDIR=1
step "picture renderer for this machine (build-win/host)"
cmake -S . -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$out/host" --target gpz_make_images -j "$GPZ_WIN_JOBS"

step "gp_zeva.exe and the tests (build-win)"
# -O1 without debug information:
# this build is what every change waits for, and the program needs no more.
PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" cmake -S . -B "$out" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DGPZ_WIN_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DGPZ_HOST_MAKE_IMAGES="$out/host/gpz_make_images" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/scripts/windows/wine-run.sh" \
    -DGPZ_WITH_SVG=$want_svg -DGPZ_WITH_WEB=$want_web -DGPZ_WITH_QR=$want_qr -DGPZ_WITH_VOICE=ON \
    -DGPZ_BOOST_INCLUDE_DIR="$boost_dir" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
    -DGPZ_BENCH=ON >/dev/null
. scripts/windows/features.sh
read_features "$out"
echo "Windows build: Qt Svg $with_svg, phone page $with_web, QR code $with_qr, voice $with_voice"
# The program first, so that the packs are made while the tests build.
cmake --build "$out" -j "$GPZ_WIN_JOBS" --target gp_zeva
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")

# --- Packs -------------------------------------------------------------------
step "portable zip"
bash scripts/windows/pack-zip.sh "$out" "$prefix" "$version"
step "installer"
bash scripts/windows/pack-installer.sh "$out" "$version"
step "the tests and the benchmark's floor"
cmake --build "$out" -j "$GPZ_WIN_JOBS"

if [ "$run_tests" = 0 ]; then
    ls -l "$out/gp-zeva-$version-win64.zip" "$out/gp-zeva-$version-setup.exe"
    exit 0
fi

# --- Under Wine --------------------------------------------------------------
. scripts/windows/wine-env.sh
wine_prefix_ready
failed=0
# Not in the Windows build: tst_install (the installed layout on Linux and the
# Debian package, made with dpkg and checked with Linux desktop tools) and
# tst_boardscreens (two X11 screens made with Xvfb and RandR).
echo "Linux only, not built for Windows: tst_install (Debian package and Linux desktop files), tst_boardscreens (two X11 monitors on Xvfb/RandR)"
# Under Wine a process takes most of a second to start, seconds while the
# other tests run: the crash test kills its writer 100 times here instead of
# 1000, well within a test's 600 s.
echo "tst_crashsafety under Wine: 100 kills of the writer (1000 on Linux)"
suite() {  # ctest's arguments: which tests
    # The tests meet a Windows without a configuration: the checks of the
    # program and the installer leave c:\gp_zeva.dat and one in the user's folder.
    rm -f "$WINEPREFIX/drive_c/gp_zeva.dat" "$WINEPREFIX"/drive_c/users/*/AppData/Local/gp_zeva/gp_zeva.dat
    wine_warm_up
    # A test that fails is run once more before it fails the stage: a
    # process start under Wine now and then fails in a busy moment (seen
    # with tst_crashsafety and tst_czechcount), which says nothing of the
    # program. ctest's output keeps the first failure, and a test that
    # passed only the second time is named at the end, to be looked at.
    local log="$out/ctest-under-wine.log" status=0
    GPZ_CRASH_KILLS=100 xvfb-run -a -s "-screen 0 1280x1024x24" \
        ctest --test-dir "$out" --output-on-failure -j "$GPZ_WIN_JOBS" --timeout 900 --repeat until-pass:2 "$@" \
        2>&1 | tee "$log" || status=$?
    passed_on_retry "$log"
    return "$status"
}
# The tests of a ctest output that failed and then passed when run again.
passed_on_retry() {  # LOG
    awk 'match($0, /Test +#[0-9]+: [^ ]+/) {
             name = substr($0, RSTART, RLENGTH); sub(/.*: /, "", name)
             if ($0 ~ /\*\*\*/) failed[name] = 1
             else if ($0 ~ / Passed / && (name in failed)) print "PASSED ON RETRY: " name " (its first failure is above)"
         }' "$1"
}
# One check under Wine, left out when it would not end in CI's time; a check
# that fails marks the run failed and the next one still runs.
check() {  # MINUTES NAME COMMAND...
    local minutes=$1 name=$2
    shift 2
    fits "$minutes" "$name" || return 0
    step "$name"
    "$@" || failed=1
    wine_stop
}
check 3 "the core tests under Wine" suite -L core
check 4 "the program from the zip under Wine" bash scripts/windows/check-program.sh "$out" "$version"
check 10 "the other tests under Wine" suite -LE core
check 4 "the installer under Wine" bash scripts/windows/check-installer.sh "$out" "$version"

if [ "$failed" = 1 ]; then
    echo "Windows checks FAILED" >&2
    exit 1
fi
if ((${#left_out[@]})); then
    echo "Windows build ready; left out for CI's time: $(printf '%s; ' "${left_out[@]}")"
else
    echo "Windows build ready: $out/gp-zeva-$version-win64.zip, $out/gp-zeva-$version-setup.exe"
fi
