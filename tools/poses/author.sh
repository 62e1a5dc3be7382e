#!/bin/sh
# Writes the stored enemy poses in content/fighters/poses: each script of this folder drags the doll's handles
# in the pose view (headless) and saves the pose with save-pose. Run from the repository's root after a build:
#   tools/poses/author.sh [build/debug]
set -e
build=${1:-build/debug}
for script in tools/poses/*.script; do
    "$build/app/posefight" --headless --content tests/data/poseview --data-dir "${TMPDIR:-/tmp}/posefight-poses" \
        --log-level warning --script "$script"
done
