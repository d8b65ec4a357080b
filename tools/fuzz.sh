#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer + AddressSanitizer) in a build folder of their own
# and runs them side by side for a bounded time, each from its committed seed blobs:
#   RavoStateFuzzer         the processor's state loader
#   RavoWrapperStateFuzzer  the built VST3's IComponent::setState, as a host hands it a chunk
# Prints a line per target; its whole log is kept in <build>/<target>.log and shown, without
# libFuzzer's progress lines, when it fails. A crash leaves its input in <build>/fuzz-artifacts/
# and fails the script.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RAVO_FUZZ_BUILD_DIR:-$here/out-fuzz}"
seconds="${RAVO_FUZZ_SECONDS:-60}"
seeds="$here/tests/fuzz"

RAVO_BUILD_DIR="$build" \
RAVO_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DRAVO_SANITIZER=fuzzer -DRAVO_BUILD_TESTS=OFF" \
    "$here/tools/build.sh" RavoStateFuzzer RavoWrapperStateFuzzer

# New inputs go to scratch folders, so the committed seeds stay as they are. The targets' private
# folders go there too: a crash or a timeout ends a target before it can remove its own.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
mkdir -p "$build/fuzz-artifacts" "$scratch/state" "$scratch/wrapper" "$scratch/large"

# The largest seeds, kept compressed, are only run once each: fuzzing at their length would be
# slow.
shopt -s nullglob
for seed in "$seeds"/wrapper-large/*.gz; do
    gzip -dc "$seed" >"$scratch/large/$(basename "$seed" .gz)"
done
large=("$scratch"/large/*)
[ ${#large[@]} -gt 0 ] || { echo "fuzz: no seeds in $seeds/wrapper-large" >&2; exit 1; }

options=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/fuzz-artifacts/")
fuzz() {
    local target="$1"
    shift
    "$build/tests/fuzz/$target" "${options[@]}" -max_total_time="$seconds" -max_len=16384 \
        -print_final_stats=1 "$@"
}

status_state=0
status_wrapper=0
fuzz RavoStateFuzzer "$scratch/state" "$seeds/corpus" >"$build/RavoStateFuzzer.log" 2>&1 &
state=$!
{
    "$build/tests/fuzz/RavoWrapperStateFuzzer" "${options[@]}" "${large[@]}" &&
        fuzz RavoWrapperStateFuzzer "$scratch/wrapper" "$seeds/wrapper-corpus" "$seeds/corpus"
} >"$build/RavoWrapperStateFuzzer.log" 2>&1 &
wrapper=$!
wait "$state" || status_state=$?
wait "$wrapper" || status_wrapper=$?

failed=0
report() {
    local target="$1" status="$2" log="$build/$1.log" runs
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    if [ "$status" -ne 0 ]; then
        grep -Ev '^#[0-9]+[[:space:]]' "$log" || true
        echo "fuzz: $target failed (exit $status) after ${runs:-?} runs; the full log is $log" >&2
        failed=1
    else
        echo "fuzz: $target, ${runs:-?} runs in $seconds s, no failure; log in $log"
    fi
}
report RavoStateFuzzer "$status_state"
report RavoWrapperStateFuzzer "$status_wrapper"
exit "$failed"
