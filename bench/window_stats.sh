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
source "$here/own_display.sh"
for ((round = 0; round < rounds; ++round)); do
  for i in "${!programs[@]}"; do
    rm -rf "$work/data"
    run_in_window "${programs[$i]}" --data-dir data --seconds "$seconds" \
      --stats "stats-$i-$round.jsonl" "$@"
  done
done
for i in "${!programs[@]}"; do
  echo "${programs[$i]}"
  python3 "$here/stats_summary.py" "$work"/stats-$i-*.jsonl
done
