#!/usr/bin/env bash
# The sanitizer build (AddressSanitizer and UBSan, leak checking on) of the
# game in a real window on a virtual X server (xvfb-run), for two short
# scripted sessions: the start-up logos to the home scene, and a level
# played by autoplay. Leaks inside the display, sound and font libraries are
# suppressed by tools/lsan.supp; any other leak, memory error or undefined
# behaviour fails the run, and its report is printed.
#
#   bash tools/asan_window.sh          # builds build-asan/ (the game only) first
#   JOBS=3 bash tools/asan_window.sh   # fewer build jobs
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ASAN_BUILD_DIR:-build-asan}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build_dir" -G Ninja -DGAME_SANITIZE=ON -DGAME_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build_dir" --target tiletown -j "${JOBS:-$(nproc)}"
exe=$(cd "$build_dir" && pwd)/app/tiletown

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/home.txt" <<'SCRIPT'
wait 1.5
expect-scene LaunchScene
wait 5
expect-scene StoreScene
screenshot home.png
key back
wait 1
SCRIPT
cat > "$work/level.txt" <<'SCRIPT'
frames 1
expect-scene GameScene
autoplay 300
wait 3
screenshot level.png
SCRIPT

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export GAME_ASSETS=$PWD/assets

failed=0
session() {
  local name=$1
  shift
  local rc=0
  (cd "$work" && xvfb-run -a -s "-screen 0 1024x1400x24 -nolisten tcp" \
    "$exe" --data-dir "data-$name" "$@") > "$work/$name.log" 2>&1 || rc=$?
  if [ "$rc" -ne 0 ] || grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/$name.log"; then
    echo "asan-window: $name FAILED (exit $rc)"
    grep -vE '^sound: ' "$work/$name.log" | tail -60
    failed=1
  else
    echo "asan-window: $name clean ($(grep -c 'desktop: window' "$work/$name.log") window, no sanitizer report)"
  fi
}
session home --verbose --app-tag en_gp --script home.txt
session level --verbose --seed 7 --start-scene GameScene --level 1 --script level.txt
exit "$failed"
