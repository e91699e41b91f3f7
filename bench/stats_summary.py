#!/usr/bin/env python3
"""Medians over --stats files (one file a run): per run, after its first
second, the median work and sleep of a frame, frames a second, frames drawn
a second (draws > 0), and the resident memory at the end (and at frame
STATS_RSS_AT, when that is set); then the median of each figure over the
runs."""
import json
import os
import statistics
import sys


def run_figures(path):
    frames = [json.loads(line) for line in open(path) if line.strip()]
    if not frames:
        return None
    start = frames[0]["time"] + 1.0
    steady = [f for f in frames if f["time"] >= start] or frames
    span = max(steady[-1]["time"] - steady[0]["time"], 1e-9)
    figures = {
        "work_ms": statistics.median(f["work_ms"] for f in steady),
        "sleep_ms": statistics.median(f["sleep_ms"] for f in steady),
        "fps": (len(steady) - 1) / span,
        "drawn_fps": sum(1 for f in steady[1:] if f["draws"] > 0) / span,
        "draws": statistics.median(f["draws"] for f in steady),
        "rss_mb": frames[-1]["rss_kb"] / 1024,
        "max_work_ms": max(f["work_ms"] for f in frames),
    }
    at = int(os.environ.get("STATS_RSS_AT", "0"))
    if at:
        figures["rss_mb_at"] = next((f["rss_kb"] for f in frames if f["frame"] >= at),
                                    frames[-1]["rss_kb"]) / 1024
    return figures


runs = [r for r in (run_figures(p) for p in sys.argv[1:]) if r]
if not runs:
    print("  no stats")
    sys.exit(0)
for key in runs[0]:
    values = [r[key] for r in runs]
    print(f"  {key:12s} {statistics.median(values):10.2f}   (runs: " +
          ", ".join(f"{v:.2f}" for v in values) + ")")
