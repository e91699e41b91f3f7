#!/usr/bin/env bash
# Builds the game and starts it: in a window when a display is present,
# headless otherwise. Arguments go to the game (see --help); BUILD_DIR picks
# the build folder as for tools/build.sh. Only the game's program and the
# desktop module it opens at run time are built; tools/test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build_dir=${BUILD_DIR:-build}
# A first build takes minutes: show its progress (ninja's [n/total] lines).
if [ ! -f "$build_dir/app/tiletown" ]; then
  echo "play: first build, a few minutes; progress below" >&2
fi
cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target tiletown host_desktop_module >&2
exec "$build_dir/app/tiletown" "$@"
