#!/usr/bin/env bash
# tools/build.sh <build-dir> <Debug|Release|RelWithDebInfo|MinSizeRel> [extra cmake args...]: configures and builds.
# JOBS=N caps the parallel compile jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
  cat >&2 <<EOF
Usage: $(basename "$0") <build-dir> <Debug|Release|RelWithDebInfo|MinSizeRel> [extra cmake args...]
  Configures <build-dir> with Ninja and builds every target.
  JOBS=N caps the parallel compile jobs (default: $(nproc), every core).
  Options: -DPOSEFIGHT_SANITIZE=ON, -DPOSEFIGHT_TESTS=OFF, -DPOSEFIGHT_BENCH=OFF, -DPOSEFIGHT_WINDOW=OFF,
           -DPOSEFIGHT_WERROR=ON (warnings fail the build).
EOF
}

if [ $# -lt 2 ] || [ "${1:-}" = "-h" ] || [ "${1:-}" = "--help" ]; then
  usage
  exit 2
fi
dir="$1"; type="$2"; shift 2
case "$type" in
  Debug|Release|RelWithDebInfo|MinSizeRel) ;;
  *) echo "$(basename "$0"): unknown build type '$type'." >&2; usage; exit 2 ;;
esac
jobs="${JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "$(basename "$0"): JOBS must be a whole number of at least 1, not '$jobs'." >&2
  exit 2
fi

# The configure output is only shown when it fails: a build that works prints only the compile progress.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >"$log" 2>&1; then
  cat "$log" >&2
  echo "$(basename "$0"): configuring '$dir' failed (output above)." >&2
  exit 1
fi
cmake --build "$dir" --parallel "$jobs"
