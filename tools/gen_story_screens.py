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
from ui_kit import (INK, WHITE, node, stretch, image, text, label, pic,  # noqa: E402
                    button, write, run, code, controller)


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
    """A line of story text that fades in, stays and leaves by itself; its
    card fades with it (never a card without its text)."""
    fade = [(0, 0), (0.6, 1), (2.6, 1), (3.2, 0)]
    clip = {"name": "story_text_in", "length": 3.2, "tracks": [
        track("StoryText", "alpha", fade),
        track("Shade", "alpha", fade),
        track("StoryText", "scale", [(0, [0.9, 0.9, 1]), (0.6, [1, 1, 1])]),
        track("", "active", [(0, True), (3.2, False)], step=True),
    ]}
    line = text("", 40, WHITE)
    line["horizontalOverflow"] = "Wrap"
    line["color"] = [1, 1, 1, 0]
    return node("StoryText", (0, 120), (640, 260), [animator(
        triggered([("story_text_in", "story_text_in")], clips=[clip]))], [
        node("Shade", (0, 0), (680, 240), [image("frame_dark", sliced=True, raycast=False,
                                                   color=[1, 1, 1, 0])]),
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


# Where the room's light hangs in the room (its decorations' position).
LIGHT_Y = 560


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
    # The object stands at the room's origin (the room view and the story put
    # it there); its parts hang where the room's light hangs.
    y = LIGHT_Y
    return node("LightAnimator", (0, 0), (160, 120), [animator(ctrl)], [
        node("Lamp", (0, y), (160, 120), [{"type": "Image", "sprite": "Textures/Room/room01_light01",
                                           "raycastTarget": False}]),
        pic("kill", "story_spark", (0, y - 40), (150, 150), active=False),
        pic("smog", "story_smog", (0, y + 30), (200, 120), active=False),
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


# --------------------------------------------------------------------------
# Dialogue balloons


def popup_like_controller():
    """"play" opens the view, "stop" closes it and hides its object."""
    clips = [
        {"name": "ViewAppear", "length": 0.3, "tracks": [
            track("", "scale", [(0, [0.85, 0.85, 1]), (0.2, [1.04, 1.04, 1]), (0.3, [1, 1, 1])]),
            track("", "alpha", [(0, 0), (0.2, 1)])]},
        {"name": "ViewDisappear", "length": 0.3, "tracks": [
            track("", "scale", [(0, [1, 1, 1]), (0.3, [0.85, 0.85, 1])]),
            track("", "alpha", [(0, 1), (0.3, 0)]),
            track("", "active", [(0, True), (0.3, False)], step=True)]},
    ]
    return triggered([("play", "ViewAppear"), ("stop", "ViewDisappear")], clips=clips)


def wrapped(value, size, color, align="UpperLeft"):
    t = text(value, size, color, align)
    t["horizontalOverflow"] = "Wrap"
    return t


def answer_model():
    return controller(code(node("ChooseModel", (0, 0), (440, 76), [
        image("button_blue", sliced=True), {"type": "Button"}, {"type": "BubbleChooseButton"}], [
        code(node("Text_Info", (0, 0), (420, 64), [text("", 28, WHITE)]), "Text")], active=False)),
        "BubbleChooseButton")


def balloon(name, at, frame, picture_x, answers_x, answers_y=-400):
    """A balloon whose root sits on its talk point at `at` (a point of the
    screen): the body hangs from the top and grows downwards, the speaker
    stands below it on the side picture_x, the answers below it."""
    ax, ay = at
    top = 40
    body = code(node("Rect_Bubble", (-ax, top), (650, 160), None, [
        code(stretch("Image_TalkFrame", [image(frame, sliced=True, raycast=False)]), "Image"),
        node("TitlePlate", (-190, 6), (250, 56), [image("balloon_name", sliced=True, raycast=False)],
             [code(node("Text_Title", (0, 0), (240, 50), [text("", 30, WHITE)]), "Text")],
             anchorMin=[0.5, 1], anchorMax=[0.5, 1]),
        code(node("Text_TalkInfo", (0, -14), (-70, -76), [wrapped("", 30, INK)],
             anchorMin=[0, 0], anchorMax=[1, 1]), "Text"),
        code(node("Obj_Goon", (-44, 34), (40, 40), [image("balloon_goon", raycast=False)],
             anchorMin=[1, 0], anchorMax=[1, 0])),
        # Well below the balloon, clear of the speakers' faces.
        node("ChooseList", (answers_x, answers_y), (460, 280), [
            {"type": "VerticalLayoutGroup", "spacing": 14, "childAlignment": "UpperCenter",
             "childControlWidth": False, "childControlHeight": False,
             "childForceExpandWidth": False, "childForceExpandHeight": False}],
            [answer_model()], anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 1]),
    ], pivot=[0.5, 1]))
    npc = code(node("Trans_Npc", (picture_x - ax, -330 - ay + 300), (360, 520), None, [
        code(node("Image_Npc", (0, 0), (360, 520), [image("white", raycast=False)]), "Image")],
        active=False))
    player = code(node("Trans_Player", (picture_x - ax, -390 - ay + 300), (300, 600), None, [
        code(node("Trans_Born", (0, 0), (10, 10), scale=[0.5, 0.5, 1]))], active=False))
    # Larger than any screen's canvas: the dimming reaches every edge.
    tap = code(node("Button_Bubble", (-ax, -ay), (1600, 2600),
               [{"type": "Image", "color": [0.1, 0.05, 0.05, 0.3]}, {"type": "Button"}]), "Button")
    return controller(node(name, (0, 0), (10, 10), [animator(popup_like_controller()),
                                                    {"type": "CanvasGroup"}, {"type": "Bubble"}],
                           [tap, npc, player, body], active=False), "Bubble")


def balloon_with_head():
    """The balloon with a small head in it, low on the screen."""
    b = balloon("BubbleWithHead", (0, -300), "Bubble_L", 0, 0, answers_y=-30)
    for child in b["children"]:
        if child["name"] == "Trans_Npc":
            child["rect"]["position"] = [-250, -60]
            child["rect"]["size"] = [150, 150]
            child["children"][0]["rect"]["size"] = [140, 140]
    return b


# --------------------------------------------------------------------------
# The call card and the phone chat


def telephone_appear():
    card = node("Card", (0, 330), (600, 300), [image("call_card", sliced=True, raycast=False)], [
        node("Head", (-190, 20), (170, 170), [image("frame_item", sliced=True, raycast=False)], [
            code(node("Image_Icon", (0, 0), (150, 150), [image("white", raycast=False)]), "Image")]),
        code(node("Text_Name", (90, 90), (360, 60), [text("", 40, WHITE, "MiddleLeft")]), "Text"),
        code(node("Text_TalkInfo", (90, 10), (360, 100), [wrapped("", 28, "#cfd8dc", "MiddleLeft")]),
             "Text"),
        node("Answer", (190, -95), (110, 110), [image("call_answer", raycast=False)]),
    ])
    tap = code(stretch("Button_Click", [{"type": "Image", "color": [0, 0, 0, 0.35]}, {"type": "Button"}]),
               "Button")
    clips = [
        {"name": "RingIn", "length": 0.4, "tracks": [
            track("Card", "position", [(0, [0, 760, 0]), (0.4, [0, 330, 0])]),
            track("Card", "rotation", [(0, [0, 0, 0])])]},
        {"name": "RingOut", "length": 0.3, "tracks": [
            track("Card", "position", [(0, [0, 330, 0]), (0.3, [0, 760, 0])])]},
    ]
    return stretch("TelephoneAppear", [animator(triggered([("play", "RingIn"), ("stop", "RingOut")],
                                                           clips=clips)),
                                       {"type": "TelephoneAppear"}], children=[tap, card])


def chat_message(name, left):
    sx = -1 if left else 1
    bg = "phone_msg_l" if left else "phone_msg_r"
    return controller(code(node(name, (0, 0), (460, 100), [{"type": "BubbleTelephoneItem"}], [
        code(node("Image_IconHead", (sx * 190, 0), (80, 80), [image("white", raycast=False)]), "Image"),
        code(node("Image_Bg", (sx * -30, 40), (413, 100), [image(bg, sliced=True, raycast=False)], [
            code(node("Text_Info", (0, 0), (-50, -24), [wrapped("", 24, INK, "MiddleLeft")],
                 anchorMin=[0, 0], anchorMax=[1, 1]), "Text")], pivot=[0.5, 1]), "Image"),
    ], active=False, anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1])), "BubbleTelephoneItem")


def bubble_telephone():
    screen = node("Screen", (0, -60), (516, 780), [{"type": "Image", "color": "#eceff1",
                                                     "raycastTarget": False},
                                                    {"type": "Mask"}], [
        code(node("Trans_MovePoint", (0, -20), (516, 10), None, [
            chat_message("Model_BubbleItemL", True), chat_message("Model_BubbleItemR", False)],
            anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1])),
    ])
    header = node("Header", (0, 390), (516, 110), [{"type": "Image", "color": "#607d8b",
                                                     "raycastTarget": False}], [
        code(node("Image_Icon", (-190, 0), (90, 90), [image("white", raycast=False)]), "Image"),
        code(node("Text_Name", (40, 0), (340, 60), [text("", 36, WHITE, "MiddleLeft")]), "Text"),
    ])
    phone = node("Phone", (0, 0), (560, 1000), [image("phone_frame", sliced=True, raycast=False)],
                 [header, screen])
    tap = code(stretch("Button_NextAction",
                  [{"type": "Image", "color": [0, 0, 0, 0.45]}, {"type": "Button"}]), "Button")
    return stretch("BubbleTelephone", [{"type": "BubbleTelephone", "EachItemSharp": 40}],
                   children=[tap, phone, tap_hint((190, -505))], active=False)


def tap_hint(at):
    """A hand that taps again and again under a widening ring: a tap anywhere
    moves the chat on. It takes no taps itself."""
    clip = {"name": "Tap", "length": 1.2, "loop": True, "tracks": [
        track("Hand", "anchoredPosition", [(0, [18, -34]), (0.35, [0, -14]), (0.5, [0, -14]),
                                           (0.8, [18, -34]), (1.2, [18, -34])]),
        track("Hand", "scale", [(0, [1, 1, 1]), (0.35, [0.9, 0.9, 1]), (0.5, [0.9, 0.9, 1]),
                                (0.8, [1, 1, 1]), (1.2, [1, 1, 1])]),
        track("Ring", "scale", [(0, [0.3, 0.3, 1]), (0.4, [0.3, 0.3, 1]), (1.0, [1.3, 1.3, 1]),
                                (1.2, [1.3, 1.3, 1])]),
        track("Ring", "alpha", [(0, 0), (0.4, 0.95), (1.0, 0), (1.2, 0)])]}
    controller = {"default": "Tap", "states": [{"name": "Tap", "clip": "Tap"}], "clips": [clip]}
    return node("TapHint", at, (140, 140), [animator(controller)], [
        node("Ring", (0, 0), (120, 120), [image("guide_ring", raycast=False)]),
        node("Hand", (18, -34), (72, 96), [image("guide_hand", raycast=False)], pivot=[0.35, 1]),
    ])


# --------------------------------------------------------------------------
# The NPC help popup


def ui_npc_help():
    frame = node("Frame", (0, 40), (560, 640), [image("frame_popup", sliced=True, raycast=False)], [
        code(node("NpcIcon", (0, 60), (300, 430), [image("white", raycast=False)]), "Image"),
        code(node("Button", (0, -240), (10, 10), [{"type": "CanvasGroup"}])),
        code(button("ButtonHelp", "button_green", (0, -240), (300, 100),
               [label("@1716", "@1716", (0, 0), (280, 60), 38, WHITE)]), "Button"),
    ])
    frame = code(frame)
    return {"name": "UINpcHelp", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "components": [animator("UI/Anim/Popup"), {"type": "CanvasGroup"}],
            "children": [code(stretch("BgMask", [{"type": "Image", "color": [0, 0, 0, 0.6]}])), frame]}


def main():
    write("UI/Prefabs/TurnBgCam.prefab", turn_bg_cam())
    write("UI/Prefabs/StoryText.prefab", story_text())
    write("UI/Prefabs/CG_Garden.prefab", cg_garden())
    write("UI/Prefabs/LightAnimator.prefab", light_animator())
    write("Effect/dust.prefab", dust_effect())
    write("Effect/spark.prefab", spark_effect())
    write("UI/Prefabs/Bubble_L.prefab", balloon("Bubble_L", (-120, 300), "Bubble_L", -200, 120))
    write("UI/Prefabs/Bubble_R.prefab", balloon("Bubble_R", (120, 300), "Bubble_R", 200, -120))
    write("UI/Prefabs/BubbleWithHead.prefab", balloon_with_head())
    write("UI/Prefabs/TelephoneAppear.prefab", telephone_appear())
    write("UI/Prefabs/BubbleTelephone.prefab", bubble_telephone())
    write("UI/Prefabs/UINpcHelp.prefab", ui_npc_help())
    print("story templates written")


if __name__ == "__main__":
    run(main)
