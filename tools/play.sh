#!/usr/bin/env bash
# Sets up what is missing, builds the game in Release and runs it. Arguments go to the game.
# Without a display (no DISPLAY or WAYLAND_DISPLAY) the game runs headless.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build/release" Release -DPOSEFIGHT_TESTS=OFF -DPOSEFIGHT_BENCH=OFF
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " ${args[*]-} " != *" --headless "* ]]; then
  echo "No display found: running headless (set DISPLAY, or use Xvfb, for the window)."
  args+=(--headless)
fi
exec "$root/build/release/app/posefight" "${args[@]}"
