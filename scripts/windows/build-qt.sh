#!/usr/bin/env bash
# Builds Qt 6.4.2 (the modules the program uses) and libqrencode for 64-bit
# Windows from Debian's source packages, into $GPZ_WIN_CACHE/prefix.
# Each piece is built once: a stamp file marks it done, and a later run skips it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
cache="${GPZ_WIN_CACHE:-$HOME/.cache/gp-zeva/win}"
prefix="$cache/prefix"
src="$cache/src"
jobs="${GPZ_WIN_JOBS:-$(( $(nproc) + 1 ))}"
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
qt_version=6.4.2
mkdir -p "$prefix" "$src" "$cache/stamps"

host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake

# Fetches a Debian source package once; prints its unpacked folder.
fetch() {
    local pkg="$1" dir
    dir=$(ls -d "$src/$pkg"-*/ 2>/dev/null | head -n1 || true)
    if [ -z "$dir" ]; then
        if ! (cd "$src" && apt-get source -qq "$pkg" >/dev/null); then
            echo "Debian's source package $pkg cannot be fetched from this machine's archive" >&2
            return 1
        fi
        dir=$(ls -d "$src/$pkg"-*/ | head -n1)
    fi
    echo "${dir%/}"
}

# The build time counts every run that built something, also one that was
# interrupted and taken up again.
started=$(date +%s)
built_any=0
spent_before=$(cat "$cache/stamps/partial-seconds" 2>/dev/null || echo 0)
note_time() {
    [ "$built_any" = 1 ] && echo $(( spent_before + $(date +%s) - started )) > "$cache/stamps/partial-seconds"
    return 0
}
trap note_time EXIT

# qtbase: Core, Gui, Widgets, PrintSupport, Network, Test and the Windows
# platform plugin; third-party code from Qt's own copies, nothing of the host.
if [ ! -e "$cache/stamps/qtbase" ]; then
    built_any=1
    qtbase=$(fetch qt6-base) || exit 1
    # Debian's source leaves out Wacom's wintab.h (its licence forbids changes),
    # so the Windows platform plugin is built without its tablet support; a pen
    # still works as a mouse.
    sed -i 's/^#if QT_CONFIG(tabletevent)$/#if defined(QT_WINTAB_AVAILABLE)/' \
        "$qtbase"/src/plugins/platforms/windows/qwindowscontext.cpp \
        "$qtbase"/src/plugins/platforms/windows/qwindowspointerhandler.cpp \
        "$qtbase"/src/plugins/platforms/windows/qwindowspointerhandler.h
    sed -i 's/^qt_internal_extend_target(QWindowsIntegrationPlugin CONDITION QT_FEATURE_tabletevent$/qt_internal_extend_target(QWindowsIntegrationPlugin CONDITION QT_WINTAB_AVAILABLE/' \
        "$qtbase"/src/plugins/platforms/windows/CMakeLists.txt
    # The Direct2D variant of that plugin (built from the same sources) is
    # not used by the program: left out.
    sed -i 's/^if(QT_FEATURE_direct2d1_1 AND QT_FEATURE_directwrite)$/if(FALSE)/' \
        "$qtbase"/src/plugins/platforms/CMakeLists.txt
    cmake -S "$qtbase" -B "$cache/build/qtbase" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
        -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
        -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dbus=OFF \
        -DFEATURE_vulkan=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
        -DFEATURE_ssl=OFF -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF \
        -DFEATURE_icu=OFF -DFEATURE_freetype=OFF -DFEATURE_fontconfig=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
        -DFEATURE_networklistmanager=OFF \
        -DFEATURE_zstd=OFF -DFEATURE_brotli=OFF -DFEATURE_pkg_config=OFF \
        -DFEATURE_androiddeployqt=OFF -DFEATURE_system_libb2=OFF
    cmake --build "$cache/build/qtbase" -j "$jobs"
    cmake --install "$cache/build/qtbase"
    touch "$cache/stamps/qtbase"
fi

# The offscreen platform plugin (tests, --export), which qtbase builds only
# with FreeType: built on its own, on Windows' GDI fonts.
if [ ! -e "$cache/stamps/qoffscreen" ]; then
    built_any=1
    qtbase=$(fetch qt6-base) || exit 1
    offscreen="$cache/build/qoffscreen-src"
    rm -rf "$offscreen" "$cache/build/qoffscreen"
    cp -r "$qtbase/src/plugins/platforms/offscreen" "$offscreen"
    sed -i -e 's|<QtGui/private/qfreetypefontdatabase_p.h>|<QtGui/private/qwindowsfontdatabase_p.h>|' \
           -e 's|new QFreeTypeFontDatabase()|new QWindowsFontDatabase()|' \
        "$offscreen/qoffscreenintegration.cpp"
    grep -q 'new QWindowsFontDatabase()' "$offscreen/qoffscreenintegration.cpp"
    "$prefix/bin/qt-cmake" -S "$here/offscreen" -B "$cache/build/qoffscreen" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DOFFSCREEN_SOURCES="$offscreen" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"
    cmake --build "$cache/build/qoffscreen" -j "$jobs"
    cmake --install "$cache/build/qoffscreen"
    touch "$cache/stamps/qoffscreen"
fi

# Qt's other modules, each built against the qtbase above: Qt Svg for the
# artwork, and what the phone page needs, where Debian's archive has their
# sources (GPZ_WIN_MODULES; the program is built without those missing).
for module in ${GPZ_WIN_MODULES-qt6-svg} ${GPZ_WIN_EXTRA_MODULES:-}; do
    [ -e "$cache/stamps/$module" ] && continue
    if ! dir=$(fetch "$module"); then
        echo "Qt for Windows without $module: the program is built without what needs it" >&2
        continue
    fi
    built_any=1
    rm -rf "$cache/build/$module"
    "$prefix/bin/qt-cmake" -S "$dir" -B "$cache/build/$module" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    cmake --build "$cache/build/$module" -j "$jobs"
    cmake --install "$cache/build/$module"
    touch "$cache/stamps/$module"
done

# libqrencode, a DLL of its own (LGPL), with its pkg-config file.
if [ -n "${GPZ_WIN_QRENCODE-1}" ] && [ ! -e "$cache/stamps/qrencode" ]; then
    if dir=$(fetch qrencode); then
    built_any=1
    rm -rf "$cache/build/qrencode"
    cmake -S "$dir" -B "$cache/build/qrencode" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
        -DWITH_TOOLS=NO -DWITH_TESTS=NO
    cmake --build "$cache/build/qrencode" -j "$jobs"
    cmake --install "$cache/build/qrencode"
    touch "$cache/stamps/qrencode"
    else
        echo "no libqrencode for Windows: the program is built without the phone page" >&2
    fi
fi

if [ "$built_any" = 1 ]; then
    secs=$(( spent_before + $(date +%s) - started ))
    trap - EXIT
    rm -f "$cache/stamps/partial-seconds"
    printf 'Qt %s for Windows built in %d min %02d s\n' "$qt_version" $((secs / 60)) $((secs % 60))
    echo "$secs" > "$cache/stamps/build-seconds"
else
    echo "Qt $qt_version for Windows: reusing $prefix"
fi
