#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them. Arguments go to Google Benchmark.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build/release-bench" Release -DPOSEFIGHT_TESTS=OFF
exec "$root/build/release-bench/bench/engine_bench" "$@"
