#!/bin/sh
# Writes the stored poses in content/fighters/poses: each script of this folder drags the doll's handles in the
# pose view (headless) and saves the pose with save-pose; each script of levels/ plays the shipped game to a
# level's posing, drags the player's handles there and saves the player's pose (a winning pose of that level).
# Run from the repository's root after a build:
#   tools/poses/author.sh [build/debug]
set -e
build=${1:-build/debug}
data="${TMPDIR:-/tmp}/posefight-poses"
for script in tools/poses/*.script; do
    "$build/app/posefight" --headless --content tests/data/poseview --data-dir "$data" \
        --log-level warning --script "$script"
done
for script in tools/poses/levels/*.script; do
    rm -rf "$data-level"  # a fresh profile: the level's first sub-level
    "$build/app/posefight" --headless --fixed-step --content content --data-dir "$data-level" \
        --log-level warning --script "$script"
done
