#!/usr/bin/env bash
# Builds and runs every test, after fuzzing the state loaders and running the settings and update
# tests and the thread hand-offs under UndefinedBehaviorSanitizer and ThreadSanitizer. Tests that
# open windows run under a private Xvfb display. Each stage prints a line or two and keeps its
# full log in a file, shown when the stage fails; ctest's own summary closes the output.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RAVO_BUILD_DIR:-$here/out}"

"$here/tools/build.sh"

# The state loaders under libFuzzer for a bounded time (their own clang build).
"$here/tools/fuzz.sh"

# The settings file and update tests and the thread hand-offs under UndefinedBehaviorSanitizer and
# ThreadSanitizer (a small build of their own).
"$here/tools/sanitize.sh" ci

# Last, so that ctest's summary closes the output: its lines per test stay in the log.
log="$build/ctest.log"
echo "ctest: running the tests in $build; log in $log"
status=0
if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 2560x1600x24" ctest --test-dir "$build" --output-on-failure >"$log" 2>&1 || status=$?
else
    ctest --test-dir "$build" --output-on-failure >"$log" 2>&1 || status=$?
fi

if [ "$status" -ne 0 ]; then
    grep -Ev '^(\[( +(RUN|OK) +|-+)\].*)?$' "$log" || true
else
    sed -n '/tests passed, .* tests failed out of/,$p' "$log"
fi
exit "$status"
