#!/bin/bash
# The engine-core peer workloads, ours (game_bench) and LÖVE 11's
# (bench/peers, run headless), interleaved for ROUNDS rounds: per-round
# medians and ratios (ours / LÖVE), then the medians over all rounds.
#   bench/peer_compare.sh [ROUNDS] [GAME_BENCH]
# e.g. bench/peer_compare.sh 5 build/bench/game_bench   (needs `love` installed)
set -euo pipefail
rounds=${1:-5}
bench=$(realpath "${2:-build/bench/game_bench}")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v love >/dev/null || { echo "love is not installed (apt-get install love)" >&2; exit 1; }

# ours-name:love-name:love-repetitions
workloads="BM_PeerWorkloadA:a:5 BM_PeerWorkloadAWithCoroutines:a-coroutines:5 \
BM_PeerWorkloadBInstantiate:b-instantiate:15 BM_PeerWorkloadBDestroy:b-destroy:15"

for ((round = 1; round <= rounds; ++round)); do
  for w in $workloads; do
    IFS=: read -r ours peer reps <<<"$w"
    "$bench" --benchmark_filter="^${ours}(/|\$)" --benchmark_format=json \
      >"$work/ours-$peer-$round.json" 2>/dev/null
    love "$here/peers" "$peer" "$reps" >"$work/love-$peer-$round.txt" 2>/dev/null
  done
  echo "round $round done" >&2
done

python3 - "$work" "$rounds" $workloads <<'PY'
import json, statistics, sys
work, rounds, workloads = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
def ours_ms(path):
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ms": 1, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b["time_unit"]]
            return b["real_time"] * scale
    raise SystemExit("no median in " + path)
def love_ms(path):
    return statistics.median(float(l.split()[1]) for l in open(path) if l.strip())
print(f"{'workload':<16} {'round':>5} {'ours ms':>9} {'LÖVE ms':>9} {'ratio':>6}")
for w in workloads:
    _, peer, _ = w.split(":")
    ours, love, ratios = [], [], []
    for r in range(1, rounds + 1):
        o, l = ours_ms(f"{work}/ours-{peer}-{r}.json"), love_ms(f"{work}/love-{peer}-{r}.txt")
        ours.append(o); love.append(l); ratios.append(o / l)
        print(f"{peer:<16} {r:>5} {o:>9.3f} {l:>9.3f} {o / l:>6.2f}")
    print(f"{peer:<16} {'med':>5} {statistics.median(ours):>9.3f} "
          f"{statistics.median(love):>9.3f} {statistics.median(ratios):>6.2f}")
PY
