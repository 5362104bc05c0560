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

# Downloads a Debian source package's upstream tarball once; prints its
# file. Only the .orig tarball is needed: where Debian's small diff is not to
# be had, `apt-get source` fails after the tarball has arrived.
orig_tarball() {
    local pkg="$1" file
    file=$(ls "$src/$pkg"_*.orig.tar.* 2>/dev/null | head -n1 || true)
    if [ -z "$file" ]; then
        (cd "$src" && apt-get source -qq --download-only "$pkg" >/dev/null 2>&1) || true
        file=$(ls "$src/$pkg"_*.orig.tar.* 2>/dev/null | head -n1 || true)
    fi
    if [ -z "$file" ]; then
        echo "Debian's source package $pkg cannot be fetched from this machine's archive" >&2
        return 1
    fi
    echo "$file"
}
# Unpacks a source package's upstream tarball once; prints its folder.
fetch() {
    local pkg="$1" dir tarball top
    dir=$(ls -d "$src/$pkg"-*/ 2>/dev/null | head -n1 || true)
    if [ -z "$dir" ]; then
        tarball=$(orig_tarball "$pkg") || return 1
        top=$(tar -tf "$tarball" 2>/dev/null | head -n1 || true)
        top="${top%%/*}"
        rm -rf "${src:?}/$top.unpacking" && mkdir "$src/$top.unpacking"
        tar -C "$src/$top.unpacking" -xf "$tarball"
        dir="$src/$pkg-${top#*-}"
        rm -rf "$dir" && mv "$src/$top.unpacking/$top" "$dir" && rmdir "$src/$top.unpacking"
    fi
    echo "${dir%/}"
}

# Replaces a text in a source file of Qt and checks that it did: a source that
# has moved on stops the build here, not somewhere far from the cause.
# A file edited before (a run taken up again) counts as done.
replace_in() {
    local file="$1" old="$2" new="$3" count
    count=$(OLD="$old" NEW="$new" awk '
        BEGIN { old = ENVIRON["OLD"]; new = ENVIRON["NEW"]; n = 0 }
        { out = ""; line = $0
          while ((i = index(line, old)) > 0) { out = out substr(line, 1, i - 1) new; line = substr(line, i + length(old)); n++ }
          print out line > (FILENAME ".edited") }
        END { print n }' "$file")
    if [ "$count" -gt 0 ]; then
        mv "$file.edited" "$file"
    else
        rm -f "$file.edited"
        grep -qF -- "$new" "$file" || { echo "build-qt.sh: \"$old\" not found in $file: Qt's sources differ from what this script edits" >&2; exit 1; }
    fi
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
    for f in qwindowscontext.cpp qwindowspointerhandler.cpp qwindowspointerhandler.h; do
        replace_in "$qtbase/src/plugins/platforms/windows/$f" \
            '#if QT_CONFIG(tabletevent)' '#if defined(QT_WINTAB_AVAILABLE)'
    done
    replace_in "$qtbase/src/plugins/platforms/windows/CMakeLists.txt" \
        'qt_internal_extend_target(QWindowsIntegrationPlugin CONDITION QT_FEATURE_tabletevent' \
        'qt_internal_extend_target(QWindowsIntegrationPlugin CONDITION QT_WINTAB_AVAILABLE'
    # The Direct2D variant of that plugin (built from the same sources) is
    # not used by the program: left out.
    replace_in "$qtbase/src/plugins/platforms/CMakeLists.txt" \
        'if(QT_FEATURE_direct2d1_1 AND QT_FEATURE_directwrite)' 'if(FALSE)'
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
    replace_in "$offscreen/qoffscreenintegration.cpp" \
        '<QtGui/private/qfreetypefontdatabase_p.h>' '<QtGui/private/qwindowsfontdatabase_p.h>'
    replace_in "$offscreen/qoffscreenintegration.cpp" 'new QFreeTypeFontDatabase()' 'new QWindowsFontDatabase()'
    "$prefix/bin/qt-cmake" -S "$here/offscreen" -B "$cache/build/qoffscreen" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DOFFSCREEN_SOURCES="$offscreen" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"
    cmake --build "$cache/build/qoffscreen" -j "$jobs"
    cmake --install "$cache/build/qoffscreen"
    touch "$cache/stamps/qoffscreen"
fi

# Qt's licence (the LGPL, and the GPL it builds on), shipped beside its DLLs:
# from Qt's sources, also when Qt came ready-made without them.
licences="$cache/licences"
if [ ! -s "$licences/Qt-LGPL-3.0-only.txt" ] || [ ! -s "$licences/Qt-GPL-3.0-only.txt" ]; then
    mkdir -p "$licences"
    qtbase=$(ls -d "$src"/qt6-base-*/ 2>/dev/null | head -n1 || true)
    if [ -n "$qtbase" ]; then
        cp "$qtbase/LICENSES/LGPL-3.0-only.txt" "$licences/Qt-LGPL-3.0-only.txt"
        cp "$qtbase/LICENSES/GPL-3.0-only.txt" "$licences/Qt-GPL-3.0-only.txt"
    else
        tarball=$(orig_tarball qt6-base) || exit 1
        tar -C "$licences" -xf "$tarball" --wildcards --strip-components=2 \
            '*/LICENSES/LGPL-3.0-only.txt' '*/LICENSES/GPL-3.0-only.txt'
        mv "$licences/LGPL-3.0-only.txt" "$licences/Qt-LGPL-3.0-only.txt"
        mv "$licences/GPL-3.0-only.txt" "$licences/Qt-GPL-3.0-only.txt"
    fi
fi

# Qt's other modules, each built against the qtbase above, where Debian's
# archive has their sources (GPZ_WIN_MODULES; none by default: Qt Svg is
# not to be had here, and the program is built without what needs it).
for module in ${GPZ_WIN_MODULES:-} ${GPZ_WIN_EXTRA_MODULES:-}; do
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

# libqrencode (the QR code), a DLL of its own under the LGPL, from its
# upstream tarball, with its pkg-config file and its licence.
if [ ! -e "$cache/stamps/qrencode" ]; then
    built_any=1
    dir=$(fetch qrencode) || exit 1
    rm -rf "$cache/build/qrencode"
    cmake -S "$dir" -B "$cache/build/qrencode" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
        -DWITH_TOOLS=NO -DWITH_TESTS=NO >/dev/null
    cmake --build "$cache/build/qrencode" -j "$jobs"
    cmake --install "$cache/build/qrencode" >/dev/null
    # Its CMake installs the DLL beside its import library; Windows looks
    # for it beside the programs, in bin/ as Qt's.
    mv "$prefix"/lib/libqrencode*.dll "$prefix/bin/" 2>/dev/null || true
    [ -e "$prefix/lib/pkgconfig/libqrencode.pc" ] && ls "$prefix"/bin/libqrencode*.dll >/dev/null ||
        { echo "libqrencode built no DLL and no pkg-config file" >&2; exit 1; }
    mkdir -p "$licences"
    cp "$dir/COPYING" "$licences/libqrencode-COPYING.txt"
    touch "$cache/stamps/qrencode"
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
