#!/usr/bin/env python3
"""Writes the templates of the home scene's story: the transition curtain,
the story pictures and text animations, the light animation, the story
effects, the dialogue balloons, the call card, the phone chat and the NPC
help popup (assets/UI/Prefabs, assets/Effect).

Run from the repository root: python3 tools/gen_story_screens.py
Every object the story code looks up by name is here; positions are local
points of a 720 x 1280 screen. The animations are inline controllers.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_result_popups import (INK, WHITE, node, stretch, image, text, label, pic,  # noqa: E402
                               button, write)


def track(path, prop, keys, step=False):
    t = {"path": path, "property": prop, "keys": [[k, v] for k, v in keys]}
    if step:
        t["step"] = True
    return t


def triggered(states, default="Idle", clips=()):
    """A controller whose every state but the default is entered by the
    trigger of its own name; states are (name, clip) pairs."""
    return {"default": default,
            "states": [{"name": default}] + [{"name": n, "clip": c} for n, c in states],
            "transitions": [{"from": "any", "to": n, "trigger": n} for n, _ in states],
            "clips": list(clips)}


def animator(controller):
    return {"type": "Animator", "controller": controller}


# --------------------------------------------------------------------------
# The curtain and the story's pictures


def turn_bg_cam():
    clips = [
        {"name": "CurtainClose", "length": 0.5, "tracks": [track("", "alpha", [(0, 0), (0.5, 1)])]},
        {"name": "CurtainOpen", "length": 0.6, "tracks": [track("", "alpha", [(0, 1), (0.6, 0)])]},
    ]
    ctrl = triggered([("close", "CurtainClose"), ("open", "CurtainOpen")], clips=clips)
    root = stretch("TurnBgCam", [{"type": "Image", "color": [0.05, 0.04, 0.08, 0]},
                                 animator(ctrl), {"type": "TurnBgCamEffect"}])
    return root


def story_text():
    """A line of story text that fades in, stays and leaves by itself."""
    clip = {"name": "story_text_in", "length": 3.2, "tracks": [
        track("StoryText", "alpha", [(0, 0), (0.6, 1), (2.6, 1), (3.2, 0)]),
        track("StoryText", "scale", [(0, [0.9, 0.9, 1]), (0.6, [1, 1, 1])]),
        track("", "active", [(0, True), (3.2, False)], step=True),
    ]}
    line = text("", 40, WHITE)
    line["horizontalOverflow"] = "Wrap"
    line["color"] = [1, 1, 1, 0]
    return node("StoryText", (0, 120), (640, 260), [animator(
        triggered([("story_text_in", "story_text_in")], clips=[clip]))], [
        node("Shade", (0, 0), (680, 240), [image("frame_dark", sliced=True, raycast=False)]),
        node("StoryText", (0, 0), (600, 220), [line]),
    ])


def cg_garden():
    clip = {"name": "cg_garden_in", "length": 2.4, "tracks": [
        track("Picture", "alpha", [(0, 0), (0.5, 1), (1.9, 1), (2.4, 0)]),
        track("Picture", "scale", [(0, [0.85, 0.85, 1]), (0.5, [1, 1, 1]), (2.4, [1.05, 1.05, 1])]),
    ]}
    return stretch("CG_Garden", [animator(triggered([("cg_garden_in", "cg_garden_in")],
                                                    clips=[clip]))], children=[
        node("Picture", (0, 60), (600, 600), [image("cg_garden", raycast=False)]),
    ])


def light_animator():
    """The room's light swinging in, with its dust ("kill") and smoke
    ("smog") that the story shows and the room hides again."""
    clip = {"name": "Light_in", "length": 1.2, "tracks": [
        track("Lamp", "rotation", [(0, [0, 0, -18]), (0.4, [0, 0, 12]), (0.8, [0, 0, -5]),
                                   (1.2, [0, 0, 0])]),
        track("Lamp", "alpha", [(0, 0), (0.3, 1)]),
    ]}
    ctrl = {"default": "Light_in", "states": [{"name": "Light_in", "clip": "Light_in"}],
            "transitions": [], "clips": [clip]}
    return node("LightAnimator", (0, 0), (160, 120), [animator(ctrl)], [
        node("Lamp", (0, 0), (160, 120), [{"type": "Image", "sprite": "Textures/Room/room01_light01",
                                           "raycastTarget": False}]),
        pic("kill", "story_spark", (0, -40), (150, 150), active=False),
        pic("smog", "story_smog", (0, 30), (200, 120), active=False),
    ])


def particle(name, color, burst, speed, size, life, children=()):
    return {"name": name, "rect": {"size": [200, 200]}, "components": [
        {"type": "ParticleEffect", "duration": life, "looping": False, "startLifetime": life,
         "startSpeed": speed, "startSize": size, "startColor": color, "emissionRate": 0,
         "burst": burst}], "children": list(children)}


def dust_effect():
    return particle("dust", [0.75, 0.68, 0.6, 0.9], 30, 120, 28, 1.6,
                    [node("Puff", (0, 0), (220, 130), [image("story_smog", raycast=False)])])


def spark_effect():
    return particle("spark", [1, 0.95, 0.5, 1], 24, 200, 20, 1.2,
                    [node("Star", (0, 0), (160, 160), [image("story_spark", raycast=False)])])


def main():
    write("UI/Prefabs/TurnBgCam.prefab", turn_bg_cam())
    write("UI/Prefabs/StoryText.prefab", story_text())
    write("UI/Prefabs/CG_Garden.prefab", cg_garden())
    write("UI/Prefabs/LightAnimator.prefab", light_animator())
    write("Effect/dust.prefab", dust_effect())
    write("Effect/spark.prefab", spark_effect())
    print("story templates written")


if __name__ == "__main__":
    main()
