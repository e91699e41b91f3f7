#!/bin/bash
# Window frame figures under an X server of its own (Xvfb), side by side: each
# program in turn runs the same game for SECONDS with --stats, ROUNDS times,
# and the medians of each program's runs are printed (stats_summary.py).
#   bench/window_stats.sh SECONDS ROUNDS PROGRAM [PROGRAM ...] -- [game options]
# e.g. bench/window_stats.sh 8 3 old/tiletown build/app/tiletown -- --start-scene StoreScene
set -euo pipefail
seconds=$1 rounds=$2
shift 2
programs=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do programs+=("$(realpath "$1")"); shift; done
[ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
display=:$((170 + $$ % 60))
Xvfb "$display" -screen 0 1024x1400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
for ((round = 0; round < rounds; ++round)); do
  for i in "${!programs[@]}"; do
    rm -rf "$work/data"
    (cd "$work" && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=$display SDL_AUDIODRIVER=dummy \
      "${programs[$i]}" --data-dir data --seconds "$seconds" --stats "stats-$i-$round.jsonl" "$@" \
      >/dev/null 2>&1) || true
  done
done
for i in "${!programs[@]}"; do
  echo "${programs[$i]}"
  python3 "$here/stats_summary.py" "$work"/stats-$i-*.jsonl
done
