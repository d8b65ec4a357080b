#!/usr/bin/env bash
# Builds and runs every test, then fuzzes the state loader. Tests that open windows run under a
# private Xvfb display.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RAVO_BUILD_DIR:-$here/out}"

"$here/tools/build.sh"

if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 2560x1600x24" ctest --test-dir "$build" --output-on-failure
else
    ctest --test-dir "$build" --output-on-failure
fi

# The state loader under libFuzzer for a bounded time (its own clang build).
"$here/tools/fuzz.sh"
