#!/usr/bin/env python3
"""Writes the templates of the level-result, lives and tool-shop popups and
their flying icons and effects (assets/UI/Prefabs, assets/Effect).

Run from the repository root: python3 tools/gen_result_popups.py
The templates hold every object the popups look up by name; positions are
local points of a 720 x 1280 screen (the popup roots stretch over it).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import (INK, WHITE, node, stretch, image, text, label, pic, button, popup_root,  # noqa: E402
                    bg_mask, frame, title, close_button, write, run, code)


# A lost level reads apart from a won one: a darker veil, a cool blue-grey
# frame and title, a broken heart.
LOSE_INK = "#283593"


def lose_mask():
    return stretch("BgMask", [{"type": "Image", "color": [0.04, 0.03, 0.12, 0.72]}])


# --------------------------------------------------------------------------


def spin(period, turn=-360):
    """A looping turn of its object, for a decoration that shows life."""
    return {"type": "Animator", "controller": {
        "default": "Spin", "states": [{"name": "Spin", "clip": "Spin"}],
        "clips": [{"name": "Spin", "length": period, "loop": True, "tracks": [
            {"path": "", "property": "rotation",
             "keys": [[0, [0, 0, 0]], [period, [0, 0, turn]]]}]}]}}


def celebration(y):
    """Turning rays behind three stars: the win's picture above the reward."""
    return node("Celebrate", (0, y), (340, 340), None, [
        node("Rays", (0, 0), (360, 360), [image("shine_rays", raycast=False,
                                                 color=[1, 0.93, 0.6, 0.9]), spin(8)]),
        pic("StarL", "icon_star", (-135, -25), (92, 92)),
        pic("StarR", "icon_star", (135, -25), (92, 92)),
        pic("StarM", "icon_star", (0, 10), (156, 156)),
    ])


def ui_win():
    # The frame holds, top down: the title, the stars, the reward line and
    # either the multiplier (pointer, video button, "no thanks") or the two
    # ways on, which take the multiplier's place once it has gone.
    zones = [("mult_1", -275, 190, "#ef6c00"), ("mult_2", -122.5, 115, "#fdd835"),
             ("mult_3", 0, 130, "#43a047"), ("mult_4", 122.5, 115, "#fdd835"),
             ("mult_5", 275, 190, "#ef6c00")]
    zone_nodes = [node(n, (x, 0), (w - 4, 90), [image(c, raycast=False)]) for n, x, w, c in zones]
    nubs = [code(label("Nub%d" % (i + 1), "1x", (x, 0), (w, 60), 40, INK), "Text") for i, (n, x, w, c) in
            enumerate(zones)]
    double = code(node("Double", (0, -75), (740, 180), [image("#00000000", raycast=False),
                                                   {"type": "CanvasGroup"}],
                  zone_nodes + nubs + [code(pic("mult", "win_pointer", (0, 80), (56, 64)))],
                  scale=[0.76, 0.76, 1]))
    # The shown lines sit in the middle of the box, one or two of them; the
    # padding on the right balances each icon's number, which hangs right.
    # "Dirll" (the crystals) is named as the data and callers expect.
    reward = node("ImageCrystal", (0, 60), (500, 120), [
        image("frame_item", sliced=True),
        {"type": "HorizontalLayoutGroup", "childAlignment": "MiddleCenter", "spacing": 170,
         "padding": [0, 120, 0, 0]}], [
        code(pic("ImageMoney", "icon_gold", (-150, 0), (84, 84), children=[
            code(label("RewardMoneyNumber", "+0", (100, 0), (150, 60), 44, INK), "Text")])),
        code(pic("ImageDirll", "icon_crystal", (60, 0), (84, 84), children=[
            code(label("RewardDirllNumber", "+0", (100, 0), (150, 60), 44, INK), "Text")])),
    ])
    ad = code(button("ButtonAd", "button_green", (0, -215), (330, 104), [
        label("@1702", "@1702", (0, 80), (540, 40), 26, INK),
        pic("AdIcon", "icon_video", (-110, 0), (64, 64)),
        code(label("ButtonAdNumber", "0", (10, 0), (150, 70), 44, WHITE), "Text"),
        pic("AdCrystal", "icon_crystal", (110, 0), (56, 56)),
    ], group=True), "Button")
    close = code(button("ButtonClose", "button_grey", (0, -320), (240, 76),
                   [label("@1703", "@1703", (0, 0), (240, 60), 30, WHITE)], group=True), "Button")
    ret = code(button("ButtonReturn", "button_orange", (-140, -170), (260, 110), [
        pic("HomeIcon", "icon_home", (-80, 0), (64, 64)),
        label("@1704", "@1704", (30, 0), (160, 60), 38, WHITE),
    ], active=False), "Button")
    nxt = code(button("NextLevel", "button_green", (140, -170), (260, 110), [
        code(label("NextLevelText", "", (0, 0), (240, 60), 36, WHITE), "Text"),
        code(pic("Point2", "guide_ring", (0, 0), (120, 120), active=False)),
    ], active=False), "Button")
    frm = frame((620, 740), (0, 40), [
        celebration(215),
        title("@1701", 350),
        reward, double, ad, close, ret, nxt,
        pic("shine", "guide_ring", (0, 60), (10, 10), active=False),
    ])

    def counter(name, x, icon, icon_name, number_name):
        return node(name, (x, 0), (214, 66), [image("frame_res", sliced=True)], [
            code(pic(icon_name, icon, (-78, 0), (60, 60))),
            code(label(number_name, "0", (18, 0), (140, 56), 34, INK), "Text")])

    # The bar rests above the top edge and slides down (by 390) over the
    # level's own crystal and gold counters, leaving the level's number free.
    res = node("PlayerResPoint", (0, 399), (720, 100), None, [
        code(node("PlayerRes", (0, -60), (720, 100), None, [
            code(counter("PlayerResMoney", 256, "icon_gold", "MoneyIcon", "MoneyNumber")),
            code(counter("PlayerResDrill", 0, "icon_crystal", "DrillIcon", "DrillNumber")),
        ]))], anchorMin=[0.5, 1], anchorMax=[0.5, 1])
    return popup_root("UIWin", [
        bg_mask(), frm, res,
        code(pic("ImageCashFly", "icon_gold", (-80, 100), (84, 84), active=False)),
        code(pic("ImageCrystalFly", "icon_crystal", (67, 100), (84, 84), active=False)),
        # The guide's hand lies above the mask, pointing at the way home that
        # the first win moves there.
        code(stretch("GuideMaskPoint", [{"type": "Image", "color": [0, 0, 0, 0.55]}], active=False,
                children=[code(pic("Point1", "guide_hand", (-100, -200), (72, 96), active=False))])),
    ])


def ui_life():
    full = code(node("PointFul", (0, 10), (480, 80), None, [
        label("@1707", "@1707", (0, 0), (480, 60), 34, INK),
        code(node("ImageTimeA", (0, 0), (440, 76), [image("frame_dark", sliced=True, raycast=False)], [
            node("Backing", (0, 0), (480, 70), [image("#fff8e1", raycast=False)]),
            node("Face", (0, 0), (440, 76), [image("frame_dark", sliced=True, raycast=False)]),
            label("@1706", "@1706", (-70, 0), (260, 56), 30, WHITE),
            code(label("TextTimeA", "", (120, 0), (140, 56), 34, "#ffeb3b"), "Text")])),
    ]))
    unlimited = code(node("PointTime", (0, 10), (480, 80), None, [
        label("@1708", "@1708", (0, 30), (480, 50), 30, INK),
        node("ImageTimeB", (0, -30), (300, 70), [image("frame_dark", sliced=True, raycast=False)], [
            code(label("TextTimeB", "", (0, 0), (280, 56), 34, "#ffeb3b"), "Text")]),
    ], active=False))
    buy = code(button("ButtonBuy", "button_orange", (-140, 0), (250, 110), [
        label("@1709", "@1709", (0, 22), (240, 50), 32, WHITE),
        code(pic("ResImage", "icon_crystal", (-40, -22), (44, 44))),
        code(label("CrystalNumber", "0", (20, -22), (100, 44), 32, WHITE), "Text"),
    ]), "Button")
    ad = code(button("ButtonAd", "button_green", (140, 0), (250, 110), [
        pic("AdIcon", "icon_video", (-70, 0), (60, 60)),
        node("Text", (30, 0), (160, 56), [text("+1", 36, WHITE)]),
        pic("AdHeart", "icon_heart", (80, 0), (44, 44)),
    ]), "Button")
    buttons = node("Button", (0, -190), (600, 130), [{"type": "CanvasGroup"}], [
        code(button("ButtonPlay", "button_green", (0, 0), (280, 110),
               [label("@1711", "@1711", (0, 0), (260, 60), 40, WHITE)], active=False), "Button"),
        code(node("ButtonPoint", (0, 0), (600, 130), None, [buy, ad])),
    ])
    frm = frame((620, 640), (0, 40), [
        title("@1705", 290),
        code(pic("shine", "guide_ring", (0, 140), (200, 200), active=False)),
        pic("Image", "icon_heart", (0, 140), (160, 160), children=[
            code(label("LifeValue", "5", (0, 0), (120, 80), 60, WHITE), "Text")]),
        code(node("ImgFull", (0, 140), (10, 10))),
        full, unlimited, buttons,
        code(close_button((280, 290)), "Button"),
    ])
    frm["children"].append(code(node("ImgOne", (140, -190), (10, 10))))
    return popup_root("UILife", [bg_mask(), frm, node("Shine_start", (0, 0), (10, 10))])


def ui_revive():
    ad = code(button("ButtonAd", "button_green", (0, -140), (320, 120), [
        pic("AdIcon", "icon_video", (-100, 0), (64, 64)),
        label("@1716", "@1716", (30, 0), (200, 60), 38, WHITE),
    ]), "Button")
    ring = code(node("ButtonMask", (-100, -140), (96, 96),
                [image("revive_ring", raycast=False, imageType="Filled", fillMethod="Radial360",
                       fillAmount=0)]), "Image")
    frm = frame((600, 560), (0, 40), [
        title("@1712", 250, spr="frame_title_lose"),
        pic("Image", "icon_heart_broken", (0, 110), (180, 180)),
        label("@1713", "@1713", (0, -25), (540, 60), 30, LOSE_INK),
        node("Button", (0, 0), (10, 10), [{"type": "CanvasGroup"}]),
        ad, ring,
        code(close_button((270, 250)), "Button"),
    ], bg="frame_popup_lose")
    return popup_root("UIRevive", [lose_mask(), frm])


def ui_lose_life():
    frm = frame((600, 560), (0, 40), [
        node("Image", (0, 250), (420, 90), [image("frame_title", sliced=True, raycast=False)],
             [node("TextTitle", (0, 0), (420, 80), None,
                   [label("@1714", "@1714", (0, 0), (420, 80), 40, WHITE)])]),
        node("Text", (0, 90), (520, 140), None, [label("@1717", "@1717", (0, 0), (520, 140), 30)]),
        node("PointUse", (0, 0), (10, 10)),
        node("Button", (0, -120), (560, 130), [{"type": "CanvasGroup"}], [
            code(button("ButtonGiveUp", "button_red", (-135, 0), (240, 104),
                   [label("@1715", "@1715", (0, 0), (220, 60), 36, WHITE)]), "Button"),
            code(button("ButtonPlay", "button_green", (135, 0), (240, 104),
                   [label("@1716", "@1716", (0, 0), (220, 60), 36, WHITE)]), "Button"),
        ]),
        node("ButtonOver", (0, 0), (10, 10)),
        code(close_button((270, 250)), "Button"),
    ])
    return popup_root("UILoseLife", [bg_mask(), frm])


def ui_lose():
    point = code(node("LosePoint", (0, 40), (600, 520), None, [
        node("Image", (0, 0), (600, 520), [image("frame_popup_lose", sliced=True)]),
        node("Title", (0, 220), (420, 90), [image("frame_title_lose", sliced=True, raycast=False)],
             [label("@1721", "@1721", (0, 0), (420, 80), 40, WHITE)]),
        pic("BrokenHeart", "icon_heart_broken", (0, 90), (150, 150)),
        code(label("TextInfo", "", (0, -40), (520, 100), 32, LOSE_INK), "Text"),
        code(button("Button", "button_green", (0, -165), (260, 104),
               [code(label("ButtonText", "", (0, 0), (240, 60), 38, WHITE), "Text")]), "Button"),
    ]))
    return popup_root("UILose", [lose_mask(), point], animated=False)


def ui_buy_tool():
    rows = []
    for i in range(3):
        n = i + 1
        y = 170 - i * 190
        styles = []
        for s in range(3):
            tint = ["#fff8e1", "#e3f2fd", "#fce4ec"][s]
            styles.append(node("Style%d" % (s + 1), (-190, 0), (150, 150),
                               [image("frame_item", sliced=True, raycast=False, color=tint)],
                               [pic("Style%dToolIcon" % (s + 1), "icon_tips", (0, 0),
                                    (70 + 15 * s, 70 + 15 * s))], active=s == 0))
        item = node("Item%d" % n, (0, y), (560, 170), [
            image("frame_panel", sliced=True, raycast=False),
            {"type": "ToolBuyItem",
             "Img_IconList": ["Style1/Style1ToolIcon", "Style2/Style2ToolIcon",
                              "Style3/Style3ToolIcon"],
             "Obj_StyleList": ["Style1", "Style2", "Style3"],
             "Text_Des": "Text", "Text_Number": "Button/Number",
             "Text_Gray": "ButtonGray/NumberGray", "Text_Discount": "DiscountDes/Discount",
             "Button_Iap": "Button", "Button_Gray": "ButtonGray"}],
            styles + [
                node("Text", (20, 40), (240, 60), [text("", 28, INK)]),
                button("Button", "button_green", (150, -30), (200, 80),
                       [label("Number", "+0", (0, 0), (190, 60), 36, WHITE)]),
                button("ButtonGray", "button_grey", (150, -30), (200, 80),
                       [label("NumberGray", "+0", (0, 0), (190, 60), 36, WHITE)], active=False),
                node("DiscountDes", (-245, 55), (100, 100), [image("badge_discount", raycast=False)],
                     [label("Discount", "", (0, 0), (90, 50), 17, WHITE)], active=False),
            ])
        rows.append(code(item, "ToolBuyItem"))
    frm = frame((620, 700), (0, 20), [title("@1718", 310)] + rows + [code(close_button((280, 310)), "Button")])
    fly = [code(node("FlyPos%d" % (i + 1), (-190, 20 + 170 - i * 190), (10, 10))) for i in range(3)]
    return popup_root("UIBuyTool", [bg_mask(), frm] + fly)


def ui_get_tool():
    frames = [node("ToolFrame_%d" % (i + 1), (-150 + 150 * i, 50), (130, 130),
                   [image("frame_item", sliced=True, raycast=False)],
                   [code(pic("ToolIcon%d" % (i + 1), "icon_tips", (0, 0), (90, 90)), "Image")]) for i in range(3)]
    frm = frame((600, 600), (0, 40), [
        title("@1719", 270),
        code(label("ToolName", "", (0, 170), (500, 60), 40, INK), "Text"),
        node("ToolPanel", (0, 20), (500, 200), None, frames + [
            label("ToolNumber", "x1", (0, -42), (200, 44), 30, INK)]),
        label("@1720", "@1720", (0, -82), (540, 50), 28, INK),
        node("Button", (0, -170), (10, 10), [{"type": "CanvasGroup"}]),
        code(button("ButtonFree", "button_green", (0, -170), (280, 104), [
            pic("AdIcon", "icon_video", (-80, 0), (60, 60)),
            label("@2013", "@2013", (30, 0), (160, 60), 38, WHITE)]), "Button"),
        code(close_button((270, 270)), "Button"),
    ])
    return popup_root("UIGetTool", [bg_mask(), frm])


def fly_icon(name, spr, size=64):
    return {"name": name, "rect": {"size": [size, size]},
            "components": [image(spr, raycast=False)]}


def eye_effect():
    return {"name": "eye", "rect": {"size": [160, 160]}, "components": [
        {"type": "ParticleEffect", "duration": 0.8, "looping": False, "startLifetime": 0.8,
         "startSpeed": 160, "startSize": 22, "startColor": [0.6, 0.9, 1, 1], "emissionRate": 0,
         "burst": 20}],
        "children": [{"name": "Star", "rect": {"size": [140, 140]},
                      "components": [image("icon_star", raycast=False)]}]}


def main():
    for name, fn in (("UIWin", ui_win), ("UILife", ui_life), ("UIRevive", ui_revive),
                     ("UILoseLife", ui_lose_life), ("UILose", ui_lose),
                     ("UIBuyTool", ui_buy_tool), ("UIGetTool", ui_get_tool)):
        write("UI/Prefabs/%s.prefab" % name, fn())
    for name, spr in (("DrillIconFly", "icon_crystal"), ("MoneyIconFly", "icon_gold"),
                      ("HeartFly", "icon_heart"), ("ToolTipsFly", "icon_tips"),
                      ("ToolUndoFly", "icon_return"), ("ToolRemapFly", "icon_refresh")):
        write("UI/Prefabs/%s.prefab" % name, fly_icon(name, spr))
    write("Effect/eye.prefab", eye_effect())
    print("popup templates written")


if __name__ == "__main__":
    run(main)
