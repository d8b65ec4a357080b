#!/usr/bin/env bash
# Configures and builds into out/ (outside the sources, never committed): the targets named on
# the command line, or everything; arguments after "--" go to CMake's configuration. Shows one
# progress line; the full log is kept in <build>/build.log and shown when the build fails.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RAVO_BUILD_DIR:-$here/out}"
log="$build/build.log"

mkdir -p "$build"
names=()
targets=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    names+=("$1")
    targets+=(--target "$1")
    shift
done
[ $# -gt 0 ] && shift

fail() {
    # The compiler's words without ninja's step lines; the whole log stays on disk.
    echo
    grep -v '^\[[0-9]*/[0-9]*\] ' "$log" || true
    echo "build: failed; the full log is $log" >&2
    exit 1
}

echo "build: configuring $build" >"$log"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${RAVO_CMAKE_ARGS:-} "$@" >>"$log" 2>&1 || fail

# Ninja prints "[done/total] step" for each step; only the count reaches the terminal.
progress() {
    local line
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$log"
        if [[ -t 1 && "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
            printf '\rbuild: %s of %s steps' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
        fi
    done
}

# Without a terminal to redraw, one line says that the build has started.
if [ ! -t 1 ]; then echo "build: building ${names[*]:-all targets}"; fi

status=0
cmake --build "$build" "${targets[@]}" 2>&1 | progress || status=$?
[ "$status" -eq 0 ] || fail

if [ -t 1 ]; then printf '\r\033[K'; fi
echo "build: done (${names[*]:-all targets}); log in $log"
