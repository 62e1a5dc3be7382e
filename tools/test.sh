#!/usr/bin/env bash
# Sets up what is missing, builds and runs every test. With --sanitize: the same under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of its own.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build/sanitize"
  "$root/tools/build.sh" "$dir" Debug -DPOSEFIGHT_SANITIZE=ON -DPOSEFIGHT_BENCH=OFF
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  dir="$root/build/debug"
  "$root/tools/build.sh" "$dir" Debug
fi
cd "$dir"
ctest --output-on-failure --parallel "${JOBS:-$(nproc)}"
