#!/usr/bin/env bash
# Builds the program and its Debian package with CPack (Debian, as root):
# build/gp-zeva_<version>_<arch>.deb. scripts/setup.sh installs with apt-get
# what the build and the package need (dpkg-dev for the library dependencies,
# file, desktop-file-utils and appstream for the checks).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
(cd build && cpack -G DEB)
ls build/gp-zeva_*.deb
