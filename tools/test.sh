#!/usr/bin/env bash
# Builds and runs every test, after fuzzing the state loader and running the settings and update
# tests and the thread hand-offs under UndefinedBehaviorSanitizer and ThreadSanitizer. Tests that
# open windows run under a private Xvfb display.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RAVO_BUILD_DIR:-$here/out}"

"$here/tools/build.sh"

# The state loader under libFuzzer for a bounded time (its own clang build).
"$here/tools/fuzz.sh"

# The settings file and update tests and the thread hand-offs under UndefinedBehaviorSanitizer and
# ThreadSanitizer (a small build of their own).
"$here/tools/sanitize.sh" ci

# Last, so that the test summary closes the output.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 2560x1600x24" ctest --test-dir "$build" --output-on-failure
fi
exec ctest --test-dir "$build" --output-on-failure
