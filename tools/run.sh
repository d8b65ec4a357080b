#!/usr/bin/env bash
# Sets up, builds the plug-in (VST3 and Standalone only; tools/test.sh builds the tests),
# installs the VST3 to ~/.vst3 and starts the Standalone.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RAVO_BUILD_DIR:-$here/out}"

"$here/tools/setup.sh"
"$here/tools/build.sh" Ravo_VST3 Ravo_Standalone

mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Ravo.vst3"
cp -r "$build/Ravo_artefacts/Release/VST3/Ravo.vst3" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Ravo.vst3"

standalone="$build/Ravo_artefacts/Release/Standalone/Ravo"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$standalone"
else
    echo "No display: start the Standalone from a desktop session with $standalone"
fi
