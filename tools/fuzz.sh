#!/usr/bin/env bash
# Builds the saved-record fuzzer with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in
# build/fuzz, then runs it for N seconds (default 30) on the seed texts in fuzz/corpus/storage/.
# Usage: tools/fuzz.sh [seconds]    (POSEFIGHT_FUZZ_BUILD=<folder> builds elsewhere; JOBS=N caps the compile jobs)
# Needs the Debian packages clang and libclang-rt-14-dev.
set -euo pipefail

seconds="${1:-30}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${POSEFIGHT_FUZZ_BUILD:-$root/build/fuzz}"  # another build folder may be given

# Every library gets coverage for the fuzzer and both sanitizers. clang 14 cannot build coroutines with the
# function-type check ("Cannot represent a difference across sections"), so that one check is left out.
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined"
sanitize+=" -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DPOSEFIGHT_FUZZ=ON -DPOSEFIGHT_SANITIZE=OFF \
  -DPOSEFIGHT_TESTS=OFF -DPOSEFIGHT_BENCH=OFF -DPOSEFIGHT_WINDOW=OFF
cmake --build "$build" --target storage_fuzz --parallel "${JOBS:-$(nproc)}"

# New inputs the fuzzer finds go to the first folder; the seeds in the tree are only read.
found="$build/corpus/storage"
mkdir -p "$found"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build/fuzz/storage_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  "$found" "$root/fuzz/corpus/storage"
