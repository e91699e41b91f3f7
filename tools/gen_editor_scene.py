#!/usr/bin/env python3
"""Writes the level editor's scene, assets/Scenes/EditorScene.scene.

The editor's screen is authored data; this script keeps its many buttons in
one readable table. Run it after changing the layout:

    python3 tools/gen_editor_scene.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import code, controller, write, run  # noqa: E402

BLUE = "#1e88e5"
GREEN = "#43a047"
RED = "#e53935"
ORANGE = "#fb8c00"
GREY = "#78909c"
PURPLE = "#8e24aa"
INK = "#263238"


def rect(x, y, w, h, **extra):
    r = {"position": [x, y], "size": [w, h]}
    r.update(extra)
    return r


def text(name, x, y, w, h, value, size=22, color="#ffffff", align="MiddleCenter"):
    return {
        "name": name,
        "rect": rect(x, y, w, h),
        "components": [{
            "type": "Text", "text": value, "fontSize": size, "color": color,
            "alignment": align, "raycastTarget": False,
            "horizontalOverflow": "Overflow",
        }],
    }


def button(name, x, y, label, color=BLUE, w=96, h=52, size=22):
    return {
        "name": name,
        "rect": rect(x, y, w, h),
        "components": [
            {"type": "Image", "color": color, "sprite": "UI/Editor:button", "imageType": "Sliced"},
            {"type": "Button"},
        ],
        "children": [text("Label", 0, 0, w, h, label, size)],
    }


def counter(prefix_minus, prefix_add, text_name, x, y, caption, value="7", color=BLUE):
    """A caption, a minus button, the number and a plus button."""
    return [
        text(caption + "Caption", x - 118, y, 70, 40, caption, 20, INK, "MiddleRight"),
        button(prefix_minus, x - 58, y, "-", color, 44, 48, 28),
        text(text_name, x, y, 56, 44, value, 26, INK),
        button(prefix_add, x + 58, y, "+", color, 44, 48, 28),
    ]


def cell_model():
    return controller(code({
        "name": "Item_Model", "active": False,
        "rect": rect(0, 0, 100, 100),
        "components": [
            {"type": "Image", "sprite": "UI/Editor:cell", "imageType": "Sliced"},
            {"type": "Button", "transition": "None"},
            {"type": "EditorItemIcon"},
        ],
        "children": [code({
            "name": "ShowIcon", "active": False,
            "rect": rect(0, 0, 84, 84),
            "components": [{"type": "Image", "raycastTarget": False, "preserveAspect": True}],
        }, "Image")],
    }), "EditorItemIcon", "Image", "Button")


def board():
    return {
        "name": "Board",
        "rect": rect(0, 288, 0, 0),
        "scale": [0.7, 0.7, 1],
        "children": [code({
            "name": "Rect_BgScale",
            "rect": rect(0, 0, 756, 756),
            "components": [{"type": "Image", "color": "#37474f", "raycastTarget": False}],
            "children": [code({
                "name": "Rect_PointScale",
                "rect": rect(0, 0, 756, 756),
                "children": [
                    code({"name": "Model_ObjLayer", "active": False, "rect": rect(0, 0, 0, 0)}),
                    cell_model(),
                ],
            })],
        })],
    }


def brushes():
    model = controller(code({
        "name": "EBI_Model", "active": False,
        "rect": rect(0, 0, 56, 76),
        "components": [
            {"type": "Image", "color": "#ffffff", "sprite": "UI/Editor:cell", "imageType": "Sliced"},
            {"type": "Button", "transition": "None"},
            {"type": "EditorBrushIcon"},
        ],
        "children": [
            code({"name": "Icon", "rect": rect(0, 8, 50, 50),
                  "components": [{"type": "Image", "raycastTarget": False, "preserveAspect": True}]},
                 "Image"),
            code(text("Number", 0, -26, 56, 22, "0", 18, INK), "Text"),
        ],
    }), "EditorBrushIcon", "Image", "Button")
    return {
        "name": "BrushPoint",
        "rect": rect(0, -358, 720, 160),
        "components": [{
            "type": "GridLayoutGroup", "cellSize": [56, 76], "spacing": [4, 4],
            "constraint": "FixedColumnCount", "constraintCount": 12,
            "childAlignment": "MiddleCenter",
        }],
        "children": [model],
    }


def tile_sets():
    model = controller(code({
        "name": "ECN_Model", "active": False,
        "rect": rect(0, 0, 52, 48),
        "components": [
            {"type": "Image", "color": "#ffffff", "sprite": "UI/Editor:cell", "imageType": "Sliced"},
            {"type": "Button", "transition": "None"},
            {"type": "EditorChooseNumber"},
        ],
        "children": [code(text("Number", 0, 0, 52, 48, "1", 26, INK), "Text")],
    }), "EditorChooseNumber", "Image", "Button")
    return code({
        "name": "Obj_Style", "active": False,
        "rect": rect(-214, -246, 292, 56),
        "components": [{"type": "Image", "color": "#b0bec5", "raycastTarget": False}],
        "children": [
            text("StyleCaption", -112, 0, 60, 48, "Set", 20, INK),
            {"name": "StylePoint", "rect": rect(30, 0, 228, 52),
             "components": [{"type": "HorizontalLayoutGroup", "spacing": 6,
                             "childAlignment": "MiddleCenter"}],
             "children": [model]},
        ],
    })


def layer_buttons():
    model = controller(code({
        "name": "Model_LayerButton", "active": False,
        "rect": rect(0, 0, 98, 34),
        "components": [
            {"type": "Image", "color": "#455a64", "sprite": "UI/Editor:button", "imageType": "Sliced"},
            {"type": "Button", "transition": "None"},
            {"type": "LayerButton"},
        ],
        "children": [code(text("Label", 0, 0, 98, 34, "", 18), "Text")],
    }), "LayerButton", "Image", "Button")
    return {
        "name": "LayerPoint",
        "rect": rect(0, -546, 730, 194),
        "components": [{
            "type": "GridLayoutGroup", "cellSize": [98, 34], "spacing": [6, 5],
            "constraint": "FixedColumnCount", "constraintCount": 7,
            "childAlignment": "UpperCenter",
        }],
        "children": [model],
    }


def controls():
    row1, row2, row3, row4 = -12, -82, -162, -246
    items = [
        # Top bar: the count of switched-on cells and the grid size.
        code({"name": "Obj_Text", "rect": rect(-190, 618, 340, 44),
         "children": [text("Text_Show", 0, 0, 340, 44, "", 24, INK, "MiddleLeft")]}),
        # What the last save, opening or refusal said (red for errors).
        {"name": "StatusPoint", "rect": rect(0, 576, 744, 40),
         "children": [{
             "name": "Text_Status", "rect": rect(0, 0, 744, 40),
             "components": [{
                 "type": "Text", "text": "", "fontSize": 17, "color": INK,
                 "alignment": "MiddleCenter", "raycastTarget": False,
                 "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow",
             }],
         }]},
        {"name": "SizeControls", "rect": rect(220, 618, 300, 52),
         "children": counter("Button_MinusSize", "Button_AddSize", "Text_Size", 40, 0, "Size")},
        # Making and deleting layers; the row and column counts of a new layer.
        button("Button_CreateLayer", -318, row1, "Layer", GREEN, 84),
        button("Button_CreateEmptyLayer", -228, row1, "Full", GREEN, 84),
        button("Button_DeleteLayer", -138, row1, "Del", RED, 84),
        *counter("Button_MinusX", "Button_AddX", "Text_Scale_X", 40, row1, "Rows"),
        *counter("Button_MinusY", "Button_AddY", "Text_Scale_Y", 270, row1, "Cols"),
        # Moving the selected layers by half a cell; the top layer's shifts.
        button("Button_UP", -322, row2, "Up", ORANGE, 66),
        button("Button_Down", -252, row2, "Down", ORANGE, 66),
        button("Button_Left", -182, row2, "Left", ORANGE, 66),
        button("Button_Right", -112, row2, "Right", ORANGE, 66),
        {**button("Button_HideShowEmptyLayer", -24, row2, "Q: hide", GREY, 90),
         "components": [{"type": "Image", "color": GREY, "sprite": "UI/Editor:button",
                         "imageType": "Sliced"}, {"type": "Button", "interactable": False}]},
        code({"name": "Obj_Mask", "active": False, "rect": rect(172, row2, 292, 64),
         "components": [{"type": "Image", "color": "#ffe0b2", "raycastTarget": False}]}),
        {**button("Button_OffsetX", 80, row2, "Shift X", PURPLE, 88), "active": False},
        {**button("Button_OffsetY", 172, row2, "Shift Y", PURPLE, 88), "active": False},
        {**button("Button_OffsetSave", 264, row2, "Done", PURPLE, 88), "active": False},
        # Kind counts: the saved count (Add/Minus) and the preview's (TypeAdd/TypeMinus).
        *counter("Button_Minus", "Button_Add", "Text_TypeNumber", -226, row3, "Kinds", "1"),
        button("Button_TypeMinus", -70, row3, "Deal-", BLUE, 72),
        button("Button_TypeAdd", 8, row3, "Deal+", BLUE, 72),
        button("Button_ReBuild", 100, row3, "Preview", ORANGE, 100),
        button("Button_NumberConfirm", 200, row3, "Clear", RED, 88),
        button("Button_Save", 290, row3, "Save", GREEN, 80),
        # Tile sets; the buttons that only log.
        tile_sets(),
        button("Button_Undo", 10, row4, "Undo", GREY, 76, 44, 18),
        button("Button_Cheating", 90, row4, "Hint", GREY, 76, 44, 18),
        button("Button_Loading", 170, row4, "Load", GREY, 76, 44, 18),
        button("Button_Delete", 250, row4, "Erase", GREY, 76, 44, 18),
        brushes(),
        layer_buttons(),
    ]
    return items


def scene():
    return {"objects": [controller({
        "name": "EditorScene",
        "components": [{"type": "EditorController"}],
        "children": [{
            "name": "Canvas",
            "components": [
                {"type": "Canvas"},
                {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                 "referenceResolution": [768, 1280], "matchWidthOrHeight": 0.5},
                {"type": "GraphicRaycaster"},
            ],
            "children": [{
                "name": "UIRoot",
                "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                "children": [
                    {"name": "BG",
                     "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                     "components": [{"type": "Image", "color": "#eceff1",
                                     "raycastTarget": False}]},
                    board(),
                    *controls(),
                ],
            }],
        }],
    }, "EditorController")]}


def main():
    write("Scenes/EditorScene.scene", scene())


if __name__ == "__main__":
    run(main)
