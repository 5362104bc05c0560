#!/usr/bin/env bash
# Runs one Windows program under Wine with the project's Wine prefix and DLL
# folders: CTest's emulator for the Windows build's tests.
repo="$(cd "$(dirname "$0")/../.." && pwd)"
. "$repo/scripts/windows/wine-env.sh"
exec "$wine_bin" "$@"
