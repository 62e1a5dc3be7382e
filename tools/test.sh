#!/usr/bin/env bash
# tools/test.sh [--sanitize] [extra cmake args...]
# Sets up what is missing, builds and runs every test. With --sanitize: the same under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of its own. The benchmarks are left out of
# both builds (tools/bench.sh builds them); further arguments go to cmake (CI adds -DPOSEFIGHT_WERROR=ON).
# JOBS=N caps the parallel compile jobs and test runs (default: every core).
# Without a display the tests run on a virtual one (Xvfb, on a free display number, stopped at the end),
# so the windowed tests run too. Skipped tests are listed at the end with their reasons.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir="$root/build/sanitize"
  "$root/tools/build.sh" "$dir" Debug -DPOSEFIGHT_SANITIZE=ON -DPOSEFIGHT_BENCH=OFF "$@"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  dir="$root/build/debug"
  "$root/tools/build.sh" "$dir" Debug -DPOSEFIGHT_BENCH=OFF "$@"
fi

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  # Xvfb picks a free display number itself and writes it to fd 3 once it accepts connections. -noreset: by
  # default the server resets when its last client leaves and refuses the next one meanwhile, which failed the
  # next window of a test binary that opens and closes one window after another.
  display_file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -s "$display_file" ]; then
    export DISPLAY=":$(head -n1 "$display_file")"
    echo "No display: the tests run on the virtual display $DISPLAY."
  else
    echo "No display, and Xvfb did not start: the windowed tests will skip."
  fi
fi

cd "$dir"
status=0
ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" || status=$?

# ctest names skipped tests but not why; the reasons stand in the log of the run.
log="$dir/Testing/Temporary/LastTest.log"
if [ -f "$log" ]; then
  awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); sub(/  # GetParam.*/, "", name)
                               skipping = 0; reason = ""; next }
    /: Skipped$/ { skipping = 1; next }
    skipping && /^\[  SKIPPED \]/ { if (reason == "") reason = "(no reason given)"
                                    lines[++n] = "  " name ": " reason; skipping = 0; next }
    skipping { reason = reason (reason == "" ? "" : " ") $0 }
    END { if (n) { print "Skipped tests and why:"; for (i = 1; i <= n; ++i) print lines[i] } }
  ' "$log"
fi
exit "$status"
