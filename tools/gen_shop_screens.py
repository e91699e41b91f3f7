#!/usr/bin/env python3
"""Writes the templates of the home scene's offers and settings: the lucky
wheel UITurnTable, the sale bundle UIDiscountShop, the settings popup
UISetting, the rating prompt UIRate, the free-crystal popup UIGetRes, the
flying heart HeartIconFly and the
effects "sale", "unlock" and "finish" (assets/UI/Prefabs, assets/Effect).

Run from the repository root: python3 tools/gen_shop_screens.py
Positions are local points of a 720 x 1280 screen (the popup roots stretch
over it); the templates hold every object the popups look up by name.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import (INK, WHITE, node, stretch, image, text, label, pic,  # noqa
                    button, popup_root, bg_mask, frame, title, close_button, write, run, code)

GREY = "#9e9e9e"


def particle(name, color, burst=24, speed=260, size=22, life=0.9, duration=0.6):
    return {"name": name, "rect": {"size": [10, 10]}, "components": [
        {"type": "ParticleEffect", "duration": duration, "looping": False, "startLifetime": life,
         "startSpeed": speed, "startSize": size, "startColor": color, "emissionRate": 0,
         "burst": burst}]}


def effect(name, colors, star=None):
    children = [particle("p%d" % i, c, 18 + 6 * i, 220 + 60 * i) for i, c in enumerate(colors)]
    if star:
        children.append({"name": "Star", "rect": {"size": [star, star]},
                         "components": [image("icon_star", raycast=False)]})
    return {"name": name, "rect": {"size": [200, 200]}, "children": children}


# --------------------------------------------------------------------------


def ui_turn_table():
    slot = code(node("ItemModel", (0, 0), (10, 10), [
        {"type": "RollItem", "Image_Icon": "Icon", "Text_Number": "Number",
         "Obj_Finish": "Finish", "Obj_TopPrize": "TopPrize", "Text_TopPrize": "TopPrize/Text"}], [
        pic("Icon", "wheel_drill", (0, 180), (88, 88)),
        label("Number", "0", (0, 118), (150, 40), 30, INK),
        node("TopPrize", (0, 228), (130, 36), [image("frame_title", sliced=True, raycast=False)], [
            label("Text", "", (0, 0), (130, 32), 20, WHITE)], active=False),
        pic("Finish", "wheel_done", (0, 150), (110, 110), active=False),
    ], active=False), "RollItem")
    wheel = node("RollPoint", (0, 30), (580, 580), None, [
        pic("WheelBG", "wheel_rim", (0, 0), (580, 580)),
        code(node("Inner", (0, 0), (530, 530), [image("wheel_disc", raycast=False)], [
            node("Items", (0, 0), (10, 10), None, [slot])])),
        pic("Image", "wheel_pointer", (0, 270), (64, 76)),
        node("Middle", (0, 0), (180, 180), None, [
            code(button("MiddleBg", "wheel_spin", (0, 0), (150, 150), [
                pic("AdIcon", "icon_video", (0, 26), (48, 48)),
                label("@3402", "@3402", (0, -26), (140, 44), 30, WHITE)], group=True), "Button")]),
    ])
    frm = frame((660, 940), (0, 0), [
        title("@3401", 430),
        wheel,
        node("PrizeIcon", (0, -320), (10, 10)),
        node("PrizeNumber", (0, -320), (10, 10)),
        code(label("LeftCount", "", (0, -340), (500, 56), 36, INK), "Text"),
        code(close_button((300, 430)), "Button"),
    ])
    return popup_root("UITurnTable", [bg_mask(), frm, code(node("FlyPoint", (0, 30), (10, 10)))])


def ui_discount_shop():
    def tool(name, spr, x, count_name):
        return pic(name, spr, (x, 0), (100, 100), children=[
            code(label(count_name, "X0", (0, -72), (120, 44), 32, INK), "Text")])

    frm = frame((620, 880), (0, 0), [
        title("@3403", 400),
        node("framebox", (0, 40), (560, 520), [image("frame_panel", sliced=True, raycast=False)]),
        node("Moneybox", (0, 210), (300, 110), [image("frame_item", sliced=True, raycast=False)], [
            pic("Image", "icon_crystal", (-80, 0), (84, 84)),
            code(label("Money", "0", (40, 0), (150, 70), 48, INK), "Text")]),
        tool("TipsTool", "icon_tips", -170, "TipsToolCount"),
        tool("UndoTool", "icon_return", 0, "UndoToolCount"),
        tool("RemapTool", "icon_refresh", 170, "RemapToolCount"),
        node("playerimage", (0, -150), (300, 90), [image("frame_item", sliced=True, raycast=False)], [
            pic("star", "icon_heart_infinite", (-90, 0), (72, 72)),
            code(label("UnlimitTime", "0", (40, 0), (190, 60), 38, INK), "Text")]),
        node("DiscountDes_Badge", (240, 300), (130, 130), [image("badge_discount", raycast=False)], [
            code(label("DiscountDes", "", (0, 0), (120, 50), 26, WHITE), "Text")]),
        node("Origin", (0, -250), (300, 50), None, [
            code(label("OriginPrice", "", (0, 0), (300, 50), 30, GREY), "Text"),
            node("Strike", (0, 0), (160, 4), [image(GREY, raycast=False)])]),
        node("Button", (0, -340), (10, 10), [{"type": "CanvasGroup"}]),
        code(button("ButtonIapBuy", "button_green", (0, -340), (300, 104), [
            code(label("Price", "", (0, 0), (280, 64), 40, WHITE), "Text")], group=True), "Button"),
        code(close_button((280, 400)), "Button"),
    ])
    return popup_root("UIDiscountShop", [
        bg_mask(), frm,
        code(node("ImageCashFly", (0, 210), (10, 10))),
        code(node("ImageHeartFly", (0, -150), (10, 10))),
    ])


def switch(name, x, on_icon, off_icon, caption):
    # "OFF" lies over "ON" and shows while the setting is off.
    return node(name + "Point", (x, 0), (130, 150), None, [
        code(button(name + "ON", on_icon, (0, 20), (110, 110)), "Button"),
        code(button(name + "OFF", off_icon, (0, 20), (110, 110), active=False), "Button"),
        label(caption, caption, (0, -58), (150, 36), 26, INK),
    ])


def row_button(name, caption, color, width=118, active=True, children=()):
    return button(name, color, (0, 0), (width, 64),
                  [label(caption, caption, (0, 0), (width - 8, 50), 17, WHITE)] + list(children),
                  active=active)


def health_panel():
    notice = dict(text("@3425", 28, INK, "UpperLeft"), horizontalOverflow="Wrap")
    body = node("Content", (0, 0), (440, 520), None, [
        node("@3425", (0, 0), (440, 520), [notice])])
    return code(stretch("HealthTipsPoint", [{"type": "Image", "color": [0, 0, 0, 0.5]}], [
        node("Bg", (0, 0), (520, 760), [image("frame_popup", sliced=True)], [
            title("@3409", 330),
            node("Scroll", (0, 10), (480, 560), [image("white", raycast=True)], [body]),
            code(button("Confirm", "button_green", (0, -310), (220, 84),
                   [label("@3423", "@3423", (0, 0), (200, 60), 34, WHITE)]), "Button"),
        ])], active=False))


def cheating_panel():
    def b(name, caption, y, color="button_blue"):
        return button(name, color, (0, y), (340, 70),
                      [label(caption, caption, (0, 0), (320, 56), 26, WHITE)])

    field = code(node("InputFieldJumpAppointLevel", (-90, -250), (200, 70), [
        image("frame_item", sliced=True),
        {"type": "InputField", "contentType": "IntegerNumber", "characterLimit": 6,
         "textComponent": "Text", "placeholder": "Placeholder"}], [
        label("Placeholder", "1", (0, 0), (180, 56), 30, GREY),
        label("Text", "", (0, 0), (180, 56), 30, INK)]), "InputField")
    return code(stretch("CheatingPoint", [{"type": "Image", "color": [0, 0, 0, 0.6]}], [
        # Wide and tall enough to hide the settings' close button under it:
        # only its own close shows, at its own corner.
        node("Bg", (0, 0), (620, 810), [image("frame_popup", sliced=True)], [
            title("@3412", 350, 300),
            code(b("CheatingButtonAd", "@3413", 220), "Button"),
            code(b("CheatingButtonAddCrystal", "@3414", 135), "Button"),
            code(b("CheatingButtonAddGold", "@3415", 50), "Button"),
            code(b("CheatingButtonCGid", "@3416", -35), "Button"),
            code(b("CheatingButtonCopyDeviceInfo", "@3417", -120), "Button"),
            field,
            code(button("JumpAppointLevel", "button_green", (110, -250), (160, 70),
                   [label("@3418", "@3418", (0, 0), (150, 56), 24, WHITE)]), "Button"),
            button("JumpBeforeLevel", "button_grey", (-140, -330), (120, 60),
                   [label("Before", "<", (0, 0), (100, 50), 30, WHITE)]),
            button("JumpNextLevel", "button_grey", (140, -330), (120, 60),
                   [label("Next", ">", (0, 0), (100, 50), 30, WHITE)]),
            code(button("CheatingClose", "button_close", (282, 377), (84, 84)), "Button"),
        ])], active=False))


def ui_setting():
    links = node("LinkRow", (0, 0), (500, 64), [
        {"type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": "MiddleCenter",
         "childControlWidth": False, "childControlHeight": False,
         "childForceExpandWidth": False, "childForceExpandHeight": False}], [
        code(row_button("User", "@3410", "button_orange"), "Button"),
        code(row_button("Privacy", "@3411", "button_orange"), "Button"),
        code(row_button("HeathTip", "@3409", "button_purple"), "Button"),
        code(row_button("SettingRestore", "@3408", "button_blue"), "Button"),
    ])
    rows = node("Rows", (0, -350), (500, 10), [
        {"type": "VerticalLayoutGroup", "spacing": 6, "childAlignment": "UpperCenter",
         "childControlWidth": False, "childControlHeight": False,
         "childForceExpandWidth": False, "childForceExpandHeight": False}], [
        links,
        code(label("SettingCustomerService", "", (0, 0), (500, 44), 22, INK), "Text"),
        code(button("SettingQuit", "button_red", (0, 0), (300, 64),
               [code(label("SettingQuitText", "", (0, 0), (280, 50), 28, WHITE), "Text")]), "Button"),
    ], anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1])
    top = dict(anchorMin=[0.5, 1], anchorMax=[0.5, 1])
    frm = code(node("Frame", (0, 0), (532, 700), [{"type": "CanvasGroup"}], [
        node("Bg", (0, 0), (0, 0), [image("frame_popup", sliced=True)], anchorMin=[0, 0],
             anchorMax=[1, 1]),
        node("Image", (0, -10), (400, 90), [image("frame_title", sliced=True, raycast=False)],
             [code(label("SettingText", "", (0, 0), (400, 80), 38, WHITE), "Text")], **top),
        node("Switches", (0, -190), (480, 160), None, [
            switch("Audio", -160, "icon_sound_on", "icon_sound_off", "@3405"),
            switch("Music", 0, "icon_music_on", "icon_music_off", "@3406"),
            switch("Tapic", 160, "icon_vibrate_on", "icon_vibrate_off", "@3407"),
        ], **top),
        node("Line", (0, -285), (460, 4), [image("#bcaaa4", raycast=False)], **top),
        rows,
        node("VersionPoint", (0, 34), (440, 40), None, [
            code(label("SettingVersion", "", (-30, 0), (360, 40), 22, "#b3b3b3"), "Text"),
            code(button("SettingShowAd", "icon_info", (190, 0), (40, 40)), "Button")],
             anchorMin=[0.5, 0], anchorMax=[0.5, 0]),
        node("ClosePoint", (246, 16), (10, 10), None,
             [code(button("SettingClose", "button_close", (0, 0), (84, 84)), "Button")], **top),
    ]))
    # The popup sets the frame's height when it is made; the rows keep to
    # its top edge and the version line to its bottom edge.
    return popup_root("UISetting", [bg_mask(), frm, health_panel(), cheating_panel()])


def ui_rate():
    stars = [pic("Star%d" % i, "icon_star", (-140 + 70 * i, 40), (64, 64)) for i in range(5)]
    frm = frame((580, 520), (0, 0), [
        node("Image", (0, 220), (420, 90), [image("frame_title", sliced=True, raycast=False)],
             [label("@3419", "@3419", (0, 0), (420, 80), 34, WHITE)]),
        pic("RateIcon", "icon_rate", (0, 130), (96, 96)),
        node("Stars", (0, 0), (10, 10), None, stars),
        label("@3420", "@3420", (0, -40), (520, 50), 28, INK),
        node("Button", (0, -150), (540, 110), None, [
            code(button("ButtonRefuse", "button_grey", (-130, 0), (230, 96),
                   [label("@3422", "@3422", (0, 0), (210, 60), 32, WHITE)]), "Button"),
            code(button("ButtonLike", "button_green", (130, 0), (230, 96),
                   [label("@3421", "@3421", (0, 0), (210, 60), 32, WHITE)]), "Button"),
        ]),
    ])
    return popup_root("UIRate", [bg_mask(), frm])


def ui_get_res():
    # The shine glows behind the crystal while the popup is open: rays and a
    # slow stream of sparks.
    shine = code(node("shine", (0, 90), (320, 320), [image("shine_rays", raycast=False)], [
        {"name": "Sparks", "rect": {"size": [200, 200]}, "components": [
            {"type": "ParticleEffect", "duration": 1, "looping": True, "startLifetime": 1.2,
             "startSpeed": 90, "startSize": 16, "startColor": [1, 0.95, 0.6, 1],
             "emissionRate": 14, "burst": 0}]}], active=False))
    frm = frame((600, 640), (0, 30), [
        title("@2012", 290),
        shine,
        code(pic("ImgCrystal", "icon_crystal", (0, 90), (170, 170))),
        code(label("AddNumber", "+0", (0, -50), (320, 76), 56, INK), "Text"),
        node("Button", (0, -190), (10, 10), [{"type": "CanvasGroup"}]),
        code(button("ButtonAd", "button_green", (0, -190), (300, 104), [
            pic("AdIcon", "icon_video", (-80, 0), (60, 60)),
            label("@2013", "@2013", (30, 0), (160, 60), 38, WHITE)]), "Button"),
        code(close_button((270, 290)), "Button"),
    ])
    return popup_root("UIGetRes", [bg_mask(), frm, node("Shine_start", (0, 120), (10, 10))])


def heart_icon_fly():
    return {"name": "HeartIconFly", "rect": {"size": [64, 64]},
            "components": [image("icon_heart_infinite", raycast=False)],
            "children": [{"name": "shine", "active": False, "rect": {"size": [120, 120]},
                          "components": [image("guide_ring", raycast=False, color="#fff59d")]}]}


def main():
    for name, fn in (("UITurnTable", ui_turn_table), ("UIDiscountShop", ui_discount_shop),
                     ("UISetting", ui_setting), ("UIRate", ui_rate),
                     ("UIGetRes", ui_get_res)):
        write("UI/Prefabs/%s.prefab" % name, fn())
    write("UI/Prefabs/HeartIconFly.prefab", heart_icon_fly())
    write("Effect/sale.prefab", effect("sale", [[1, 0.8, 0.2, 1], [1, 0.4, 0.5, 1]], 160))
    write("Effect/unlock.prefab", effect("unlock", [[1, 0.9, 0.3, 1], [0.6, 0.9, 1, 1]], 120))
    write("Effect/finish.prefab", effect("finish", [[1, 0.5, 0.3, 1], [1, 0.9, 0.3, 1],
                                                    [0.5, 1, 0.6, 1]], 200))
    print("shop templates written")


if __name__ == "__main__":
    run(main)
