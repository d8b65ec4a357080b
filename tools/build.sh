#!/usr/bin/env bash
# Configures and builds everything into out/ (outside the sources, never committed).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RAVO_BUILD_DIR:-$here/out}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${RAVO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build"
