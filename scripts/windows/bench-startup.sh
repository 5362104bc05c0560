#!/usr/bin/env bash
# Start-up of gp_zeva.exe under Wine, to its first painted main screen, against
# the floor (bench/floor_window.cpp: one empty Qt Widgets window) built the
# same way: both from one folder with the portable program's DLLs and plugins,
# on the windows platform under Xvfb, in turn after a warm-up; prints the
# median of each and their ratio. Needs build-win/ from scripts/windows.sh.
# Exit status 3 when the ratio is above its target of 1.5.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
out="$repo/build-win"
runs="${GPZ_BENCH_RUNS:-9}"
. "$repo/scripts/windows/wine-env.sh"
# The Windows build puts every program in build-win/ itself (Qt's way there).
floor_exe="$out/gpz_bench_floor.exe"
[ -e "$floor_exe" ] || floor_exe="$out/bench/gpz_bench_floor.exe"
[ -e "$out/zip/gp_zeva.exe" ] && [ -e "$floor_exe" ] ||
    { echo "build-win/ has no Windows build: run scripts/windows.sh first" >&2; exit 1; }
. "$repo/scripts/windows/wine-x.sh"

folder="$WINEPREFIX/drive_c/bench"
rm -rf "$folder" && mkdir -p "$folder"
cp -r "$out/zip/." "$folder/"
cp "$floor_exe" "$folder/"
cp -r "$repo/demo/." "$folder/"
# Wine's server kept running between the runs, as Windows' own services are.
"$(dirname "$wine_bin")/wineserver" -p
ms() { local t0 t1; t0=$(date +%s%N); (cd "$folder" && "$@" >/dev/null 2>&1) || true; t1=$(date +%s%N); echo $(((t1 - t0) / 1000000)); }
program() { ms env GP_ZEVA_QUIT_AFTER_PAINT=1 "${wine_env[@]}" "$wine_bin" gp_zeva.exe --config 'C:\bench\gp_zeva.dat'; }
floor() { ms "${wine_env[@]}" "$wine_bin" gpz_bench_floor.exe; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : int((a[NR / 2] + a[NR / 2 + 1]) / 2)}'; }
program >/dev/null; floor >/dev/null
p=() f=()
for ((i = 0; i < runs; i++)); do
    p+=("$(program)")
    f+=("$(floor)")
done
pm=$(printf '%s\n' "${p[@]}" | median)
fm=$(printf '%s\n' "${f[@]}" | median)
ratio=$(awk -v a="$pm" -v b="$fm" 'BEGIN {printf "%.2f", a / b}')
echo "start-up under Wine (gp_zeva.exe to its main screen): $ratio x floor (target <= 1.5 x); gp_zeva.exe $pm ms, floor $fm ms, median of $runs runs each, in turn"
awk -v r="$ratio" 'BEGIN {exit !(r <= 1.5)}' || exit 3
