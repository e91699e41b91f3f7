#!/usr/bin/env python3
"""Writes the transition scene, assets/Scenes/LoadingScene.scene.

The scene is what a player sees while one scene gives way to the next (about
two seconds): the game's sign on a warm backdrop, three tiles hopping in turn
below it and a ring turning around them, so the wait shows life. The
transition object ("LoadingScene" with its `LoadingSceneFade`) is what the
code needs; the canvas only draws (it takes no taps) and lies above every
other scene's canvas while both are there.

    python3 tools/gen_loading_scene.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import node, write, run, image_component as image  # noqa: E402

HOP = 0.9            # one hop of the three tiles, seconds (the clip loops)
TILES = ["tile_season01_1", "tile_season01_4", "tile_season01_7"]
TILE_SIZE = 112
TILE_GAP = 140
TILE_Y = -220


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[round(t, 3), v] for t, v in keys]}


def hop_tracks(i):
    """Tile i leaves the ground a third of a hop after the one before it."""
    start = i * HOP / 3
    up, land = start + HOP * 0.22, start + HOP * 0.44
    tile, shadow = "Tiles/Tile%d" % (i + 1), "Tiles/Shadow%d" % (i + 1)
    x = (i - 1) * TILE_GAP
    rest, top = [x, 0], [x, 70]

    def keys(a, b, squash=None):
        out = [(0, a)]
        if start > 0:
            out.append((start, a))
        out += [(up, b), (land, a)]
        if squash is not None:
            out.append((min(land + HOP * 0.08, HOP), squash))
            out.append((min(land + HOP * 0.16, HOP), a))
        out.append((HOP, a))
        return out

    return [
        track(tile, "anchoredPosition", keys(rest, top)),
        track(tile, "scale", keys([1, 1, 1], [0.94, 1.08, 1], [1.12, 0.88, 1])),
        track(tile, "rotation", keys([0, 0, 0], [0, 0, -10 if i % 2 else 10])),
        track(shadow, "scale", keys([1, 1, 1], [0.55, 0.55, 1])),
        track(shadow, "alpha", keys(0.35, 0.15)),
    ]


def controller():
    tracks = []
    for i in range(len(TILES)):
        tracks += hop_tracks(i)
    tracks += [
        track("Ring", "rotation", [(0, [0, 0, 0]), (HOP, [0, 0, -360])]),
        track("Logo", "scale", [(0, [1, 1, 1]), (HOP / 2, [1.03, 1.03, 1]), (HOP, [1, 1, 1])]),
        track("Glow", "alpha", [(0, 0.55), (HOP / 2, 0.8), (HOP, 0.55)]),
    ]
    return {"default": "Wait", "states": [{"name": "Wait", "clip": "Wait"}],
            "clips": [{"name": "Wait", "length": HOP, "loop": True, "tracks": tracks}]}


def tiles():
    kids = []
    for i, spr in enumerate(TILES):
        x = (i - 1) * TILE_GAP
        kids.append(node("Shadow%d" % (i + 1), (x, -TILE_SIZE / 2 - 6), (TILE_SIZE * 0.9, 22),
                         [image("UI/UI:fx_glow", [0.24, 0.15, 0.1, 0.35])]))
    for i, spr in enumerate(TILES):
        x = (i - 1) * TILE_GAP
        face = node("Icon", (0, 4), (TILE_SIZE * 0.78, TILE_SIZE * 0.78),
                    [image("UI/Tiles:" + spr, preserveAspect=True)])
        kids.append(node("Tile%d" % (i + 1), (x, 0), (TILE_SIZE, TILE_SIZE),
                         [image("UI/Tiles:baseboard")], [face]))
    return node("Tiles", (0, TILE_Y), (3 * TILE_GAP, TILE_SIZE + 80), None, kids)


def ring():
    """Eight dots on a circle, fading round it: turning, it reads as a spinner."""
    kids = []
    for i in range(8):
        a = math.radians(90 - i * 45)
        kids.append(node("Dot%d" % (i + 1), (round(52 * math.cos(a), 1), round(52 * math.sin(a), 1)),
                         (34 - 2 * i, 34 - 2 * i),
                         [image("UI/UI:fx_glow", [0.55, 0.43, 0.39, round(1 - i * 0.11, 2)])]))
    return node("Ring", (0, TILE_Y - 190), (120, 120), None, kids)


def scene():
    canvas = {
        "name": "Canvas",
        "rect": {"size": [768, 1280]},
        "components": [
            {"type": "Canvas", "sortingOrder": 1000, "overrideSorting": True},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
             "referenceResolution": [768, 1280], "matchWidthOrHeight": 0.5},
            {"type": "Animator", "controller": controller()},
        ],
        "children": [
            node("Background", (0, 0), (0, 0), [image(color="#ffcc80")],
                 anchorMin=[0, 0], anchorMax=[1, 1]),
            node("Glow", (0, 60), (900, 900), [image("UI/UI:fx_glow", "#fff3e0")]),
            ring(),
            node("Logo", (0, 180), (560, 360), [image("UI/UI:logo_splash", preserveAspect=True)]),
            tiles(),
        ],
    }
    return {"objects": [
        {"name": "LoadingScene", "components": [{"type": "LoadingSceneFade"}], "children": [canvas]},
    ]}


def main():
    write("Scenes/LoadingScene.scene", scene())
    print("transition scene written")


if __name__ == "__main__":
    run(main)
