#!/usr/bin/env bash
# Builds and runs the tests under a sanitizer, in its own build folder:
#   tools/sanitize.sh thread    the concurrent parts (FIFOs, picture exchange, analysis threads,
#                               a frozen picture resized in the editor, state saves and loads on
#                               host threads, the shared settings, the update check, the preset
#                               bar's dirty mark and the preset browser's folder listings)
#   tools/sanitize.sh address   every unit test and the host tests
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:?usage: tools/sanitize.sh thread|address}"
build="$here/out-$kind"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAVO_SANITIZER="$kind" >/dev/null
cmake --build "$build" --target RavoTests RavoHostTests

run() { if [ -z "${DISPLAY:-}" ]; then xvfb-run -a -s "-screen 0 2560x1600x24" "$@"; else "$@"; fi; }

if [ "$kind" = thread ]; then
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
    run "$build/tests/RavoTests" --gtest_filter='DropOldestFifo*:FFTProcessor*:PictureExchange*:SpectrogramImageBuilder*:FrozenPicture*:PluginGlobalSettings*:SettingsFile*:PresetsManager*:HostState*:StateThreading*:UpdateChecker*:PluginEditorUpdate*:PresetsBarFixture*:FolderTrees*:FileTables*'
else
    export ASAN_OPTIONS="detect_leaks=1"
    run "$build/tests/RavoTests"
    run "$build/tests/RavoHostTests_artefacts/RelWithDebInfo/RavoHostTests"
fi
