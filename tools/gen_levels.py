#!/usr/bin/env python3
"""Writes the puzzle levels: one level file per stage (assets/Levels/*.json)
and the level table (assets/Config/LevelTemplate.txt).

Levels get harder with their number: from 30 tiles on one layer and three
tile kinds to 300 tiles on eight layers and twelve kinds. A level file lists
its layers bottom first; each layer's cells sit on a square grid, shifted by
half cells per layer, so that upper layers cover the cells below them.

The output is committed; edit the level plan here and run:
    python3 tools/gen_levels.py
"""
import json
import math
import os
import random

from config_table_text import ASSETS, write_table

LEVELS = os.path.join(ASSETS, "Levels")
TILE_KINDS = 12  # OrchidTemplate TileTypeCount
MAX_LAYERS = 8  # layer containers of the puzzle scene
SCALE_RECT = 756
COVER_DISTANCE = 0.71

# Offsets (half cells) of the layers, bottom first, repeated upward.
OFFSET_PATTERNS = [
    [(0, 0), (1, 1)],
    [(0, 0), (1, 0)],
    [(0, 0), (0, 1)],
    [(0, 0), (1, 1), (0, 0), (-1, 1)],
    [(0, 0), (1, -1)],
]
SHAPES = ["square", "diamond", "circle", "cross", "wide", "tall"]

SPECIAL = dict(IsSpecialLevel=True, SpecialLvMoveYOffset=-120, SpinePath="Spine/npc_raccoon",
               SpecialLvHitEffectInfo="0,idle,@5001,6|50,hurt,@5002,5|80,angry,@5003,4",
               SpecialLvBeginKey="@5010", SpecialLvEndIcon="special_end_raccoon",
               SpecialLvToolIcon="icon_boom", NormalHItSound="2011", SpecialLvHitSound="2010",
               NormalHItPath="Effect/hit_normal", SpecialLvHitPath="Effect/hit_boom", UIBoomAppearTime=25)


def tiles_for(n):
    t = 30 + 270 * ((n - 1) / 39) ** 1.35
    return int(round(t / 3)) * 3


def layers_for(n):
    return 1 + int(round(7 * ((n - 1) / 39) ** 0.85))


def kinds_for(n):
    return min(TILE_KINDS, 3 + int(round(9 * (n - 1) / 39)))


def grid_for(tiles, layers):
    for size in (7, 8, 9):
        capacity = sum((size if i % 2 == 0 else size - 1) ** 2 for i in range(layers))
        if tiles <= capacity * 0.7:
            return size
    return 9


# --------------------------------------------------------------------------
# Board shapes.
# --------------------------------------------------------------------------


def positions(size, offset):
    """Cells (X, Y) of a layer whose centres, shifted by the offset, stay on the board."""
    ox, oy = offset
    xs = range(math.ceil(1 - ox / 2), math.floor(size - ox / 2) + 1)
    ys = range(math.ceil(1 - oy / 2), math.floor(size - oy / 2) + 1)
    return [(x, y) for y in ys for x in xs]


def metric(shape, dx, dy):
    if shape == "square":
        return max(abs(dx), abs(dy))
    if shape == "diamond":
        return abs(dx) + abs(dy)
    if shape == "circle":
        return math.hypot(dx, dy)
    if shape == "cross":
        return min(abs(dx), abs(dy)) * 2 + max(abs(dx), abs(dy)) * 0.5
    if shape == "wide":
        return max(abs(dx) * 0.6, abs(dy))
    return max(abs(dx), abs(dy) * 0.6)  # tall


def pick_cells(size, offset, count, shape):
    """The count most central cells for the shape, taken in mirror-symmetric groups."""
    ox, oy = offset
    centre = (size + 1) / 2
    orbits = {}
    for x, y in positions(size, offset):
        dx, dy = x + ox / 2 - centre, y + oy / 2 - centre
        orbits.setdefault((abs(dx), abs(dy)), []).append((x, y))
    groups = sorted(orbits.items(), key=lambda kv: (metric(shape, *kv[0]), kv[0]))
    chosen = []
    for _, cells in groups:
        if len(chosen) + len(cells) <= count:
            chosen += cells
        if len(chosen) == count:
            break
    if len(chosen) < count:  # fill from the first group that did not fit
        for _, cells in groups:
            for c in cells:
                if c not in chosen and len(chosen) < count:
                    chosen.append(c)
    return sorted(chosen, key=lambda c: (-c[1], c[0]))


def layer_counts(tiles, layers, size, pattern):
    caps = []
    for i in range(layers):
        caps.append(len(positions(size, pattern[i % len(pattern)])))
    weights = [1 + (layers - 1 - i) * 0.35 for i in range(layers)]
    counts = [0] * layers
    left = tiles
    open_layers = list(range(layers))
    while left > 0 and open_layers:
        total_w = sum(weights[i] for i in open_layers)
        share = [max(1, int(left * weights[i] / total_w)) for i in open_layers]
        for i, s in zip(list(open_layers), share):
            add = min(s, caps[i] - counts[i], left)
            counts[i] += add
            left -= add
        open_layers = [i for i in open_layers if counts[i] < caps[i]]
    if left:
        raise ValueError(f"{tiles} tiles do not fit {layers} layers of size {size}")
    return counts


def covers(high, low):
    """Whether a tile of a higher layer lies over a tile of a lower one."""
    (hx, hy, hox, hoy), (lx, ly, lox, loy) = high, low
    return math.hypot(hx + hox / 2 - (lx + lox / 2), hy + hoy / 2 - (ly + loy / 2)) < COVER_DISTANCE


def build_stage(tiles, layers, size, pattern, shape, shift):
    counts = layer_counts(tiles, layers, size, pattern)
    board = []
    for i, count in enumerate(counts):
        offset = pattern[i % len(pattern)]
        board.append((offset, pick_cells(size, offset, count, shape)))
    total = sum(len(cells) for _, cells in board)
    while total % 3:  # drop cells from the top layer until the tiles come in threes
        board[-1][1].pop()
        total -= 1
    return dict(size=size, layers=board, shift=shift)


def deal_solvable_kinds(stage, kinds, rng):
    """Fixes the kind of every tile along an order in which the tiles can be
    taken from the top, three of a kind at a time."""
    tiles = []
    for li, ((ox, oy), cells) in enumerate(stage["layers"]):
        for x, y in cells:
            tiles.append((li, (x, y, ox, oy)))
    above = {i: [j for j, (lj, tj) in enumerate(tiles) if lj > li and covers(tj, ti)]
             for i, (li, ti) in enumerate(tiles)}
    taken = set()
    kind_of = {}
    order = list(range(1, kinds + 1))
    rng.shuffle(order)
    k = 0
    while len(taken) < len(tiles):
        # Three free tiles (taking one may free the next).
        for _ in range(3):
            free = [i for i in range(len(tiles)) if i not in taken and all(j in taken for j in above[i])]
            pick = rng.choice(free)
            taken.add(pick)
            kind_of[pick] = order[k % len(order)]
        k += 1
    result = {}
    for i, (li, (x, y, _, _)) in enumerate(tiles):
        result[(li, x, y)] = kind_of[i]
    return result


def level_file(stage, kinds, fixed=None, empty_layer_at=None):
    size = stage["size"]
    layer_x, layer_y = stage["shift"]
    infos = []
    running = 0
    xs, ys = [], []
    for li, ((ox, oy), cells) in enumerate(stage["layers"]):
        icons = []
        for x, y in cells:
            kind = fixed[(li, x, y)] if fixed else 0
            icons.append({"Id": running, "X": x, "Y": y, "T": kind})
            running += 1
            xs.append((x - 1) * 108 + ox * 54)
            ys.append((y - 1) * 108 + oy * 54)
        infos.append({"offsetX": ox, "offsetY": oy, "LayerX": layer_x if li else 0,
                      "LayerY": layer_y if li else 0, "IconDataList": icons})
    if empty_layer_at is not None:
        infos.insert(empty_layer_at, {"offsetX": 0, "offsetY": 0, "LayerX": 0, "LayerY": 0,
                                      "IconDataList": []})
    return {"TotalLayer": len(infos), "TotalTypeNumber": kinds, "ScaleRect": SCALE_RECT, "Size": size,
            "X": float(max(xs) - min(xs)), "Y": float(max(ys) - min(ys)), "LayerInfoList": infos,
            "Type": -1}


def stage_tiles(stage):
    return sum(len(cells) for _, cells in stage["layers"])


# --------------------------------------------------------------------------
# The level plan.
# --------------------------------------------------------------------------
FIXED = {1, 2, 9, 17, 26}
SERIES = {10, 20, 30, 39}
SPECIAL_LEVELS = {7, 25, 35, 101}
KIND_GOALS = {4, 6, 8, 12, 14, 18, 22, 24, 28, 32, 34, 37}
PARTIAL_COUNT = {3, 5, 11, 16, 21, 27, 33, 38}
MASKED = {13, 16, 19, 21, 23, 27, 29, 30, 31, 33, 36, 38, 40}
RANDOM_GOAL = {8, 18, 28, 35}
SPECIAL_KIND_GOAL = {22, 101}
EMPTY_LAYER = {5}
JUMPS = {15: "101", 101: "16", 40: "31"}


def goal_lists(n, tiles, kinds, rng):
    goals = 1 + (n > 10) + (n > 25)
    goals = min(goals, kinds - 1)
    chosen = rng.sample(range(1, TILE_KINDS + 1), goals)
    targets = [str(k) for k in chosen]
    if n in RANDOM_GOAL:
        targets[-1] = "0"
    if n in SPECIAL_KIND_GOAL:
        targets[0] = "99"
    budget = tiles // 3 // 2  # at most half of the triples go to goals
    create = []
    for i in range(goals):
        c = max(2, min(budget // goals, 3 + n // 6 + i))
        create.append(c * 3)
    counts = [c if i % 2 == 0 else c - 3 for i, c in enumerate(create)]
    return "_".join(targets), "_".join(map(str, counts)), "_".join(map(str, create))


def mask_entry(stage, n):
    counts = []
    for li, (_, cells) in enumerate(stage["layers"]):
        counts.append(0 if li % 2 else min(len(cells) // 6, 1 + n // 10))
    return ",".join(map(str, counts))


def make_level(n):
    rng = random.Random(1000 + n)
    plan_n = 24 if n == 101 else n
    tiles = tiles_for(plan_n)
    layers = min(MAX_LAYERS, layers_for(plan_n))
    kinds = kinds_for(plan_n)
    pattern = OFFSET_PATTERNS[n % len(OFFSET_PATTERNS)]
    shape = SHAPES[n % len(SHAPES)]
    shift = [(0, 0), (0, 1), (1, 0), (0, 0)][n % 4]
    stage_plans = [tiles]
    if n in SERIES:
        first = max(30, int(round(tiles * 0.55 / 3)) * 3)
        second = max(30, int(round(tiles * 0.65 / 3)) * 3)
        stage_plans = [first, second]

    stages = []
    for s, t in enumerate(stage_plans):
        st_layers = max(1, min(layers, layers - (1 if len(stage_plans) > 1 and s == 0 else 0)))
        size = grid_for(t, st_layers)
        stages.append(build_stage(t, st_layers, size, pattern if s == 0 else OFFSET_PATTERNS[(n + 1) % 5],
                                  shape if s == 0 else SHAPES[(n + 2) % len(SHAPES)], shift))

    fixed = n in FIXED
    names = []
    suffix = ["_1", "_2"] if len(stages) > 1 else [""]
    os.makedirs(LEVELS, exist_ok=True)
    for stage, sfx in zip(stages, suffix):
        name = f"Levels/Level{n:03d}{sfx}"
        kinds_fixed = deal_solvable_kinds(stage, kinds, rng) if fixed else None
        record = level_file(stage, kinds, kinds_fixed, 1 if n in EMPTY_LAYER else None)
        with open(os.path.join(ASSETS, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
            json.dump(record, f, separators=(",", ":"))
        names.append(name)

    counts = [stage_tiles(st) for st in stages]
    row = dict(key=str(n), IsLvAppoint=fixed, IsSeriesLv=len(stages) > 1,
               LevelType=f"tile_season0{(min(n, 40) - 1) // 10 + 1}_",
               LevelName=names, LevelTileNumber=kinds, JumpLevel=JUMPS.get(n, ""))
    if n in KIND_GOALS or n in SPECIAL_LEVELS:
        row["TaskType"] = "EliminateTypeAndCount"
        row["TargetTileList"], row["CountList"], row["CountCreateList"] = goal_lists(n, min(counts), kinds, rng)
    else:
        row["TaskType"] = "EliminateCount"
        match = [c if n not in PARTIAL_COUNT else max(3, int(c * 0.7) // 3 * 3) for c in counts]
        row["MatchCount"] = ",".join(map(str, match))
    gold = 30 + 3 * min(n, 40)
    reward = [f"1_{gold}"]
    if n % 5 == 0:
        reward.append("2_10")
    if n in SPECIAL_LEVELS:
        reward.append("2_20")
    row["Reward"] = ",".join(reward)
    if any(st["size"] == 9 for st in stages) or len(stages) > 1:
        row["MapMoveYOffset"] = ",".join("-54" if st["size"] == 9 else "-20" for st in stages)
    elif n in (6, 12):
        row["MapMoveYOffset"] = "30"
    if n in MASKED:
        row["MaskIcon"] = "_".join(mask_entry(st, n) for st in stages)
    if n in SPECIAL_LEVELS:
        row.update(SPECIAL)
    return row


def main():
    rows = [make_level(n) for n in list(range(1, 41)) + [101]]
    write_table("LevelTemplate", "LevelTemplate", rows)


if __name__ == "__main__":
    main()
