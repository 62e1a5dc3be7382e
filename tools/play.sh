#!/usr/bin/env bash
# Sets up what is missing, builds the game in Release and runs it. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build/release" Release -DPOSEFIGHT_TESTS=OFF -DPOSEFIGHT_BENCH=OFF
exec "$root/build/release/app/posefight" "$@"
