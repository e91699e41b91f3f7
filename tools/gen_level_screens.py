#!/usr/bin/env python3
"""Writes the templates of the level's road: the pre-level popup UIGame, the
goal banner TaskPanel, the special level's title and end banner, the praise
banners, the tile guide, the NPC's talk bubble, the bomb offer, the balloon,
their effects; and adds the level HUD's nodes (resource bar, input mask,
full-screen tap relay, special-level group) to the puzzle scene.

Run from the repository root: python3 tools/gen_level_screens.py
Positions are local points of the 768 x 1280 reference screen.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import (ROOT, INK, WHITE, node, stretch, image, text, label, pic,  # noqa
                    button, popup_root, bg_mask, frame, title, close_button, write, run, code,
                    code_named)


def particle(name, color, burst=12, speed=160, size=14, life=0.5):
    return {"name": name, "components": [
        {"type": "ParticleEffect", "duration": 0.4, "looping": False, "startLifetime": life,
         "startSpeed": speed, "startSize": size, "startColor": color, "emissionRate": 0,
         "burst": burst}]}


# --------------------------------------------------------------------------
# The bursts of a triple and of a freed tile: a flash, a widening ring and
# sparks thrown outwards, each growing and fading over the burst's length.
# The particle settings stay for the code that steers particles.


def burst(name, ring, glow, size, length, particles, sparks=8, burst_count=18, speed=260):
    fx = {"type": "Image", "raycastTarget": False}
    kids = [node("Glow", (0, 0), (size, size), [dict(fx, sprite="UI/UI:fx_glow", color=glow)]),
            node("Ring", (0, 0), (size, size), [dict(fx, sprite="UI/UI:fx_ring", color=ring)])]
    tracks = [
        {"path": "Glow", "property": "scale",
         "keys": [[0, [0.3, 0.3, 1]], [length * 0.25, [1.2, 1.2, 1]], [length, [1.5, 1.5, 1]]]},
        {"path": "Glow", "property": "alpha", "keys": [[0, 1], [length * 0.3, 1], [length, 0]]},
        {"path": "Ring", "property": "scale", "keys": [[0, [0.2, 0.2, 1]], [length, [1.8, 1.8, 1]]]},
        {"path": "Ring", "property": "alpha", "keys": [[0, 1], [length * 0.5, 0.9], [length, 0]]}]
    for i in range(sparks):
        a = 2 * math.pi * (i + 0.5) / sparks
        reach = size * (0.95 if i % 2 == 0 else 0.7)
        spark = "Spark%d" % (i + 1)
        colour = glow if i % 2 == 0 else ring
        kids.append(node(spark, (0, 0), (size * 0.32, size * 0.32),
                         [dict(fx, sprite="UI/UI:fx_spark", color=colour)]))
        to = [round(reach * math.cos(a), 1), round(reach * math.sin(a), 1)]
        tracks += [
            {"path": spark, "property": "anchoredPosition",
             "keys": [[0, [0, 0]], [length * 0.6, [to[0] * 0.85, to[1] * 0.85]], [length, to]]},
            {"path": spark, "property": "scale",
             "keys": [[0, [0.6, 0.6, 1]], [length * 0.2, [1.3, 1.3, 1]], [length, [0.3, 0.3, 1]]]},
            {"path": spark, "property": "rotation", "keys": [[0, [0, 0, 0]], [length, [0, 0, 180]]]},
            {"path": spark, "property": "alpha", "keys": [[0, 1], [length * 0.6, 1], [length, 0]]}]
    controller = {"default": "Burst", "states": [{"name": "Burst", "clip": "Burst"}],
                  "clips": [{"name": "Burst", "length": length, "tracks": tracks}]}
    effect = particle(name, particles, burst_count, speed)
    effect["rect"] = {"position": [0, 0], "size": [0, 0]}
    effect["components"].append({"type": "Animator", "controller": controller})
    effect["children"] = kids
    return effect


def meteor_star():
    """The meteor's glowing star; all of it hides when it lands."""
    return node("Obj_List", (0, 0), (40, 40), None, [
        node("Glow", (0, 0), (120, 120), [{"type": "Image", "sprite": "UI/UI:fx_glow",
                                           "color": "#ffe082", "raycastTarget": False}]),
        pic("Star", "icon_star", (0, 0), (64, 64))])


def tool_slot(n, spr, x):
    return code(pic("Tool%d" % n, spr, (x, 0), (110, 110), children=[
        pic("NumberBg", "frame_dark", (40, -40), (56, 44)),
        code(label("Tool%dText" % n, "0", (40, -40), (56, 44), 28, WHITE), "Text")]))


def ui_game():
    icon = code(node("TaskIcon", (0, 0), (96, 120), [image("frame_item", sliced=True, raycast=False),
                                                 {"type": "TaskIcon"}], [
        pic("Image_Icon", "white", (0, 14), (80, 80)),
        label("Text_Count", "0", (0, -46), (96, 36), 28, INK)], active=False))
    task = node("Task", (0, 110), (520, 220), None, [
        node("TaskBg", (0, 0), (520, 220), [image("frame_panel", sliced=True, raycast=False)]),
        label("@0401", "@0401", (0, 80), (500, 50), 32, INK),
        code(node("TaskIconPoint", (0, -20), (300, 130), [{"type": "HorizontalLayoutGroup",
                                                        "spacing": 8,
                                                        "childAlignment": "MiddleCenter"},
                                                       {"type": "ContentSizeFitter"}],
             [icon], active=False)),
        code(node("TaskBarPoint", (0, -20), (480, 130), None, [
            pic("Image", "icon_star", (-160, 10), (116, 116)),
            code(label("TaskCount", "0", (-160, 5), (90, 60), 34, INK), "Text"),
            code(label("TaskBarShow", "", (60, 10), (320, 60), 30, INK), "Text"),
            label("Number", "", (0, -50), (10, 10), 10, INK)], active=False)),
    ])
    tools = node("Tools", (0, -70), (520, 120), None, [
        tool_slot(1, "icon_return", -150), tool_slot(2, "icon_tips", 0),
        tool_slot(3, "icon_refresh", 150)])
    buttons = node("Button", (0, -230), (520, 120), [{"type": "CanvasGroup"}], [
        code(button("ButtonAd", "button_orange", (-130, 0), (220, 100), [
            pic("rv", "icon_video", (-60, 0), (56, 56)),
            pic("prop", "icon_gift", (30, 0), (60, 60)),
            label("AdPlus", "+1", (80, 0), (60, 50), 28, WHITE)]), "Button"),
        code(button("ButtonPlay", "button_green", (130, 0), (220, 100), [
            pic("PlayIcon", "button_play", (-60, 0), (64, 64)),
            label("@1711", "@1711", (30, 0), (120, 60), 40, WHITE)]), "Button"),
    ])
    # Shown when the popup offers the level again after a loss: a broken
    # heart by the title and the words of the loss under it.
    retry = node("RetryMark", (0, 0), (10, 10), [{"type": "SelfLoaclizeText"}], [
        pic("BrokenHeart", "icon_heart_broken", (-250, 330), (120, 120)),
        label("@1721", "@1721", (0, 262), (460, 46), 34, "#283593")], active=False)
    frm = frame((620, 760), (0, 20), [
        node("Image", (0, 340), (420, 90), [image("frame_title", sliced=True, raycast=False)],
             [code(label("TextLevel", "", (0, 0), (420, 80), 40, WHITE), "Text")]),
        task, tools, buttons, retry, code(close_button((280, 350)), "Button")])
    root = popup_root("UIGame", [bg_mask(), frm])
    root["components"].append({"type": "UIDepth", "order": 0})
    return root


def task_panel():
    item = node("Obj_Item", (0, 0), (96, 120), [image("frame_item", sliced=True, raycast=False),
                                                 {"type": "TaskIconModel"}], [
        pic("Image_Icon", "white", (0, 14), (80, 80)),
        label("Text_Count", "0", (0, -46), (96, 36), 28, INK),
        pic("Obj_Complate", "icon_check", (30, -40), (40, 40), active=False)], active=False)
    return node("TaskPanel", (0, 0), (640, 360), [{"type": "UITask"}], [
        node("Bg", (0, 0), (640, 360), [image("frame_popup", sliced=True, raycast=False)]),
        node("Title", (0, 150), (420, 90), [image("frame_title", sliced=True, raycast=False)],
             [label("Text_Title", "", (0, 0), (420, 80), 40, WHITE)]),
        node("Obj_Count", (0, 20), (400, 130), None, [
            pic("Star", "icon_star", (0, 0), (120, 120)),
            label("Text_CountShow", "0", (0, -4), (120, 70), 40, INK)], active=False),
        node("Obj_MoreTile", (0, 20), (500, 130), [{"type": "HorizontalLayoutGroup", "spacing": 8,
                                                    "childAlignment": "MiddleCenter"}],
             [item], active=False),
        label("Text_Info", "", (0, -110), (580, 60), 34, INK)])


def tooltiles_title():
    return node("UITooltilesTitle", (0, 120), (640, 160), None, [
        node("Frame", (0, 0), (640, 160), [image("frame_title", sliced=True, raycast=False)], [
            label("Text", "", (0, 0), (600, 120), 40, WHITE)])])


def praise(name, key, color):
    # Instantiated as it is, not as a popup: it puts its own words in.
    return node(name, (0, 150), (560, 160), [{"type": "SelfLoaclizeText"}], [
        node("Ribbon", (0, 0), (560, 140), [image(color, raycast=False)], [
            label(key, key, (0, 0), (540, 120), 64, WHITE)]),
        pic("StarL", "icon_star", (-250, 60), (80, 80)),
        pic("StarR", "icon_star", (250, 60), (80, 80))])


def tooltiles_end():
    return node("UITooltilesEnd", (0, 120), (520, 300), [{"type": "SelfLoaclizeText"}], [
        node("Frame", (0, 0), (520, 300), [image("frame_popup", sliced=True, raycast=False)], [
            pic("EndIcon", "icon_star", (0, 30), (180, 180)),
            label("@1737", "@1737", (0, -110), (480, 60), 40, INK)])])


def rv_balloon():
    parts = node("Obj_List", (0, 0), (10, 10), None, [
        node("Balloon", (0, 20), (150, 150), [image("button_red", raycast=False)]),
        node("String", (0, -80), (6, 70), [image("#6d4c41", raycast=False)]),
        pic("Video", "icon_video", (50, 70), (44, 44)),
        # A dark backing keeps the white caption legible over light tiles.
        node("CaptionBg", (0, -130), (190, 46), [image("caption_backing", sliced=True,
                                                       raycast=False)]),
        label("Text_Show", "", (0, -130), (200, 40), 26, WHITE)])
    return node("RvBalloon", (0, 0), (160, 220), [{"type": "RvBalloon"}], [
        parts,
        node("Button_AD", (0, 0), (160, 220), [image("#00000000"), {"type": "Button"}]),
        pic("Image_Icon", "icon_tips", (0, 20), (96, 96)),
        pic("Obj_Effect", "icon_star", (0, 20), (80, 80), active=False)])


def npc():
    flash = node("Flash", (0, 0), (162, 144), [image("npc_raccoon", raycast=False,
                                                     color=[1, 0.25, 0.2, 0])])
    body = node("Body", (0, 0), (162, 144), [image("npc_raccoon", raycast=False)], [flash])
    return node("npc_raccoon", (0, 0), (200, 200),
                [{"type": "Animator", "controller": "Spine/Anim/npc_raccoon"}], [body])


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[t, v] for t, v in keys]}


def npc_controller():
    """The NPC's states: three idle moods named by the level table's idle
    entries, and the two hits, which play once and fall back to "idle"."""
    def xyz(x, y, z=1):
        return [x, y, z]
    clips = [
        {"name": "Idle", "length": 2, "loop": True, "tracks": [
            track("Body", "position", [(0, xyz(0, 0, 0)), (1, xyz(0, 6, 0)), (2, xyz(0, 0, 0))]),
            track("Body", "scale", [(0, xyz(1, 1)), (1, xyz(1.03, 0.97)), (2, xyz(1, 1))]),
            track("Body", "rotation", [(0, xyz(0, 0, 0))]),
            track("Body/Flash", "alpha", [(0, 0)])]},
        {"name": "Hurt", "length": 1.2, "loop": True, "tracks": [
            track("Body", "rotation", [(0, xyz(0, 0, -6)), (0.6, xyz(0, 0, 6)),
                                       (1.2, xyz(0, 0, -6))]),
            track("Body", "scale", [(0, xyz(0.97, 1.03)), (0.6, xyz(1.03, 0.97)),
                                    (1.2, xyz(0.97, 1.03))]),
            track("Body/Flash", "alpha", [(0, 0.15)])]},
        {"name": "Angry", "length": 0.6, "loop": True, "tracks": [
            track("Body", "position", [(0, xyz(-4, 0, 0)), (0.15, xyz(4, 2, 0)),
                                       (0.3, xyz(-4, 0, 0)), (0.45, xyz(4, 2, 0)),
                                       (0.6, xyz(-4, 0, 0))]),
            track("Body", "scale", [(0, xyz(1.06, 1.06))]),
            track("Body", "rotation", [(0, xyz(0, 0, 0))]),
            track("Body/Flash", "alpha", [(0, 0.2), (0.3, 0.45), (0.6, 0.2)])]},
        {"name": "Hit", "length": 0.5, "tracks": [
            track("Body", "scale", [(0, xyz(1.2, 0.8)), (0.2, xyz(0.92, 1.08)), (0.5, xyz(1, 1))]),
            track("Body", "rotation", [(0, xyz(0, 0, -14)), (0.3, xyz(0, 0, 4)),
                                       (0.5, xyz(0, 0, 0))]),
            track("Body/Flash", "alpha", [(0, 0.85), (0.5, 0)])]},
        {"name": "BombHit", "length": 1, "tracks": [
            track("Body", "rotation", [(0, xyz(0, 0, 0)), (0.6, xyz(0, 0, 360)),
                                       (1, xyz(0, 0, 360))]),
            track("Body", "scale", [(0, xyz(0.6, 0.6)), (0.4, xyz(1.25, 1.25)), (1, xyz(1, 1))]),
            track("Body/Flash", "alpha", [(0, 1), (1, 0)])]},
    ]
    states = [{"name": "idle", "clip": "Idle"}, {"name": "hurt", "clip": "Hurt"},
              {"name": "angry", "clip": "Angry"}, {"name": "bitch_hit", "clip": "Hit"},
              {"name": "bitch_tool01", "clip": "BombHit"}]
    transitions = [{"from": "any", "to": st["name"], "trigger": st["name"],
                    "canTransitionToSelf": st["name"].startswith("bitch_")} for st in states]
    transitions += [{"from": "bitch_hit", "to": "idle", "exitTime": 1, "duration": 0.1},
                    {"from": "bitch_tool01", "to": "idle", "exitTime": 1, "duration": 0.1}]
    return {"default": "idle", "states": states, "transitions": transitions, "clips": clips}


def tool_tiles_idea():
    line = text("", 24, INK)
    line["horizontalOverflow"] = "Wrap"
    return node("ToolTilesIdea", (250, -130), (320, 120), None, [
        node("bubble", (0, 0), (320, 120), [image("Bubble_L", sliced=True, raycast=False)], [
            node("Text", (0, 8), (280, 84), [line])])])


def tool_boom():
    return {"name": "toolboom", "rect": {"size": [80, 80]}, "components": [{"type": "MeteorFly"}],
            "children": [node("Obj_List", (0, 0), (10, 10), None, [
                pic("Bomb", "icon_bomb", (0, 0), (80, 80))])]}


def ui_get_boom():
    frm = frame((560, 560), (0, 0), [
        node("Image", (0, 240), (420, 90), [image("frame_title", sliced=True, raycast=False)],
             [label("@1733", "@1733", (0, 0), (420, 80), 40, WHITE)]),
        code(pic("shine", "icon_star", (0, 70), (260, 260))),
        pic("Shine_start", "icon_star", (0, 70), (10, 10)),
        pic("Image", "icon_bomb", (0, 70), (180, 180)),
        pic("ImageDrill", "icon_video", (-90, -150), (60, 60)),
        node("Button", (0, -150), (10, 10), [{"type": "CanvasGroup"}]),
        code(button("ButtonAd", "button_green", (0, -150), (300, 100), [
            pic("Video", "icon_video", (-90, 0), (56, 56)),
            label("@2013", "@2013", (30, 0), (160, 60), 38, WHITE)]), "Button"),
        code(close_button((250, 250)), "Button")])
    return popup_root("UIGetBoom", [bg_mask(), frm])


def special_lv_point():
    return node("SpecialLvPoint", (0, 0), (0, 0), None, [
        node("SpecialLvPointTrans", (0, 0), (0, 0), None, [
            node("ImageBg", (0, 320), (768, 168), [{"type": "Image", "color": [1, 1, 1, 0.25], "raycastTarget": False}]),
            node("line", (0, 320), (768, 8), [image("#e53935", raycast=False)], active=False),
            node("SpecialToolButtonGroup", (300, 320), (120, 120), None, [
                node("SpecialToolButton", (0, 0), (120, 120), None, [
                    pic("Bg1", "frame_item", (0, 0), (110, 110)),
                    button("ButtonBoom", "button_red", (0, 0), (100, 100), [
                        pic("BoomIcon", "icon_bomb", (0, 0), (76, 76))])])]),
            node("MovePoint", (-250, 450), (0, 0), None, [
                node("SpecialEffectMovePoint", (0, 0), (0, 0)),
                node("PiaPoint", (0, 0), (0, 0))])])], active=False)


def ui_tiles_guide():
    frm = code(frame((600, 640), (0, 0), [
        node("Title", (0, 280), (420, 90), [image("frame_title", sliced=True, raycast=False)],
             [label("@1730", "@1730", (0, 0), (420, 80), 40, WHITE)]),
        code(node("Image", (0, 60), (420, 300), [image("frame_panel", sliced=True, raycast=False)], [
            pic("TileA", "icon_star", (-120, 40), (90, 90)),
            pic("TileB", "icon_star", (0, 40), (90, 90)),
            pic("TileC", "icon_star", (120, 40), (90, 90)),
            label("@1731", "@1731", (0, -90), (400, 50), 28, INK)])),
        label("@1732", "@1732", (0, -180), (560, 50),
              26, INK),
        code(close_button((270, 290)), "Button")]))
    code_named(frm, "Bg")
    return popup_root("UITilesGuide", [code(bg_mask()), frm])


# --------------------------------------------------------------------------
# The puzzle scene's HUD nodes. Each is put in place of an earlier one of
# its name, so the script can run again.


def res_slot(name, spr, x, number, extra=None):
    return node(name, (x, 0), (220, 76), [image("frame_res", raycast=False)], [
        pic(name.replace("PlayerRes", "") + "Icon", spr, (-86, 0), (76, 76)),
        label(number, "0", (24, 0), (140, 60), 34, "#3e2723")] + (extra or []))


def player_res():
    heart = node("PlayerResHeart", (-250, 0), (220, 76), [image("frame_res", raycast=False)], [
        pic("HeartIcon", "icon_heart", (-86, 0), (76, 76)),
        pic("HeartUnLimitIcon", "icon_heart_infinite", (-86, 0), (76, 76), active=False),
        label("HeartNumber", "5", (-86, 0), (140, 60), 30, WHITE),
        label("HeartTime", "", (30, 0), (130, 60), 30, "#3e2723")])
    fly = stretch("PlayerResFlyPoint", None, [
        pic("HeartIconFly", "icon_heart", (-336, 0), (60, 60), active=False),
        pic("DrillIconFly", "icon_crystal", (-86, 0), (60, 60), active=False),
        pic("MoneyIconFly", "icon_gold", (164, 0), (60, 60), active=False)])
    bar = node("PlayerRes", (0, -21.5), (760, 90), None, [
        fly, heart,
        res_slot("PlayerResDrill", "icon_crystal", 0, "DrillNumber",
                 [pic("Add", "button_plus", (92, 0), (44, 44))]),
        res_slot("PlayerResMoney", "icon_gold", 250, "MoneyNumber")])
    return node("PlayerResPoint", (0, -28), (760, 0), None, [bar], **TOP)


def game_mask():
    return stretch("GameMaskPoint", [{"type": "Image", "color": [0, 0, 0, 0],
                                      "raycastTarget": True}],
                   [stretch("gamebg", [{"type": "Image", "color": [0, 0, 0, 0],
                                        "raycastTarget": False}])])


def full_screen_event():
    return stretch("FullScreenEvent", [{"type": "Image", "color": [0, 0, 0, 0],
                                        "raycastTarget": True}, {"type": "TesselEvent"}])


# --------------------------------------------------------------------------
# The level's layout. The canvas matches the reference width (768), so all
# of it shows on every portrait screen; the HUD hangs from the top and the
# bottom edges, the board keeps the middle. Board and tray share one scale,
# so a tile flies into the tray without changing size, and the tray's eight
# slots (the last one the extra slot offered for a video) fit the width.
# On a 9:16 screen (768 x 1365 units) a special level's board, 120 units
# lower, still clears the tray; its NPC and bomb stand in the band above it.

TOP = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1]}
BOTTOM = {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0]}
BOARD_SCALE = 0.84
TRAY_SLOTS = 8


def anchored(n, pos, anchors):
    n["rect"].update(anchors)
    n["rect"]["position"] = list(pos)


def fit_level_layout(root):
    scaler = next(c for c in find(root, "Canvas")["components"] if c["type"] == "CanvasScaler")
    scaler["matchWidthOrHeight"] = 0
    ui_main = find(root, "UIMain")
    # The top bar's nodes; "TopPoint" itself is the layer the tap effect is
    # made in, at the canvas's origin (a local point of the canvas is a
    # local point of it), drawn over the level.
    bar = find(root, "TopBar")
    top = find(root, "TopPoint")
    if bar is None:
        bar = node("TopBar", (0, -170), (768, 160), None, top.get("children", []), **TOP)
        top["children"] = []
        put(ui_main, bar, ui_main["children"].index(top))
    anchored(bar, (0, -170), TOP)
    ui_main["children"].remove(top)
    ui_main["children"].append(stretch("TopPoint"))
    bar_fill = next(c for c in find(root, "Charge")["components"] if c["type"] == "Image")
    bar_fill["sprite"] = "UI/UI:goal_fill"
    # Tools along the bottom edge, their counts clear of the tray.
    anchored(find(root, "ButtomPoint"), (0, 75), BOTTOM)
    for tool in find(root, "ButtomPoint")["children"]:
        find(tool, "Num")["rect"]["position"] = [52, 40]
    # The tray: eight slots centred, its frame under all of them.
    tray = find(root, "TilePoint")
    anchored(tray, (0, 205), BOTTOM)
    tray["scale"] = [BOARD_SCALE, BOARD_SCALE, 1]
    half = (TRAY_SLOTS - 1) * 108 / 2
    find(tray, "TrayBg")["rect"]["size"] = [TRAY_SLOTS * 108 + 16, 124]
    find(tray, "Tiles")["rect"]["position"] = [-half, 0]
    # A mark under each of the seven slots, where the tiles settle; the
    # eighth place is the extra slot's button.
    mark = {"type": "Image", "sprite": "UI/Tiles:tray_mark", "raycastTarget": False}
    marks = node("SlotMarks", (-half, 0), (0, 0), None, [
        node("SlotMark%d" % (i + 1), (108 * i, 0), (104, 112), [dict(mark)])
        for i in range(TRAY_SLOTS - 1)])
    tray["children"] = [k for k in tray["children"] if k["name"] != "SlotMarks"]
    put(tray, marks, [k["name"] for k in tray["children"]].index("Tiles"))
    add = find(tray, "AddButton")
    add["rect"].update({"position": [half, 0], "size": [100, 112]})
    add.pop("active", None)
    game_point = find(root, "GamePoint")
    game_point["rect"]["position"] = [0, -130]
    game_point["scale"] = [BOARD_SCALE, BOARD_SCALE, 1]
    # The balloon floats top right, between the goal bar and the resource
    # bar. Its anchor goes back to local x 0 after a stage change, so it
    # sits at 0 under a holder that places it.
    balloon = find(root, "BalloonPoint")
    side = find(root, "BalloonSide")
    if side is None:
        ui_main["children"].remove(balloon)
        side = node("BalloonSide", (0, 0), (0, 0), None, [balloon])
        put(ui_main, side, ui_main["children"].index(find(root, "PlayerResPoint")))
    anchored(side, (300, -210), TOP)
    side["scale"] = [0.8, 0.8, 1]
    balloon["rect"]["position"] = [0, 0]
    # Drawn last: the resource bar, then the tap effects over everything.
    for name in ("BalloonSide", "PlayerResPoint", "TopPoint"):
        n = find(ui_main, name)
        ui_main["children"].remove(n)
        ui_main["children"].append(n)


def find(n, name):
    if n.get("name") == name:
        return n
    for c in n.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def put(parent, child, index=None):
    kids = parent.setdefault("children", [])
    kids[:] = [k for k in kids if k.get("name") != child["name"]]
    kids.insert(len(kids) if index is None else index, child)


# The nodes GameScene reaches (screen_names/GameScene.h): the scene file is
# patched, not built here, so they are marked by name.
GAME_SCENE_NODES = [
    ("GamePoint",), ("Parent",), ("Tiles",), ("UIPop",), ("Meteor",), ("Charge",),
    ("BalloonPoint",), ("LvImageProgress",), ("ImageLv2",), ("TaskBarPoint",), ("LevelBarPoint",),
    ("TaskIconGroupPoint",), ("TaskIcon",), ("TaskTarget", "Text"), ("AddButton", "Button"),
    ("Pause", "CustomButton"), ("RemapTripleTown", "CustomButton"), ("Undo", "CustomButton"),
    ("Tips", "CustomButton"), ("ExchangeNumber", "Text"), ("UndoNumber", "Text"),
    ("TipsNumber", "Text"), ("LevelNum", "Text"), ("SpecialToolButton",),
    ("SpecialEffectMovePoint",), ("Canvas",), ("SpecialLvPoint",), ("line",),
    ("ButtonBoom", "Button"), ("TopPoint",), ("UIMain",), ("FullScreenEvent", "TesselEvent"),
    ("LevelLabel", "Text"), ("GameMaskPoint",), ("PlayerRes",), ("PlayerResFlyPoint",),
    ("DrillIconFly",), ("PlayerResHeart",), ("HeartIcon",), ("HeartNumber", "Text"),
    ("HeartUnLimitIcon",), ("HeartTime", "Text"), ("DrillIcon",), ("DrillNumber", "Text"),
    ("MoneyNumber", "Text"),
]


def patch_game_scene():
    path = os.path.join(ROOT, "Scenes", "GameScene.scene")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    root = scene["objects"][0]
    ui_root = find(root, "UIRoot")
    ui_main = find(root, "UIMain")
    # Behind the board: a tap on empty space spawns the click effect.
    put(ui_main, full_screen_event(), 1)
    put(ui_main, player_res())
    # Before the board in drawing order, after the tap relay.
    names = [k["name"] for k in ui_main["children"] if k["name"] != "SpecialLvPoint"]
    ui_main["children"] = [k for k in ui_main["children"] if k["name"] != "SpecialLvPoint"]
    ui_main["children"].insert(names.index("MiddlePoint"), special_lv_point())
    # The meteor's star is the part that hides when it lands (its burst
    # takes over), so no star is left lying on the goal bar.
    meteor = find(root, "Meteor")
    meteor["components"] = [{"type": "MeteorFly"}]
    meteor["children"] = [meteor_star()]
    # Above the level, under the popups: nothing takes taps until play starts.
    ui_root["children"] = [k for k in ui_root["children"] if k["name"] != "GameMaskPoint"]
    names = [k["name"] for k in ui_root["children"]]
    put(ui_root, game_mask(), names.index("UIPop") if "UIPop" in names else None)
    # The pause button reads as one that works: blue with a white gear, as
    # the home's settings button.
    pause = find(root, "Pause")
    pause["components"][0]["sprite"] = "UI/UI:button_blue"
    fit_level_layout(root)
    for name, *components in GAME_SCENE_NODES:
        code_named(root, name, *components)
    write("Scenes/GameScene.scene", scene)


def main():
    patch_game_scene()
    write("Effect/kill.prefab", burst("kill", "#ffb300", "#fff59d", 150, 0.55, [1, 0.9, 0.4, 1]))
    write("Effect/smallboom.prefab", burst("smallboom", "#ab47bc", "#e1bee7", 130, 0.5,
                                           [0.8, 0.6, 1, 1], burst_count=14, speed=200))
    write("Effect/meteorbreak.prefab", burst("meteorbreak", "#ffca28", "#fffde7", 120, 0.45,
                                             [1, 1, 0.7, 1], sparks=6, burst_count=10,
                                             speed=160))
    write("UI/Prefabs/UIGame.prefab", ui_game())
    write("UI/Prefabs/TaskPanel.prefab", task_panel())
    write("UI/Prefabs/boom_nice.prefab", praise("boom_nice", "@1734", "#43a047"))
    write("UI/Prefabs/boom_perfect.prefab", praise("boom_perfect", "@1735", "#1e88e5"))
    write("UI/Prefabs/boom_unbelievable.prefab",
          praise("boom_unbelievable", "@1736", "#8e24aa"))
    write("UI/Prefabs/UITooltilesEnd.prefab", tooltiles_end())
    write("UI/Prefabs/RvBalloon.prefab", rv_balloon())
    write("UI/Prefabs/ToolTilesIdea.prefab", tool_tiles_idea())
    write("UI/Prefabs/UIGetBoom.prefab", ui_get_boom())
    write("UI/Prefabs/UITilesGuide.prefab", ui_tiles_guide())
    os.makedirs(os.path.join(ROOT, "Spine"), exist_ok=True)
    write("Spine/npc_raccoon.prefab", npc())
    os.makedirs(os.path.join(ROOT, "Spine", "Anim"), exist_ok=True)
    write("Spine/Anim/npc_raccoon.controller", npc_controller())
    write("Effect/toolboom.prefab", tool_boom())
    write("Effect/hit_normal.prefab", particle("hit_normal", [1, 0.5, 0.2, 1], burst=18, speed=220))
    write("Effect/hit_boom.prefab", particle("hit_boom", [1, 0.3, 0.1, 1], burst=40, speed=320,
                                             size=20, life=0.8))
    write("UI/Prefabs/UITooltilesTitle.prefab", tooltiles_title())
    write("Effect/small.prefab", particle("small", [1, 0.9, 0.4, 1], burst=16, speed=180))
    print("level templates written")


if __name__ == "__main__":
    run(main)
