#!/usr/bin/env bash
# Builds the installer OUT/gp-zeva-VERSION-setup.exe with NSIS from the
# unpacked portable program (OUT/zip/, made by pack-zip.sh):
# packaging/windows/gp_zeva.nsi, with the lists of what it installs and removes.
# Usage: pack-installer.sh OUT VERSION
set -euo pipefail
out="$1" version="$2"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
stage="$out/zip"
work="$out/nsis"
rm -rf "$work" && mkdir -p "$work"
win() { printf '%s' "${1//\//\\}"; }

# Install list: each folder, then its files; removal list: files, then the
# folders deepest first.
{
    (cd "$stage" && find . -type d | sort) | while read -r d; do
        d="${d#./}"; d="${d#.}"
        echo "SetOutPath \"\$INSTDIR${d:+\\$(win "$d")}\""
        (cd "$stage" && find "./$d" -maxdepth 1 -type f | sort) | while read -r f; do
            echo "File \"$stage/${f#./}\""
        done
    done
} > "$work/files.nsh"
{
    (cd "$stage" && find . -type f | sort) | while read -r f; do
        echo "Delete \"\$INSTDIR\\$(win "${f#./}")\""
    done
    (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r d; do
        echo "RMDir \"\$INSTDIR\\$(win "${d#./}")\""
    done
} > "$work/remove.nsh"

setup="$out/gp-zeva-$version-setup.exe"
# GPZ_WIN_QUICK_PACK=1 (CI): zlib instead of LZMA, minutes quicker on a
# busy machine; what is installed is the same.
quick=()
[ "${GPZ_WIN_QUICK_PACK:-0}" = 1 ] && quick=(-X"SetCompressor /FINAL zlib")
makensis -V2 -INPUTCHARSET UTF8 "${quick[@]}" \
    -DVERSION="$version" -DSTAGE="$stage" -DICON="$out/icons/gp_zeva.ico" \
    -DFILES="$work/files.nsh" -DREMOVE="$work/remove.nsh" -DOUTFILE="$setup" \
    -DSIZE_KB="$(du -sk "$stage" | cut -f1)" \
    "$repo/packaging/windows/gp_zeva.nsi"
echo "written: $setup ($(du -k "$setup" | cut -f1) kB)"
