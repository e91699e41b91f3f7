#!/usr/bin/env python3
"""Reads --stats files of runs that enter a level through the transition
(first_level_frame.sh): the level's load frame is the one whose draws grow
most over the frame before (the level's ~1,500 draw calls come under the
transition's picture); the frame after it is the first that shows the
level."""
import json
import statistics
import sys

ratios = []
for path in sys.argv[1:]:
    frames = [json.loads(line) for line in open(path) if line.strip()]
    drawn = [k for k in range(1, len(frames) - 1) if frames[k - 1]["draws"] > 0]
    load = max(drawn, key=lambda k: frames[k]["draws"] - frames[k - 1]["draws"], default=None)
    if load is None or frames[load]["draws"] - frames[load - 1]["draws"] < 500:
        print(f"  {path}: no level load found")
        continue
    first = frames[load + 1]
    later = [f["work_ms"] for f in frames[load + 2:]
             if f["draws"] > 0 and f["time"] < first["time"] + 3]
    if not later:
        print(f"  {path}: no drawn level frames after the first")
        continue
    level = statistics.median(later)
    ratios.append(first["work_ms"] / level)
    print(f"  load frame {frames[load]['work_ms']:.2f} ms ({frames[load]['uploads']} uploads), "
          f"first shown {first['work_ms']:.2f} ms ({first['uploads']} uploads), "
          f"level frame {level:.2f} ms: first / level {ratios[-1]:.2f}")
if ratios:
    print(f"  median first / level {statistics.median(ratios):.2f}")
