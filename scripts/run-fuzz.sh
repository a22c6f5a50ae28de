#!/usr/bin/env bash
# Fuzzes the driver entry QNSEL091 (and through it the calculators) with
# libFuzzer for SECONDS seconds (default 60).
#   scripts/run-fuzz.sh [SECONDS]
# Builds in build-fuzz/ with clang, every library instrumented with
# AddressSanitizer and UndefinedBehaviorSanitizer.  Exits non-zero when the
# fuzzer finds a crash, a hang, a leak or undefined behaviour (the input is
# left in build-fuzz/findings/); skips with a message when clang is absent.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
case "$seconds" in
  '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;;
esac

if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "run-fuzz: clang not found; fuzzing skipped (install clang and libclang-rt-14-dev)"
  exit 0
fi

build="$top/build-fuzz"
# The sanitizer runtime is shared so that each deliverable library, linked
# with --no-undefined, finds it; its folder goes into the run-time path.
runtime=$(clang++ -print-file-name=libclang_rt.asan-x86_64.so)
runtime_dir=$(dirname "$runtime")
san="-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer -shared-libsan"
link="-shared-libsan -Wl,-rpath,$runtime_dir"

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQN_BUILD_FUZZ=ON -DQN_BUILD_GUI=OFF -DQN_BUILD_TESTS=OFF -DQN_BUILD_BENCH=OFF \
  "-DCMAKE_C_FLAGS=$san" "-DCMAKE_CXX_FLAGS=$san" \
  "-DCMAKE_EXE_LINKER_FLAGS=$link" "-DCMAKE_SHARED_LINKER_FLAGS=$link" >/dev/null
cmake --build "$build" --target qnsel091_fuzz

corpus="$build/corpus"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
# Seeds: a priceable claim of each release and a rate on the bill, each
# followed by a payment record of spaces.
claim() { # THRU-DATE FACILITY-RATE
  printf '%s' "  " "0821" "000017000" "000007000" "$1" "19500315" \
    "00000000000000000   " "$(printf '%16s' '')" "  01" "   01" " " "41" "000000" "$2" \
    "00000000000000000  " "T" "$(printf '%108s' '')"
}
for thru in 20050615 20060615 20070215 20070615 20080615 20090615 20100615; do
  claim "$thru" 000000000 >"$corpus/seed_$thru"
done
claim 20090615 000012500 >"$corpus/seed_rate_on_bill"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$findings"
# libFuzzer brings the C++ library in ahead of the shared sanitizer runtime,
# which must be first: it is preloaded.
# Standard output is closed for the target (-close_fd_mask=1): the driver's
# console line for a through-date after 2009 would otherwise fill the log.
LD_PRELOAD="$runtime" "$build/fuzz/qnsel091_fuzz" -max_total_time="$seconds" -timeout=10 -max_len=231 \
  -close_fd_mask=1 -print_final_stats=1 \
  -artifact_prefix="$findings/" "$corpus"
