#!/usr/bin/env bash
# Builds the program and starts it on the demo race day in run/ (made from
# demo/ the first time, so the committed demo stays clean).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ ! -d run ]; then
    cp -r demo run
fi
mkdir -p run/images
cp build/images/*.jpg run/images/
cd run
exec ../build/gp_zeva "$@"
