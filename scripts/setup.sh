#!/usr/bin/env bash
# Installs what the build needs (Debian, as root) and builds into build/;
# with --deps-only it only installs.
set -euo pipefail
cd "$(dirname "$0")/.."

# The install and package tests use dpkg-dev, desktop-file-utils and appstream;
# the result tests read PDFs back with poppler-utils; the board's tests run two
# monitors on Xvfb (xrandr from x11-xserver-utils); the phone page needs Qt
# HttpServer (whose CMake package also wants the WebSockets one) and libqrencode;
# the phone page's script is tested in node; the announcer speaks through Qt
# TextToSpeech (whose CMake package wants Qt's QML integration, from
# qt6-declarative-dev) with speech-dispatcher and espeak-ng's Czech voice, and
# its tests measure a spoken WAV with sox; the CSV files are read back by
# LibreOffice; Qt's own dialogs take their Czech texts from qt6-translations-l10n;
# the phone page and vysledky.html are measured on a narrow phone in headless Chromium.
packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libqt6svg6-dev fonts-liberation2 libgl-dev
          dpkg-dev file desktop-file-utils appstream
          poppler-utils xvfb x11-xserver-utils xauth qt6-httpserver-dev qt6-websockets-dev libqrencode-dev pkg-config
          nodejs qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin speech-dispatcher
          speech-dispatcher-espeak-ng espeak-ng sox libreoffice-calc-nogui qt6-translations-l10n
          chromium)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
    export DEBIAN_FRONTEND=noninteractive
    # Another apt (an unattended upgrade, a second set-up) holds its lock for
    # a while: wait for it rather than fail.
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "${1:-}" = "--deps-only" ] && exit 0

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
