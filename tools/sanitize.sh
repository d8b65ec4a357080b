#!/usr/bin/env bash
# Builds and runs the tests under a sanitizer, in its own build folder:
#   tools/sanitize.sh thread    the concurrent parts (FIFOs, picture exchange, analysis threads,
#                               the sample-rate message against a processor destroyed on a host
#                               thread, a frozen picture resized in the editor, state saves and loads on
#                               host threads, the shared settings, the update check, the preset
#                               bar's dirty mark, the preset browser's folder listings and the
#                               Standalone's audio callback)
#   tools/sanitize.sh address   every unit test and the host tests
#   tools/sanitize.sh undefined the settings file and update tests under UndefinedBehaviorSanitizer,
#                               which instruments only the code that reads outside input; only
#                               those tests are built
#   tools/sanitize.sh ci        what CI runs: the same tests under both UndefinedBehaviorSanitizer
#                               and ThreadSanitizer (the shared settings and the update check are
#                               threaded), with the sample-rate message, the Standalone's audio
#                               callback, the picture exchange and the FIFOs, built as cheaply as
#                               possible
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:?usage: tools/sanitize.sh thread|address|undefined|ci}"
build="$here/out-$kind"

targets=(RavoTests)

case "$kind" in
    thread | address)
        label="${kind^}Sanitizer"
        config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAVO_SANITIZER="$kind")
        targets=(RavoTests RavoHostTests) ;;
    # No debug information, to build quickly: UndefinedBehaviorSanitizer still names the file and
    # line, ThreadSanitizer's stacks the functions. (JUCE adds -O3 to Release builds only, so
    # these levels hold in RelWithDebInfo.)
    undefined)
        label=UndefinedBehaviorSanitizer
        config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O0 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -DNDEBUG" -DRAVO_SANITIZER=undefined) ;;
    ci)
        # ThreadSanitizer wants some optimisation.
        label="ThreadSanitizer and UndefinedBehaviorSanitizer"
        config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG" "-DRAVO_SANITIZER=thread;undefined") ;;
    *)
        echo "usage: tools/sanitize.sh thread|address|undefined|ci" >&2
        exit 2 ;;
esac

RAVO_BUILD_DIR="$build" "$here/tools/build.sh" "${targets[@]}" -- "${config[@]}"

# One line per test binary; its whole output is kept in <build>/<binary>.log and shown, without
# the lines of the tests that passed, when it fails.
run() {
    local binary="$1" name log status=0
    name="$(basename "$binary")"
    log="$build/$name.log"
    if [ -z "${DISPLAY:-}" ]; then
        xvfb-run -a -s "-screen 0 2560x1600x24" "$binary" "${@:2}" >"$log" 2>&1 || status=$?
    else
        "$binary" "${@:2}" >"$log" 2>&1 || status=$?
    fi

    local passed skipped
    passed="$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log")"
    skipped="$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?, listed below:.*/, \1 skipped/p' "$log")"
    if [ "$status" -ne 0 ]; then
        grep -Ev '^(\[( +(RUN|OK) +|-+)\].*)?$' "$log" || true
        echo "sanitize: $name under $label failed (exit $status); the full log is $log" >&2
        exit 1
    fi
    echo "sanitize: $name under $label: ${passed:-?} tests passed$skipped; log in $log"
}

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
export UBSAN_OPTIONS="print_stacktrace=1"

case "$kind" in
    thread)
        run "$build/tests/RavoTests" --gtest_filter='DropOldestFifo*:FFTProcessor*:SampleRateMessage*:PictureExchange*:SpectrogramImageBuilder*:FrozenPicture*:PluginGlobalSettings*:SettingsFile*:PresetsManager*:HostState*:StateThreading*:UpdateChecker*:PluginEditorUpdate*:PresetsBarFixture*:FolderTrees*:FileTables*:StandaloneHost*' ;;
    address)
        export ASAN_OPTIONS="detect_leaks=1"
        run "$build/tests/RavoTests"
        run "$build/tests/RavoHostTests_artefacts/RelWithDebInfo/RavoHostTests" ;;
    *)
        run "$build/tests/RavoTests" ;;
esac
