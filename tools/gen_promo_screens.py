#!/usr/bin/env python3
"""Writes the templates of the cross-promotion views (assets/Prefabs and
assets/UI/Prefabs): the native card of the home, the generic native card, the
full-screen and half-screen start-up splash and the video ad view.

Run from the repository root: python3 tools/gen_promo_screens.py
Every view finds its objects by name; the creative always plays in the
descendant "VideoPlayer" (a raw image with a video player). Positions are
local points of a 768 x 1280 reference screen.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import ROOT, INK, WHITE, node, stretch, run  # noqa: E402

STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def ui(name):
    return "UI/UI:" + name


def image(sprite=None, color=None, raycast=False, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = ui(sprite)
        if sprite.startswith(("frame_", "button_")) and sprite != "button_close":
            c["imageType"] = "Sliced"
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(value, size=28, color=INK, align="MiddleCenter", bold=False, wrap=False):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "fontStyle": "Bold" if bold else "Normal", "raycastTarget": False,
            "horizontalOverflow": "Wrap" if wrap else "Overflow"}


def label(name, value, pos, size, font=28, color=INK, bold=False, wrap=False, align="MiddleCenter"):
    return node(name, pos, size, [text(value, font, color, align, bold, wrap)])


def creative(pos, size, button=False, rect=None):
    """The frame the creative plays in: a raw image with a video player."""
    comps = [{"type": "RawImage", "color": "#cfd8dc", "raycastTarget": button},
             {"type": "VideoPlayer", "playOnAwake": True, "isLooping": True,
              "aspectRatio": "FitInside"}]
    if button:
        comps.append({"type": "Button", "transition": "None"})
    if rect:
        return {"name": "VideoPlayer", "rect": dict(rect), "components": comps}
    return node("VideoPlayer", pos, size, comps)


def canvas_root(name, order, children):
    return {"name": name, "rect": {"size": [768, 1280]},
            "components": [{"type": "Canvas", "sortingOrder": order, "overrideSorting": True},
                           {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                            "referenceResolution": [768, 1280],
                            "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5},
                           {"type": "GraphicRaycaster"}],
            "children": children}


def ad_badge(pos):
    # Labels named by a text key put their words in themselves (SelfLoaclizeText).
    return node("AdBadge", pos, (46, 26), [image(color="#00000099"), {"type": "SelfLoaclizeText"}], [
        label("@4010", "@4010", (0, 0), (46, 26), 16, WHITE, bold=True)])


# --------------------------------------------------------------------------


def home_card():
    """The home's card: a small framed picture with the game's title; the
    whole card is the tap area."""
    return {"name": "MoreGame", "rect": {"size": [210, 176]},
            "components": [image("frame_item", raycast=True), {"type": "Button"}],
            "children": [
                node("Shadow", (0, 26), (196, 114), [image(color="#00000033")]),
                creative((0, 28), (192, 110)),
                ad_badge((-72, 70)),
                label("Title", "", (0, -46), (196, 30), 22, INK, bold=True),
                label("Description", "", (0, -70), (196, 22), 16, "#6d4c41"),
            ]}


def native_card():
    """The generic card: a larger picture with title and description."""
    return {"name": "MoreGameNativeTemplate", "rect": {"size": [600, 440]},
            "components": [image("frame_popup", raycast=True), {"type": "Button"}],
            "children": [
                creative((0, 50), (560, 315)),
                ad_badge((-250, 190)),
                label("Title", "", (0, -140), (560, 44), 32, INK, bold=True),
                label("Description", "", (0, -182), (560, 36), 24, "#6d4c41", wrap=True),
            ]}


def splash_full():
    """The full-screen splash: the creative over the whole screen, a close
    button and the countdown text."""
    return canvas_root("MoreGameSplashTemplate", 900, [
        stretch("Bg", [image(color="#000000", raycast=True)]),
        creative(None, None, button=True, rect=STRETCH),
        node("TipsFrame", (-220, -70), (230, 56), [image(color="#00000099")], [
            label("Tips", "", (0, 0), (220, 56), 26, WHITE)],
             anchorMin=[1, 1], anchorMax=[1, 1]),
        node("Close", (-70, -70), (84, 84), [image("button_close", raycast=True),
                                             {"type": "Button"}],
             anchorMin=[1, 1], anchorMax=[1, 1]),
        ad_badge((50, 40)) | {"rect": {"position": [50, 40], "size": [46, 26],
                                       "anchorMin": [0, 0], "anchorMax": [0, 0]}},
    ])


def splash_half():
    """The half-screen splash: the creative with the ad's title and call to
    jump above the game's own name and icon, and a Continue button."""
    return canvas_root("MoreGameSplashTemplate2", 900, [
        stretch("Bg", [image(color="#fff8e1", raycast=True)]),
        creative((0, 250), (768, 780), button=True),
        ad_badge((-340, 620)),
        label("title", "", (0, -190), (700, 52), 38, INK, bold=True),
        label("description", "", (0, -242), (700, 40), 26, "#6d4c41"),
        node("Continue", (0, -340), (320, 92), [image("button_green", raycast=True),
                                               {"type": "Button"}, {"type": "SelfLoaclizeText"}], [
            label("@1716", "@1716", (0, 0), (300, 80), 34, WHITE, bold=True)]),
        node("AppBar", (0, 100), (0, 200), [image(color=WHITE)], [
            node("appicon", (-220, 0), (130, 130), [{"type": "RawImage", "raycastTarget": False}]),
            label("appname", "", (60, 0), (400, 60), 42, INK, bold=True, align="MiddleLeft"),
        ], anchorMin=[0, 0], anchorMax=[1, 0]),
    ])


def download_button(pos, size):
    """A download button: a fillable bar "value" (the tap area) and its label
    "desc"."""
    return node("download", pos, size, [image("button_blue", color="#90a4ae")], [
        node("value", (0, 0), size, [image("button_green", raycast=True, imageType="Filled",
                                           fillMethod="Horizontal", fillAmount=1)]),
        label("desc", "", (0, 0), size, 30, WHITE, bold=True),
    ])


def corner(name, pos, size, comps, children=None, anchor=(0, 1), pivot=None, active=True):
    n = node(name, pos, size, comps, children, active, anchorMin=list(anchor),
             anchorMax=list(anchor))
    if pivot:
        n["rect"]["pivot"] = list(pivot)
    return n


def video_view():
    """The rewarded-video and interstitial view."""
    stars = node("stars", (0, -30), (300, 56), None, [
        node("Star%d" % i, (-120 + 60 * i, 0), (52, 52), [image("icon_star", color="#bdbdbd")], [
            node("Image", (0, 0), (52, 52), [image("icon_star", color="#ffb300", imageType="Filled",
                                                   fillMethod="Horizontal", fillAmount=1)])])
        for i in range(5)])
    float_frame = corner("FloatFrame", (0, -150), (720, 170), [image("frame_item")], [
        node("appicon", (-280, 0), (120, 120), [{"type": "RawImage", "raycastTarget": False}]),
        label("appname", "", (-20, 36), (360, 44), 32, INK, bold=True, align="MiddleLeft"),
        label("description", "", (-20, -20), (360, 60), 22, "#6d4c41", wrap=True,
              align="UpperLeft"),
        download_button((250, 0), (180, 76)),
    ], anchor=(0.5, 0))
    btns = corner("Btns", (0, -70), (400, 90), None, [
        corner("Feedback", (100, 0), (80, 80), [image("button_blue", raycast=True),
                                                {"type": "Button"}], [
            label("FeedbackMark", "!", (0, 0), (80, 80), 44, WHITE, bold=True)],
            anchor=(0, 0.5)),
        corner("Sound", (200, 0), (80, 80), [{"type": "Image", "sprite": "Textures/moreGameSound_On",
                                              "raycastTarget": True}, {"type": "Button"}],
               anchor=(0, 0.5)),
    ], pivot=(0, 0.5))
    indicate = corner("Indicate", (-30, -70), (200, 64), [image(color="#000000aa", raycast=True),
                                                          {"type": "Button"}], [
        {"name": "IndicateText", "rect": dict(STRETCH),
         "components": [text("", 28, WHITE)]}], anchor=(1, 1), pivot=(1, 0.5))
    close = corner("Close", (-60, -70), (84, 84), [image("button_close", raycast=True),
                                                   {"type": "Button"}], anchor=(1, 1))
    video_page = stretch("VideoPage", None, [
        stretch("bg", [image(color="#000000")]),
        creative(None, None, rect=STRETCH),
        stretch("background", [image(color="#00000000", raycast=True), {"type": "Button"}]),
        float_frame,
    ])
    ending_frame = node("EndingFrame", (0, 50), (620, 640), [image("frame_popup")], [
        node("appicon", (0, 210), (160, 160), [{"type": "RawImage", "raycastTarget": False}]),
        label("appname", "", (0, 95), (560, 50), 38, INK, bold=True),
        label("description", "", (0, 40), (560, 50), 24, "#6d4c41", wrap=True),
        stars,
        label("score", "", (0, -90), (200, 50), 34, "#ef6c00", bold=True),
        label("comment", "", (0, -160), (560, 80), 24, "#6d4c41", wrap=True),
    ])
    ending_page = stretch("EndingPage", None, [
        stretch("EndingBG", [{"type": "RawImage", "color": "#ffffff", "raycastTarget": True}]),
        ending_frame,
        download_button((0, -380), (360, 96)),
    ], active=False)
    items = node("FeedbackPageItems", (0, 0), (560, 420), [image("frame_popup", raycast=True)], [
        node("item", (0, 120 - 120 * i), (460, 90), [image("button_blue", raycast=True),
                                                     {"type": "Button"}], [
            label("text", choice, (0, 0), (440, 80), 30, WHITE, bold=True)])
        for i, choice in enumerate(["Not interested", "Seen it too often", "Inappropriate"])])
    feedback_page = stretch("FeedbackPage", None, [
        stretch("FeedbackPageCover", [image(color="#000000aa", raycast=True), {"type": "Button"}]),
        items,
    ], active=False)
    tips = node("TipsFrame", (0, 0), (520, 110), [image(color="#000000cc"),
                                                  {"type": "CanvasGroup", "alpha": 0},
                                                  {"type": "SelfLoaclizeText"}], [
        label("@4011", "@4011", (0, 0), (500, 100), 30, WHITE)])
    return canvas_root("MoreGameVideoTemplate", 950, [
        video_page, btns, indicate, ending_page, close, feedback_page, tips])


def write(path, tree):
    full = os.path.join(ROOT, path + ".prefab")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8", newline="\n") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write("UI/Prefabs/MoreGame", home_card())
    write("Prefabs/MoreGameNativeTemplate", native_card())
    write("Prefabs/MoreGameSplashTemplate", splash_full())
    write("Prefabs/MoreGameSplashTemplate2", splash_half())
    write("Prefabs/MoreGameVideoTemplate", video_view())
    print("Cross-promotion templates: 5")


if __name__ == "__main__":
    run(main)
