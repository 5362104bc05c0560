#!/usr/bin/env bash
# Builds the program and its benchmark in release mode (build-bench/) and
# prints the performance figures beside their targets. Not part of the tests.
# Exit status 3 when a target is missed.
set -euo pipefail
cd "$(dirname "$0")/.."

# What the build needs (scripts/setup.sh), then the X server the
# whole-process figures run on (Debian, as root).
if grep -q -- '--deps-only' scripts/setup.sh; then
    bash scripts/setup.sh --deps-only
fi
if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth
fi

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGPZ_BENCH=ON >/dev/null
cmake --build build-bench --target gpz_bench -- -j2 >/dev/null

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Whole-process figures on a real X server when there is one to start.
status=0
if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench/gpz_bench || status=$?
else
    (unset DISPLAY; exec build-bench/bench/gpz_bench) || status=$?
fi
# Opt-in (GPZ_BENCH_WINDOWS=1): the Windows build's start-up under Wine, from
# build-win/ as scripts/windows.sh left it.
if [ "${GPZ_BENCH_WINDOWS:-0}" = 1 ]; then
    bash scripts/windows/bench-startup.sh || { s=$?; [ "$status" = 0 ] && status=$s; }
fi
exit "$status"
