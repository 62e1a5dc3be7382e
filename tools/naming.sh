#!/usr/bin/env bash
# tools/naming.sh [--changed <git-ref>]: checks the names in our sources against the naming scheme in .clang-tidy
# (clang-tidy's readability-identifier-naming only; compiler warnings are the build's business).
# Without arguments every source of the game, its tests, benchmarks and fuzz target is checked, with the headers
# they include from the tree. With --changed <ref>: only the sources changed since the common ancestor with
# <ref>, plus the sources beside changed headers (a header is checked through the sources that include it).
# JOBS=N caps the parallel clang-tidy runs (default: every core). The compile commands come from a configure-only
# build folder, build/naming (clang, so clang-tidy reads the flags as they are). Exit code 1 on a bad name.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
  echo "Usage: $(basename "$0") [--changed <git-ref>]" >&2
  echo "  JOBS=N caps the parallel clang-tidy runs (default: $(nproc))." >&2
}

base=""
case "${1:-}" in
  "") ;;
  --changed)
    if [ $# -ne 2 ]; then usage; exit 2; fi
    base="$2" ;;
  -h|--help) usage; exit 2 ;;
  *) echo "$(basename "$0"): unknown argument '$1'." >&2; usage; exit 2 ;;
esac
jobs="${JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "$(basename "$0"): JOBS must be a whole number of at least 1, not '$jobs'." >&2
  exit 2
fi
tidy="$(command -v clang-tidy || true)"
if [ -z "$tidy" ]; then
  echo "$(basename "$0"): clang-tidy is missing (tools/setup.sh installs it)." >&2
  exit 2
fi

build="$root/build/naming"
log="$(mktemp)"
list="$(mktemp)"
trap 'rm -f "$log" "$list"' EXIT
if ! cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DPOSEFIGHT_TESTS=ON -DPOSEFIGHT_BENCH=ON -DPOSEFIGHT_FUZZ=ON -DPOSEFIGHT_WINDOW=ON >"$log" 2>&1; then
  cat "$log" >&2
  echo "$(basename "$0"): configuring '$build' failed (output above)." >&2
  exit 1
fi

# Every source in the compile commands that lies in the tree, as a path from the root.
python3 - "$build/compile_commands.json" "$root" >"$list" <<'EOF'
import json, os, sys
root = os.path.realpath(sys.argv[2])
for entry in json.load(open(sys.argv[1])):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root + os.sep):
        print(os.path.relpath(path, root))
EOF

if [ -n "$base" ]; then
  ancestor="$(git -C "$root" merge-base "$base" HEAD)"
  changed="$(git -C "$root" diff --name-only --diff-filter=d "$ancestor" -- '*.cpp' '*.h'; \
             git -C "$root" ls-files --others --exclude-standard -- '*.cpp' '*.h')"
  # A changed header is checked through the source beside it, or through every source when it has none.
  wanted="$(mktemp)"
  trap 'rm -f "$log" "$list" "$wanted"' EXIT
  while IFS= read -r file; do
    [ -n "$file" ] || continue
    case "$file" in
      *.cpp) grep -Fx -- "$file" "$list" || true ;;
      *.h)
        beside="${file%.h}.cpp"
        if grep -Fxq -- "$beside" "$list"; then echo "$beside"
        else grep -l -F -- "$(basename "$file")" $(sed "s|^|$root/|" "$list") 2>/dev/null | sed "s|^$root/||" || true
        fi ;;
    esac
  done <<<"$changed" | sort -u >"$wanted"
  mv "$wanted" "$list"
fi

count="$(wc -l <"$list")"
if [ "$count" -eq 0 ]; then
  echo "naming: no sources to check."
  exit 0
fi
echo "naming: checking $count sources with $jobs jobs."
# -w: only the naming check reports; each problem is printed once even when many sources include its header.
status=0
(cd "$root" && xargs -a "$list" -P "$jobs" -n 4 "$tidy" -p "$build" --quiet -extra-arg=-w) >"$log" 2>&1 || status=$?
if grep -q '\[readability-identifier-naming' "$log"; then
  grep -E '(error|warning):.*\[readability-identifier-naming' "$log" | sed "s|^$root/||" | sort -u >&2
  echo "naming: names that break the scheme (above); see .clang-tidy and conventions.md." >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  grep -v -E '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' "$log" >&2 || true
  echo "naming: clang-tidy failed (output above)." >&2
  exit 1
fi
echo "naming: every name follows the scheme."
