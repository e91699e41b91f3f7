#!/usr/bin/env bash
# Builds the game and starts it: in a window when a display is present,
# headless otherwise. Arguments go to the game (see --help); BUILD_DIR picks
# the build folder as for tools/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh >/dev/null
exec "${BUILD_DIR:-build}/app/tiletown" "$@"
