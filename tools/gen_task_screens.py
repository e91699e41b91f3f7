#!/usr/bin/env python3
"""Writes the templates of the home's task screens: the task board UITaskBoard
with its template row, the not-enough-gold popup UITaskNoRes, the gift box
UIGift and the task reward popup UITaskReward (assets/UI/Prefabs), and the
effects of the home's task actions (assets/Effect).

Run from the repository root: python3 tools/gen_task_screens.py
Positions are local points of the 768 x 1280 reference screen (the popup
roots stretch over it).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import (INK, WHITE, node, stretch, image, text, label, pic,  # noqa
                    button, popup_root, bg_mask, frame, title, close_button, write, run, code)


def wrapped(name, value, pos, size, font=26, color=INK, align="MiddleLeft"):
    t = text(value, font, color, align)
    t["horizontalOverflow"] = "Wrap"
    return node(name, pos, size, [t])


# --------------------------------------------------------------------------
# The task board: score bar, the list of rows in a masked scroll view.

ROW_W, ROW_H = 540, 146


def task_row():
    cost = button("Button", "button_green", (175, -8), (150, 76), [
        pic("ResImage", "icon_gold", (-42, 0), (44, 44)),
        label("CostNumber", "0", (18, 0), (90, 50), 34, WHITE),
    ])
    finish = node("Finish", (190, 0), (110, 110), None, [
        pic("Image", "task_done", (0, 0), (110, 110))], active=False)
    refs = {"type": "TaskItem", "Image_TaskIcon": "Item/TaskIcon", "Text_Info": "TextDes",
            "TextNumber": "Button/CostNumber", "Button_Task": "Button", "Obj_Finish": "Finish"}
    return node("TaskItem", (0, 0), (ROW_W, ROW_H),
                [image("frame_item", sliced=True), {"type": "CanvasGroup"}, refs], [
        node("Item", (-190, 0), (124, 124), [image("frame_panel", sliced=True, raycast=False),
                                              {"type": "Button", "interactable": False}], [
            pic("TaskIcon", "white", (0, 0), (110, 110))]),
        wrapped("TextDes", "", (-15, 0), (210, 120), 24),
        cost, finish,
    ], active=False)


def ui_task_board():
    bar = node("TaskProgressBar", (-30, 280), (470, 48), [image("frame_bar", sliced=True,
                                                                   raycast=False)], [
        code(node("Charge", (0, 0), (458, 36), [image("task_bar_fill", raycast=False, imageType="Filled",
                                                  fillMethod="Horizontal", fillOrigin=0,
                                                  fillAmount=0)]), "Image"),
        code(label("TaskTarget", "0%", (0, 0), (200, 40), 28, WHITE), "Text"),
        code(node("ImageGift", (255, 6), (100, 100), [image("icon_gift"), {"type": "Button"}]), "Button"),
    ])
    group = code(node("TaskGroup", (0, -250), (560, 500), [
        {"type": "VerticalLayoutGroup", "spacing": 4, "childAlignment": "UpperCenter",
         "padding": [0, 0, 25, 25],
         "childControlWidth": False, "childControlHeight": False,
         "childForceExpandWidth": False, "childForceExpandHeight": False}],
        [code(task_row(), "TaskItem")], anchorMin=[0.5, 1], anchorMax=[0.5, 1]))
    # The view is as tall as the shortest list, whose top is the view's top.
    scroll = node("TaskScrollView", (0, 0), (560, 500), [
        {"type": "ScrollRect", "content": "TaskGroup", "viewport": "", "horizontal": False,
         "vertical": True, "movementType": "Clamped"}, {"type": "RectMask2D"}], [group])
    listing = node("TaskGroupBg", (0, -50), (580, 530), [image("frame_panel", sliced=True)],
                   [scroll])
    frm = frame((640, 820), (0, 0), [
        title("@2001", 370),
        bar, listing,
        code(close_button((290, 390)), "Button"),
    ])
    return popup_root("UITaskBoard", [bg_mask(), frm])


# --------------------------------------------------------------------------
# The not-enough-gold popup.


def ui_task_no_res():
    frm = frame((600, 560), (0, 40), [
        title("@2003", 250),
        pic("ImageGold", "icon_gold", (0, 90), (150, 150)),
        wrapped("@2004", "@2004", (0, -40), (500, 90), 32, INK, "MiddleCenter"),
        node("Button", (0, -180), (10, 10), [{"type": "CanvasGroup"}], [
            code(button("ButtonFree", "button_green", (0, 0), (280, 104), [
                pic("PlayIcon", "button_play", (-80, 0), (64, 64)),
                label("@2005", "@2005", (30, 0), (160, 60), 40, WHITE)]), "Button"),
        ]),
        code(close_button((270, 250)), "Button"),
    ])
    return popup_root("UITaskNoRes", [bg_mask(), frm])


# --------------------------------------------------------------------------
# The gift box and the reward popup.


def ui_gift():
    frm = code(node("Frame", (0, 60), (420, 420), [{"type": "CanvasGroup"}], [
        code(node("GiftIcon", (0, 0), (320, 320), [image("gift_box"), {"type": "Button"}]), "Button"),
        label("@2006", "@2006", (0, -220), (420, 60), 40, WHITE),
    ]))
    open_button = code(button("Button", "button_orange", (0, -300), (260, 100), [
        label("@2007", "@2007", (0, 0), (240, 60), 40, WHITE)], active=False), "Button")
    return popup_root("UIGift", [code(bg_mask()), frm, open_button], animated=False)


def ui_task_reward():
    def amount(name, icon, icon_name, x):
        return pic(icon_name, icon, (x, 0), (110, 110), children=[
            code(label(name, "+0", (0, -90), (200, 60), 42, INK), "Text")])
    frm = frame((600, 620), (0, 40), [
        title("@2008", 280),
        pic("shine", "guide_ring", (0, 60), (320, 320)),
        pic("Shine_start", "icon_star", (0, 200), (60, 60)),
        node("ResPoint", (0, 70), (500, 200), None, [
            amount("MoneyNumber", "icon_gold", "ImageMoney", -120),
            amount("DrillNumber", "icon_crystal", "ImageDrill", 120),
        ]),
        node("Button", (0, -200), (10, 10), [{"type": "CanvasGroup"}], [
            code(button("ButtonClose", "button_green", (0, 0), (280, 104), [
                node("ButtonCloseText", (0, 0), (240, 60), None, [
                    label("@2009", "@2009", (0, 0), (240, 60), 40, WHITE)])]), "Button"),
        ]),
    ])
    # Where the flights start, directly under the root: the flights' space.
    return popup_root("UITaskReward", [
        bg_mask(), frm,
        code(pic("ImgCash", "icon_gold", (-120, 150), (84, 84), active=False)),
        code(pic("ImgCrystal", "icon_crystal", (120, 150), (84, 84), active=False)),
    ])


# --------------------------------------------------------------------------
# The task actions' effects: bursts of particles (the effects outlive their
# burst, so they hold nothing that stays on screen).


def effect(name, color, burst=24, speed=220, size=18, life=0.8):
    return {"name": name, "rect": {"size": [200, 200]}, "components": [
        {"type": "ParticleEffect", "duration": 0.8, "looping": False, "startLifetime": life,
         "startSpeed": speed, "startSize": size, "startColor": color, "emissionRate": 0,
         "burst": burst}]}


EFFECTS = [
    ("clean_face", [0.7, 0.9, 1, 1], {}),
    ("wash_face", [0.6, 0.85, 1, 1], {"burst": 30}),
    ("clean_body", [0.75, 0.95, 1, 1], {"burst": 32}),
    ("change_player", [1, 0.85, 0.4, 1], {"burst": 40, "size": 22}),
    ("clean_wall", [0.85, 1, 0.85, 1], {"burst": 40, "speed": 320}),
    ("floor", [1, 1, 0.8, 1], {"burst": 30, "speed": 360, "size": 14}),
]


def main():
    for name, fn in (("UITaskBoard", ui_task_board), ("UITaskNoRes", ui_task_no_res),
                     ("UIGift", ui_gift), ("UITaskReward", ui_task_reward)):
        write("UI/Prefabs/%s.prefab" % name, fn())
    for name, color, extra in EFFECTS:
        write("Effect/%s.prefab" % name, effect(name, color, **extra))
    print("task screen templates written")


if __name__ == "__main__":
    run(main)
