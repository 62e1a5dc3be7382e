#!/usr/bin/env bash
# tools/build.sh <build-dir> <Debug|Release> [extra cmake args...]: configures once and builds.
# JOBS=N caps the parallel compile jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; type="$2"; shift 2
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}"
