#!/usr/bin/env bash
# Installs everything a fresh Debian 12 machine needs to build and test the plug-in.
# Safe to run again: apt and npm skip what is already there.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
    build-essential cmake pkg-config ninja-build
    juce-modules-source libfftw3-dev libx11-xcb-dev
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth x11-utils ca-certificates
    valgrind
)
# Fonts come from the npm registry; use the machine's Node.js when it already has one.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The embedded fonts, at the versions pinned in package-lock.json (no install scripts run).
(cd "$here" && npm ci --ignore-scripts --no-audit --no-fund --no-update-notifier --loglevel=error >/dev/null)

echo "setup: done"
