#!/usr/bin/env bash
# Builds the state loader's fuzz target with clang (libFuzzer + AddressSanitizer) in a build
# folder of its own and runs it for a bounded time, starting from the committed seed blobs.
# A crash leaves its input in <build>/fuzz-artifacts/ and fails the script.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RAVO_FUZZ_BUILD_DIR:-$here/out-fuzz}"
seconds="${RAVO_FUZZ_SECONDS:-60}"

RAVO_BUILD_DIR="$build" \
RAVO_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DRAVO_SANITIZER=fuzzer -DRAVO_BUILD_TESTS=OFF" \
    "$here/tools/build.sh" RavoStateFuzzer

# New inputs go to a scratch folder, so the committed seeds stay as they are.
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$build/fuzz-artifacts"

"$build/tests/fuzz/RavoStateFuzzer" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -artifact_prefix="$build/fuzz-artifacts/" -print_final_stats=1 \
    "$corpus" "$here/tests/fuzz/corpus"
