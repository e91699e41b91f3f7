#!/usr/bin/env bash
# Builds the game and starts it: in a window when a display is present,
# headless otherwise. Arguments go to the game (see --help); BUILD_DIR picks
# the build folder as for tools/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
# A first build takes minutes: show its progress (ninja's [n/total] lines).
if [ ! -f "${BUILD_DIR:-build}/app/tiletown" ]; then
  echo "play: first build, about 10 minutes; progress below" >&2
fi
bash tools/build.sh >&2
exec "${BUILD_DIR:-build}/app/tiletown" "$@"
