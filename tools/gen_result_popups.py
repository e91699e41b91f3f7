#!/usr/bin/env python3
"""Writes the templates of the level-result, lives and tool-shop popups and
their flying icons and effects (assets/UI/Prefabs, assets/Effect).

Run from the repository root: python3 tools/gen_result_popups.py
The templates hold every object the popups look up by name; positions are
local points of a 720 x 1280 screen (the popup roots stretch over it).
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
INK = "#4e342e"
WHITE = "#ffffff"


def sprite(name):
    return "UI/UI:" + name


def node(name, pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, **rect):
    scale = rect.pop("scale", None)
    r = {"position": list(pos), "size": list(size)}
    r.update(rect)
    n = {"name": name, "rect": r}
    if scale:
        n["scale"] = scale
    if not active:
        n["active"] = False
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def stretch(name, comps=None, children=None, active=True):
    n = node(name, (0, 0), (0, 0), comps, children, active, anchorMin=[0, 0], anchorMax=[1, 1])
    return n


def image(name_or_color, sliced=False, raycast=True, **extra):
    c = {"type": "Image"}
    if name_or_color.startswith("#"):
        c["color"] = name_or_color
    else:
        c["sprite"] = sprite(name_or_color)
    if sliced:
        c["imageType"] = "Sliced"
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size=32, color=INK, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "raycastTarget": False, "horizontalOverflow": "Overflow"}


def label(name, value, pos=(0, 0), size=(300, 60), font=32, color=INK, active=True):
    return node(name, pos, size, [text(value, font, color)], active=active)


def pic(name, spr, pos=(0, 0), size=(80, 80), active=True, children=None, raycast=False):
    return node(name, pos, size, [image(spr, raycast=raycast)], children, active)


def button(name, spr, pos, size, children=None, active=True, group=False):
    comps = [image(spr, sliced=spr.startswith("button_") and spr != "button_close"),
             {"type": "Button"}]
    if group:
        comps.append({"type": "CanvasGroup"})
    return node(name, pos, size, comps, children, active)


def popup_root(name, children, animated=True):
    comps = []
    if animated:
        comps = [{"type": "Animator", "controller": "UI/Anim/Popup"}, {"type": "CanvasGroup"}]
    return {"name": name, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "components": comps, "children": children}


def bg_mask():
    return stretch("BgMask", [{"type": "Image", "color": [0, 0, 0, 0.6]}])


def frame(size, pos=(0, 0), children=None, bg="frame_popup"):
    return node("Frame", pos, size, [{"type": "CanvasGroup"}], [
        node("Bg", (0, 0), size, [image(bg, sliced=True)]),
    ] + (children or []))


def title(value, y, width=420, spr="frame_title"):
    return node("Image", (0, y), (width, 90), [image(spr, sliced=True, raycast=False)],
                [label(value, value, (0, 0), (width, 80), 40, WHITE)])


# A lost level reads apart from a won one: a darker veil, a cool blue-grey
# frame and title, a broken heart.
LOSE_INK = "#283593"


def lose_mask():
    return stretch("BgMask", [{"type": "Image", "color": [0.04, 0.03, 0.12, 0.72]}])


def close_button(pos):
    return button("ButtonClose", "button_close", pos, (84, 84), group=True)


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
    nubs = [label("Nub%d" % (i + 1), "1x", (x, 0), (w, 60), 40, INK) for i, (n, x, w, c) in
            enumerate(zones)]
    double = node("Double", (0, -75), (740, 180), [image("#00000000", raycast=False),
                                                   {"type": "CanvasGroup"}],
                  zone_nodes + nubs + [pic("mult", "win_pointer", (0, 80), (56, 64))],
                  scale=[0.76, 0.76, 1])
    # The shown lines sit in the middle of the box, one or two of them; the
    # padding on the right balances each icon's number, which hangs right.
    reward = node("ImageCrystal", (0, 60), (500, 120), [
        image("frame_item", sliced=True),
        {"type": "HorizontalLayoutGroup", "childAlignment": "MiddleCenter", "spacing": 170,
         "padding": [0, 120, 0, 0]}], [
        pic("ImageMoney", "icon_gold", (-150, 0), (84, 84), children=[
            label("RewardMoneyNumber", "+0", (100, 0), (150, 60), 44, INK)]),
        pic("ImageDirll", "icon_crystal", (60, 0), (84, 84), children=[
            label("RewardDirllNumber", "+0", (100, 0), (150, 60), 44, INK)]),
    ])
    ad = button("ButtonAd", "button_green", (0, -215), (330, 104), [
        label("@1702", "@1702", (0, 80), (540, 40), 26, INK),
        pic("AdIcon", "icon_video", (-110, 0), (64, 64)),
        label("ButtonAdNumber", "0", (10, 0), (150, 70), 44, WHITE),
        pic("AdCrystal", "icon_crystal", (110, 0), (56, 56)),
    ], group=True)
    close = button("ButtonClose", "button_grey", (0, -320), (240, 76),
                   [label("@1703", "@1703", (0, 0), (240, 60), 30, WHITE)], group=True)
    ret = button("ButtonReturn", "button_orange", (-140, -170), (260, 110), [
        pic("HomeIcon", "icon_home", (-80, 0), (64, 64)),
        label("@1704", "@1704", (30, 0), (160, 60), 38, WHITE),
    ], active=False)
    nxt = button("NextLevel", "button_green", (140, -170), (260, 110), [
        label("NextLevelText", "", (0, 0), (240, 60), 36, WHITE),
        pic("Point2", "guide_ring", (0, 0), (120, 120), active=False),
    ], active=False)
    frm = frame((620, 740), (0, 40), [
        celebration(215),
        title("@1701", 350),
        reward, double, ad, close, ret, nxt,
        pic("shine", "guide_ring", (0, 60), (10, 10), active=False),
    ])

    def counter(name, x, icon, icon_name, number_name):
        return node(name, (x, 0), (214, 66), [image("frame_res", sliced=True)], [
            pic(icon_name, icon, (-78, 0), (60, 60)),
            label(number_name, "0", (18, 0), (140, 56), 34, INK)])

    # The bar rests above the top edge and slides down (by 390) over the
    # level's own crystal and gold counters, leaving the level's number free.
    res = node("PlayerResPoint", (0, 399), (720, 100), None, [
        node("PlayerRes", (0, -60), (720, 100), None, [
            counter("PlayerResMoney", 256, "icon_gold", "MoneyIcon", "MoneyNumber"),
            counter("PlayerResDrill", 0, "icon_crystal", "DrillIcon", "DrillNumber"),
        ])], anchorMin=[0.5, 1], anchorMax=[0.5, 1])
    return popup_root("UIWin", [
        bg_mask(), frm, res,
        pic("ImageCashFly", "icon_gold", (-80, 100), (84, 84), active=False),
        pic("ImageCrystalFly", "icon_crystal", (67, 100), (84, 84), active=False),
        # The guide's hand lies above the mask, pointing at the way home that
        # the first win moves there.
        stretch("GuideMaskPoint", [{"type": "Image", "color": [0, 0, 0, 0.55]}], active=False,
                children=[pic("Point1", "guide_hand", (-100, -200), (72, 96), active=False)]),
    ])


def ui_life():
    full = node("PointFul", (0, 10), (480, 80), None, [
        label("@1707", "@1707", (0, 0), (480, 60), 34, INK),
        node("ImageTimeA", (0, 0), (440, 76), [image("frame_dark", sliced=True, raycast=False)], [
            node("Backing", (0, 0), (480, 70), [image("#fff8e1", raycast=False)]),
            node("Face", (0, 0), (440, 76), [image("frame_dark", sliced=True, raycast=False)]),
            label("@1706", "@1706", (-70, 0), (260, 56), 30, WHITE),
            label("TextTimeA", "", (120, 0), (140, 56), 34, "#ffeb3b")]),
    ])
    unlimited = node("PointTime", (0, 10), (480, 80), None, [
        label("@1708", "@1708", (0, 30), (480, 50), 30, INK),
        node("ImageTimeB", (0, -30), (300, 70), [image("frame_dark", sliced=True, raycast=False)], [
            label("TextTimeB", "", (0, 0), (280, 56), 34, "#ffeb3b")]),
    ], active=False)
    buy = button("ButtonBuy", "button_orange", (-140, 0), (250, 110), [
        label("@1709", "@1709", (0, 22), (240, 50), 32, WHITE),
        pic("ResImage", "icon_crystal", (-40, -22), (44, 44)),
        label("CrystalNumber", "0", (20, -22), (100, 44), 32, WHITE),
    ])
    ad = button("ButtonAd", "button_green", (140, 0), (250, 110), [
        pic("AdIcon", "icon_video", (-70, 0), (60, 60)),
        node("Text", (30, 0), (160, 56), [text("+1", 36, WHITE)]),
        pic("AdHeart", "icon_heart", (80, 0), (44, 44)),
    ])
    buttons = node("Button", (0, -190), (600, 130), [{"type": "CanvasGroup"}], [
        button("ButtonPlay", "button_green", (0, 0), (280, 110),
               [label("@1711", "@1711", (0, 0), (260, 60), 40, WHITE)], active=False),
        node("ButtonPoint", (0, 0), (600, 130), None, [buy, ad]),
    ])
    frm = frame((620, 640), (0, 40), [
        title("@1705", 290),
        pic("shine", "guide_ring", (0, 140), (200, 200), active=False),
        pic("Image", "icon_heart", (0, 140), (160, 160), children=[
            label("LifeValue", "5", (0, 0), (120, 80), 60, WHITE)]),
        node("ImgFull", (0, 140), (10, 10)),
        full, unlimited, buttons,
        close_button((280, 290)),
    ])
    frm["children"].append(node("ImgOne", (140, -190), (10, 10)))
    return popup_root("UILife", [bg_mask(), frm, node("Shine_start", (0, 0), (10, 10))])


def ui_revive():
    ad = button("ButtonAd", "button_green", (0, -140), (320, 120), [
        pic("AdIcon", "icon_video", (-100, 0), (64, 64)),
        label("@1716", "@1716", (30, 0), (200, 60), 38, WHITE),
    ])
    ring = node("ButtonMask", (-100, -140), (96, 96),
                [image("revive_ring", raycast=False, imageType="Filled", fillMethod="Radial360",
                       fillAmount=0)])
    frm = frame((600, 560), (0, 40), [
        title("@1712", 250, spr="frame_title_lose"),
        pic("Image", "icon_heart_broken", (0, 110), (180, 180)),
        label("@1713", "@1713", (0, -25), (540, 60), 30, LOSE_INK),
        node("Button", (0, 0), (10, 10), [{"type": "CanvasGroup"}]),
        ad, ring,
        close_button((270, 250)),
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
            button("ButtonGiveUp", "button_red", (-135, 0), (240, 104),
                   [label("@1715", "@1715", (0, 0), (220, 60), 36, WHITE)]),
            button("ButtonPlay", "button_green", (135, 0), (240, 104),
                   [label("@1716", "@1716", (0, 0), (220, 60), 36, WHITE)]),
        ]),
        node("ButtonOver", (0, 0), (10, 10)),
        close_button((270, 250)),
    ])
    return popup_root("UILoseLife", [bg_mask(), frm])


def ui_lose():
    point = node("LosePoint", (0, 40), (600, 520), None, [
        node("Image", (0, 0), (600, 520), [image("frame_popup_lose", sliced=True)]),
        node("Title", (0, 220), (420, 90), [image("frame_title_lose", sliced=True, raycast=False)],
             [label("@1721", "@1721", (0, 0), (420, 80), 40, WHITE)]),
        pic("BrokenHeart", "icon_heart_broken", (0, 90), (150, 150)),
        label("TextInfo", "", (0, -40), (520, 100), 32, LOSE_INK),
        button("Button", "button_green", (0, -165), (260, 104),
               [label("ButtonText", "", (0, 0), (240, 60), 38, WHITE)]),
    ])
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
        rows.append(item)
    frm = frame((620, 700), (0, 20), [title("@1718", 310)] + rows + [close_button((280, 310))])
    fly = [node("FlyPos%d" % (i + 1), (-190, 20 + 170 - i * 190), (10, 10)) for i in range(3)]
    return popup_root("UIBuyTool", [bg_mask(), frm] + fly)


def ui_get_tool():
    frames = [node("ToolFrame_%d" % (i + 1), (-150 + 150 * i, 50), (130, 130),
                   [image("frame_item", sliced=True, raycast=False)],
                   [pic("ToolIcon%d" % (i + 1), "icon_tips", (0, 0), (90, 90))]) for i in range(3)]
    frm = frame((600, 600), (0, 40), [
        title("@1719", 270),
        label("ToolName", "", (0, 170), (500, 60), 40, INK),
        node("ToolPanel", (0, 20), (500, 200), None, frames + [
            label("ToolNumber", "x1", (0, -42), (200, 44), 30, INK)]),
        label("@1720", "@1720", (0, -82), (540, 50), 28, INK),
        node("Button", (0, -170), (10, 10), [{"type": "CanvasGroup"}]),
        button("ButtonFree", "button_green", (0, -170), (280, 104), [
            pic("AdIcon", "icon_video", (-80, 0), (60, 60)),
            label("@2013", "@2013", (30, 0), (160, 60), 38, WHITE)]),
        close_button((270, 270)),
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


def write(path, tree):
    full = os.path.join(ROOT, path)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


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
    main()
