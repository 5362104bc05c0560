#!/usr/bin/env bash
# Packs the portable program: OUT/gp-zeva-VERSION-win64.zip, unpacked first
# into OUT/zip/. The DLLs are the ones the import tables of the program and of
# every shipped plugin name, followed through the DLLs themselves; an import
# that is neither shipped nor one of Windows' own stops the script.
# Usage: pack-zip.sh OUT QT_PREFIX VERSION
set -euo pipefail
out="$1" prefix="$2" version="$3"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
stage="$out/zip"
zipfile="$out/gp-zeva-$version-win64.zip"
objdump=x86_64-w64-mingw32-objdump
strip=x86_64-w64-mingw32-strip

# The plugins the program loads: the Windows platform, the offscreen one
# (--export writes without a window), the look of Windows' own controls, JPEG
# pictures (images/*.jpg) and, with Qt Svg, SVG pictures and icons.
. "$repo/scripts/windows/features.sh"
read_features "$out"
plugins=(platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll
         imageformats/qjpeg.dll)
if [ "$with_svg" = ON ]; then
    plugins+=(imageformats/qsvg.dll iconengines/qsvgicon.dll)
fi
# Where the DLLs come from: Qt and libqrencode, then MinGW's runtime.
. "$repo/scripts/windows/runtime-dirs.sh"
dll_dirs=("$prefix/bin" "${mingw_runtime_dirs[@]}")

# Windows' own DLLs (and its API sets), never shipped.
windows_dll() {
    case "${1,,}" in
        api-ms-win-*|ext-ms-win-*) return 0 ;;
        advapi32.dll|authz.dll|bcrypt.dll|comctl32.dll|comdlg32.dll|crypt32.dll|d2d1.dll|d3d11.dll|\
        d3d12.dll|d3d9.dll|dcomp.dll|dnsapi.dll|dwmapi.dll|dwrite.dll|dxgi.dll|gdi32.dll|gdiplus.dll|\
        imm32.dll|iphlpapi.dll|kernel32.dll|mpr.dll|msvcrt.dll|netapi32.dll|ntdll.dll|ole32.dll|\
        oleaut32.dll|rpcrt4.dll|secur32.dll|setupapi.dll|shcore.dll|shell32.dll|shlwapi.dll|\
        user32.dll|userenv.dll|uxtheme.dll|version.dll|winmm.dll|winspool.drv|ws2_32.dll|\
        wtsapi32.dll|wininet.dll|winhttp.dll|dbghelp.dll|opengl32.dll|normaliz.dll|ncrypt.dll)
            return 0 ;;
    esac
    return 1
}
find_dll() {
    local d
    for d in "${dll_dirs[@]}"; do
        [ -e "$d/$1" ] && { echo "$d/$1"; return 0; }
    done
    return 1
}
imports() { "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r'; }

rm -rf "$stage" "$zipfile"
mkdir -p "$stage"
cp "$out/gp_zeva.exe" "$stage/"
for p in "${plugins[@]}"; do
    [ -e "$prefix/plugins/$p" ] || { echo "missing plugin: $p" >&2; exit 1; }
    mkdir -p "$stage/$(dirname "$p")"
    cp "$prefix/plugins/$p" "$stage/$p"
done

# Follows the import tables from the program and the plugins.
declare -A shipped=()
queue=("$stage/gp_zeva.exe")
for p in "${plugins[@]}"; do queue+=("$stage/$p"); done
bad=0
while ((${#queue[@]})); do
    file="${queue[0]}"
    queue=("${queue[@]:1}")
    while read -r dll; do
        [ -n "$dll" ] || continue
        key="${dll,,}"
        [ -n "${shipped[$key]:-}" ] && continue
        windows_dll "$dll" && continue
        if ! from=$(find_dll "$dll"); then
            echo "$(basename "$file") imports $dll: neither shipped nor one of Windows' DLLs" >&2
            bad=1
            continue
        fi
        shipped[$key]=1
        cp "$from" "$stage/$dll"
        queue+=("$stage/$dll")
    done < <(imports "$file")
done
[ "$bad" = 0 ] || exit 1
"$strip" --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll

# Pictures, the demo race day, the licence and the Czech read-me.
cp -r "$out/images" "$stage/images"
cp -r "$repo/demo" "$stage/demo"
sed 's/\r*$/\r/' "$repo/LICENSE" > "$stage/LICENSE.txt"
# Qt's own licence beside the Qt DLLs (the LGPL and the GPL it adds to), and
# libqrencode's beside its DLL: kept by build-qt.sh from their sources.
licences="$(dirname "$prefix")/licences"
for l in Qt-LGPL-3.0-only Qt-GPL-3.0-only; do
    [ -s "$licences/$l.txt" ] || { echo "Qt's licence $licences/$l.txt is missing: run scripts/windows/build-qt.sh" >&2; exit 1; }
    sed 's/\r*$/\r/' "$licences/$l.txt" > "$stage/LICENSE-$l.txt"
done
if ls "$stage"/libqrencode*.dll >/dev/null 2>&1; then
    [ -s "$licences/libqrencode-COPYING.txt" ] ||
        { echo "libqrencode's licence $licences/libqrencode-COPYING.txt is missing" >&2; exit 1; }
    sed 's/\r*$/\r/' "$licences/libqrencode-COPYING.txt" > "$stage/LICENSE-libqrencode-LGPL-2.1.txt"
fi
# What this build has and has not, said in the read-me too.
missing=()
[ "$with_web" = ON ] || missing+=("stránku pro diváky na telefonech (--web)")
[ "$with_web" = ON ] && [ "$with_qr" = OFF ] && missing+=("QR kód adresy stránky na tabuli")
[ "$with_voice" = ON ] || missing+=("hlasová hlášení (F3, --voice)")
{
    printf '\xef\xbb\xbf'
    sed -e "s/@VERSION@/$version/" "$repo/packaging/windows/README.txt"
    if [ "$with_voice" = ON ]; then
        printf '\nHlasová hlášení (F3 nebo --voice) mluví řečí Windows a potřebují český hlas:\n'
        printf 'Nastavení → Čas a jazyk → Řeč → Přidat hlasy → čeština.\n'
    fi
    if ls "$stage"/libqrencode*.dll >/dev/null 2>&1; then
        printf '\nKnihovna libqrencode (QR kód adresy stránky) je pod licencí GNU LGPL\n'
        printf 'verze 2.1 nebo novější (soubor LICENSE-libqrencode-LGPL-2.1.txt).\n'
    fi
    if ((${#missing[@]})); then
        list=$(printf '%s, ' "${missing[@]}")
        printf '\nTato verze pro Windows nemá %s.\n' "${list%, }"
    fi
} | sed 's/\r*$/\r/' > "$stage/README.txt"

(cd "$stage" && zip -q -r -X "$zipfile" .)
echo "DLLs from the import tables: $(cd "$stage" && ls *.dll | tr '\n' ' ')"
echo "written: $zipfile ($(du -k "$zipfile" | cut -f1) kB)"
