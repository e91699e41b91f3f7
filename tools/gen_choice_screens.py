#!/usr/bin/env python3
"""Writes the templates of the dress-up and decoration choices: the two
unlock popups (UIDecorateUnlock, UIDressUpUnlock) and the effects the
choice items, the confirm and the wash play (assets/UI/Prefabs,
assets/Effect).

Run from the repository root: python3 tools/gen_choice_screens.py
The choice panels' icon templates belong to the home scene
(tools/gen_home_scene.py). Positions are local points of the 768 x 1280
reference screen.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_result_popups import (INK, WHITE, node, stretch, image, text, label, pic,  # noqa
                               button, popup_root, bg_mask, frame, close_button, write)


def particle(name, color, burst=16, speed=180, size=16, life=0.6, children=None):
    tree = {"name": name, "rect": {"size": [10, 10]}, "components": [
        {"type": "ParticleEffect", "duration": 0.5, "looping": False, "startLifetime": life,
         "startSpeed": speed, "startSize": size, "startColor": color, "emissionRate": 0,
         "burst": burst}]}
    if children:
        tree["children"] = children
    return tree


# --------------------------------------------------------------------------
# Unlock popups: the item's icon over a lock, the crystal price on the buy
# button, a free (video) button and the close button.


def unlock_popup(name, icon_name):
    shine = pic("shine", "guide_ring", (0, 110), (280, 280), active=False)
    item = node("Image", (0, 110), (200, 200), [image("frame_item", sliced=True, raycast=False)], [
        node(icon_name, (0, 0), (120, 120), [image("#ffffff", raycast=False)]),
        pic("Lock", "icon_lock", (70, -70), (64, 64)),
    ])
    buy = button("ButtonBuy", "button_orange", (-130, 0), (220, 100), [
        pic("ResImage", "icon_crystal", (-45, 0), (56, 56)),
        label("CostNumber", "0", (30, 0), (110, 60), 40, WHITE),
    ])
    free = button("ButtonFree", "button_green", (130, 0), (220, 100), [
        pic("Video", "icon_video", (-55, 0), (56, 56)),
        label("@2013", "@2013", (25, 0), (130, 60), 36, WHITE),
    ])
    frm = frame((560, 520), (0, 20), [
        shine, item,
        node("Button", (0, -150), (540, 110), [{"type": "CanvasGroup"}], [buy, free]),
        close_button((250, 230)),
    ])
    return popup_root(name, [bg_mask(), frm, node("Shine_start", (0, 0), (10, 10))])


# --------------------------------------------------------------------------
# The re-choose panel: a column of finished tasks at the right edge (the
# decoration column, or the dress column with its two tabs below it) and a
# return button at the top left. The parts start out of view; the panel
# slides them in.


def entry(name):
    return node(name, (0, 0), (120, 120), [image("frame_item", sliced=True), {"type": "Button"},
                                           {"type": "CustomButton", "touchAction": "Scale"},
                                           {"type": "TaskDecorateDressUpItem", "Image_Icon": "TaskIcon",
                                            "Button_Icon": "", "Obj_Choose": "TaskChoose"}], [
        node("TaskIcon", (0, 0), (110, 110), [image("#ffffff", raycast=False)], scale=[0.8, 0.8, 1]),
        pic("TaskChoose", "icon_check", (38, 38), (44, 44), active=False),
    ])


def task_list(view, group, item, active=True, mask=None):
    content = node(group, (0, 0), (120, 825), [
        {"type": "VerticalLayoutGroup", "spacing": 8, "childAlignment": "UpperCenter",
         "padding": [0, 0, 8, 8]}], [entry(item)], pivot=[0.5, 1], anchorMin=[0.5, 1],
        anchorMax=[0.5, 1])
    return node(view, (0, 0), (130, 825), [image("#00000000"), {"type": mask or "RectMask2D"},
                                             {"type": "ScrollRect", "content": group,
                                              "horizontal": False, "vertical": True}],
                [content], active=active)


def column(name, children):
    return node(name, (150, 0), (140, 860), None, [
        node("Bg" if name == "DecorateShow" else "DressUpBg", (0, 0), (140, 860),
             [image("frame_panel", sliced=True, raycast=False)]),
    ] + children)


def tab(name, spr):
    return node(name, (-90 if "Clothing" in name else 90, 0), (170, 96),
                [image("#00000000"), {"type": "Button"}], [
        pic(name + "Image", spr, (0, 0), (150, 80)),
        pic(name + "On", "mask", (0, 0), (150, 80)),
        node(name + "Off", (0, -46), (150, 8), [image("#fdd835", raycast=False)]),
    ])


def decorate_dress_up_ctrl():
    decorate = column("DecorateShow", [
        task_list("TaskScrollView", "DecorateShowGroup", "DecorateTaskItem")])
    dress = column("DressUpShow", [
        task_list("TaskClothScrollView", "ClothShowGroup", "ClothTaskItem"),
        task_list("TaskMakeUpScrollView", "MakeUpShowGroup", "MakeUpTaskItem", active=False,
                  mask="Mask"),
    ])
    tabs = node("Button", (-190, -1000), (380, 110), None, [
        node("ButtonBg", (0, 0), (380, 110), [image("frame_dark", sliced=True, raycast=False)]),
        tab("ButtonClothing", "but_cloth"), tab("ButtonFace", "but_makeup_s"),
    ])
    ret = node("DecorateDressReturnPoint", (0, -120), (10, 10), None, [
        node("DecorateDressReturn", (-50, 0), (96, 96), [image("button_back"), {"type": "Button"},
                                                         {"type": "CustomButton",
                                                          "touchAction": "Scale"}],
             [node("Image", (0, 0), (10, 10))]),
    ], anchorMin=[0, 1], anchorMax=[0, 1])
    return {"name": "DecorateDressUpCtrl",
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "children": [
                node("DecorateShowPoint", (-80, 60), (10, 10), None, [decorate],
                     anchorMin=[1, 0.5], anchorMax=[1, 0.5]),
                node("DressUpShowPoint", (-80, 60), (10, 10), None, [dress, tabs],
                     anchorMin=[1, 0.5], anchorMax=[1, 0.5]),
                ret]}


# --------------------------------------------------------------------------


def main():
    write("UI/Prefabs/UIDecorateUnlock.prefab", unlock_popup("UIDecorateUnlock", "DecorateImage"))
    write("UI/Prefabs/UIDressUpUnlock.prefab", unlock_popup("UIDressUpUnlock", "DressUpImage"))
    write("UI/Prefabs/DecorateDressUpCtrl.prefab", decorate_dress_up_ctrl())
    write("Effect/dress_choose.prefab", particle("dress_choose", [1, 0.6, 0.85, 1]))
    write("Effect/decorate_choose.prefab", particle("decorate_choose", [1, 0.85, 0.3, 1]))
    write("Effect/dress_finish.prefab", particle("dress_finish", [1, 0.95, 0.5, 1], burst=30,
                                                 speed=260, size=20, life=0.9))
    wash = particle("Wash", [0.6, 0.85, 1, 1], burst=40, speed=220, size=22, life=1.2)
    wash["rect"]["position"] = [0, 260]
    write("Effect/Wash.prefab", wash)
    print("choice templates written")


if __name__ == "__main__":
    main()
