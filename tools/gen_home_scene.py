#!/usr/bin/env python3
"""Writes the home scene (assets/Scenes/StoreScene.scene), the dress-up doll
template (assets/UI/Prefabs/Character.prefab) and the controller of the doll's
area (assets/UI/Anim/CharacterPoint.controller: the outfit reveal).

The home code finds its objects by name; this script is where their names,
places, components and first visibility are authored. Run it again after a
change: python3 tools/gen_home_scene.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import code, write, run, image_component as image  # noqa: E402

STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
BLEED = 4000  # canvas units a background reaches past the screen, both sides together


def node(name, pos=(0, 0), size=(100, 100), anchor=None, comps=None, children=None,
         active=True, scale=None, rect=None):
    r = dict(rect) if rect else {"position": list(pos), "size": list(size)}
    if anchor:
        r["anchorMin"] = list(anchor)
        r["anchorMax"] = list(anchor)
    o = {"name": name, "rect": r}
    if not active:
        o["active"] = False
    if scale:
        o["scale"] = list(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def stretch(name, comps=None, children=None, active=True):
    return node(name, rect=STRETCH, comps=comps, children=children, active=active)


def text(value, size=28, color="#3e2723", align="MiddleCenter", bold=True):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "fontStyle": "Bold" if bold else "Normal", "raycastTarget": False,
            "horizontalOverflow": "Overflow"}


def ui(name):
    return "UI/UI:" + name


BUTTON = {"type": "Button"}
PRESS = {"type": "CustomButton", "touchAction": "Scale"}


def icon_button(name, pos, size, face, glyph, glyph_size, extra=(), children=(), press=True):
    comps = [image(ui(face), raycast=True), BUTTON] + ([PRESS] if press else []) + list(extra)
    kids = [node("Image", size=glyph_size, comps=[image(ui(glyph))])] + list(children)
    return node(name, pos=pos, size=size, comps=comps, children=kids)


# --------------------------------------------------------------------------
# The room: every decoration type's mount points, back to front.

ROOM_IMAGES = [
    "Paper", "Window", "Light", "Topdeco", "Decorater", "Decorater_s", "Floor", "Carpet",
    "Floordeco", "Pedal", "Wardrobe", "Wardrobe_s", "Dancepaper_1", "Dancepaper_2", "Bed", "Table",
    "Tdeco", "Tpose", "Sofa", "Lamp", "Stool", "Washstand", "Bathtub", "Trash01_1", "Trash01_2",
    "Trash02", "Trash03", "Trash04", "Trash05",
]


def room():
    kids = [node("Effect_Back", size=(10, 10))]
    for name in ROOM_IMAGES:
        kids.append(node(name, size=(100, 100), active=False, comps=[image()]))
    kids.append(node("Effect_Front", size=(10, 10)))
    return code(node("Room", size=(768, 1280), comps=[{
        "type": "RoomController", "ShowObjList": [], "Trans_EffectBack": "Effect_Back",
        "Trans_EffectFront": "Effect_Front"}], children=kids))


def bottom_layer():
    return stretch("UIButtomLayer", comps=[{"type": "CanvasGroup"}], children=[
        code(stretch("FullScreenEvent", comps=[image(color=[0, 0, 0, 0], raycast=True),
                                          {"type": "TesselEvent"}]), "TesselEvent"),
        code(stretch("BGPoint", children=[
            # Past the screen on every side: a zoomed room (the make-up
            # close-up) keeps it under its edges on a screen of any shape.
            node("HomeBackdrop", rect=dict(STRETCH, size=[BLEED, BLEED]),
                 comps=[image(color="#d7ccc8")]),
            room(),
        ])),
        code(stretch("BgIcon", comps=[image(color="#ffffff")], active=False)),
        code(stretch("CgPoint", comps=[image(color=[0, 0, 0, 0])])),
    ])


# --------------------------------------------------------------------------
# The home layer: captions, doll, buttons, resource bar, choice panels.


def counter_slot(name, x, icon, number_name, number, extra=(), within=None):
    return node(name, pos=(x, 0), size=(220, 76), comps=[image(ui("frame_res"), raycast=True)]
                + list(extra), children=[
        code(node(icon[0], pos=(-86, 0), size=(76, 76), comps=[image(ui(icon[1]))])),
        code(node(number_name, pos=(24, 0), size=(140, 60), comps=[text(number, 34)]), "Text",
             within=within),
    ])


def resource_bar():
    heart = code(counter_slot("PlayerResHeart", -250, ("HeartIcon", "icon_heart"), "HeartNumber", "5",
                         [BUTTON]), "Button")
    heart["children"][1]["rect"]["position"] = [-86, 0]
    heart["children"][1]["components"][0]["color"] = "#ffffff"
    heart["children"][1]["components"][0]["fontSize"] = 30
    heart["children"].insert(1, code(node("HeartUnLimitIcon", pos=(-86, 0), size=(76, 76), active=False,
                                     comps=[image(ui("icon_heart_infinite"))])))
    heart["children"].append(code(node("HeartTime", pos=(30, 0), size=(130, 60),
                                  comps=[text("", 30)]), "Text"))
    # Popups reuse the counters' names: these are the ones of the home's bar.
    drill = code(counter_slot("PlayerResDrill", 0, ("DrillIcon", "icon_crystal"), "DrillNumber", "0",
                              within="PlayerRes"))
    drill["children"].append(node("Add", pos=(92, 0), size=(44, 44), comps=[image(ui("button_plus"))]))
    money = code(counter_slot("PlayerResMoney", 250, ("MoneyIcon", "icon_gold"), "MoneyNumber", "0",
                              within="PlayerRes"))
    fly = code(stretch("PlayerResFlyPoint", children=[
        code(node("MoneyIconFly", pos=(164, 0), size=(60, 60), active=False, comps=[image(ui("icon_gold"))])),
        code(node("DrillIconFly", pos=(-86, 0), size=(60, 60), active=False,
             comps=[image(ui("icon_crystal"))])),
        node("HeartIconFly", pos=(-336, 0), size=(60, 60), active=False,
             comps=[image(ui("icon_heart"))]),
    ]))
    # Drawn above the popups (which slide it in to show their prices) and
    # below the guide mask.
    return node("PlayerResPoint", pos=(0, -100), size=(760, 100), anchor=(0.5, 1),
                comps=[{"type": "UIDepth", "order": 20}], children=[
        code(node("PlayerRes", pos=(0, 331.5), size=(760, 90), children=[fly, heart, drill, money])),
    ])


def left_group():
    def entry(holder, point, button, face, glyph, extra=()):
        return node(holder, size=(130, 130), children=[
            code(node(point, size=(130, 130), comps=[{"type": "Animator"}], children=[
                code(icon_button(button, (0, 0), (120, 120), face, glyph, (76, 76), press=False,
                                 children=list(extra)), "Button"),
            ])),
        ])
    sale = entry("DiscountShopPosPoint", "DiscountShopPoint", "DiscountShopButton", "button_red",
                 "icon_shop", [code(node("DiscountDes", pos=(0, -52), size=(150, 40),
                                    comps=[text("", 24, "#ffffff")]), "Text", within="UIHomeLayer")])
    roll = entry("RollPosPoint", "RollPoint", "RollButton", "button_purple", "icon_wheel")
    code(roll["children"][0], within="UIHomeLayer")
    oppo = code(node("OppoMoreGame", size=(130, 130), children=[
        code(icon_button("OppoMoreGameBtn", (0, 0), (120, 120), "button_yellow", "icon_star", (76, 76),
                    press=False), "Button")]))
    group = code(node("ButtonGroup", pos=(-200, 0), size=(130, 440), comps=[
        {"type": "VerticalLayoutGroup", "spacing": 20, "childAlignment": "UpperCenter"}],
        children=[sale, roll, oppo]), within="UIHomeLayer")
    return node("ButtonPointLeft", pos=(90, 120), size=(130, 440), anchor=(0, 0.5), children=[group])


def choice_panel(point, move, icon, icon_type, close, confirm):
    def mark(name, glyph, pos):
        return node(name, pos=pos, size=(48, 48), active=False, comps=[image(ui(glyph))])
    template = code(node(icon, size=(120, 120), comps=[
        image(ui("frame_item"), raycast=True), BUTTON, PRESS, {"type": "CanvasGroup"},
        {"type": icon_type, "Image_Icon": "Icon", "Button_Click": "", "Obj_Lock": "Lock",
         "Obj_Choose": "Choose"}],
        children=[node("Icon", size=(110, 110), comps=[image()]),
                  mark("Choose", "icon_check", (38, 38)), mark("Lock", "icon_lock", (-38, 38))]))
    return node(point, pos=(0, 0), size=(768, 10), anchor=(0.5, 0), children=[
        code(node(move, pos=(0, -400), size=(768, 10), children=[
            node("Bg", pos=(0, 170), size=(760, 320), comps=[image(ui("frame_panel"))]),
            node("ChooiceGroup", pos=(0, 190), size=(700, 130), comps=[
                {"type": "HorizontalLayoutGroup", "spacing": 16, "childAlignment": "MiddleCenter"}],
                children=[template]),
            code(icon_button(close, (330, 300), (80, 80), "button_close", "white", (1, 1),
                             press=False), "Button"),
            code(node(confirm, pos=(0, 60), size=(200, 80), active=False, comps=[
                image(ui("button_green"), raycast=True), BUTTON], children=[
                node("Image", size=(56, 56), comps=[image(ui("icon_check"))])]), "Button"),
        ])),
    ])


def suit_and_wash():
    """The suit icon and the wash-face button; nothing in the game shows them."""
    suit = code(node("ChooseClothesModel", size=(130, 150), comps=[
        image(ui("frame_item"), raycast=True), BUTTON, PRESS, {"type": "CanvasGroup"},
        {"type": "ChooseClothesIcon", "Button_ClickIcon": "", "Image_Clothes": "ChooseIcon",
         "Image_BG": "ChooseBg", "Text_Name": "ClothesText"}], children=[
        node("ChooseBg", size=(120, 120), comps=[image(ui("frame_panel"), color=[1, 1, 1, 0])]),
        node("ChooseIcon", size=(110, 110), comps=[image(color=[1, 1, 1, 0])]),
        node("ClothesText", pos=(0, -62), size=(130, 30), comps=[text("", 22)]),
    ]), "ChooseClothesIcon")
    wash = code(node("FaceButton", size=(140, 140), comps=[
        image(ui("button_blue"), raycast=True), BUTTON, PRESS, {"type": "CanvasGroup"},
        {"type": "CleanFaceButton", "Button_Click": "", "Image_List": ["", "Image"]}], children=[
        node("Image", size=(90, 90), comps=[image(ui("icon_star"))]),
    ]), "CleanFaceButton")
    row = {"type": "HorizontalLayoutGroup", "spacing": 16, "childAlignment": "MiddleCenter"}
    return [node("PointGroup", pos=(0, -420), size=(700, 160), active=False, comps=[row],
                 children=[suit]),
            node("PointWash", pos=(0, -420), size=(700, 160), active=False, comps=[dict(row)],
                 children=[wash])]


def home_layer():
    captions = code(node("RoomFinish_txt", pos=(0, 470), size=(700, 90), active=False, children=[
        code(node("Before3006", pos=(-180, 0), size=(300, 80),
             comps=[text("@3006", 52, "#ffffff"), {"type": "CanvasGroup"}]), "Text"),
        code(node("After3007", pos=(180, 0), size=(300, 80),
             comps=[text("@3007", 52, "#ffffff"), {"type": "CanvasGroup"}]), "Text"),
    ]))
    character = code(node("CharacterPoint", pos=(150, -170), size=(300, 600),
                     comps=[{"type": "Animator", "controller": "UI/Anim/CharacterPoint"}],
                     children=[
        code(node("CharacterPointBgMask", size=(1600, 2600), active=False,
             comps=[image(ui("mask"), raycast=True)])),
        code(node("CharacterBornPoint", size=(10, 10), scale=(0.55, 0.55, 1))),
        code(node("Finish_txt", pos=(0, 420), size=(400, 80), active=False)),
    ]))
    task = code(node("TaskButtonPoint", pos=(0, 200), size=(10, 10), anchor=(0, 0), children=[
        code(icon_button("TaskButton", (-150, 0), (150, 150), "button_orange", "icon_task", (96, 96)), "Button"),
    ]))
    play = code(node("GameButtonPoint", pos=(0, 200), size=(10, 10), anchor=(1, 0), children=[
        code(node("GameButton", pos=(150, 0), size=(170, 170), comps=[
            image(ui("button_green"), raycast=True), BUTTON, PRESS], children=[
            node("Image", pos=(0, 22), size=(86, 86), comps=[image(ui("button_play"))]),
            node("@0404", pos=(-22, -52), size=(110, 40), comps=[text("@0404", 26, "#ffffff")]),
            code(node("LevelText", pos=(48, -52), size=(60, 40), comps=[text("1", 30, "#ffffff")]), "Text"),
        ]), "Button"),
    ]))
    setting = node("SettingButtonPoint", pos=(0, -220), size=(10, 10), anchor=(1, 1), children=[
        code(icon_button("SettingButton", (150, 0), (96, 96), "button_blue", "icon_settings", (64, 64),
                    extra=[{"type": "CanvasGroup"}]), "Button"),
    ])
    right = node("ButtonPointRight", pos=(0, 40), size=(10, 10), anchor=(1, 0.5), children=[
        code(icon_button("DecorateButton", (150, 80), (120, 120), "button_yellow", "home_decorate",
                    (84, 84), press=False), "Button"),
        code(icon_button("DressUpButton", (150, -70), (120, 120), "button_purple", "home_dressup",
                    (84, 84), press=False), "Button"),
    ])
    # The cross-promotion card: on the right under the settings button, above
    # the doll's head, clear of her and of Play.
    more = node("MoreGamePoint", pos=(0, 286), size=(10, 10), anchor=(1, 0.5), children=[
        code(node("MoreGameMovePoint", pos=(150, 0), size=(200, 120))),
    ])
    talk = stretch("TalkPoint", children=[
        code(node("TalkPointL", pos=(-120, 300), size=(10, 10))),
        code(node("TalkPointR", pos=(120, 300), size=(10, 10))),
        code(node("TalkPointWithHead", pos=(0, -300), size=(10, 10))),
    ])
    return code(stretch("UIHomeLayer", comps=[{"type": "CanvasGroup"}], children=[
        captions, character, task, play, setting, right,
        code(stretch("DecorateDressUpPoint")), more, left_group(), resource_bar(), talk,
        choice_panel("PointChooiceMakeup", "MakeUpMovePoint", "MakeupButton", "MakeUpIcon",
                     "ChooiceMakeupClose",
                     "ChooiceMakeupConfirm"),
        choice_panel("PointChooiceDecorate", "DecorateMovePoint", "DecorateIconButton", "DecorateIcon",
                     "ChooiceDecorateClose", "ChooiceDecorateConfirm"),
    ] + suit_and_wash()))


def guide_mask():
    def pointer(name, pos, anchor):
        return node(name, pos=pos, size=(72, 96), anchor=anchor, active=False, comps=[
            image(ui("guide_hand")), {"type": "UIDepth", "order": 31}])
    return code(stretch("GuideMaskPoint", active=False, comps=[
        image(ui("mask"), raycast=True), {"type": "UIDepth", "order": 30}], children=[
        code(pointer("Point1", (150, 330), (0, 0))),
        # Laid on a task row's centre: its hand points up at the row's button
        # from below, clear of the row's words.
        code(node("Point2", pos=(0, 0), size=(72, 96), anchor=(0.5, 0.5), active=False, comps=[
            image(color=[1, 1, 1, 0]), {"type": "UIDepth", "order": 31}], children=[
            node("Hand", pos=(190, -92), size=(72, 96), comps=[image(ui("guide_hand"))])])),
        code(pointer("Point3", (-150, 350), (1, 0))),
        code(pointer("Point4", (170, -280), (0.5, 0.5))),
    ]))


def store_scene():
    canvas = code(node("Canvas", rect={"size": [768, 1280]}, comps=[
        {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [768, 1280], "matchWidthOrHeight": 0.5},
        {"type": "GraphicRaycaster"},
    ], children=[
        stretch("UIRoot", children=[
            bottom_layer(), home_layer(), code(stretch("UIPopLayer")), guide_mask(),
            code(stretch("UITopLayer", comps=[{"type": "CanvasGroup"}])), code(stretch("UIFront")),
        ]),
    ]))
    return {"objects": [{"name": "StoreScene", "components": [{"type": "StoreScene"}],
                         "children": [canvas]}]}


# --------------------------------------------------------------------------
# The doll: body, every slot's mount points back to front, effect holders.

DOLL_IMAGES = [
    ("Hair_back", (0, 400)), ("Bag", (-120, 60)), ("Body", (0, 70)), ("Dirtybody_l", (-90, 150)),
    ("Dirtybody_r", (90, 150)), ("Pants", (0, -120)), ("Shoes_l", (-40, -380)),
    ("Shoes_r", (40, -380)), ("Dress", (0, 120)), ("Dirtydress", (0, 120)), ("Jacket", (0, 150)),
    ("Neck", (0, 240)), ("Dirtyface", (0, 350)), ("Eye", (0, 360)), ("Mouth", (0, 318)),
    ("Glasses", (0, 360)), ("Earing_l", (-92, 330)), ("Earing_r", (92, 330)),
    ("Hair_front", (0, 420)), ("Hat", (0, 480)),
]


def character():
    kids = [node("Effect_Back", size=(10, 10))]
    for name, pos in DOLL_IMAGES:
        comps = [image("UI/DressUp:body_base", nativeSize=True)] if name == "Body" else [image()]
        kids.append(node(name, pos=pos, size=(10, 10), active=name == "Body", comps=comps))
    kids.append(node("Effect_Front", size=(10, 10)))
    return {"name": "Character", "rect": {"size": [320, 980]}, "components": [
        {"type": "Character", "ShowObjList": [], "Trans_EffectBack": "Effect_Back",
         "Trans_EffectFront": "Effect_Front"}], "children": kids}


def character_point_controller():
    """The outfit reveal: the doll's area pops up and settles."""
    return {
        "default": "Idle",
        "states": [{"name": "Idle"}, {"name": "characterfinsh_in", "clip": "CharacterFinishIn"}],
        "transitions": [],
        "clips": [{"name": "CharacterFinishIn", "length": 0.8, "tracks": [
            {"path": "", "property": "scale",
             "keys": [[0, [0.92, 0.92, 1]], [0.35, [1.08, 1.08, 1]], [0.8, [1, 1, 1]]]}]}],
    }


def main():
    write("Scenes/StoreScene.scene", store_scene())
    write("UI/Prefabs/Character.prefab", character())
    write("UI/Anim/CharacterPoint.controller", character_point_controller())


if __name__ == "__main__":
    run(main)
