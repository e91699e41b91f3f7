#!/bin/bash
# The first frames of a level reached as a player reaches it (the home's
# level button, the pre-level popup's Play, the transition), in a window under
# an X server of its own (Xvfb), ROUNDS times per program, interleaved:
#   bench/first_level_frame.sh ROUNDS PROGRAM [PROGRAM ...]
# Per run it prints the frame that loads the level (under the transition's
# picture: its layout, draws and text uploads), the first frame that shows
# the level, and the median drawn level frame of the 3 s after it.
set -euo pipefail
rounds=$1
shift
programs=()
for p in "$@"; do programs+=("$(realpath "$p")"); done
here=$(cd "$(dirname "$0")" && pwd)
source "$here/own_display.sh"
# Seed 1 opens two offers at the home before its level button is free.
cat >"$work/script.txt" <<'SCRIPT'
wait 3
tap ButtonClose
wait 1
tap ButtonClose
wait 1
tap GameButton
wait 1.5
tap ButtonPlay
wait 6
quit
SCRIPT
for ((round = 0; round < rounds; ++round)); do
  for i in "${!programs[@]}"; do
    rm -rf "$work/data"
    run_in_window "${programs[$i]}" --data-dir data --seed 1 --clock 1800000000 \
      --start-scene StoreScene --level 40 --stats "stats-$i-$round.jsonl" --script script.txt
  done
done
for i in "${!programs[@]}"; do
  echo "${programs[$i]}"
  python3 "$here/first_level_frame.py" "$work"/stats-$i-*.jsonl
done
