#!/usr/bin/env bash
# Fuzzes every reader of outside text under AddressSanitizer and
# UndefinedBehaviorSanitizer (FUZZ_SECONDS each, default 60), then builds and
# runs the whole test suite under both sanitizers. Debian, as root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --deps-only
for p in clang libclang-rt-14-dev; do
    dpkg -s "$p" >/dev/null 2>&1 || { apt-get update -qq; DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p"; }
done
seconds="${FUZZ_SECONDS:-60}"
# intercept_strstr=0: libspeechd parses speech-dispatcher's voice list with
# strstr, and the sanitizer's checked strstr measures the whole rest of the
# reply at every call, which takes minutes (the voice test timed out).
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:intercept_strstr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
# A writer under the sanitizers starts and writes several times slower: fewer
# kills keep the crash test within its time.
export GPZ_CRASH_KILLS="${GPZ_CRASH_KILLS:-300}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGPZ_FUZZ=ON -DGPZ_SANITIZE=ON -DBUILD_TESTING=OFF >/dev/null
targets=$(sed -n 's/^ *gpz_add_fuzzer(\([a-z_]*\) .*/\1/p' fuzz/CMakeLists.txt)
cmake --build build-fuzz --target $targets

# Every fuzzer runs its time and the whole suite runs to its end, whatever
# failed before; what failed is listed at the end.
failed=()
for t in $targets; do
    corpus="build-fuzz/corpus/$t"
    mkdir -p "$corpus"
    cp -n demo/gp_zeva.dat demo/data/*.dat "$corpus"/ 2>/dev/null || true
    find tests/data -type f -name '*.dat' -exec cp -n {} "$corpus"/ \; 2>/dev/null || true
    limits=()
    if [ "$t" = fuzz_page_request ]; then
        # Heads reach their limits (40 KiB) only in inputs that long.
        limits=(-max_len=100000)
        # Requests as phones send them, and the trick of a blank-looking line
        # (the first byte sets the size of the pieces they arrive in).
        printf '\001GET /stav.json HTTP/1.1\r\nHost: 10.0.0.5\r\n\r\nGET / HTTP/1.0\r\n\r\n' >"$corpus/get"
        printf '\000GET / HTTP/1.1\r\nX: a\r\n \r\nContent-Length: 100000000000\r\n\r\n' >"$corpus/fold"
        printf '\003POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n0\r\n\r\n' >"$corpus/chunked"
    fi
    echo "== $t for ${seconds}s"
    log="build-fuzz/$t.log"
    if "build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "${limits[@]}" "$corpus" >"$log" 2>&1; then
        tail -n 4 "$log"
    else
        tail -n 40 "$log"
        echo "== $t FAILED (whole output in $log)"
        failed+=("$t")
    fi
done

CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGPZ_SANITIZE=ON >/dev/null
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure -j2 || failed+=("tests")
if [ "${#failed[@]}" -gt 0 ]; then
    echo "sanitize: FAILED: ${failed[*]}"
    exit 1
fi
echo "sanitize: all fuzzers and tests passed"
