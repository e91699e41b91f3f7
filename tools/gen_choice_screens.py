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
from ui_kit import (INK, WHITE, node, stretch, image, text, label, pic,  # noqa
                    button, popup_root, bg_mask, frame, close_button, write, run, code,
                    strip_marks)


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
    # The twins' shared nodes are their base class's (UnlockPopup).
    shine = code(pic("shine", "guide_ring", (0, 110), (280, 280), active=False), cls="UnlockPopup")
    item = node("Image", (0, 110), (200, 200), [image("frame_item", sliced=True, raycast=False)], [
        code(node(icon_name, (0, 0), (120, 120), [image("#ffffff", raycast=False)]), "Image"),
        pic("Lock", "icon_lock", (70, -70), (64, 64)),
    ])
    buy = code(button("ButtonBuy", "button_orange", (-130, 0), (220, 100), [
        code(pic("ResImage", "icon_crystal", (-45, 0), (56, 56)), cls="UnlockPopup"),
        code(label("CostNumber", "0", (30, 0), (110, 60), 40, WHITE), "Text", cls="UnlockPopup"),
    ]), "Button", cls="UnlockPopup")
    free = code(button("ButtonFree", "button_green", (130, 0), (220, 100), [
        pic("Video", "icon_video", (-55, 0), (56, 56)),
        label("@2013", "@2013", (25, 0), (130, 60), 36, WHITE),
    ]), "Button", cls="UnlockPopup")
    frm = frame((560, 520), (0, 20), [
        shine, item,
        node("Button", (0, -150), (540, 110), [{"type": "CanvasGroup"}], [buy, free]),
        code(close_button((250, 230)), "Button", cls="UnlockPopup"),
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
    content = code(node(group, (0, 0), (120, 825), [
        {"type": "VerticalLayoutGroup", "spacing": 8, "childAlignment": "UpperCenter",
         "padding": [0, 0, 8, 8]}], [code(entry(item))], pivot=[0.5, 1], anchorMin=[0.5, 1],
        anchorMax=[0.5, 1]))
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
        code(pic(name + "Image", spr, (0, 0), (150, 80)), "Image"),
        code(pic(name + "On", "mask", (0, 0), (150, 80))),
        code(node(name + "Off", (0, -46), (150, 8), [image("#fdd835", raycast=False)])),
    ])


def decorate_dress_up_ctrl():
    decorate = code(column("DecorateShow", [
        task_list("TaskScrollView", "DecorateShowGroup", "DecorateTaskItem")]))
    dress = code(column("DressUpShow", [
        code(task_list("TaskClothScrollView", "ClothShowGroup", "ClothTaskItem")),
        code(task_list("TaskMakeUpScrollView", "MakeUpShowGroup", "MakeUpTaskItem", active=False,
                  mask="Mask")),
    ]))
    tabs = code(node("Button", (-190, -1000), (380, 110), None, [
        node("ButtonBg", (0, 0), (380, 110), [image("frame_dark", sliced=True, raycast=False)]),
        code(tab("ButtonClothing", "but_cloth"), "Button"), code(tab("ButtonFace", "but_makeup_s"), "Button"),
    ]))
    ret = node("DecorateDressReturnPoint", (0, -120), (10, 10), None, [
        code(node("DecorateDressReturn", (-50, 0), (96, 96), [image("button_back"), {"type": "Button"},
                                                         {"type": "CustomButton",
                                                          "touchAction": "Scale"}],
             [node("Image", (0, 0), (10, 10))]), "Button"),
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
# The item preview tool's scene (a developer scene nothing in the game loads:
# --start-scene ViewScene): the room, the doll's holder, the key fields and
# their buttons at the top, the type buttons in two grids at the bottom.


def view_field(name, value, pos):
    return node(name, pos, (220, 56), [image("#ffffff"), {"type": "InputField", "text": value,
                                                           "textComponent": "Text"}], [
        node("Text", (0, 0), (200, 48), [text(value, 26, INK)]),
    ])


def view_button(name, caption, pos, size=(140, 56), color="button_blue"):
    return button(name, color, pos, size, [label("Label", caption, (0, 0), size, 24, WHITE)])


def view_type_button(name, kind):
    return node(name, (0, 0), (148, 72), [image("#ffffff"), {"type": "Button"},
                                         {"type": kind, "Button_Click": "",
                                          "Text_ShowName": "Name", "Dropdown_Item": "Dropdown"}], [
        label("Name", "", (0, 18), (140, 30), 20, INK),
        node("Dropdown", (0, -16), (140, 34), [image("frame_item", sliced=True),
                                             {"type": "Dropdown", "captionText": "Label",
                                              "itemHeight": 32}], [
            label("Label", "None", (0, 0), (136, 30), 16, INK)]),
    ], active=False)


def view_grid(name, pos, size, model):
    return node(name, pos, size, [{"type": "GridLayoutGroup", "cellSize": [146, 72],
                                   "spacing": [4, 6], "childAlignment": "UpperCenter"}], [model])


def view_scene():
    from gen_home_scene import room  # the home's room with every mount point
    view_room = strip_marks(room())  # the home's marks are StoreScene's
    view_room["components"].append({"type": "RoomViewLink"})
    top = node("Top", (0, -50), (760, 80), None, [
        view_field("InputField_Player", "Player01001", (-250, 0)),
        view_button("Button_Player", "NPC", (-60, 0), (120, 56)),
        view_field("InputField_Room", "Room01001", (110, 0)),
        view_button("Button_Room", "Room", (290, 0), (110, 56)),
    ], anchorMin=[0.5, 1], anchorMax=[0.5, 1])
    hide = view_button("Button_HideShowPlayer", "Doll", (300, -130), (120, 56), "white")
    hide["components"][0] = image("white")
    hide["children"][0]["components"][0]["color"] = INK
    hide["rect"].update(anchorMin=[0.5, 1], anchorMax=[0.5, 1])
    grids = node("TypeButtons", (0, 330), (768, 640), [image("#000000", raycast=False)], [
        view_grid("DressUpGrid", (0, 195), (760, 230),
                  view_type_button("ViewButtonDressUp", "ViewDressUpButton")),
        view_grid("DecorateGrid", (0, -115), (760, 384),
                  view_type_button("ViewButtonDecorate", "ViewDecorateButton")),
    ], anchorMin=[0.5, 0], anchorMax=[0.5, 0])
    grids["components"][0]["color"] = [0, 0, 0, 0.35]
    canvas = {"name": "Canvas", "rect": {"size": [768, 1280]}, "components": [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [768, 1280], "matchWidthOrHeight": 0.5},
        {"type": "GraphicRaycaster"},
    ], "children": [
        stretch("Backdrop", [image("#d7ccc8", raycast=False)]),
        view_room,
        node("PlayerPoint", (150, -170), (10, 10), scale=[0.55, 0.55, 1]),
        top, hide, grids,
    ]}
    tool = {"type": "ViewController", "Button_Room": "Canvas/Top/Button_Room",
            "Button_Player": "Canvas/Top/Button_Player",
            "Button_HideShowPlayer": "Canvas/Button_HideShowPlayer",
            "Trans_Player": "Canvas/PlayerPoint", "mRoom_Player": "Canvas/Room",
            "InputField_Player": "Canvas/Top/InputField_Player",
            "InputField_Room": "Canvas/Top/InputField_Room",
            "ViewButtonDressUp_Model": "Canvas/TypeButtons/DressUpGrid/ViewButtonDressUp",
            "ViewButtonDecorate_Model": "Canvas/TypeButtons/DecorateGrid/ViewButtonDecorate"}
    return {"objects": [{"name": "ViewScene", "components": [tool], "children": [canvas]}]}


# --------------------------------------------------------------------------


def main():
    write("UI/Prefabs/UIDecorateUnlock.prefab", unlock_popup("UIDecorateUnlock", "DecorateImage"))
    write("UI/Prefabs/UIDressUpUnlock.prefab", unlock_popup("UIDressUpUnlock", "DressUpImage"))
    write("UI/Prefabs/DecorateDressUpCtrl.prefab", decorate_dress_up_ctrl())
    write("Scenes/ViewScene.scene", view_scene())
    write("Effect/dress_choose.prefab", particle("dress_choose", [1, 0.6, 0.85, 1]))
    write("Effect/decorate_choose.prefab", particle("decorate_choose", [1, 0.85, 0.3, 1]))
    write("Effect/dress_finish.prefab", particle("dress_finish", [1, 0.95, 0.5, 1], burst=30,
                                                 speed=260, size=20, life=0.9))
    wash = particle("Wash", [0.6, 0.85, 1, 1], burst=40, speed=220, size=22, life=1.2)
    wash["rect"]["position"] = [0, 260]
    write("Effect/Wash.prefab", wash)
    print("choice templates written")


if __name__ == "__main__":
    run(main)
